#include "platform/display/x_monitors.h"

#include <SDL.h>
#include <SDL_syswm.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/extensions/Xrandr.h>

#include <atomic>
#include <cstring>

namespace display {

namespace {

// The first event number of the X server's RandR extension (-1 before the
// monitors were asked for, or on a server without it).
std::atomic<int> g_randrEvents{-1};

// The window manager's work area on the desktop shown, over every monitor
// (screen when it tells none).
ScreenBounds WorkArea(Display* d, const ScreenBounds& screen) {
  const Window root = DefaultRootWindow(d);
  auto cardinals = [&](const char* name, long max) {
    std::vector<long> items;
    Atom type = 0;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    if (XGetWindowProperty(d, root, XInternAtom(d, name, False), 0, max, False, XA_CARDINAL, &type, &format,
                           &count, &after, &data) == Success &&
        data && format == 32)
      items.assign(reinterpret_cast<long*>(data), reinterpret_cast<long*>(data) + count);
    if (data) XFree(data);
    return items;
  };
  const std::vector<long> areas = cardinals("_NET_WORKAREA", 4 * 64);
  const std::vector<long> desktop = cardinals("_NET_CURRENT_DESKTOP", 1);
  const size_t at = desktop.empty() ? 0 : static_cast<size_t>(desktop[0]) * 4;
  if (at + 4 > areas.size()) return screen;
  return ScreenBounds{static_cast<int>(areas[at]), static_cast<int>(areas[at + 1]),
                      static_cast<int>(areas[at] + areas[at + 2]),
                      static_cast<int>(areas[at + 1] + areas[at + 3])};
}

}  // namespace

bool XMonitors(std::vector<HostMonitor>* monitors) {
  const char* driver = SDL_GetCurrentVideoDriver();
  if (!driver || std::strcmp(driver, "x11") != 0) return false;
  // A connection of its own: the question may come before any host window exists.
  Display* d = XOpenDisplay(nullptr);
  if (!d) return false;
  int events = 0, errors = 0, major = 0, minor = 0;
  std::vector<HostMonitor> found;
  if (XRRQueryExtension(d, &events, &errors)) g_randrEvents = events;
  if (g_randrEvents >= 0 && XRRQueryVersion(d, &major, &minor) && (major > 1 || (major == 1 && minor >= 5))) {
    int count = 0;
    XRRMonitorInfo* list = XRRGetMonitors(d, DefaultRootWindow(d), True, &count);
    for (int i = 0; list && i < count; ++i) {
      const XRRMonitorInfo& m = list[i];
      if (m.width <= 0 || m.height <= 0) continue;
      const ScreenBounds area{m.x, m.y, m.x + m.width, m.y + m.height};
      const HostMonitor monitor{area, WorkArea(d, area)};  // the monitor's part of it (SetHostMonitors)
      if (m.primary) {
        found.insert(found.begin(), monitor);
      } else {
        found.push_back(monitor);
      }
    }
    if (list) XRRFreeMonitors(list);
  }
  XCloseDisplay(d);
  if (found.empty()) return false;
  *monitors = found;
  return true;
}

bool XMonitorsChanged(const SDL_Event& e) {
  if (e.type != SDL_SYSWMEVENT || !e.syswm.msg || e.syswm.msg->subsystem != SDL_SYSWM_X11) return false;
  // The same numbers on every connection to the server (SDL's own asked
  // for the extension at its start, so Xlib hands its events on).
  const int events = g_randrEvents;
  const int type = e.syswm.msg->msg.x11.event.type;
  return events >= 0 && (type == events + RRScreenChangeNotify || type == events + RRNotify);
}

}  // namespace display
