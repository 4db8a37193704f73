// Editor or game behaviour of the data model, decided in one place from the
// running program, plus the game's play state that the character rules
// consult (test play, save-header reading, party stock).
#pragma once

#include "platform/core/program.h"

// 1 when the game's own steps apply (the game's character rules and
// generation, no padding of the common-variable names).
int GameRules();
// Sets the data-layer globals of the running program (normalise on load in
// the game, not in the editor).
void ApplyProgramProfile();

// The party's skill stock, as the game's ally fix-up asks it. The default
// has no per-list entries.
class PartyStock {
 public:
  virtual ~PartyStock() = default;
  // 1 when the stock has per-list entries.
  virtual int HasListEntries() { return 0; }
  // Puts one piece of the skill into the stock; 1 when it was taken.
  virtual int Put(int list, int skill) {
    (void)list;
    (void)skill;
    return 0;
  }
};

// The game's play state read by the data model.
struct GamePlayState {
  int bTestPlay = 0;             // the game runs as a test play
  int bReadingSaveHeaders = 0;   // the ally fix-up is skipped meanwhile
  int bAllyTableReady = 0;       // later ally loads are party characters
  PartyStock* pStock = nullptr;  // null: a stock without entries
};

// The game's play state (one per program).
GamePlayState& PlayState();
