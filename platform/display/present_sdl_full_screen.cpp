/*
 * Draws a full-screen window's newest stored frame onto its SDL host window, scaled with black
 * bars around it. The frame is taken from PresentFullScreen by version and is not drawn again when
 * its pixels match what is on screen. FullScreenShown remembers the drawn pixels and the host's
 * real size between calls.
 */
#include "platform/display/present_sdl_full_screen.h"

#include <SDL.h>

#include <algorithm>

#include "platform/display/present_full_screen.h"
#include "platform/display/present_window_sink.h"
#include "platform/display/x_window_manager.h"

namespace display {

bool ShowFullScreenFrame(SDL_Window* host, HWND window, uint64_t* shownVersion, FullScreenShown* shown) {
  // A shown version of 0 forces a redraw and a new query of the real size.
  const bool again = *shownVersion == 0;
  FullScreenFrame& frame = shown->frame;
  if (!PresentFullScreen::TakeFrame(window, shownVersion, &frame)) return false;
  // The comparison is with the pixels last drawn, not last taken, so a draw that failed (pixels
  // cleared) is tried again.
  if (!again && frame.pixels == shown->pixels) return true;  // the screen shows it already
  SDL_Surface* target = SDL_GetWindowSurface(host);
  SDL_Surface* source = SDL_CreateRGBSurfaceWithFormatFrom(frame.pixels.data(), frame.width, frame.height, 32,
                                                           frame.width * 4, SDL_PIXELFORMAT_RGB888);
  // The frame is fitted to the window the screen really shows (SDL's size
  // can be one asked for and not given), asked again when it may change.
  if (again && !RealSize(host, &shown->width, &shown->height)) shown->width = shown->height = 0;
  if (target && source) {
    // The real size caps SDL's surface size; 0 means the surface is used as it is.
    const int width = shown->width > 0 ? std::min(shown->width, target->w) : target->w;
    const int height = shown->height > 0 ? std::min(shown->height, target->h) : target->h;
    RECT fit = PresentWindowSink::FitRect(frame.width, frame.height, width, height);
    SDL_Rect to{fit.left, fit.top, fit.right - fit.left, fit.bottom - fit.top};
    SDL_FillRect(target, nullptr, SDL_MapRGB(target->format, 0, 0, 0));
    // The same size is copied directly; any other size is scaled.
    if (to.w == frame.width && to.h == frame.height) {
      SDL_BlitSurface(source, nullptr, target, &to);
    } else {
      SDL_BlitScaled(source, nullptr, target, &to);
    }
    SDL_UpdateWindowSurface(host);
    shown->pixels = frame.pixels;
  } else {
    shown->pixels.clear();
  }
  if (source) SDL_FreeSurface(source);
  return true;
}

}  // namespace display
