// Focus, activation, capture and the physical input state (the cursor
// position and the keys as they are now), process-wide.
#pragma once

#include <mutex>

#include "platform/ui/winuser.h"

namespace ui {

struct FocusState {
  std::recursive_mutex mutex;
  HWND focus = nullptr;
  HWND active = nullptr;
  HWND capture = nullptr;
  bool appActive = false;  // false while "another program" is in front
  // Another program took the activation: the program's own activations
  // wait (only recorded) until the host, a click or SetForegroundWindow
  // brings it to the front again.
  bool background = false;
  HWND lastActive = nullptr;
  POINT cursor{0, 0};
  // Bit 0x80 down; bit 0x01 pressed since GetAsyncKeyState last reported it.
  BYTE asyncKeys[256] = {};

  static FocusState& Get();
};

// Whether the key is down now, leaving the pressed-since bit to the program.
bool AsyncKeyDown(int virtualKey);

// A thread id standing for the other program in WM_ACTIVATEAPP.
inline constexpr DWORD kOtherProgramThread = 0x7FFF0001;

// Activation moves to another program (harness) or comes back.
void DeactivateApp();
void ReactivateApp();
// The window that takes the activation when the host activates root while
// input to it is blocked (a modal dialog disabled it): the enabled window it
// owns that was active last (its dialog or box), else the innermost modal
// dialog, else the topmost enabled window it owns; null when none is shown.
HWND PopupToActivate(HWND root);
// The program is in front again (the host gave it the focus, a click).
void LeaveBackground();

}  // namespace ui
