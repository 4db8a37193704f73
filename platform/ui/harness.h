// The headless test harness of the window system: drive windows and dialogs
// as a user would (clicks, keys, typed and composed text, menu choices),
// pump the calling thread's messages, run scripted steps when a modal loop
// waits, and read state back. Message boxes and file choosers are answered
// through platform/core/services.h (headless::Queue...).
//
// All functions act on the calling thread (the one that owns the windows).
#pragma once

#include <functional>
#include <string>

#include "platform/ui/winuser.h"

namespace harness {

// Destroys every window, clears queues, timers, hooks, scripts, focus and
// the headless services. Call at the start (and end) of every test.
void Reset();

// Dispatches the calling thread's messages until none is waiting (timers
// only fire when due). Messages of a dialog (modeless, or modal while the
// harness pumps in its idle time) go through IsDialogMessageA first, as a
// program's or the modal loop does.
void Pump();

// The next time the calling thread would wait for a message (a modal loop
// or GetMessage being idle), action runs instead. Actions run one per idle
// moment, in order.
void OnIdle(std::function<void()> action);
// When idle: clicks button id of the active window (a modal dialog).
void PressButtonWhenIdle(int id);
// When idle: presses a key in the active window (e.g. VK_RETURN, VK_ESCAPE).
void PressKeyWhenIdle(int virtualKey);

// Mouse. Points are in the client coordinates of window; modifiers are
// MK_SHIFT / MK_CONTROL (the matching keys are held around the click).
// A click on a window whose top-level window is disabled does nothing.
void Click(HWND window, int x, int y, UINT modifiers = 0);
void DoubleClick(HWND window, int x, int y, UINT modifiers = 0);
void RightClick(HWND window, int x, int y, UINT modifiers = 0);
void MiddleClick(HWND window, int x, int y, UINT modifiers = 0);
// Clicks the centre of the dialog's control id (false when absent).
bool ClickControl(HWND dialog, int id, UINT modifiers = 0);
bool DoubleClickControl(HWND dialog, int id, UINT modifiers = 0);
// Moves the mouse to a client point of window (WM_MOUSEMOVE).
void MoveMouse(HWND window, int x, int y, UINT modifiers = 0);
// Holds or releases a mouse button at a client point (drags).
void MouseDown(HWND window, int x, int y, bool right = false);
void MouseUp(HWND window, int x, int y, bool right = false);
// Turns the wheel with the mouse at a client point of window: delta in
// WHEEL_DELTA units per notch (positive away from the user). WM_MOUSEWHEEL
// goes to the focus window (the active window without one), as on Win32.
void TurnWheel(HWND window, int x, int y, int delta, UINT modifiers = 0);
// A person drags the top-level window's sizing frame to a window size (the
// host's resize): the window's track limits hold it.
void ResizeByUser(HWND window, int width, int height);

// Keyboard input to the focus window (or the active window without one).
// VK_SHIFT, VK_CONTROL and VK_MENU are the left keys; VK_RSHIFT, VK_RCONTROL
// and VK_RMENU the right ones. keypad names the numeric keypad's key that
// gives the same virtual key (its Enter; Home or an arrow with Num Lock off).
// Pressing a key already held repeats it.
void KeyDown(int virtualKey, bool keypad = false);
void KeyUp(int virtualKey, bool keypad = false);
// Down and up, with MK_SHIFT / MK_CONTROL (and FALT for Alt) held around it.
void PressKey(int virtualKey, UINT modifiers = 0);
// Types CP932 text as characters (WM_CHAR; a double-byte character as two
// WM_CHAR, lead byte first) into the focus window.
void TypeText(const std::string& text);
// Input method: composes text in the focus window (WM_IME_COMPOSITION with
// GCS_COMPSTR), commits it (GCS_RESULTSTR, then the characters), or both.
void Compose(const std::string& text);
void CommitComposition();
void TypeComposed(const std::string& text);

// Menus: the next TrackPopupMenu picks id (0 dismisses it).
void QueuePopupMenuChoice(UINT id);
int PopupMenusShown();
// Picks id from the window's menu bar; false when it has no such enabled item.
bool ChooseMenuItem(HWND window, UINT id);

// Reading state.
std::string WindowText(HWND window);
std::string ControlText(HWND dialog, int id);
HWND Control(HWND dialog, int id);

// The virtual clock (it must be in use: ScopedVirtualClock): advances it
// and pumps, so due timers fire.
void AdvanceTime(DWORD milliseconds);

// Activation moves to another program, and back to the last active window
// (WM_ACTIVATEAPP with a non-zero lParam both ways).
void SwitchToOtherProgram();
void ReturnFromOtherProgram();

}  // namespace harness
