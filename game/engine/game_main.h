// The game's entry point behind main().
#pragma once

int GameMain(int argc, char** argv);
