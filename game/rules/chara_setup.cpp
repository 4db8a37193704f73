/*
 * Rebuilds a character from its database record when it comes into play, and picks the battle
 * skill that battle mode 1 needs. SetupChara sends enemies through SetupEnemy, which runs the
 * shared SetupCommon step and then adds the stat corrections, the battle-AI skill learning, the
 * mode-1 skill choice and the difficulty, before it recomputes the character and resets its skill
 * uses. SelectBattleSkill makes the mode-1 choice again during play. FindBattleSkill_OneOver
 * depends on a test function that the map scene installs through SetMapBattleSkillTest; a program
 * reset clears that pointer. RandomWeaponEffect draws one equipped weapon skill and copies out how
 * its effect is presented.
 */
#include "game/rules/chara_setup.h"

#include <cstdint>
#include <vector>

#include "datamodel/clamp_limits.h"
#include "datamodel/system.h"
#include "datamodel/tables.h"
#include "game/rules/chara_play_rules.h"
#include "game/rules/party.h"
#include "game/rules/random_name_pick.h"
#include "game/rules/value_helpers.h"
#include "platform/core/crt.h"
#include "platform/core/process_reset.h"
#include "reportlog/report_log.h"

namespace {

// Values of a battle-AI entry's m_nAction. LearnBattleAISkills handles skill and quick entries,
// while FirstBattleSkillEntry looks only at skill entries.
enum { kAiAttack = 0, kAiSkill = 1, kAiQuick = 2 };

// The data model's recomputation of the record's own class.
void Recompute(cChara& c) {
  // The cEnemy test runs before the cFriend test. A character that is neither only gets its
  // equipment bonus recomputed.
  if (auto* e = dynamic_cast<cEnemy*>(&c)) {
    e->Recalc();
  } else if (auto* f = dynamic_cast<cFriend*>(&c)) {
    f->Recalc();
  } else {
    c.RecalcEquipBonus();
  }
}

// The database record the character is made from; null when its id is
// past the table.
const cChara* RecordOf(const cChara& c) {
  // m_bEnemy chooses the table, not the dynamic type. The cast to uint32_t also rejects negative
  // ids: -1 becomes 4294967295, which is at least the table size.
  if (c.m_bEnemy) {
    if (static_cast<uint32_t>(c.m_nId) >= g_EnemyTable.size()) return nullptr;
    return &g_EnemyTable[c.m_nId];
  }
  if (static_cast<uint32_t>(c.m_nId) >= g_FriendTable.size()) return nullptr;
  return &g_FriendTable[c.m_nId];
}

void SetupCommon(cChara& c) {
  // Level and experience are read before Generate runs so that SetLevel can put the character back
  // at them afterward.
  const int level = c.m_nLevel;
  const int exp = c.m_nExp;
  if (c.m_bRandomName) PickRandomName(c);
  if (const cChara* record = RecordOf(c)) {
    // Only allies get the party's linked variable as scout power, and GetLinkedVar gives 0 when
    // the system's scout power is off.
    const int scoutPower = c.m_bEnemy ? 0 : g_Party.GetLinkedVar();
    // The record may be this very entry of the table: generate from a copy.
    const cChara source = *record;
    c.Generate(c.m_bRandomGrowth, scoutPower, 0, 0, source);
    c.SetLevel(level, exp, 0, 0);
  }
  // Uses are reset even when the id has no record and nothing was generated.
  ResetSkillUses(c);
}

// The enemy's battle-AI skills go into its slots; each skill entry is tied
// to the slot that holds its skill, or loses the skill.
void LearnBattleAISkills(cEnemy& e) {
  // For each skill or quick entry, the skill is learned only when it exists and its id is not 0.
  // m_nSpare then holds the slot that has it, or -1.
  for (cBattleAI& ai : e.m_aBattleAI) {
    if (ai.m_nAction != kAiSkill && ai.m_nAction != kAiQuick) continue;
    if (FindSkill(ai.m_nSkillList, ai.m_nSkill) && ai.m_nSkill != 0) e.LearnSkill(ai.m_nSkillList, ai.m_nSkill, 1);
    ai.m_nSpare = FindSkill(ai.m_nSkillList, ai.m_nSkill) ? FindSkillSlot(e, ai.m_nSkillList, ai.m_nSkill) : -1;
    // When no slot holds the skill, the entry's skill id is cleared, so the entry names no skill
    // from then on.
    if (ai.m_nSpare == -1) ai.m_nSkill = 0;
  }
}

// The first skill entry whose skill is a battle-part skill (and, when
// usableNow, whose slot can pay for it now), or null.
const cBattleAI* FirstBattleSkillEntry(const cEnemy& e, bool usableNow) {
  // Entries are checked in m_aBattleAI order, and the first match wins. It must be a command
  // skill; with usableNow it also needs a slot that IsSlotUsable accepts at the current SP.
  for (const cBattleAI& ai : e.m_aBattleAI) {
    if (ai.m_nAction != kAiSkill) continue;
    const cSkill* s = FindSkill(ai.m_nSkillList, ai.m_nSkill);
    if (!s || !s->IsCommandSkill()) continue;
    if (!usableNow) return &ai;
    const int slot = FindSkillSlot(e, ai.m_nSkillList, ai.m_nSkill);
    if (slot < 0) continue;
    if (IsSlotUsable(e.m_aEquipSkill[ai.m_nSkillList][slot], e.m_aParam[STAT_SP].m_nCurrent)) return &ai;
  }
  return nullptr;
}

void ApplyDifficulty(cEnemy& e) {
  // Each stat's maximum (m_nValue) rises by difficulty d times the system factor f, either as a
  // percentage of the maximum or as a flat amount, and is then clamped to 0..the stat limit. For
  // example, with d 2 and f 10 in flat mode, a maximum of 150 becomes 170.
  const int d = g_Party.GetDifficultyVar();
  for (int p = 0; p < kStatCount; ++p) {
    int& maximum = e.m_aParam[p].m_nValue;
    const int f = g_System.m_anDifficultyStat[p];
    const int add = g_System.m_bDifficultyPercent ? MulPercentRound(maximum, d * f) : d * f;
    AddClamp(&maximum, add, 0, Limits().StatLimit(p));
  }
}

// The order matters: corrections apply to the generated stats, and the difficulty applies after
// them. Recompute and the final ResetSkillUses come last so that they see the final maximums.
void SetupEnemy(cEnemy& e) {
  SetupCommon(e);
  e.ApplyStatCorrections(g_System.m_anEnemyStatRate, 0);
  LearnBattleAISkills(e);
  // At setup the first command-skill entry is equipped without checking SP. SelectBattleSkill
  // checks SP later.
  if (Limits().BattleMode() == 1) {
    if (const cBattleAI* ai = FirstBattleSkillEntry(e, false))
      EquipSkill(e, ai->m_nSkillList, FindSkillSlot(e, ai->m_nSkillList, ai->m_nSkill));
  }
  ApplyDifficulty(e);
  Recompute(e);
  ResetSkillUses(e);
}

}  // namespace

// Allies and any other class get only SetupCommon.
void SetupChara(cChara& c) {
  if (auto* e = dynamic_cast<cEnemy*>(&c)) {
    SetupEnemy(*e);
    return;
  }
  SetupCommon(c);
}

// Only battle mode 1 does anything. An enemy takes its first entry it can pay for, or its class
// attack skill. An ally changes only when its equipped skill exists and cannot be paid for now.
void SelectBattleSkill(cChara& c) {
  if (Limits().BattleMode() != 1) return;
  if (auto* e = dynamic_cast<cEnemy*>(&c)) {
    if (const cBattleAI* ai = FirstBattleSkillEntry(*e, true)) {
      EquipSkill(*e, ai->m_nSkillList, FindSkillSlot(*e, ai->m_nSkillList, ai->m_nSkill));
    } else {
      EquipClassAttackSkill(*e);
    }
    return;
  }
  if (!dynamic_cast<cFriend*>(&c)) return;
  const cAcqSkill* selected = GetEquippedBattleSkill(c);
  if (selected && !IsSlotUsable(*selected, c.m_aParam[STAT_SP].m_nCurrent)) EquipClassAttackSkill(c);
}

namespace {
// The pointer is null except while a map scene has installed its test. The reset part clears it,
// so a test is not kept across a program reset.
MapBattleSkillTest g_pMapBattleSkillTest = nullptr;
const ProcessResetPart kResetMapTest(RESET_PROGRAMS, [] { g_pMapBattleSkillTest = nullptr; });
}  // namespace

void SetMapBattleSkillTest(MapBattleSkillTest test) { g_pMapBattleSkillTest = test; }

int FindBattleSkill_OneOver(const cChara& c) {
  // In mode 0 every character counts as having a skill.
  if (Limits().BattleMode() == 0) return 1;
  // Called with no test installed, it logs the message and answers 1.
  if (!g_pMapBattleSkillTest) {
    ECMSP("FindBattleSkill_OneOver はマップパートでしか呼び出せません");
    return 1;
  }
  // Every slot of every list is passed to the test, empty ones included.
  for (const auto& list : c.m_aEquipSkill) {
    for (const cAcqSkill& slot : list) {
      if (g_pMapBattleSkillTest(c, slot)) return 1;
    }
  }
  return 0;
}

// Every slot holding a weapon-kind skill adds one entry, so a weapon held in two slots is twice as
// likely to be drawn. Missing skills and id 0 are left out.
int RandomWeaponEffect(const cChara& c, WeaponEffect* out) {
  std::vector<const cSkill*> weapons;
  for (size_t i = 0; i < c.m_aEquipSkill.size(); ++i) {
    for (const cAcqSkill& slot : c.m_aEquipSkill[i]) {
      const cSkill* s = FindSkill(static_cast<int>(i), slot.m_nSkill);
      if (s && slot.m_nSkill != 0 && s->m_nKind == SKILL_KIND_WEAPON) weapons.push_back(s);
    }
  }
  if (weapons.empty()) return 0;
  const cSkill& w = *weapons[RandMod(static_cast<int>(weapons.size()))];
  // The draw happens even when out is null, and the result is still 1.
  if (out) {
    *out = WeaponEffect{w.m_nEffect,  w.m_nEffectAnim, w.m_nCharaAnim, w.m_nSound,     w.m_nScale,
                        w.m_nOpacity, w.m_nHue,        w.m_nSaturation, w.m_nBrightness};
  }
  return 1;
}
