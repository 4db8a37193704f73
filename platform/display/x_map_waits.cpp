/*
 * Sends a synthetic MapNotify to each of this process's root-level windows that is still unmapped
 * and unmanaged, over a connection opened for the purpose, and records their ids under a mutex.
 * ReadLateMap, on SDL's event thread, matches a real MapNotify against that record and removes the
 * entry, so each told window is reported once. The record is shared between the two threads, which
 * is why every access takes the lock.
 */
#include "platform/display/x_map_waits.h"

#include <SDL.h>
#include <SDL_syswm.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <unistd.h>

#include <algorithm>
#include <mutex>
#include <vector>

namespace display {

namespace {

// The windows told mapped whose map has not come yet.
struct Told {
  std::mutex lock;
  std::vector<Window> windows;
};
Told& TellsWaiting() {
  static Told* told = new Told;  // the help's thread may outlive the program's end
  return *told;
}

// The process a window belongs to, as its program told it (_NET_WM_PID; 0 when untold).
long PidOf(Display* d, Window w) {
  Atom got = 0;
  int format = 0;
  unsigned long count = 0, after = 0;
  unsigned char* data = nullptr;
  long pid = 0;
  // Only one 32-bit item is read; a missing property or another format gives 0, which no process
  // id equals.
  if (XGetWindowProperty(d, w, XInternAtom(d, "_NET_WM_PID", False), 0, 1, False, XA_CARDINAL, &got, &format,
                         &count, &after, &data) == Success &&
      data && format == 32 && count == 1)
    pid = *reinterpret_cast<long*>(data);
  if (data) XFree(data);
  return pid;
}

// Whether a window manager has taken the window in (it gives it WM_STATE).
bool Managed(Display* d, Window w) {
  Atom got = 0;
  int format = 0;
  unsigned long count = 0, after = 0;
  unsigned char* data = nullptr;
  const Atom state = XInternAtom(d, "WM_STATE", False);
  const bool has =
      XGetWindowProperty(d, w, state, 0, 1, False, state, &got, &format, &count, &after, &data) == Success &&
      got == state;
  if (data) XFree(data);
  return has;
}

bool AskedAsIcon(Display* d, Window w) {
  XWMHints* hints = XGetWMHints(d, w);
  // Only an explicit initial state of IconicState counts; no hints, or no StateHint flag, means a
  // normal showing.
  const bool icon = hints && (hints->flags & StateHint) && hints->initial_state == IconicState;
  if (hints) XFree(hints);
  return icon;
}

}  // namespace

bool TellWaitingWindowsMapped() {
  Display* d = XOpenDisplay(nullptr);
  if (!d) return false;
  const long self = getpid();
  Window root = 0, parent = 0;
  Window* children = nullptr;
  unsigned int count = 0;
  // Our windows not yet in a window manager's frame: children of the root.
  if (XQueryTree(d, DefaultRootWindow(d), &root, &parent, &children, &count)) {
    for (unsigned int i = 0; i < count; ++i) {
      const Window w = children[i];
      XWindowAttributes a{};
      // This skips windows already mapped, override-redirect windows (no window manager maps
      // these), and windows whose attributes cannot be read.
      if (!XGetWindowAttributes(d, w, &a) || a.map_state != IsUnmapped || a.override_redirect) continue;
      if (PidOf(d, w) != self || Managed(d, w) || AskedAsIcon(d, w)) continue;
      XEvent mapped{};
      mapped.xmap.type = MapNotify;
      mapped.xmap.display = d;
      mapped.xmap.event = w;
      mapped.xmap.window = w;
      mapped.xmap.override_redirect = False;
      // The notice goes to the window itself under StructureNotifyMask and arrives with send_event
      // set, which ReadLateMap uses to tell it from the real map.
      XSendEvent(d, w, False, StructureNotifyMask, &mapped);
      std::lock_guard<std::mutex> hold(TellsWaiting().lock);
      TellsWaiting().windows.push_back(w);
    }
    if (children) XFree(children);
  }
  XSync(d, False);
  XCloseDisplay(d);
  return true;
}

bool ReadLateMap(const SDL_Event& e, unsigned long* x) {
  if (e.type != SDL_SYSWMEVENT || !e.syswm.msg || e.syswm.msg->subsystem != SDL_SYSWM_X11) return false;
  const XEvent& event = e.syswm.msg->msg.x11.event;
  // Only a real map reported on the window itself counts; synthetic notices, including the ones
  // sent above, are ignored.
  if (event.type != MapNotify || event.xmap.send_event || event.xmap.event != event.xmap.window) return false;
  std::lock_guard<std::mutex> hold(TellsWaiting().lock);
  std::vector<Window>& told = TellsWaiting().windows;
  auto found = std::find(told.begin(), told.end(), event.xmap.window);
  // A window not in the record is left alone. A matching one is erased, so a second real map of
  // the same window gives false.
  if (found == told.end()) return false;
  told.erase(found);
  *x = event.xmap.window;
  return true;
}

}  // namespace display
