// Setting up a new game: an empty roster and party, the system's starting
// values, and the initial event's first page run once.
#pragma once

#include "datamodel/event_act.h"

// One executor of an event action outside a stage; 1 when done (0: the
// action had nothing to do).
using WorldActionExecutor = int (*)(cEventAct& action);

// The new game on the global party and roster. The actions of the initial
// event's first page run in order through the table indexed by action kind
// (the map's executors); a kind without an entry is skipped, and each
// executor is called once. Gives the number of non-zero results.
int StartNewGame(const WorldActionExecutor* executors, int executorCount);
