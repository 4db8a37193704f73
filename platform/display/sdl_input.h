// SDL's keyboard, mouse and text events fed to the window system as the
// host-neutral input of platform/ui/input_translation.h. Only what is SDL's
// own lives here: key codes, window-relative points, the modifier bits.
#pragma once

#include <cstdint>
#include <functional>
#include <utility>

#include "platform/ui/winuser.h"

union SDL_Event;

namespace display {

class SdlInput {
 public:
  // Where the host window with an SDL window id has its top-left corner on
  // the screen.
  using WindowOrigin = std::function<POINT(uint32_t windowId)>;

  explicit SdlInput(WindowOrigin origin) : origin_(std::move(origin)) {}

  // Feeds one event; false when it is no keyboard, mouse or text event.
  bool Feed(const SDL_Event& e) const;

  // The pointer at a place on the screen, as the host gave it outside
  // SDL's own events: a move, and a press or release of an SDL-numbered
  // button at the host's time in milliseconds.
  void Move(POINT screen) const;
  void Button(uint8_t button, bool down, uint32_t time, POINT screen) const;

 private:
  POINT ScreenPoint(uint32_t windowId, int x, int y) const;
  void Key(const SDL_Event& e) const;
  void Wheel(const SDL_Event& e) const;

  // Whether a press is the second of a double click, by the system's
  // metrics (time, and a rectangle around the first press in one window),
  // not by the host's own click count.
  bool SecondClick(uint8_t button, uint32_t time, POINT screen) const;

  WindowOrigin origin_;
  struct LastPress {
    bool counts = false;  // a first click waits for its second
    uint8_t button = 0;
    uint32_t time = 0;
    POINT at{};
    HWND window = nullptr;
  };
  mutable LastPress last_;
};

}  // namespace display
