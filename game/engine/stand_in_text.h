// Text on the screen until the game's own fonts draw it: one 16-pixel
// face on the drawing engine's device.
#pragma once

#include "platform/core/win32.h"

// Draws the text with its top-left at (x, y) of the screen.
void StandInText(int x, int y, const char* text, DWORD argb);
// Releases the face (before the drawing engine is released).
void ReleaseStandInText();
