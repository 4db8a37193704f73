// The editor's side of a test play: finding the game program, starting it
// and watching the started process.
#pragma once

#include <string>
#include <vector>

#include "platform/ui/winuser.h"

// The top window's timer that watches the started game.
constexpr UINT_PTR kGameWatchTimer = 17;

// The game program's path (260 bytes): found by its marker or configured;
// 0 and an empty buffer when there is none.
int GetGameExePath(char* path);
// The first program file of the current folder whose string 1 is "GAME".
int FindGameExe(char* path);
// The names of every "*.exe" of the current folder; 0 when there is none.
int ListExeFiles(std::vector<std::string>& names);
// Starts the game with the show command SW_SHOW and watches its process;
// 1 when it started.
int StartGameProcess(HWND owner, const char* path);
// 1 once the watched game process has ended.
int GameProcessEnded();
// The watched game process (null when none).
HANDLE GameProcess();
// Stops watching (closes the process and the timer of owner).
void ForgetGameProcess(HWND owner);
