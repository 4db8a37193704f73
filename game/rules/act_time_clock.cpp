/*
 * Decides, tick by tick, which of the two fighters acts next, using the action values and lists
 * kept in ActTimeFighter. ChooseNextActor first tries the current tick. If nobody can act, it
 * moves tick_ on by one, grows or sets the action values, and tries again. TakeTurn spends 1000 of
 * a fighter's value, marks the matching expected entry as acted, and sets pickedLast_. ShiftTime
 * moves tick_ to the tick of another of f's own entries and drops the acted entries of both
 * fighters from that tick on.
 */
#include "game/rules/act_time_clock.h"

#include <algorithm>
#include <climits>

#include "datamodel/system.h"
#include "game/rules/value_helpers.h"
#include "reportlog/report_log.h"

namespace {

// Only entries not yet acted count, so a tick whose action was already taken is not expected
// again.
bool ExpectedAt(const ActTimeFighter& f, int tick) {
  return std::any_of(f.list.begin(), f.list.end(),
                     [&](const cActTimeInfo& e) { return !e.acted && e.tick == tick; });
}

}  // namespace

int ActTimeClock::ChooseNextActor() {
  if (tick_ >= end_) return kBattleTimeOver;
  // A non-zero result means someone acts at the tick as it stands, so the clock does not move.
  if (int r = PickActorAtTick()) return r;
  if (++tick_ >= end_) return kBattleTimeOver;
  if (g_System.m_nTurnMode == 0) {
    // Growth is clamped to 0..INT_MAX; the defender's growth is held back while the system waits
    // for the attacker's first action.
    AddClamp(&attacker_.actionValue, ActionIncrement(attacker_, defender_.agility), 0, INT_MAX);
    if (!(g_System.m_bWaitAttackerFirst && !attacker_.hasActed)) {
      AddClamp(&defender_.actionValue, ActionIncrement(defender_, attacker_.agility), 0, INT_MAX);
    }
  } else {
    for (ActTimeFighter* f : {&attacker_, &defender_}) {
      // In this mode the value is set to exactly 1000, not added to, so a tick with an expected
      // entry yields one action and drops any leftover.
      if (ExpectedAt(*f, tick_)) f->actionValue = 1000;
    }
  }
  return PickActorAtTick();
}

int ActTimeClock::PickActorAtTick() {
  if (attacker_.actionValue >= 1000) return TakeTurn(attacker_);
  if (defender_.actionValue >= 1000 && !pickedLast_) return TakeTurn(defender_);
  pickedLast_ = 0;
  return kNobodyYet;
}

int ActTimeClock::TakeTurn(ActTimeFighter& f) {
  // The remainder carries over; a value of 2300 acts twice at this tick and keeps 300.
  f.actionValue -= 1000;
  auto entry = std::find_if(f.list.begin(), f.list.end(),
                            [&](const cActTimeInfo& e) { return !e.acted && e.tick == tick_; });
  if (entry != f.list.end()) entry->acted = 1;
  f.hasActed = 1;
  pickedLast_ = 1;
  acting_ = f.side;
  return f.side == FighterSide::kA ? kFighterAActs : kFighterBActs;
}

int ActTimeClock::ShiftTime(int delta, ActTimeFighter& f) {
  // The search runs from the back, so it finds the action just taken at this tick.
  auto found = std::find_if(f.list.rbegin(), f.list.rend(),
                            [&](const cActTimeInfo& e) { return e.acted && e.tick == tick_; });
  if (found == f.list.rend()) {
    ECMSP("時間操作失敗！");
    return 0;
  }
  // Example: the found entry is f's fourth (index 3) and delta is -2, so index 1 is used and tick_
  // becomes list[1].tick. An index of -1 means tick 0, and an index past the end means end_.
  int64_t i = static_cast<int64_t>(f.list.rend() - found - 1) + delta;
  i = std::clamp<int64_t>(i, -1, INT_MAX);
  if (i == -1) {
    tick_ = 0;
  } else if (i >= static_cast<int64_t>(f.list.size())) {
    tick_ = end_;
  } else {
    tick_ = f.list[static_cast<size_t>(i)].tick;
  }
  for (ActTimeFighter* g : {&attacker_, &defender_}) {
    // Acted entries at or after the new tick are removed, so those actions count as not yet taken.
    std::erase_if(g->list, [&](const cActTimeInfo& e) { return e.acted && e.tick >= tick_; });
  }
  return 1;
}
