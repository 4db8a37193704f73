// A display back end: where the windows' surfaces are shown and where input
// comes from. The headless one keeps the pixels in memory and takes input
// only from the test harness; the SDL one shows real windows.
#pragma once

#include <string>

namespace display {

class DisplayBackend {
 public:
  virtual ~DisplayBackend() = default;
  // "headless" or "sdl".
  virtual std::string Name() const = 0;
  // Brings host events into the window system and shows changed surfaces.
  // Runs on the thread that started the display; others return at once.
  virtual void Pump() {}
  // Undoes what the back end installed (services, hooks, host windows).
  virtual void Stop() {}
};

}  // namespace display
