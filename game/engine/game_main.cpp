#include "game/engine/game_main.h"

int GameMain(int, char**) { return 0; }
