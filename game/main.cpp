#include "game/engine/game_main.h"

int main(int argc, char** argv) { return GameMain(argc, argv); }
