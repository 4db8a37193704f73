// A whole fight without a screen: the battle's logic run from a request
// with a seeded random source, every fighter chosen by the computer, until
// a knock-out or the end of the battle time. Used by tests and tools.
#pragma once

#include <string>
#include <vector>

struct BattleRequest;

// What a headless fight produced.
struct BattleOutcome {
  std::vector<std::string> actions;  // one line per action taken
  std::vector<std::string> results;  // the result lines of the battle
  int trainingEnded = 0;
};

// Runs one fight of request from seed; writes ordinary fighters back to
// their characters at the end, as the battle scene does.
BattleOutcome RunHeadlessBattle(BattleRequest& request, unsigned seed, int stageCleared = 0);
