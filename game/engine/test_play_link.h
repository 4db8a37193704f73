// The game's side of a test play: the notices to the editor's window and
// the test keys F1 to F8.
#pragma once

#include "platform/core/win32.h"

// Tells the editor that the game's window exists (data value 1, payload 1,
// the window as wParam).
void NotifyEditorStart(HWND window);
// Tells the editor that the game ended (data value 0; result 1 normal end,
// 0 start-up failure).
void NotifyEditorEnd(int result);
// Loads the test-play settings; defaults when the file cannot be read.
void LoadTestPlaySettings();
// Hook for the test keys' actions on the party and scenes (the pieces that
// own them install it). F1..F8 as 1..8.
typedef void (*TestKeyAction)(int key);
void SetTestKeyAction(TestKeyAction action);
// A WM_KEYDOWN in test play: F1 to F8 outside the title, with the workers
// held. true when the key was one of them.
bool HandleTestKey(WPARAM key);
