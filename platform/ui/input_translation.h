// Key and mouse input turned into the window system's input messages. Every
// input source (the SDL back end, the test harness) describes what a person
// did as a host-neutral event and hands it here, so both reach the programs
// the same way: the key state kept up to date, the message chosen and posted
// to the window that gets it. Nothing here pumps messages, so it is safe
// inside a message wait.
#pragma once

#include "platform/ui/winuser.h"

namespace ui {

// Modifier keys held, as an input event's modifier state.
enum InputModifier : UINT {
  kShiftHeld = 0x1,
  kControlHeld = 0x2,
  kAltHeld = 0x4,
};

// A key went down or up.
struct KeyInput {
  int virtualKey = 0;  // plain or sided (VK_LSHIFT, VK_RCONTROL, VK_RMENU, ...)
  bool down = true;
  bool repeat = false;    // held down before (the host's auto-repeat)
  bool extended = false;  // a grey key, right Ctrl or Alt, the keypad's Enter or divide
  UINT modifiers = 0;     // InputModifier bits held once this event has happened
};

enum class MouseButton { kLeft, kRight, kMiddle };
enum class MouseAction { kMove, kDown, kUp, kWheel };

// The mouse moved, a button went down or up, or the wheel turned.
struct MouseInput {
  MouseAction action = MouseAction::kMove;
  POINT screen{0, 0};
  MouseButton button = MouseButton::kLeft;
  int clicks = 1;           // 2 for the second press of a double click
  int wheelDelta = 0;       // WHEEL_DELTA per notch, positive away from the user
  UINT modifiers = 0;       // InputModifier bits held
  HWND fallback = nullptr;  // gets the input when no window lies under the point
};

// A message as the window system delivers it.
struct InputMessage {
  UINT message = WM_NULL;
  WPARAM wParam = 0;
  LPARAM lParam = 0;
};

// The key message of a key event: WM_SYSKEYDOWN/UP for F10 and for keys with
// Alt held (not with Ctrl too), the plain virtual key in wParam, and lParam
// with repeat count 1, scan code, extended, context, previous-state and
// transition bits.
InputMessage TranslateKey(const KeyInput& key);
// VK_SHIFT for VK_LSHIFT or VK_RSHIFT, and so on; other keys as they are.
int PlainKey(int virtualKey);
// The sided key of a Shift, Ctrl or Alt key from its scan code and extended
// flag (a plain key given as sided stays); 0 for other keys.
int SidedKey(int virtualKey, int scanCode, bool extended);
// The scan code a key gives (the main block's for keys found twice).
int ScanCode(int virtualKey);
// True for the keys that carry the extended flag; keypad asks for the key
// of the numeric keypad that gives the same virtual key (its Enter gives
// VK_RETURN with the flag, its Home without).
bool IsExtendedKey(int virtualKey, bool keypad = false);
// The modifiers held now, as the key state says, with virtualKey taken as
// down or up.
UINT HeldModifiers(int virtualKey = 0, bool down = false);

// Delivers a key event: the key state (both the sided and the plain key)
// changes, then the message goes to the focus window, else the active one.
void DeliverKey(const KeyInput& key);
// Delivers a mouse event. Buttons and moves go to the capture window, else
// to the window whose caption the left button was pressed on until it comes
// up, else the window under the point (WindowFromPoint), with client coordinates;
// a press activates its top-level window, a press outside the client area
// (by WM_NCHITTEST) becomes WM_NCLBUTTONDOWN with the hit code, and the
// second press on a CS_DBLCLKS window a double click. The wheel goes to the
// focus window with screen coordinates.
void DeliverMouse(const MouseInput& mouse);

}  // namespace ui
