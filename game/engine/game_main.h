// The game's entry point behind main().
#pragma once

#include "platform/core/win32.h"

int GameMain(int argc, char** argv);

// The game started in this process without its threads and message loop:
// the main window and InitGame (null on failure). The caller runs frames
// with GameFrame and ends with EndGameInProcess. For replays.
HWND StartGameInProcess(int showCommand);
void EndGameInProcess();
