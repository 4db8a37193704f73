// The bundled game's database, loaded once into the globals as the game
// loads it, for targets whose reader works against the game's tables; the
// working folder is then the process's scratch folder.
#pragma once

#include <string>

// Loads the game of CV_FUZZ_GAME_DIR (or the folder named by the variable
// CV_FUZZ_GAME in the environment) on the first call; false when there is
// none (the target then runs on empty tables).
bool LoadFuzzGame();
// The game folder LoadFuzzGame reads (empty when none is named).
std::string FuzzGameFolder();
// The scratch folder as the working folder, with its "user_data" and "data"
// folders (not the game's).
void EnterScratchFolder();
