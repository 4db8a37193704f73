// Input from the host (a real mouse and keyboard) turned into the window
// system's input messages, as a person's input reaches Win32 programs:
// posted to the window under the mouse (or the capture), the focus window
// for keys, with the key state kept up to date. Nothing here pumps
// messages, so it is safe inside a message wait.
#pragma once

#include <string>

#include "platform/ui/winuser.h"

namespace display::host_input {

enum class MouseButton { kLeft, kRight, kMiddle };

// The mouse moved to a screen point.
void MouseMove(POINT screen);
// A button went down or up at a screen point; clicks is 2 for the second
// press of a double click. A press activates the window's top-level window;
// a press outside the client area becomes WM_NCLBUTTONDOWN with the hit code.
void MouseButtonEvent(POINT screen, MouseButton button, bool down, int clicks);
// The wheel turned: delta in WHEEL_DELTA units per notch, positive away
// from the user. WM_MOUSEWHEEL goes to the focus window.
void MouseWheel(POINT screen, int delta);
// A key went down (repeat: held down before) or up.
void Key(int virtualKey, bool down, bool repeat);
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
