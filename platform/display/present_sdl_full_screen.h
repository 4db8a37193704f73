// Showing a full-screen window's frame on its SDL window (SDL back end
// only; no SDL header here).
#pragma once

#include <cstdint>
#include <vector>

#include "platform/display/present_full_screen.h"
#include "platform/ui/winuser.h"

struct SDL_Window;

namespace display {

// What a full-screen SDL window shows: the last frame taken and the pixels
// drawn from it.
struct FullScreenShown {
  FullScreenFrame frame;
  std::vector<uint32_t> pixels;
  int width = 0, height = 0;  // the host window's size on the screen (0: SDL's own)
};

// Draws the window's newest full-screen frame (PresentFullScreen) on the
// SDL window, scaled to it with the aspect kept and black bars around;
// false when there is no frame newer than *shownVersion. A frame alike the
// one on screen is not drawn again unless *shownVersion was 0 (the window
// was exposed or resized).
bool ShowFullScreenFrame(SDL_Window* host, HWND window, uint64_t* shownVersion, FullScreenShown* shown);

}  // namespace display
