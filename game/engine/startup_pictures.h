// The drawing engine as the game starts it: the engine on the game's
// picture tables and the pictures every scene relies on.
#pragma once

#include "platform/core/win32.h"

// The engine on the game's surface and image tables, its texture failure
// text, and each odd character slot drawing with the slot before it. false
// when the engine cannot start (it has reported why).
bool StartDrawing(HWND hwnd, int colorBits, int vsync, int windowed);
// Loads the start-up slots, tints the window picture with the window
// settings a party starts with and makes the grey map character sheet.
// false when a required picture is missing (its message has been shown).
bool LoadStartupPictures();
