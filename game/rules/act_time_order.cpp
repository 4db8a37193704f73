/*
 * Builds each fighter's list of expected action ticks. Under the time rule (turn mode other than
 * 1), the end tick comes from the battle time scaled by the terrain. Expected entries are pruned,
 * and then the action values are simulated tick by tick from start to end, adding one entry per
 * 1000 reached. Under the simple rule (turn mode 1), action counts come from base counts plus the
 * agility difference, and both lists are laid out once, either interleaved or attacker first.
 * ActionIncrement and DefenderWaits are shared with ActTimeClock so both compute growth the same
 * way.
 */
#include "game/rules/act_time_order.h"

#include <algorithm>
#include <climits>
#include <cstdint>

#include "datamodel/chara_gen.h"
#include "datamodel/land.h"
#include "datamodel/system.h"
#include "game/rules/value_helpers.h"

namespace {

// The addition wraps in unsigned arithmetic instead of overflowing; the sum is then scaled by rate
// percent and truncated.
int Corrected(int agility, int rate) {
  int sum = static_cast<int>(static_cast<uint32_t>(agility) + static_cast<uint32_t>(g_System.m_nAgiBase));
  return TruncToInt(sum * static_cast<double>(rate) / 100.0);
}

int BattleEnd(int land) {
  int end = g_System.m_nBattleTime;
  // Only terrain effect 1 scales the time, rounded by percent; an out-of-range land keeps the
  // system's battle time.
  if (static_cast<uint32_t>(land) < g_LandTable.size() && g_LandTable[land].m_nEffect == 1) {
    end = MulPercentRound(end, g_LandTable[land].m_nEffectValue);
  }
  return end;
}

// Appends n entries at tick t; gives the value kept below 1000.
int TakeActions(int value, int t, std::vector<cActTimeInfo>& list) {
  for (int n = value / 1000; n > 0; --n) list.push_back({t, 0});
  return value % 1000;
}

void BuildTimeLists(ActTimeFighter& att, ActTimeFighter& def, int start, int end) {
  int incA = ActionIncrement(att, def.agility);
  int incD = ActionIncrement(def, att.agility);
  int v = att.actionValue;
  for (int t = start; t < end; ++t) {
    // The first tick uses the stored value without growth, as the clock grows values only after
    // moving to the next tick.
    if (t > start) AddClamp(&v, incA, 0, INT_MAX);
    if (v >= 1000) v = TakeActions(v, t, att.list);
  }
  v = def.actionValue;
  for (int t = start; t < end; ++t) {
    // The defender gains nothing on ticks where DefenderWaits holds.
    if (t > start && !DefenderWaits(att, t)) AddClamp(&v, incD, 0, INT_MAX);
    if (v < 1000) continue;
    for (int n = v / 1000; n > 0; --n) {
      // The defender never shares a tick with the attacker: it moves past
      // every attacker entry at the tick it would take.
      int u = t;
      // Attacker ticks are ascending, so a run of them is skipped in one pass: attacker at 5 and 6
      // moves a defender action from 5 through 6 to 7. An entry pushed to end or beyond is
      // dropped.
      for (const cActTimeInfo& e : att.list) u += e.tick == u;
      if (u < end) def.list.push_back({u, 0});
    }
    v %= 1000;
  }
}

// A per-action value of zero or less gives no extra actions; the division truncates.
int ExtraActions(int64_t difference, int perAction) { return perAction > 0 ? difference / perAction : 0; }

void BuildSimpleLists(ActTimeFighter& att, ActTimeFighter& def, int* end) {
  int64_t d = static_cast<int64_t>(att.agility) - def.agility;
  int64_t cA = g_System.m_anBaseActCount[0];
  int64_t cD = g_System.m_anBaseActCount[1];
  if (d > 0) cA += ExtraActions(d, g_System.m_anAgiPerAct[0]);
  if (d < 0) cD += ExtraActions(-d, g_System.m_anAgiPerAct[1]);
  // The counts are capped by the system's maxima in 64 bits, so adding the extra actions cannot
  // overflow.
  int a = static_cast<int>(std::clamp<int64_t>(cA, INT_MIN, g_System.m_anActCountMax[0]));
  int b = static_cast<int>(std::clamp<int64_t>(cD, INT_MIN, g_System.m_anActCountMax[1]));
  if (g_System.m_nActOrderType == 0) {
    // Interleaved numbering: a=3 and b=1 give the attacker ticks 1, 3 and 4 and the defender tick
    // 2.
    int m = 1;
    for (int i = 1; i <= 1000; ++i) {
      if (a >= i) att.list.push_back({m++, 0});
      if (b >= i) def.list.push_back({m++, 0});
    }
  } else {
    // The attacker takes ticks 1..a, then the defender takes a+1..a+b; the end is set one past the
    // last tick.
    for (int i = 1; i <= a; ++i) att.list.push_back({i, 0});
    for (int i = 1; i <= b; ++i) def.list.push_back({a + i, 0});
  }
  *end = static_cast<int>(static_cast<uint32_t>(a) + static_cast<uint32_t>(b) + 1u);
}

}  // namespace

int ActionIncrement(const ActTimeFighter& f, int opponentAgility) {
  int ownRate = g_System.m_anAgiRate[f.attacker ? 0 : 1];
  int oppRate = g_System.m_anAgiRate[f.attacker ? 1 : 0];
  int64_t own = Corrected(f.agility, ownRate);
  int64_t opp = Corrected(opponentAgility, oppRate);
  // A side with a positive corrected agility against a non-positive one gets all 200. Otherwise
  // the result is the own share of 200: own 30 against opp 10 gives 30/40*200 = 150.
  if (own > 0 && opp <= 0) return 200;
  if (own <= 0 && opp > 0) return 0;
  if (own + opp == 0) return 100;
  return TruncToInt(static_cast<double>(own) / static_cast<double>(own + opp) * 200.0);
}

// The wait holds only while the system flag is set, the attacker has not acted, and the attacker's
// first entry is not before tick.
int DefenderWaits(const ActTimeFighter& att, int tick) {
  return g_System.m_bWaitAttackerFirst && !att.hasActed &&
         (att.list.empty() || att.list.front().tick >= tick);
}

void BuildActTimeList(ActTimeFighter& att, ActTimeFighter& def, int start, int* end, int land,
                      int dropCurrent) {
  if (g_System.m_nTurnMode == 1) {
    // Later calls with start above 0 leave both lists and *end untouched.
    if (start <= 0) BuildSimpleLists(att, def, end);
    return;
  }
  *end = BattleEnd(land);
  // Expected entries are dropped first so the rebuild does not duplicate them; acted entries stay
  // as history.
  PruneActTimeList(att, start, dropCurrent);
  PruneActTimeList(def, start, dropCurrent);
  BuildTimeLists(att, def, start, *end);
}

void PruneActTimeList(ActTimeFighter& f, int tick, int dropCurrent) {
  if (dropCurrent) {
    // Scanning backwards removes only the last acted entry at tick.
    for (size_t i = f.list.size(); i-- > 0;) {
      if (f.list[i].acted && f.list[i].tick == tick) {
        f.list.erase(f.list.begin() + static_cast<std::ptrdiff_t>(i));
        break;
      }
    }
  }
  std::erase_if(f.list, [](const cActTimeInfo& e) { return e.acted == 0; });
}
