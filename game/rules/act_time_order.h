// The action-time order of a fight: each fighter's list of the ticks at
// which it acted or is expected to act, built by the time rule (action
// values grown from agility every tick) or the simple rule (action counts
// fixed from the agility difference).
#pragma once

#include <vector>

#include "game/rules/battle_formulas.h"

// One entry of a fighter's action-time list.
struct cActTimeInfo {
  int tick = 0;
  int acted = 0;  // 0 expected, 1 already acted
  bool operator==(const cActTimeInfo&) const = default;
};

// The part of a fighter that the action-time order reads and keeps.
struct ActTimeFighter {
  FighterSide side = FighterSide::kA;
  std::vector<cActTimeInfo> list;  // ascending ticks
  int actionValue = 0;
  int attacker = 0;  // 1 for the attacking side
  int hasActed = 0;  // set by the fighter's first action of the fight
  int agility = 0;
};

// What f adds to its action value per tick against an opponent of
// opponentAgility (0..200).
int ActionIncrement(const ActTimeFighter& f, int opponentAgility);
// Rebuilds both fighters' expected entries from start on (time rule) or
// once at the start (simple rule); sets *end.
void BuildActTimeList(ActTimeFighter& att, ActTimeFighter& def, int start, int* end, int land,
                      int dropCurrent);
// Removes f's expected entries, and first with dropCurrent the last acted
// entry at tick.
void PruneActTimeList(ActTimeFighter& f, int tick, int dropCurrent);
// 1 when the defender's action value waits for the attacker's first action.
int DefenderWaits(const ActTimeFighter& att, int tick);
