// Showing a full-screen window's frame on its SDL window (SDL back end
// only; no SDL header here).
#pragma once

#include <cstdint>

#include "platform/ui/winuser.h"

struct SDL_Window;

namespace display {

// Draws the window's newest full-screen frame (PresentFullScreen) on the
// SDL window, scaled to it with the aspect kept and black bars around;
// false when there is no frame newer than *shownVersion.
bool ShowFullScreenFrame(SDL_Window* host, HWND window, uint64_t* shownVersion);

}  // namespace display
