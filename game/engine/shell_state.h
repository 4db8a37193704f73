// Process-wide state of the game's shell.
#pragma once

#include "datamodel/window_info.h"

// 1 when the game was started with SW_SHOW (a test play from the editor).
extern int g_bTestPlay;
// Set when start-up has succeeded; gates saving the window placement.
extern bool g_bStarted;
// The last WM_ACTIVATEAPP wParam.
extern int bActive;
// The window placement.
extern cWindowInfo g_WindowInfo;
