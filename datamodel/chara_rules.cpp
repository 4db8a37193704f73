// Character rules: growth, levels, equipment bonuses and skill slots.
#include <algorithm>
#include <cstdint>

#include "datamodel/chara.h"
#include "datamodel/clamp_limits.h"
#include "datamodel/program_profile.h"
#include "datamodel/tables.h"
#include "datamodel/value_functions.h"
#include "platform/core/crt.h"

namespace {

// Applies a character's rules after generation. Stats grow level by level from the growth plan,
// the carried fraction and the random spread, and each 100 experience buys one level. Equipped
// weapons and armour add bonuses to current stats, and so does the battle skill in battle mode 1.
// Skills are placed into equipment or reserve slots of each skill list. Level-ups and skills put
// into equipment slots end in RecalcEquipBonus. UpdateSkillSlots brings a loaded character back
// within the tables in force.
int Add32(int a, int b) { return static_cast<int>(static_cast<uint32_t>(a) + static_cast<uint32_t>(b)); }

// Sizes read from data are kept within what a table can sensibly hold, so a
// damaged file cannot make a character allocate without bound.
constexpr int kMaxTableSize = 65535;
int TableSize(int n) { return std::clamp(n, 0, kMaxTableSize); }

bool IsEquipKind(int kind) { return kind == SKILL_KIND_WEAPON || kind == SKILL_KIND_ARMOUR; }

// The skill definition (list, skill) through the checked accesses.
cSkill& SkillAt(int list, int skill) { return Limits().SkillLists().At(list).m_vSkill.At(skill); }

bool InRange(int index, size_t size) { return static_cast<uint32_t>(index) < size; }

bool GameNoRandomGrowth() {
  return GameRules() && PlayState().bTestPlay && TestPlaySettings().m_bNoRandomGrowth;
}

}  // namespace

// m_aGrowthFrac holds the hundredths carried between level-ups, and 50 starts every stat half a
// point up. flagB replays the saved starting fractions. Otherwise each stat gets a fresh draw over
// 91, which is also saved in m_aGrowthStart.
void cChara::InitGrowthRates(int flagA, int flagB) {
  if (m_bEnemy || flagA || !m_bRandomGrowth || GameNoRandomGrowth()) {
    std::fill(std::begin(m_aGrowthFrac), std::end(m_aGrowthFrac), 50);
    std::fill(std::begin(m_aGrowthStart), std::end(m_aGrowthStart), 50);
  } else if (flagB) {
    std::copy(std::begin(m_aGrowthStart), std::end(m_aGrowthStart), m_aGrowthFrac);
  } else {
    for (int i = 0; i < kStatCount; ++i) {
      int r = RandMod(91);
      m_aGrowthStart[i] = r;
      m_aGrowthFrac[i] = r;
    }
  }
}

void cChara::ApplyClassStats(int flag) {
  if (m_nClass == 0) return;
  const cClass& cls = Limits().Classes().At(m_nClass);
  int keptLevel = flag ? 1 : m_nLevel;
  m_nLevel = 1;
  for (int i = 0; i < kStatCount; ++i) {
    // A nonzero own initial stat makes the character's own initial and last values win over the
    // class's. A zero last value means the stat does not grow and its top equals its initial
    // value.
    bool own = m_aInitStat[i] != 0;
    int init = own ? m_aInitStat[i] : cls.m_aInitStat[i];
    int last = own ? m_aLastStat[i] : cls.m_aLastStat[i];
    m_aBaseStat[i] = init;
    m_aTopStat[i] = last != 0 ? last : init;
    m_aGrows[i] = last != 0 ? 1 : 0;
  }
  m_nMaxLevel = std::max(cls.m_nMaxLevel, 1);
  int size = TableSize(m_nMaxLevel);
  // Plans and spreads are zeroed, so the CopyBaseStats below yields the plain base values; the
  // plans are not rebuilt here.
  for (auto& plan : m_aGrowthPlan) plan.assign(size, 0);
  for (auto& spread : m_aGrowthSpread) spread.assign(size, 0);
  // With flag, the senses are kept and the level stays 1. Without it, the class's senses replace
  // them and the level is put back.
  if (!flag) m_aSense = cls.m_aSense;
  CopyBaseStats();
  if (!flag) m_nLevel = keptLevel;
}

void cChara::CopyBaseStats() {
  for (int i = 0; i < kStatCount; ++i) {
    int v = Add32(m_aBaseStat[i], m_aGrowthSpread[i].At(0));
    m_aParam[i].m_nValue = v;
    m_aParam[i].m_nCurrent = v;
  }
}

// Growth is kept in hundredths. The plan entry for the current level, the carried fraction and the
// spread entry are summed; whole points go to the stat and the rest is carried. t = 250 gives 2
// points and carries 50, while t = -30 gives -1 point and carries 70. m_nLevel is read before it
// is raised, so entry L is the growth from L to L + 1.
void cChara::GrowOneLevel() {
  for (int i = 0; i < kStatCount; ++i) {
    int t = Add32(Add32(m_aGrowthPlan[i].At(m_nLevel), m_aGrowthFrac[i]), m_aGrowthSpread[i].At(m_nLevel));
    int points;
    if (t >= 0) {
      points = t / 100;
      m_aGrowthFrac[i] = t % 100;
    } else {
      points = t / 100 - 1;
      m_aGrowthFrac[i] = t % 100 + 100;
    }
    AddClamped(&m_aParam[i].m_nValue, points, 0, Limits().StatLimit(i));
  }
}

void cChara::GainLevels(int flag) {
  // At or above the cap, the level is set to the cap and the experience is dropped. The early
  // return skips the HP floor and the equipment recalculation.
  if (m_nLevel >= m_nMaxLevel) {
    m_nLevel = m_nMaxLevel;
    m_nExp = 0;
    return;
  }
  while (m_nExp >= 100) {
    GrowOneLevel();
    m_nLevel += 1;
    m_nExp -= 100;
    if (!flag) LearnSkillsByLevel(m_nLevel);
    if (m_nLevel < m_nMaxLevel) continue;
    m_nLevel = m_nMaxLevel;
    m_nExp = 0;
    // Without random growth, or with flag, reaching the cap overwrites each stat with its top,
    // whatever the plan summed to.
    if (!m_bRandomGrowth || flag) {
      for (int i = 0; i < kStatCount; ++i) {
        m_aParam[i].m_nValue = m_aTopStat[i];
        Clamp(&m_aParam[i].m_nValue, 0, Limits().StatLimit(i));
      }
    }
    break;
  }
  if (m_aParam[STAT_HP].m_nValue <= 0) m_aParam[STAT_HP].m_nValue = 1;
  RecalcEquipBonus();
}

// Replays growth from the base stats at level 1. exp becomes (target - 1) * 100 + rest, so target
// 5 with rest 30 gives 430: four level-ups and 30 left over. The stats restart without spread
// entry 0.
void cChara::SetLevel(int level, int rest, int flagA, int flagB) {
  int target = std::min(level, m_nMaxLevel);
  InitGrowthRates(flagA, flagB);
  for (int i = 0; i < kStatCount; ++i) m_aParam[i].m_nValue = m_aBaseStat[i];
  m_nLevel = 1;
  m_nExp = static_cast<int>(static_cast<uint32_t>(target) * 100u + static_cast<uint32_t>(rest) - 100u);
  GainLevels(flagA);
  if (flagA) {
    m_aParam[STAT_HP].m_nCurrent = m_aParam[STAT_HP].m_nValue;
    m_aParam[STAT_SP].m_nCurrent = m_aParam[STAT_SP].m_nValue;
  }
}

// Stats 0 and 1 take no bonus and are only clamped to their limit. Every other stat adds
// values[stat] to its current value, or with percent adds PercentRound of its value and
// values[stat], kept within 0 and the limit.
void cChara::AddStatBonus(int stat, const int* values, int percent) {
  cParam& p = m_aParam[stat];
  int limit = Limits().StatLimit(stat);
  if (stat < 2) {
    Clamp(&p.m_nValue, 0, limit);
    Clamp(&p.m_nCurrent, 0, limit);
    return;
  }
  int bonus = percent ? PercentRound(p.m_nValue, values[stat]) : values[stat];
  AddClamped(&p.m_nCurrent, bonus, 0, limit);
}

void cChara::RecalcEquipBonus() {
  // Stats 0 and 1 keep their current values; the others restart from their values before every
  // bonus is added again.
  for (int k = 2; k < kStatCount; ++k) m_aParam[k].m_nCurrent = m_aParam[k].m_nValue;
  for (size_t i = 0; i < m_aEquipSkill.size(); ++i) {
    int list = static_cast<int>(i);
    for (const cAcqSkill& entry : m_aEquipSkill[i]) {
      if (!InRange(entry.m_nSkill, Limits().SkillCount(list))) continue;
      const cSkill& s = SkillAt(list, entry.m_nSkill);
      if (s.m_nKind == SKILL_KIND_WEAPON) {
        AddClamped(&m_aParam[STAT_ATTACK].m_nCurrent, s.m_nEffectValue, 0, Limits().StatLimit(STAT_ATTACK));
      }
      if (!IsEquipKind(s.m_nKind)) continue;
      for (int k = 0; k < kStatCount; ++k) AddStatBonus(k, s.m_aSubA, s.m_bSubAPercent);
    }
  }
  if (Limits().BattleMode() == 1) {
    // The battle mark is checked before the battle skill's m_aSubB bonuses are added; marked
    // weapons and armour add no m_aSubB.
    CheckBattleSkill();
    for (size_t i = 0; i < m_aEquipSkill.size(); ++i) {
      for (const cAcqSkill& entry : m_aEquipSkill[i]) {
        if (!entry.m_bBattleSkill) continue;
        const cSkill& s = SkillAt(static_cast<int>(i), entry.m_nSkill);
        if (IsEquipKind(s.m_nKind)) continue;
        for (int k = 0; k < kStatCount; ++k) AddStatBonus(k, s.m_aSubB, s.m_bSubBPercent);
      }
    }
  }
  if (GameRules()) SetGameCompatiType();
}

// The game's attack type: the battle skill's own type, or the type that all
// equipped weapons agree on (0 when none has one or two differ).
void cChara::SetGameCompatiType() {
  // Only the first list holding a marked entry is examined. A battle skill that follows weapon
  // compatibility falls through to the weapon agreement below.
  if (Limits().BattleMode() == 1) {
    for (size_t i = 0; i < m_aEquipSkill.size(); ++i) {
      auto marked = std::find_if(m_aEquipSkill[i].begin(), m_aEquipSkill[i].end(),
                                 [](const cAcqSkill& e) { return e.m_bBattleSkill != 0; });
      if (marked == m_aEquipSkill[i].end()) continue;
      const cSkill& s = SkillAt(static_cast<int>(i), marked->m_nSkill);
      if (!s.m_bFollowWeaponCompati) {
        m_nCompatiType = s.m_nCompatiType;
        return;
      }
      break;
    }
  }
  int type = 0;
  for (size_t i = 0; i < m_aEquipSkill.size(); ++i) {
    int list = static_cast<int>(i);
    for (const cAcqSkill& entry : m_aEquipSkill[i]) {
      if (!InRange(entry.m_nSkill, Limits().SkillCount(list))) continue;
      const cSkill& s = SkillAt(list, entry.m_nSkill);
      if (s.m_nKind != SKILL_KIND_WEAPON || s.m_nCompatiType == 0) continue;
      if (type == 0) {
        type = s.m_nCompatiType;
      } else if (type != s.m_nCompatiType) {
        m_nCompatiType = 0;
        return;
      }
    }
  }
  m_nCompatiType = type;
}

// Only the first marked entry across all lists is examined. Its mark is cleared when its skill is
// not a command skill, and the scan stops either way.
void cChara::CheckBattleSkill() {
  if (Limits().BattleMode() != 1) return;
  for (size_t i = 0; i < m_aEquipSkill.size(); ++i) {
    for (cAcqSkill& entry : m_aEquipSkill[i]) {
      if (!entry.m_bBattleSkill) continue;
      if (!SkillAt(static_cast<int>(i), entry.m_nSkill).IsCommandSkill()) entry.m_bBattleSkill = 0;
      return;
    }
  }
}

// Skill 0 is never learnable, and m_nLearnClass 0 allows any class. checkSense compares the
// character's sense in the skill's category with the skill's requirement.
int cChara::CanLearnSkill(int list, int skill, int checkSense) {
  if (skill == 0) return 0;
  const cSkill& s = SkillAt(list, skill);
  if (checkSense && m_aSense.At(list).At(s.m_nCateg) < s.m_nSense) return 0;
  if (s.m_nLearnClass != 0 && s.m_nLearnClass != m_nClass) return 0;
  return 1;
}

int cChara::SenseAtLeast(int list, int categ, int value) {
  return m_aSense.At(list).At(categ) >= value ? 1 : 0;
}

int cChara::HoldsSkill(int list, int skill) {
  auto holds = [&](const VECTOR_CLASS<VECTOR_CLASS<cAcqSkill>>& sets) {
    if (!InRange(list, sets.size())) return false;
    const auto& set = sets[list];
    return std::any_of(set.begin(), set.end(), [&](const cAcqSkill& e) { return e.m_nSkill == skill; });
  };
  return holds(m_aEquipSkill) || holds(m_aReserveSkill) ? 1 : 0;
}

static bool SlotTakesCategory(const cSlot& slot, int categ) {
  if (slot.m_bAllClassCateg) return true;
  return std::any_of(slot.m_vCateg.begin(), slot.m_vCateg.end(),
                     [&](const cAcqCond& c) { return c.m_nCateg == categ; });
}

int cChara::CanPutSkill(int list, const cSlot& slot, int skill, int checkSense, int refuseDup) {
  if (skill == 0) return 1;
  if (!CanLearnSkill(list, skill, checkSense)) return 0;
  if (refuseDup && HoldsSkill(list, skill)) return 0;
  return SlotTakesCategory(slot, SkillAt(list, skill).m_nCateg) ? 1 : 0;
}

int cChara::CanPutCategoryInSlot(int list, const cSlot& slot, int categ, int sense) {
  if (!SenseAtLeast(list, categ, sense)) return 0;
  return SlotTakesCategory(slot, categ) ? 1 : 0;
}

int cChara::CanPutSkillInSlot(int list, int slotIndex, int skill, int checkSense, int refuseDup) {
  cSlot slot = m_aEquipSkill.At(list).At(slotIndex).m_Slot;
  return CanPutSkill(list, slot, skill, checkSense, refuseDup);
}

// The first empty equipment slot that accepts the skill, with sense checked, takes it, and the
// bonuses are recomputed. Failing that, a non-enemy's first empty reserve entry whose slot takes
// the category at the skill's sense takes it. Returns 1 when the skill is placed.
int cChara::LearnSkill(int list, int skill, int refuseDup) {
  if (skill == 0) return 0;
  if (refuseDup && HoldsSkill(list, skill)) return 0;
  const cSkill s = SkillAt(list, skill);
  auto put = [&](cAcqSkill& entry) {
    entry.m_nList = list;
    entry.m_nSkill = skill;
    if (s.m_nCostType == 1) entry.m_nUses = s.m_nUseLimit;
  };
  VECTOR_CLASS<cAcqSkill>& slots = m_aEquipSkill.At(list);
  for (size_t k = 0; k < slots.size(); ++k) {
    if (slots[k].m_nSkill != 0) continue;
    if (!CanPutSkillInSlot(list, static_cast<int>(k), skill, 1, refuseDup)) continue;
    put(slots[k]);
    RecalcEquipBonus();
    return 1;
  }
  if (m_bEnemy) return 0;
  for (cAcqSkill& entry : m_aReserveSkill.At(list)) {
    if (entry.m_nSkill != 0) continue;
    if (!CanPutCategoryInSlot(list, entry.m_Slot, s.m_nCateg, s.m_nSense)) continue;
    put(entry);
    return 1;
  }
  return 0;
}

// Removes every queued entry that is due at this level or has skill 0, learning the due ones in
// queue order. An entry that finds no slot is still removed.
void cChara::LearnSkillsByLevel(int level) {
  for (size_t i = 0; i < m_aLearnSkill.size();) {
    // Copied because the erase below destroys the element; i stays where it is after an erase,
    // since the next entry moves into that place.
    cLearnSkill entry = m_aLearnSkill[i];
    if (entry.m_nSkill != 0 && entry.m_nLevel > level) {
      ++i;
      continue;
    }
    m_aLearnSkill.erase(m_aLearnSkill.begin() + static_cast<std::ptrdiff_t>(i));
    if (entry.m_nSkill == 0) continue;
    int refuseDup = Limits().SkillLists().At(entry.m_nList).m_bSeveralOfKind ? 0 : 1;
    LearnSkill(entry.m_nList, entry.m_nSkill, refuseDup);
  }
}

// Lays out one list's equipment slots by slot type; clear empties their contents, otherwise held
// skills stay. The unchecked indexing needs m_aEquipSkill and m_aReserveSkill already sized to the
// list count, as SetupSkillSlots does.
void cChara::SetupListSlots(int list, int clear) {
  const cSkillList& src = Limits().SkillLists()[list];
  VECTOR_CLASS<cAcqSkill>& slots = m_aEquipSkill[list];
  switch (src.m_nSlotType) {
    case SLOT_TYPE_NONE:
      slots.resize(1);
      for (cAcqSkill& e : slots) e.MakeEmpty();
      break;
    case SLOT_TYPE_FREE:
      slots.resize(TableSize(src.m_nSlotCount));
      for (cAcqSkill& e : slots) {
        if (clear) e.MakeEmpty();
        e.m_Slot.MakeOpen();
      }
      break;
    case SLOT_TYPE_LIMITED: {
      const cOrgSlotList& layout = Limits().Classes().At(m_nClass).m_aOrgSlot.At(list);
      const VECTOR_CLASS<cSlot>* used = &src.m_vSlot;
      if (layout.m_bOwnSlots) used = layout.m_vSlot.empty() ? nullptr : &layout.m_vSlot;
      if (!used) break;
      slots.resize(used->size());
      for (size_t k = 0; k < slots.size(); ++k) {
        if (clear) slots[k].MakeEmpty();
        slots[k].m_Slot = (*used)[k];
      }
      break;
    }
    default:
      break;
  }
  // Reserve slots are resized and emptied on every call, whether or not clear is set; enemies get
  // none.
  if (!m_bEnemy && src.m_bReserve) {
    VECTOR_CLASS<cAcqSkill>& reserve = m_aReserveSkill[list];
    reserve.resize(TableSize(src.m_nReserveSlots));
    for (cAcqSkill& e : reserve) e.MakeEmpty();
  }
}

void cChara::SetupSkillSlots(int clear) {
  if (clear) m_aEquipSkill.clear();
  size_t lists = Limits().SkillLists().size();
  m_aEquipSkill.resize(lists);
  m_aReserveSkill.resize(lists);
  for (size_t i = 0; i < lists; ++i) SetupListSlots(static_cast<int>(i), clear);
}

// Class, reward variable and compatibility type get fallbacks. Level tables are resized while
// keeping their entries, and senses follow the category counts. Slots are laid out again without
// clearing, and skills out of range are then emptied or removed.
void cChara::UpdateSkillSlots() {
  ClampLimits& limits = Limits();
  if (limits.Classes().empty()) return;
  const OuterLimits& outer = limits.Outer();
  if (!InRange(m_nClass, limits.Classes().size())) m_nClass = 1;
  if (!InRange(m_nRewardVar, static_cast<size_t>(std::max(outer.nPartyVars, 0)))) m_nRewardVar = 1;
  if (!InRange(m_nCompatiType, static_cast<size_t>(std::max(outer.nCompatiTypes, 0)))) m_nCompatiType = 0;
  m_nMaxLevel = std::max(limits.Classes().At(m_nClass).m_nMaxLevel, 1);
  if (m_nLevel > m_nMaxLevel) m_nLevel = m_nMaxLevel;
  int size = TableSize(m_nMaxLevel);
  for (auto& plan : m_aGrowthPlan) plan.resize(size);
  for (auto& spread : m_aGrowthSpread) spread.resize(size);
  int lists = limits.SkillListCount();
  m_aSense.resize(lists);
  for (int i = 0; i < lists; ++i) m_aSense[i].resize(limits.CategCount(i));
  SetupSkillSlots(0);
  for (int i = 0; i < lists; ++i) {
    size_t skills = limits.SkillCount(i);
    for (cAcqSkill& e : m_aEquipSkill[i]) {
      if (!InRange(e.m_nSkill, skills)) e.m_nSkill = 0;
    }
    auto& reserve = m_aReserveSkill[i];
    std::erase_if(reserve, [&](const cAcqSkill& e) { return !InRange(e.m_nSkill, skills); });
  }
  std::erase_if(m_aLearnSkill, [&](const cLearnSkill& e) {
    return !InRange(e.m_nList, lists) || !InRange(e.m_nSkill, limits.SkillCount(e.m_nList));
  });
  // m_aSkillCursor holds three (list, slot) pairs. An invalid list resets to 0, and the slot is
  // then checked against that list's slot count.
  for (int pair = 0; pair < 3; ++pair) {
    int& list = m_aSkillCursor[2 * pair];
    int& slot = m_aSkillCursor[2 * pair + 1];
    if (!InRange(list, m_aEquipSkill.size())) list = 0;
    size_t slots = InRange(list, m_aEquipSkill.size()) ? m_aEquipSkill[list].size() : 0;
    if (!InRange(slot, slots)) slot = 0;
  }
}
