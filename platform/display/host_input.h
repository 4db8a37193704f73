// Text and activation from the host, as they reach Win32 programs: typed
// and composed text to the focus window, the host's focus to our top-level
// windows. Keys and the mouse go through platform/ui/input_translation.h.
// Nothing here pumps messages, so it is safe inside a message wait.
#pragma once

#include <string>

#include "platform/ui/winuser.h"

namespace display::host_input {

// Committed text (CP932): characters the key messages do not already give
// reach the focus window as WM_CHAR; text with double-byte characters goes
// through the input method's commit.
void Text(const std::string& cp932);
// The input method's composition text (CP932; empty ends it).
void Composition(const std::string& cp932);
// The host gave the focus to one of our top-level windows.
void HostActivated(HWND topLevel);
// The host took the focus away from all of our windows.
void HostDeactivated();

// True when TranslateMessage already makes this character from its key.
bool KeyGivesCharacter(unsigned char c);

}  // namespace display::host_input
