// The fight's clock of ticks: which fighter acts next, and the time skill's
// shift of the current tick.
#pragma once

#include "game/rules/act_time_order.h"

// Results of ChooseNextActor and PickActorAtTick.
enum NextActor { kNobodyYet = 0, kFighterAActs = 1, kFighterBActs = 2, kBattleTimeOver = 3 };

class ActTimeClock {
 public:
  // The attacking and the defending fighter (either may be fighter A).
  ActTimeClock(ActTimeFighter& attacker, ActTimeFighter& defender)
      : attacker_(attacker), defender_(defender) {}

  // Who acts next, moving the clock on by one tick when nobody can act now.
  int ChooseNextActor();
  // Who acts at the current tick (the defender never acts right after
  // another action of the same tick).
  int PickActorAtTick();
  // Moves the current tick by delta of f's own actions (time skills);
  // 0 when f has not acted at the current tick (nothing changes).
  int ShiftTime(int delta, ActTimeFighter& f);
  // Rebuilds both lists from the current tick.
  void Rebuild(int land, int dropCurrent) {
    BuildActTimeList(attacker_, defender_, tick_, &end_, land, dropCurrent);
  }

  int tick_ = 0;
  int end_ = 0;
  FighterSide acting_ = FighterSide::kA;

 private:
  int TakeTurn(ActTimeFighter& f);

  ActTimeFighter& attacker_;
  ActTimeFighter& defender_;
  int pickedLast_ = 0;  // the previous pick found an actor
};
