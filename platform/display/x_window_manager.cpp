#include "platform/display/x_window_manager.h"

#include <SDL.h>
#include <SDL_syswm.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <cstring>

namespace display {

namespace {

bool XWindowOf(SDL_Window* window, Display** display, Window* x) {
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (!window || !SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return false;
  *display = info.info.x11.display;
  *x = info.info.x11.window;
  return true;
}

}  // namespace

bool WindowManagerRuns() {
  const char* driver = SDL_GetCurrentVideoDriver();
  if (!driver || std::strcmp(driver, "x11") != 0) return true;
  // A connection of its own: the question may come before any host window exists.
  Display* d = XOpenDisplay(nullptr);
  if (!d) return true;
  XWindowAttributes root{};
  const bool runs = XGetWindowAttributes(d, DefaultRootWindow(d), &root) &&
                    (root.all_event_masks & SubstructureRedirectMask);
  XCloseDisplay(d);
  return runs;
}

bool MapIconic(SDL_Window* window) {
  Display* d = nullptr;
  Window x = 0;
  if (!XWindowOf(window, &d, &x)) return false;
  XWMHints* hints = XGetWMHints(d, x);
  XWMHints fresh{};
  XWMHints* h = hints ? hints : &fresh;
  h->flags |= StateHint;
  h->initial_state = IconicState;
  XSetWMHints(d, x, h);
  if (hints) XFree(hints);
  XMapWindow(d, x);
  XFlush(d);
  return true;
}

bool RealSize(SDL_Window* window, int* width, int* height) {
  Display* d = nullptr;
  Window x = 0;
  XWindowAttributes a{};
  if (!XWindowOf(window, &d, &x) || !XGetWindowAttributes(d, x, &a)) return false;
  *width = a.width;
  *height = a.height;
  return true;
}

}  // namespace display
