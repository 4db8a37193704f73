/*
 * Sets or clears WM_TRANSIENT_FOR on a host window's X window and keeps its skip-taskbar state in
 * step: a window with an owner gets the skip, and one without loses it. SkipTaskbar either asks
 * the window manager with a client message or edits _NET_WM_STATE directly, depending on whether
 * WM_STATE is present.
 */
#include "platform/display/x_owner.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <algorithm>
#include <vector>

#include "platform/display/x_windows.h"

namespace display {

namespace {

// Adds or removes the taskbar's skip in the window's _NET_WM_STATE. A
// window a window manager manages (it has a WM_STATE) asks the manager,
// which keeps the property; any other window writes the property itself.
void SkipTaskbar(Display* d, Window x, bool skip) {
  const Atom state = XInternAtom(d, "_NET_WM_STATE", False);
  const Atom skipAtom = XInternAtom(d, "_NET_WM_STATE_SKIP_TASKBAR", False);
  Atom type = 0;
  int format = 0;
  unsigned long count = 0, after = 0;
  unsigned char* data = nullptr;
  // Any WM_STATE type counts as managed; only a missing property (type None) counts as not.
  const bool managed =
      XGetWindowProperty(d, x, XInternAtom(d, "WM_STATE", False), 0, 2, False, AnyPropertyType, &type,
                         &format, &count, &after, &data) == Success &&
      type != None;
  if (data) XFree(data);
  if (managed) {
    XEvent e{};
    e.xclient.type = ClientMessage;
    e.xclient.window = x;
    e.xclient.message_type = state;
    e.xclient.format = 32;
    e.xclient.data.l[0] = skip ? 1 : 0;  // _NET_WM_STATE_ADD or _NET_WM_STATE_REMOVE
    e.xclient.data.l[1] = static_cast<long>(skipAtom);
    e.xclient.data.l[3] = 1;  // a normal application
    // The request goes to the root window, where the window manager takes substructure redirects;
    // nothing is written locally in this case.
    XSendEvent(d, DefaultRootWindow(d), False, SubstructureRedirectMask | SubstructureNotifyMask, &e);
    return;
  }
  std::vector<Atom> atoms;
  data = nullptr;
  // At most 64 atoms are read; a missing property leaves the list empty.
  if (XGetWindowProperty(d, x, state, 0, 64, False, XA_ATOM, &type, &format, &count, &after, &data) ==
          Success &&
      data && format == 32)
    atoms.assign(reinterpret_cast<Atom*>(data), reinterpret_cast<Atom*>(data) + count);
  if (data) XFree(data);
  // The skip atom is removed first and appended only when wanted, so it never appears twice. For
  // example, [ABOVE, SKIP] with skip false becomes [ABOVE], and an empty result deletes the
  // property.
  std::erase(atoms, skipAtom);
  if (skip) atoms.push_back(skipAtom);
  if (atoms.empty()) {
    XDeleteProperty(d, x, state);
  } else {
    XChangeProperty(d, x, state, XA_ATOM, 32, PropModeReplace, reinterpret_cast<unsigned char*>(atoms.data()),
                    static_cast<int>(atoms.size()));
  }
}

}  // namespace

void TellOwner(SDL_Window* window, SDL_Window* owner) {
  Display* d = nullptr;
  Window x = 0, o = 0;
  if (!XWindowOf(window, &d, &x)) return;
  Display* same = nullptr;
  // An owner whose X window cannot be found counts as no owner. Its display goes into a separate
  // variable so the window's own display is kept.
  if (owner && !XWindowOf(owner, &same, &o)) o = 0;
  if (o) {
    XSetTransientForHint(d, x, o);
  } else {
    XDeleteProperty(d, x, XA_WM_TRANSIENT_FOR);
  }
  SkipTaskbar(d, x, o != 0);
  // The requests are flushed to the server now, without waiting for any reply.
  XFlush(d);
}

}  // namespace display
