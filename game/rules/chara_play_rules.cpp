/*
 * Play rules over characters, reading skill definitions through FindSkill from the current skill
 * lists and the system's values. At most one slot carries the battle-skill mark. EquipSkill clears
 * every mark before setting one, then recomputes the equipment bonus. GetBattleSkillPos finds the
 * marked slot in battle mode 1. Weapon and armour values come from ForEachEquipped, which filters
 * the character's slots by skill kind. Stage resets combine clearing flags with restoring HP, SP
 * and uses.
 */
#include "game/rules/chara_play_rules.h"

#include <algorithm>
#include <cstdint>
#include <functional>

#include "datamodel/chara_gen.h"
#include "datamodel/clamp_limits.h"
#include "datamodel/system.h"
#include "game/rules/value_helpers.h"

namespace {

bool InRange(int index, size_t size) { return static_cast<uint32_t>(index) < size; }

// Every skill held in a slot of the given kind, with its definition.
void ForEachEquipped(const cChara& c, int kind, const std::function<void(const cSkill&)>& visit) {
  // The slot's list index is used for the lookup; skill 0 marks an empty slot and is skipped.
  for (size_t i = 0; i < c.m_aEquipSkill.size(); ++i) {
    for (const cAcqSkill& slot : c.m_aEquipSkill[i]) {
      const cSkill* s = FindSkill(static_cast<int>(i), slot.m_nSkill);
      if (s && slot.m_nSkill != 0 && s->m_nKind == kind) visit(*s);
    }
  }
}

// The value all weapons with a non-zero value share, else 0.
int SharedWeaponValue(const cChara& c, int cSkill::*field) {
  // Zero values are ignored: weapons with 3, 0 and 3 give 3, while 3 and 5 give 0.
  int shared = 0;
  bool differ = false;
  ForEachEquipped(c, SKILL_KIND_WEAPON, [&](const cSkill& s) {
    int v = s.*field;
    if (v == 0) return;
    if (shared != 0 && shared != v) differ = true;
    shared = v;
  });
  return differ ? 0 : shared;
}

int LevelPrice(const cChara& c, int perLevel, int base) {
  // Class 0 gives 0. Otherwise the price is level*perLevel+base, added with unsigned wrapping:
  // level 10, 50 per level and a base of 100 give 600.
  if (c.m_nClass == 0) return 0;
  return static_cast<int>(static_cast<uint32_t>(c.m_nLevel) * static_cast<uint32_t>(perLevel) +
                          static_cast<uint32_t>(base));
}

void ClearBattleSkillMarks(cChara& c) {
  for (auto& list : c.m_aEquipSkill) {
    for (cAcqSkill& slot : list) slot.m_bBattleSkill = 0;
  }
}

}  // namespace

const cSkill* FindSkill(int list, int skill) {
  auto& lists = Limits().SkillLists();
  // The unsigned test also rejects negative indexes.
  if (!InRange(list, lists.size()) || !InRange(skill, lists[list].m_vSkill.size())) return nullptr;
  return &lists[list].m_vSkill[skill];
}

int IsSlotUsable(const cAcqSkill& slot, int sp) {
  const cSkill* s = FindSkill(slot.m_nList, slot.m_nSkill);
  if (!s || slot.m_nSkill == 0) return 0;
  // Cost type 1 counts uses; any other cost type pays with SP.
  if (s->m_nCostType == 1) return s->m_bUnlimited || slot.m_nUses != 0;
  return sp >= s->m_nSpCost;
}

void ConsumeSlotResource(cAcqSkill& slot, cParam& sp) {
  const cSkill* s = FindSkill(slot.m_nList, slot.m_nSkill);
  if (!s || slot.m_nSkill == 0) return;
  if (s->m_nCostType == 1) {
    // Uses drop by one, clamped to 0..the use limit; SP likewise stays within 0..its maximum.
    if (!s->m_bUnlimited) AddClamp(&slot.m_nUses, -1, 0, s->m_nUseLimit);
    return;
  }
  AddClamp(&sp.m_nCurrent, -s->m_nSpCost, 0, sp.m_nValue);
}

int IsGreyedIn(const cSkill& skill, int context) {
  // A context outside the enum is never greyed.
  switch (context) {
    case kMenuNever:
      return 1;
    case kMenuMapSkill:
      return !skill.m_bMapSkill;
    case kMenuMapStock:
      return !skill.m_bMapStock;
    case kMenuBattleSkill:
      return !skill.m_bBattleSkill;
    case kMenuBattleQuick:
      return !skill.m_bBattleQuick;
    case kMenuBattleStock:
      return !skill.m_bBattleStock;
    default:
      return 0;
  }
}

int MatchesTarget(const cSkill& skill, int side) {
  switch (skill.m_nSubject) {
    case 0:
      // For subjects 2 and 3, side is not looked at and a non-zero mode value is returned; an
      // unknown subject never matches.
      return side == 1;
    case 1:
      return side != 1;
    case 2:
      return 2;
    case 3:
      return 3;
    default:
      return 0;
  }
}

int GetSellPrice(const cSkill& skill) { return MulPercentRound(skill.m_nPrice, g_System.m_nSkillSellRate); }

int FindSkillSlot(const cChara& c, int list, int skill) {
  if (!InRange(list, c.m_aEquipSkill.size())) return -1;
  const auto& slots = c.m_aEquipSkill[list];
  for (size_t i = 0; i < slots.size(); ++i) {
    // Searching for skill 0 finds the first empty slot.
    if (slots[i].m_nSkill == skill) return static_cast<int>(i);
  }
  return -1;
}

int EquipSkill(cChara& c, int list, int slot) {
  // Clearing with -1 still recomputes the bonus and reports success.
  if (list == -1 || slot == -1) {
    ClearBattleSkillMarks(c);
  } else {
    cAcqSkill& entry = c.m_aEquipSkill.At(list).At(slot);
    const cSkill* s = FindSkill(list, entry.m_nSkill);
    // A non-command skill returns 0 before any mark is cleared.
    if (!s || !s->IsCommandSkill()) return 0;
    ClearBattleSkillMarks(c);
    entry.m_bBattleSkill = 1;
  }
  c.RecalcEquipBonus();
  return 1;
}

int EquipClassAttackSkill(cChara& c) {
  const cClass& cls = Limits().Classes().At(c.m_nClass);
  if (cls.m_bNoAttack) return 0;
  // A class attack skill that is not learnt gives slot -1, which clears the selection instead of
  // failing.
  return EquipSkill(c, cls.m_nAttackList, FindSkillSlot(c, cls.m_nAttackList, cls.m_nAttackSkill));
}

void GetBattleSkillPos(const cChara& c, int* list, int* slot) {
  // Outside battle mode 1 the position is always (0, 0), so GetEquippedBattleSkill returns slot 0
  // of list 0 when it exists.
  if (Limits().BattleMode() != 1) {
    *list = 0;
    *slot = 0;
    return;
  }
  *list = -1;
  *slot = -1;
  // The first mark in list order, then slot order, wins.
  for (size_t i = 0; i < c.m_aEquipSkill.size(); ++i) {
    for (size_t k = 0; k < c.m_aEquipSkill[i].size(); ++k) {
      if (!c.m_aEquipSkill[i][k].m_bBattleSkill) continue;
      *list = static_cast<int>(i);
      *slot = static_cast<int>(k);
      return;
    }
  }
}

const cAcqSkill* GetEquippedBattleSkill(const cChara& c) {
  int list = 0;
  int slot = 0;
  GetBattleSkillPos(c, &list, &slot);
  // (-1, -1) fails the unsigned range test and yields null.
  if (!InRange(list, c.m_aEquipSkill.size()) || !InRange(slot, c.m_aEquipSkill[list].size())) return nullptr;
  return &c.m_aEquipSkill[list][slot];
}

int CountLearntSkills(const cChara& c) {
  int count = 0;
  for (const auto& list : c.m_aEquipSkill) {
    for (const cAcqSkill& slot : list) count += slot.m_nSkill != 0;
  }
  return count;
}

void ResetSkillUses(cChara& c) {
  // HP and SP are restored even when no list restores uses.
  c.m_aParam[STAT_HP].m_nCurrent = c.m_aParam[STAT_HP].m_nValue;
  c.m_aParam[STAT_SP].m_nCurrent = c.m_aParam[STAT_SP].m_nValue;
  auto& lists = Limits().SkillLists();
  // Stops at the shorter of the character's lists and the defined skill lists.
  for (size_t i = 0; i < c.m_aEquipSkill.size() && i < lists.size(); ++i) {
    if (!lists[i].m_bRestoreUses) continue;
    for (cAcqSkill& slot : c.m_aEquipSkill[i]) {
      const cSkill* s = FindSkill(static_cast<int>(i), slot.m_nSkill);
      // Only limited-use skills are refilled, to their use limit.
      if (s && slot.m_nSkill != 0 && s->m_nCostType == 1) slot.m_nUses = s->m_nUseLimit;
    }
  }
}

void ClearStageFlags(cChara& c) {
  for (int index : kPlayStageFlags) c.m_aPlay[index] = 0;
}

void ResetForStage(cChara& c) {
  ClearStageFlags(c);
  ResetSkillUses(c);
  // The dead flag stays set unless the system revives after a clear.
  if (g_System.m_bReviveAfterClear) c.m_aPlay[kPlayDead] = 0;
}

void ResetForBattleMode(cChara& c) {
  ClearStageFlags(c);
  c.m_aPlay[kPlayDead] = 0;
  if (Limits().BattleMode() != 1) return;
  const cAcqSkill* selected = GetEquippedBattleSkill(c);
  // Nothing changes when no skill is selected; a selected skill without uses or enough SP gives
  // way to the class attack skill.
  if (selected && !IsSlotUsable(*selected, c.m_aParam[STAT_SP].m_nCurrent)) EquipClassAttackSkill(c);
}

int AverageWeaponHit(const cChara& c) {
  int64_t sum = 0;
  int count = 0;
  ForEachEquipped(c, SKILL_KIND_WEAPON, [&](const cSkill& s) {
    sum += s.m_nHitRate;
    ++count;
  });
  // The 64-bit sum is divided and truncated: hit rates 80 and 75 give 77.
  return count ? static_cast<int>(sum / count) : 0;
}

int SumWeaponCrit(const cChara& c) {
  // The unsigned sum wraps instead of overflowing.
  uint32_t sum = 0;
  ForEachEquipped(c, SKILL_KIND_WEAPON,
                  [&](const cSkill& s) { sum += static_cast<uint32_t>(s.m_nCritRate); });
  return static_cast<int>(sum);
}

int WeaponCompatiType(const cChara& c) { return SharedWeaponValue(c, &cSkill::m_nCompatiType); }
int WeaponElement(const cChara& c) { return SharedWeaponValue(c, &cSkill::m_nElement); }

int HitBase(const cChara& c, const cSkill& skill) {
  return skill.m_bFollowWeaponHit ? AverageWeaponHit(c) : skill.m_nHitRate;
}

int CritBase(const cChara& c, const cSkill& skill) {
  int base = skill.m_nCritRate;
  // The weapons' sum is added clamped to the 32-bit range.
  if (skill.m_bAddWeaponCrit) AddClamp(&base, SumWeaponCrit(c), INT32_MIN, INT32_MAX);
  return base;
}

int AttackElement(const cChara& c, const cSkill& skill) {
  return skill.m_bFollowWeaponElement ? WeaponElement(c) : skill.m_nElement;
}

int ElementResist(const cChara& c, int e) {
  // Element 0 returns 100 without reading the class.
  if (e == 0) return 100;
  const cClass& cls = Limits().Classes().At(c.m_nClass);
  // An element outside the class table counts as 100. Each armour of element e adds its value: 100
  // with one armour of -30 gives 70.
  int64_t resist = InRange(e, cls.m_aElemResist.size()) ? cls.m_aElemResist[e] : 100;
  ForEachEquipped(c, SKILL_KIND_ARMOUR, [&](const cSkill& s) {
    if (s.m_nElement == e) resist += s.m_nElementValue;
  });
  return static_cast<int>(std::clamp<int64_t>(resist, 0, 999));
}

int CalcExperienceGain(const cChara& c, int enemyLevel, int finishingBlow, int fixed, int fixedValue,
                       int difficulty) {
  const cSystem& sys = g_System;
  int gain = fixedValue;
  if (!fixed) {
    // The level difference wraps in unsigned arithmetic.
    int diff = static_cast<int>(static_cast<uint32_t>(enemyLevel) - static_cast<uint32_t>(c.m_nLevel));
    // With difficulty 0 the factor is 1: a difference of 2, a level rate of 5 and a base of 10
    // give 20.
    gain = TruncToInt((difficulty * sys.m_dExpDifficultyRate + 1.0) *
                      (diff * sys.m_dExpLevelRate + sys.m_nExpBase));
  }
  if (finishingBlow) gain = TruncToInt(gain * sys.m_dExpFinishRate);
  const cClass& cls = Limits().Classes().At(c.m_nClass);
  // The class's experience rate in percent is applied in 64 bits and truncated.
  gain = static_cast<int>(static_cast<int64_t>(gain) * cls.m_nExpRate / 100);
  // A maximum below the minimum is raised to it so the clamp range stays valid.
  return std::clamp(gain, sys.m_nExpMin, std::max(sys.m_nExpMin, sys.m_nExpMax));
}

int GetHirePrice(const cChara& c) {
  return LevelPrice(c, g_System.m_nHireCostPerLv, g_System.m_nHireCostBase);
}

int GetRevivePrice(const cChara& c) {
  return LevelPrice(c, g_System.m_nReviveCostPerLv, g_System.m_nReviveCostBase);
}

int GetReleaseValue(const cChara& c) {
  // Only a cFriend can carry the no-release flag; any other character is priced by level.
  const auto* ally = dynamic_cast<const cFriend*>(&c);
  if (ally && ally->m_bNoRelease) return 0;
  return LevelPrice(c, g_System.m_nReleasePricePerLv, g_System.m_nReleasePriceBase);
}
