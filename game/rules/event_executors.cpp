/*
 * Runs the event actions that change party-wide state, each as an executor that reads its integer
 * parameters through P, where a missing parameter reads as 0. Results go into the party's string
 * variables through SetText, SetNumber and SetChange, which size that vector before writing. The
 * map installs a leave hook that ExecParty calls before it clears a departing member.
 * g_aWorldActionExecutor maps action kinds to the executors used outside a stage. Most executors
 * return 1 whatever happens; ExecStatus and ExecRandomSkill can return 0.
 */
#include "game/rules/event_executors.h"

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "datamodel/clamp_limits.h"
#include "datamodel/tables.h"
#include "datamodel/value_functions.h"
#include "game/rules/chara_play_rules.h"
#include "game/rules/chara_setup.h"
#include "game/rules/has_skill.h"
#include "game/rules/party.h"
#include "game/rules/roster.h"
#include "game/rules/value_helpers.h"
#include "platform/core/crt.h"

namespace {

// The hook and its context are set together by SetPartyLeaveHook and passed back together on each
// call.
PartyLeaveHook g_leaveHook = nullptr;
void* g_leaveContext = nullptr;

// Int parameter i of the action; 0 past the end of a short list.
int P(const cEventAct& action, size_t i) { return i < action.m_vInt.size() ? action.m_vInt[i] : 0; }

void SetText(int index, const std::string& text) {
  // EnsureStringVars runs first so that any index below kStringVarCount is in range.
  g_Party.EnsureStringVars();
  g_Party.m_vStrVar[static_cast<size_t>(index)] = text;
}

void SetNumber(int index, int value) { SetText(index, std::to_string(value)); }

// BEFORE, CHANGE and AFTER of a value that went from before to after.
void SetChange(int before, int after) {
  SetNumber(STRVAR_BEFORE, before);
  // The difference is taken in unsigned arithmetic so that it wraps instead of overflowing. For
  // example, before 10 and after 25 give BEFORE "10", CHANGE "15" and AFTER "25"; before 5 and
  // after 2 give CHANGE "-3".
  SetNumber(STRVAR_CHANGE, static_cast<int>(static_cast<uint32_t>(after) - static_cast<uint32_t>(before)));
  SetNumber(STRVAR_AFTER, after);
}

int* CommonVar(int number) {
  auto& common = g_Party.m_vCommon;
  // A number outside the common variables gives null, and callers then change nothing.
  if (number < 0 || number >= static_cast<int>(common.size())) return nullptr;
  return &common[static_cast<size_t>(number)];
}

const cFriend* AllyEntry(int id) {
  if (id < 0 || id >= static_cast<int>(g_FriendTable.size())) return nullptr;
  return &g_FriendTable[static_cast<size_t>(id)];
}

// A variable on the left or right of a status action: common variable
// `number` (kind 0) or the event's variable (kind 1).
int* StatusVariable(int kind, int number, int* eventVar) {
  // A kind other than 0 or 1 gives null, and so does kind 1 outside a stage, where eventVar is
  // null.
  if (kind == 0) return CommonVar(number);
  return kind == 1 ? eventVar : nullptr;
}

int RandomBetween(int a, int b) {
  // The bounds may come in either order. For a 5 and b 2, low is 2 and the result is 2 +
  // RandMod(4).
  const int low = std::min(a, b), high = std::max(a, b);
  return low + RandMod(high - low + 1);
}

void ApplyToStatus(cChara& chara, const cEventAct& action, int operand) {
  // p4 = 1 selects SP and anything else HP. p5 is the operation, and p14 is passed as the scaling
  // flag. The stat's maximum serves both as the base and as the upper bound. For example, HP 30 of
  // 100 minus 50 ends at 1, not at 0.
  const int stat = P(action, 4) == 1 ? STAT_SP : STAT_HP;
  cParam& param = chara.m_aParam[stat];
  const int before = param.m_nCurrent;
  // The action never knocks a character out: HP stays at 1 at least.
  const int low = stat == STAT_HP ? 1 : 0;
  ApplyValueOpScaled(&param.m_nCurrent, operand, P(action, 5), P(action, 14) != 0, param.m_nValue, low,
                     param.m_nValue);
  SetChange(before, param.m_nCurrent);
}

// Whether the stock or the goods hold a skill, and how many: a gain that
// leaves this as it was changed nothing.
struct HeldState {
  // The defaulted equality compares both fields, so a count change alone also counts as a change.
  bool held = false;
  int count = 0;
  bool operator==(const HeldState&) const = default;
};

HeldState HeldStateOf(bool stock, int list, int skill) {
  // Stock when stock is set, shop goods otherwise. An out-of-range list, or a skill not held,
  // gives {false, 0}.
  const HeldSkillTable& table = stock ? g_Party.m_vStock : g_Party.m_vGoods;
  if (list < 0 || static_cast<size_t>(list) >= table.size()) return {};
  const HeldSkillList& held = table[static_cast<size_t>(list)];
  const int i = FindHeldSkill(held, skill);
  return i < 0 ? HeldState{} : HeldState{true, held[static_cast<size_t>(i)].m_nCount};
}

}  // namespace

// LookupSkill has already checked the list index, so SkillLists()[list] is in range. A category
// outside the list's categories uses symbol 0. For example, symbol 3 with the name "Fire" gives
// "#P3Fire".
std::string SkillSymbolText(int list, int skill) {
  const cSkill* s = LookupSkill(list, skill);
  if (!s) return std::string();
  const auto& categs = Limits().SkillLists()[static_cast<size_t>(list)].m_vCateg;
  const int c = s->m_nCateg;
  const int symbol =
      c >= 0 && c < static_cast<int>(categs.size()) ? categs[static_cast<size_t>(c)].m_nSymbol : 0;
  return "#P" + std::to_string(symbol) + s->m_strName;
}

void SetPartyLeaveHook(PartyLeaveHook hook, void* context) {
  g_leaveHook = hook;
  g_leaveContext = context;
}

// The value is first clamped to the event bounds, and ClampPartyVars then re-clamps the variables
// that have party ranges. SetChange runs after both, so CHANGE reports the final difference. A
// missing variable still returns 1.
int ExecCommonVariable(cEventAct& action) {
  int* value = CommonVar(P(action, 0));
  if (!value) return 1;
  const int before = *value;
  ApplyValueOp(value, P(action, 2), P(action, 1), kEventValueMin, kEventValueMax);
  g_Party.ClampPartyVars();
  SetChange(before, *value);
  return 1;
}

int ExecBgm(cEventAct& action) {
  // Scene p0, music p1; an out-of-range scene is ignored by SetBgm.
  g_Party.SetBgm(P(action, 1), P(action, 0));
  return 1;
}

// p6 chooses the operand: 0 is the constant p7, 1 a random value in p8..p9, 2 the character's
// current HP or SP (p13 = 1 for SP), and 3 the variable p10/p11. Any other value gives 0. Case 2
// returns 0 for several targets before anything changes.
int ExecStatus(cChara* chara, cEventAct& action, int several, int* eventVar) {
  int operand = 0;
  switch (P(action, 6)) {
    case 0:
      operand = P(action, 7);
      break;
    case 1:
      operand = RandomBetween(P(action, 8), P(action, 9));
      break;
    case 2:
      if (several) return 0;
      if (!chara) return 1;
      operand = chara->m_aParam[P(action, 13) == 1 ? STAT_SP : STAT_HP].m_nCurrent;
      break;
    case 3:
      if (const int* v = StatusVariable(P(action, 10), P(action, 11), eventVar)) operand = *v;
      break;
    default:
      break;
  }
  const int left = P(action, 0);
  // Left side 1 is a variable. Its own value is the scaling base, and only common variables (kind
  // 0) are re-clamped to party ranges.
  if (left == 1) {
    int* value = StatusVariable(P(action, 1), P(action, 2), eventVar);
    if (!value) return 1;
    const int before = *value;
    ApplyValueOpScaled(value, operand, P(action, 5), P(action, 14) != 0, *value, kEventValueMin,
                       kEventValueMax);
    if (P(action, 1) == 0) g_Party.ClampPartyVars();
    SetChange(before, *value);
    return 1;
  }
  // Left side 0 needs a character and p4 of 0 or 1. Any other left side does nothing and returns
  // 1.
  if (left != 0 || !chara || P(action, 4) < 0 || P(action, 4) > 1) return 1;
  ApplyToStatus(*chara, action, operand);
  return 1;
}

// With no character, operand kind 2 returns 1 at once, and variables of kind 1 resolve to null.
int ExecStatusWorld(cEventAct& action) { return ExecStatus(nullptr, action, 0, nullptr); }

int ExecMoney(cEventAct& action) {
  // Before and after are read through GetMoney, so CHANGE is the clamped amount. For example,
  // money 90 with a maximum of 100 and p0 = 20 gives CHANGE 10.
  const int before = g_Party.GetMoney();
  g_Party.AddMoney(P(action, 0));
  SetChange(before, g_Party.GetMoney());
  return 1;
}

int ExecStock(cEventAct& action) {
  // SKILL is written even when the stock count did not change.
  g_Party.AddStockCount(P(action, 0), P(action, 1), P(action, 2));
  SetText(STRVAR_SKILL, SkillSymbolText(P(action, 0), P(action, 1)));
  return 1;
}

int ExecAddGoods(cEventAct& action) {
  // A non-zero p2 gives kUnlimitedCount, which then never changes; otherwise the count is p3. The
  // goods are sorted after each add.
  const int count = P(action, 2) ? kUnlimitedCount : P(action, 3);
  g_Party.AddToStock(cHasSkill(P(action, 0), P(action, 1), 1), count);
  g_Party.SortStock();
  SetText(STRVAR_SKILL, SkillSymbolText(P(action, 0), P(action, 1)));
  return 1;
}

// A skill qualifies when its minimum or its maximum rank lies within p1..p2 and its rarity is
// above 0. For example, with p1 = 3 and p2 = 5, ranks 1..4 qualify but ranks 1..8 do not.
int ExecRandomSkill(cEventAct& action) {
  const int list = P(action, 0), from = P(action, 1), to = P(action, 2);
  auto& lists = Limits().SkillLists();
  if (list < 0 || list >= static_cast<int>(lists.size())) return 0;
  const auto& skills = lists[static_cast<size_t>(list)].m_vSkill;
  auto inRange = [from, to](int rank) { return rank >= from && rank <= to; };
  std::vector<int> candidates;
  for (size_t i = 0; i < skills.size(); ++i) {
    const cSkill& s = skills[i];
    if ((inRange(s.m_nRankMin) || inRange(s.m_nRankMax)) && s.m_nRarity > 0)
      candidates.push_back(static_cast<int>(i));
  }
  if (candidates.empty()) return 0;
  // p3 = 0 sends gains to the stock; any other value sends them to the goods.
  const bool toStock = P(action, 3) == 0;
  // A candidate whose gain changed nothing is full: once all are, further
  // gains change nothing either.
  std::vector<char> full(candidates.size(), 0);
  size_t fullCount = 0;
  // Only draws that pass the rarity chance count toward p4. A failed draw loops again without
  // counting, and a draw of a candidate already full still counts.
  for (int gains = 0; gains < P(action, 4) && fullCount < candidates.size();) {
    const size_t pick = static_cast<size_t>(RandMod(static_cast<int>(candidates.size())));
    const int skill = candidates[pick];
    if (!ChancePercent(skills[static_cast<size_t>(skill)].m_nRarity)) continue;
    ++gains;
    const HeldState before = HeldStateOf(toStock, list, skill);
    if (toStock) {
      g_Party.AddStockCount(list, skill, 1);
    } else {
      g_Party.AddToStock(cHasSkill(list, skill, 1), 1);
      g_Party.SortStock();
    }
    SetText(STRVAR_SKILL, SkillSymbolText(list, skill));
    // A candidate is marked full the first time a gain leaves its held state unchanged, and stays
    // marked after that.
    if (!full[pick] && HeldStateOf(toStock, list, skill) == before) {
      full[pick] = 1;
      ++fullCount;
    }
  }
  return 1;
}

int ExecRecruitShop(cEventAct& action) {
  const int id = P(action, 0), count = P(action, 1);
  const cFriend* entry = AllyEntry(id);
  if (!entry) return 1;
  auto& scout = g_Party.m_vScout;
  // A hire-again ally already offered is not added and names no one; the
  // loop stops at the first offer that adds no one (the list full, or an
  // ally offered once only already there).
  for (int i = 0; i < count; ++i) {
    std::string name;
    const size_t before = scout.size();
    if (g_Party.AddScoutCandidate(*entry, &name) && scout.size() > before) SetText(STRVAR_CHARA, name);
    if (scout.size() == before) break;
  }
  // A negative count removes at most |count| offered copies of that ally, one per pass, each
  // naming the removed one in CHARA. For example, count -2 runs with i = 0 and i = -1.
  for (int i = 0; i > count; --i) {
    auto it = std::find_if(scout.begin(), scout.end(),
                           [id](const cFriend& c) { return IsRosterSlotInUse(c) && c.m_nId == id; });
    if (it == scout.end()) break;
    SetText(STRVAR_CHARA, it->m_strName);
    scout.erase(it);
  }
  return 1;
}

int ExecParty(cEventAct& action) {
  const int id = P(action, 0), count = P(action, 1);
  const cFriend* entry = AllyEntry(id);
  if (!entry) return 1;
  // Each copy is a fresh SetupChara of the table entry. Adding stops once no roster slot is free,
  // and a failed add names no one.
  for (int i = 0; i < count && FindFreeRosterSlot(g_Roster) >= 0; ++i) {
    cFriend chara = *entry;
    SetupChara(chara);
    std::string name;
    if (!AddFriendToRoster(chara, &name)) continue;
    SetText(STRVAR_CHARA, name);
    // When exactly one roster slot is in use after the add, roster slot 0 becomes leader.
    if (CountUsedRosterSlots(g_Roster) == 1) g_Party.SetLeader(0);
  }
  // The leader is never removed. The hook sees the character before SetDefault clears its slot,
  // the same clearing that FreeRoster in new_game applies.
  for (int i = 0; i > count; --i) {
    auto it = std::find_if(g_Roster.begin(), g_Roster.end(), [id](const cFriend& c) {
      return IsRosterSlotInUse(c) && !c.m_bLeader && c.m_nId == id;
    });
    if (it == g_Roster.end()) break;
    if (g_leaveHook) g_leaveHook(*it, g_leaveContext);
    it->SetDefault();
    it->m_nClass = 0;
  }
  return 1;
}

// An entry's position is its action kind; for example, entry 11 is ExecCommonVariable and entry 23
// is ExecParty.
const WorldActionExecutor g_aWorldActionExecutor[kEventActKinds] = {
    nullptr, nullptr,   nullptr,      nullptr,         nullptr,         nullptr,
    nullptr, nullptr,   nullptr,      nullptr,         nullptr,         ExecCommonVariable,
    nullptr, nullptr,   nullptr,      ExecBgm,         ExecStatusWorld, ExecMoney,
    nullptr, ExecStock, ExecAddGoods, ExecRandomSkill, ExecRecruitShop, ExecParty,
    nullptr, nullptr,   nullptr,
};
