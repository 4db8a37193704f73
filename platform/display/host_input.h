// Text and activation from the host, as they reach Win32 programs: typed
// and composed text to the focus window, the host's focus to our top-level
// windows. Keys and the mouse go through platform/ui/input_translation.h.
// Nothing here pumps messages, so it is safe inside a message wait.
#pragma once

#include <cstdint>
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

// Tells a person's focus changes from the echoes of the host's own: with
// no window manager SDL focuses every window it shows, and each focus we
// ask for comes back as a gain later. A gain that comes while a focus we
// asked for is still on its way is an echo of an earlier change; acting on
// it would activate that window, ask for its focus, and the two answers
// would then go back and forth.
class FocusEchoes {
 public:
  static constexpr uint32_t kPatienceMs = 1000;  // an ask never answered stops counting then

  // We asked the host to focus window (now: milliseconds of any clock).
  void Asked(HWND window, uint32_t now) {
    asked_ = window;
    askedAt_ = now;
  }
  // The host gave window the focus: true when that is an echo.
  bool IsEcho(HWND window, uint32_t now) {
    if (!asked_ || now - askedAt_ > kPatienceMs) {
      asked_ = nullptr;
      return false;
    }
    if (window == asked_) asked_ = nullptr;
    return true;
  }
  void Forget(HWND window) {
    if (window == asked_) asked_ = nullptr;
  }

 private:
  HWND asked_ = nullptr;
  uint32_t askedAt_ = 0;
};

// True when TranslateMessage already makes this character from its key.
bool KeyGivesCharacter(unsigned char c);

}  // namespace display::host_input
