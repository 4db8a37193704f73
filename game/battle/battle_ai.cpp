// The automatic choice of a computer-controlled fighter from its battle-AI
// list, and whether a skill or a stock item may be used now.
#include <algorithm>
#include <cstdint>

#include "datamodel/clamp_limits.h"
#include "datamodel/system.h"
#include "game/battle/battle_fight.h"
#include "game/rules/chara_play_rules.h"
#include "game/rules/value_helpers.h"
#include "platform/core/crt.h"

namespace {

// Condition items numbered past the parameters. AIValue reads them, and its default case handles
// kItemLand and any other unmatched item.
enum CondItem { kItemClass = 9, kItemLevel, kItemTurn, kItemTurnsLeft, kItemTime, kItemLand };

// Counts the entries of the fighter's action-time list whose acted flag is 0; this is the value of
// the turns-left item.
int ExpectedEntries(const cBattleChara& f) {
  int n = 0;
  for (const cActTimeInfo& e : f.m_Time.list) n += e.acted == 0;
  return n;
}

}  // namespace

// Rejects a missing skill and a skill number or index of 0. A quick use then needs the
// battle-quick flag and any other use the battle-skill flag. Last, IsSlotUsable judges the slot
// against the fighter's current SP.
int CanUseSkill(const cBattleChara& f, const cAcqSkill& entry, int quick) {
  const cSkill* s = FindSkill(entry.m_nList, entry.m_nSkill);
  if (!s || entry.m_nSkill == 0 || s->m_nIndex == 0) return 0;
  if (!(quick ? s->m_bBattleQuick : s->m_bBattleSkill)) return 0;
  return IsSlotUsable(entry, f.Cur(1));
}

// Needs a known skill, a nonzero skill number, the battle-stock flag and at least one in stock. In
// a list marked stock-like-learning the fighter's character must also be able to learn it, so a
// fighter without a character is refused there.
int CanUseStockItem(const cBattleChara& f, const cHasSkill& entry) {
  const cSkill* s = FindSkill(entry.m_nType, entry.m_nSkill);
  if (!s || entry.m_nSkill == 0 || !s->m_bBattleStock || entry.m_nCount < 1) return 0;
  const auto& lists = Limits().SkillLists();
  if (!lists[entry.m_nType].m_bStockLikeLearning) return 1;
  return f.m_pChara && f.m_pChara->CanLearnSkill(entry.m_nType, entry.m_nSkill, 1);
}

int IsQuickSkill(int actionType, int skillList, int skillIndex) {
  if (actionType != kActSkill && actionType != kActQuick) return 0;
  const cSkill* s = FindSkill(skillList, skillIndex);
  return s && s->m_bBattleQuick;
}

void cBattleFight::AutoChoose(cBattleChara& f, cBattleChara& opponent) {
  // Resetting to kActNone means an automatic battle whose selected skill can't be used passes the
  // turn.
  m_Chosen = ChosenAction{};
  if (g_System.m_nBattleMode == 1) {
    cAcqSkill* entry = f.BattleSkillEntry();
    if (entry && CanUseSkill(f, *entry, 0)) {
      m_Chosen.type = kActSkill;
      m_Chosen.skillList = entry->m_nList;
      m_Chosen.skill = entry->m_nSkill;
      m_Chosen.slot = entry;
    }
    return;
  }
  // The quick pass runs once per action: StartAction clears m_bQuickUsed, and after a quick choice
  // the turn loop calls here again, which then goes straight to the ordinary pass.
  if (!f.m_bQuickUsed && ChooseFromBattleAI(f, opponent, 1)) {
    f.m_bQuickUsed = 1;
    return;
  }
  // When the ordinary pass chooses nothing, the fighter makes a plain attack.
  if (!ChooseFromBattleAI(f, opponent, 0)) m_Chosen.type = kActAttack;
}

int cBattleFight::ChooseFromBattleAI(cBattleChara& f, cBattleChara& opponent, int quickPass) {
  std::vector<cBattleAI*> candidates;
  for (cBattleAI& ai : f.m_aBattleAI) {
    // An entry takes part only in the pass that matches whether it is a quick action.
    if ((ai.m_nAction == kActQuick) != (quickPass != 0)) continue;
    if (!AIConditionsHold(f, ai.m_aCond, opponent)) continue;
    if (ai.m_nAction == kActSkill || ai.m_nAction == kActQuick) {
      const cSkill* s = FindSkill(ai.m_nSkillList, ai.m_nSkill);
      if (!s || s->m_nKind == SKILL_KIND_WEAPON || s->m_nKind == SKILL_KIND_ARMOUR) continue;
      cAcqSkill probe;
      probe.m_nList = ai.m_nSkillList;
      probe.m_nSkill = ai.m_nSkill;
      // The uses left come from the slot the entry is tied to through m_nSpare; with no such slot
      // the probe has 0 uses.
      const cAcqSkill* slot = f.SlotEntry(ai.m_nSkillList, ai.m_nSpare);
      probe.m_nUses = slot ? slot->m_nUses : 0;
      // The probe is checked as a quick use only when the entry is quick and its skill has the
      // battle-quick flag.
      int quick = ai.m_nAction == kActQuick && IsQuickSkill(kActQuick, ai.m_nSkillList, ai.m_nSkill);
      if (!CanUseSkill(f, probe, quick)) continue;
    }
    candidates.push_back(&ai);
  }
  int top = 0;
  if (!candidates.empty()) {
    top = candidates[0]->m_nPriority;
    for (const cBattleAI* ai : candidates) top = std::max(top, ai->m_nPriority);
  }
  // Only entries of the highest priority stay. With no candidates, top stays 0 and the list is
  // already empty.
  std::erase_if(candidates, [&](const cBattleAI* ai) { return ai->m_nPriority != top; });
  int64_t sum = 0;
  for (const cBattleAI* ai : candidates) sum += ai->m_nWeight;
  if (sum <= 0) return 0;
  // Weighted draw. With weights 3 and 1 (sum 4), tickets 0..2 fall below zero at the first entry
  // and ticket 3 at the second. An entry of weight 0 is never picked.
  int ticket = static_cast<int>(RandMod(static_cast<int>(sum)));
  for (cBattleAI* ai : candidates) {
    ticket -= ai->m_nWeight;
    if (ticket >= 0) continue;
    m_Chosen.type = ai->m_nAction;
    m_Chosen.skillList = ai->m_nSkillList;
    m_Chosen.skill = ai->m_nSkill;
    // Only a skill action keeps its slot; a quick action's slot stays null.
    m_Chosen.slot = ai->m_nAction == kActSkill ? f.SlotEntry(ai->m_nSkillList, ai->m_nSpare) : nullptr;
    return 1;
  }
  return 0;
}

int cBattleFight::AIValue(const cBattleChara& subject, const cBattleAICond& cond) const {
  int item = cond.m_nStat;
  if (item >= 0 && item < kStatCount) {
    int cur = subject.Cur(item);
    if (!cond.m_bPercent) return cur;
    int max = subject.Max(item);
    // Percent form: current 30 of maximum 120 gives 30*100/120 = 25, computed in 64 bits. A
    // maximum of 0 gives 0.
    return max == 0 ? 0 : static_cast<int>(static_cast<int64_t>(cur) * 100 / max);
  }
  switch (item) {
    case kItemClass:
      return subject.m_nClass;
    case kItemLevel:
      return subject.m_pChara ? subject.m_pChara->m_nLevel : 0;
    case kItemTurn:
      return subject.m_nActCount;
    case kItemTurnsLeft:
      return ExpectedEntries(subject);
    case kItemTime: {
      int tick = m_pClock ? m_pClock->tick_ : 0;
      int end = m_pClock ? m_pClock->end_ : 0;
      if (!cond.m_bPercent) return tick;
      return end == 0 ? 0 : static_cast<int>(static_cast<int64_t>(tick) * 100 / end);
    }
    default:
      // kItemLand and any item not matched above give the terrain index plus one.
      return m_nLand + 1;
  }
}

int cBattleFight::AIConditionsHold(const cBattleChara& f, const VECTOR_CLASS<cBattleAICond>& conds,
                                   const cBattleChara& opponent) const {
  for (const cBattleAICond& c : conds) {
    if (c.m_nWho != 0 && c.m_nWho != 1) {
      // A condition on nobody holds for the fighter-bound items.
      if (c.m_nStat >= 0 && c.m_nStat <= kItemTurnsLeft) continue;
    }
    // Any who other than 1, including conditions that passed the skip above, reads the fighter's
    // own values.
    const cBattleChara& subject = c.m_nWho == 1 ? opponent : f;
    // The first failing condition ends the check, so an empty list always holds.
    if (!CompareValues(AIValue(subject, c), c.m_nValue, c.m_nOp)) return 0;
  }
  return 1;
}
