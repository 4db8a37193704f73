/*
 * Raises an SDL window's X window directly with Xlib, requesting no input focus.
 */
#include "platform/display/x_stacking.h"

#include <X11/Xlib.h>

#include "platform/display/x_windows.h"

namespace display {

void RaiseWithoutFocus(SDL_Window* window) {
  Display* d = nullptr;
  Window x = 0;
  if (!XWindowOf(window, &d, &x)) return;
  XRaiseWindow(d, x);
  // Sends the queued raise to the server now.
  XFlush(d);
}

}  // namespace display
