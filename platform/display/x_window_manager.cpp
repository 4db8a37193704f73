#include "platform/display/x_window_manager.h"

#include "platform/display/x_windows.h"

#include <SDL.h>
#include <SDL_syswm.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <algorithm>
#include <cstring>
#include <vector>

namespace display {

namespace {

// A window manager holds the root window's substructure redirection.
bool ManagerHoldsRoot(Display* d) {
  XWindowAttributes root{};
  return XGetWindowAttributes(d, DefaultRootWindow(d), &root) &&
         (root.all_event_masks & SubstructureRedirectMask);
}

}  // namespace

bool WindowManagerRuns() {
  const char* driver = SDL_GetCurrentVideoDriver();
  if (!driver || std::strcmp(driver, "x11") != 0) return true;
  // A connection of its own: the question may come before any host window exists.
  Display* d = XOpenDisplay(nullptr);
  if (!d) return true;
  const bool runs = ManagerHoldsRoot(d);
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

namespace {

// A window's property of 32-bit items (at most max of them); empty when it has none.
std::vector<long> Property(Display* d, Window w, const char* name, Atom type, long max) {
  std::vector<long> items;
  Atom got = 0;
  int format = 0;
  unsigned long count = 0, after = 0;
  unsigned char* data = nullptr;
  if (XGetWindowProperty(d, w, XInternAtom(d, name, False), 0, max, False, type, &got, &format, &count,
                         &after, &data) == Success &&
      data && format == 32)
    items.assign(reinterpret_cast<long*>(data), reinterpret_cast<long*>(data) + count);
  if (data) XFree(data);
  return items;
}

}  // namespace

bool MinimisedByWindowManager(SDL_Window* window, bool* minimised) {
  Display* d = nullptr;
  Window x = 0;
  if (!XWindowOf(window, &d, &x)) return false;
  // Any program may write a window's state; only the running window
  // manager's word counts (it unmaps the window it iconifies), and nothing
  // minimises a window where none runs.
  *minimised = false;
  if (!ManagerHoldsRoot(d)) return true;
  const std::vector<long> wmState = Property(d, x, "WM_STATE", XInternAtom(d, "WM_STATE", False), 2);
  if (wmState.empty() || wmState[0] != IconicState) return true;
  XWindowAttributes a{};
  if (!XGetWindowAttributes(d, x, &a) || a.map_state == IsViewable) return true;
  // On all desktops, or on the one shown (as far as the window manager tells).
  const std::vector<long> desktop = Property(d, x, "_NET_WM_DESKTOP", XA_CARDINAL, 1);
  const std::vector<long> shown = Property(d, DefaultRootWindow(d), "_NET_CURRENT_DESKTOP", XA_CARDINAL, 1);
  auto all = [](long value) { return (static_cast<unsigned long>(value) & 0xFFFFFFFFul) == 0xFFFFFFFFul; };
  *minimised = desktop.empty() || shown.empty() || all(desktop[0]) || desktop[0] == shown[0];
  return true;
}

XWindowNews ReadXWindowNews(const SDL_Event& e, unsigned long* x) {
  if (e.type != SDL_SYSWMEVENT || !e.syswm.msg || e.syswm.msg->subsystem != SDL_SYSWM_X11)
    return XWindowNews::kNone;
  const XEvent& event = e.syswm.msg->msg.x11.event;
  if (event.type == DestroyNotify) {
    *x = event.xdestroywindow.window;
    return XWindowNews::kDestroyed;
  }
  if (event.type == MapNotify || event.type == UnmapNotify) {
    *x = event.type == MapNotify ? event.xmap.window : event.xunmap.window;
    return XWindowNews::kState;
  }
  if (event.type == PropertyNotify &&
      event.xproperty.atom == XInternAtom(event.xany.display, "WM_STATE", False)) {
    *x = event.xproperty.window;
    return XWindowNews::kState;
  }
  return XWindowNews::kNone;
}

bool HostWindowGone(SDL_Window* window) {
  Display* d = nullptr;
  Window x = 0;
  XWindowAttributes a{};
  return XWindowOf(window, &d, &x) && !AskAboutOtherWindows(d, [&] { XGetWindowAttributes(d, x, &a); });
}

void TellSdlGoneWindowUnmapped(SDL_Window* window) {
  Display* d = nullptr;
  Window x = 0;
  if (!XWindowOf(window, &d, &x)) return;
  // First in the queue, where SDL's wait finds it; unread, it goes with
  // the window (SDL drops events of windows it no longer has).
  XEvent unmap{};
  unmap.xunmap.type = UnmapNotify;
  unmap.xunmap.display = d;
  unmap.xunmap.event = x;
  unmap.xunmap.window = x;
  XPutBackEvent(d, &unmap);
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

bool FocusInAnotherProgram(const std::vector<SDL_Window*>& ours) {
  Display* d = nullptr;
  Window first = 0;
  if (ours.empty() || !XWindowOf(ours.front(), &d, &first)) return true;
  Window focus = None;
  int revert = 0;
  XGetInputFocus(d, &focus, &revert);
  const Window root = DefaultRootWindow(d);
  if (focus == None || focus == PointerRoot || focus == root) return false;
  std::vector<Window> mine;
  for (SDL_Window* w : ours) {
    Display* same = nullptr;
    Window x = 0;
    if (XWindowOf(w, &same, &x)) mine.push_back(x);
  }
  // The focused window or one of its ancestors below the root; a window
  // that went meanwhile tells nothing (the focus has moved on).
  bool another = true;
  const bool told = AskAboutOtherWindows(d, [&] {
    for (Window w = focus; w && w != root;) {
      if (std::find(mine.begin(), mine.end(), w) != mine.end()) {
        another = false;
        return;
      }
      Window up = 0, top = 0;
      Window* children = nullptr;
      unsigned int count = 0;
      if (!XQueryTree(d, w, &top, &up, &children, &count)) return;
      if (children) XFree(children);
      w = up;
    }
  });
  return told && another;
}

}  // namespace display
