#include "platform/display/x_pointer.h"

#include "platform/display/x_windows.h"

#include <SDL.h>
#include <SDL_syswm.h>
#include <X11/Xlib.h>
#include <X11/extensions/XInput2.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <deque>

namespace display {

namespace {

// An XInput2 move read while SDL handed it on, kept until its event is
// polled. The request number it carries tells a move from an older one left
// behind (an event SDL did not queue after all).
struct ReadMove {
  unsigned long serial = 0;
  bool ours = false;  // in one of our windows, made by the pointer itself
  XPointerEvent move;
};

std::deque<ReadMove>& ReadMoves() {
  static std::deque<ReadMove> moves;
  return moves;
}

// The connection the pointer's events came on (SDL's), kept while they are read.
Display*& PointerDisplay() {
  static Display* display = nullptr;
  return display;
}

// The XInput extension's request code on a display (-1 when it has none).
int XInputOpcode(Display* display) {
  static Display* asked = nullptr;
  static int opcode = -1;
  if (display != asked) {
    int event = 0, error = 0;
    if (!XQueryExtension(display, "XInputExtension", &opcode, &event, &error)) opcode = -1;
    asked = display;
  }
  return opcode;
}

bool IsXInputMove(const XGenericEventCookie& cookie) {
  return cookie.type == GenericEvent && cookie.evtype == XI_Motion &&
         cookie.extension == XInputOpcode(cookie.display);
}

const XEvent* XEventOf(const SDL_Event& e) {
  if (e.type != SDL_SYSWMEVENT || !e.syswm.msg || e.syswm.msg->subsystem != SDL_SYSWM_X11) return nullptr;
  return &e.syswm.msg->msg.x11.event;
}

// Called as SDL hands each event on, on the thread that polls (the X
// server's events are read there; other threads only push wakes).
int WatchXInputMoves(void*, SDL_Event* e) {
  const XEvent* x = XEventOf(*e);
  if (!x || !IsXInputMove(x->xcookie) || !x->xcookie.data) return 1;
  const auto* d = static_cast<const XIDeviceEvent*>(x->xcookie.data);
  ReadMove read;
  read.serial = x->xcookie.serial;
  // The root window gets the moves over other clients' windows and the
  // desktop; moves a touch makes come as touch events too.
  read.ours = d->event != d->root && !(d->flags & XIPointerEmulated);
  read.move = XPointerEvent{XPointerEvent::Kind::kMove, 0, static_cast<uint32_t>(d->time),
                            static_cast<int>(std::floor(d->root_x)), static_cast<int>(std::floor(d->root_y))};
  ReadMoves().push_back(read);
  return 1;
}

bool ReadXInputMove(const XGenericEventCookie& cookie, XPointerEvent* out) {
  auto& moves = ReadMoves();
  while (!moves.empty() && moves.front().serial < cookie.serial) moves.pop_front();
  if (moves.empty() || moves.front().serial != cookie.serial) return false;
  const ReadMove read = moves.front();
  moves.pop_front();
  if (!read.ours) return false;
  *out = read.move;
  return true;
}

}  // namespace

bool ForwardXPointerEvents() {
  const char* driver = SDL_GetCurrentVideoDriver();
  if (!driver || std::strcmp(driver, "x11") != 0) return false;
  // SDL's own capture grabs the window with the keyboard focus, which need
  // not be the one pressed, and lets it go when the focus moves, with the
  // button still held; the server's hold of the pressed window then ends.
  SDL_SetHint(SDL_HINT_MOUSE_AUTO_CAPTURE, "0");
  SDL_EventState(SDL_SYSWMEVENT, SDL_ENABLE);
  ReadMoves().clear();
  SDL_AddEventWatch(&WatchXInputMoves, nullptr);
  return true;
}

void StopXPointerEvents() {
  SDL_DelEventWatch(&WatchXInputMoves, nullptr);
  ReadMoves().clear();
  PointerDisplay() = nullptr;
}

bool ReadXPointerEvent(const SDL_Event& e, XPointerEvent* out) {
  const XEvent* found = XEventOf(e);
  if (!found) return false;
  const XEvent& x = *found;
  PointerDisplay() = x.xany.display;
  switch (x.type) {
    case MotionNotify:
      *out = XPointerEvent{XPointerEvent::Kind::kMove, 0, static_cast<uint32_t>(x.xmotion.time),
                           x.xmotion.x_root, x.xmotion.y_root};
      return true;
    case ButtonPress:
    case ButtonRelease:
      *out =
          XPointerEvent{x.type == ButtonPress ? XPointerEvent::Kind::kPress : XPointerEvent::Kind::kRelease,
                        static_cast<int>(x.xbutton.button), static_cast<uint32_t>(x.xbutton.time),
                        x.xbutton.x_root, x.xbutton.y_root};
      return true;
    case EnterNotify:
    case LeaveNotify:
      // A hold starting or ending moves no pointer.
      if (x.xcrossing.mode != NotifyNormal) return false;
      *out = XPointerEvent{XPointerEvent::Kind::kMove, 0, static_cast<uint32_t>(x.xcrossing.time),
                           x.xcrossing.x_root, x.xcrossing.y_root};
      return true;
    case GenericEvent:
      return IsXInputMove(x.xcookie) && ReadXInputMove(x.xcookie, out);
    default:
      return false;
  }
}

std::vector<XPointerEvent> XMovesBetween(const XPointerEvent& from, const XPointerEvent& to) {
  Display* d = PointerDisplay();
  // Times are the server's 32-bit milliseconds: the first event's
  // millisecond is read too, as quick moves share it.
  if (!d || from.time == CurrentTime || to.time - from.time > 0x7FFFFFFFu) return {};
  int count = 0;
  XTimeCoord* read = XGetMotionEvents(d, DefaultRootWindow(d), from.time, to.time, &count);
  if (!read) return {};
  std::vector<XHistoryPlace> history;
  for (int i = 0; i < count; ++i)
    history.push_back(XHistoryPlace{static_cast<uint32_t>(read[i].time), read[i].x, read[i].y});
  XFree(read);
  return MovesInHistory(from, to, history);
}

std::vector<XPointerEvent> MovesInHistory(const XPointerEvent& from, const XPointerEvent& to,
                                          const std::vector<XHistoryPlace>& history) {
  // What the first millisecond holds before the pointer was at the first
  // event's place is older than it. A server may stamp a place with the
  // time of the move that left it, so the span can also hold the later
  // event's place and what came after it; and it may keep a press or a
  // release as a move to the screen's corner.
  auto at = [](const XHistoryPlace& h, const XPointerEvent& e) { return h.x == e.x && h.y == e.y; };
  auto start =
      std::find_if(history.begin(), history.end(), [&](const XHistoryPlace& h) { return at(h, from); });
  start = start == history.end() ? history.begin() : start + 1;
  std::vector<XPointerEvent> moves;
  XPointerEvent last = from;
  for (auto h = start; h != history.end() && !at(*h, to); ++h) {
    if (at(*h, last) || (h->x == 0 && h->y == 0)) continue;
    last = XPointerEvent{XPointerEvent::Kind::kMove, 0, h->time, h->x, h->y};
    moves.push_back(last);
  }
  return moves;
}

bool QueryXPointer(SDL_Window* any, XPointerNow* out) {
  Display* d = nullptr;
  Window w = 0;
  if (!XWindowOf(any, &d, &w)) return false;
  Window root = 0, child = 0;
  int x = 0, y = 0, inX = 0, inY = 0;
  unsigned mask = 0;
  if (!XQueryPointer(d, DefaultRootWindow(d), &root, &child, &x, &y, &inX, &inY, &mask)) return false;
  *out = XPointerNow{x, y, (mask & Button1Mask) != 0, (mask & Button2Mask) != 0, (mask & Button3Mask) != 0};
  return true;
}

bool XPointOnOneOf(const std::vector<SDL_Window*>& windows, int x, int y) {
  Display* d = nullptr;
  std::vector<Window> ours;
  for (SDL_Window* s : windows) {
    Window w = 0;
    if (XWindowOf(s, &d, &w)) ours.push_back(w);
  }
  if (!d) return false;
  // Down from the root through the windows holding the point (a window
  // manager's frames, other programs' windows) to one of ours or to none;
  // a window that went meanwhile ends the walk (the point is on none).
  const Window root = DefaultRootWindow(d);
  bool onOurs = false;
  const bool answered = AskAboutOtherWindows(d, [&] {
    Window at = root;
    for (int depth = 0; depth < 32; ++depth) {
      Window child = 0;
      int inX = 0, inY = 0;
      if (!XTranslateCoordinates(d, root, at, x, y, &inX, &inY, &child) || !child) return;
      if (std::find(ours.begin(), ours.end(), child) != ours.end()) {
        onOurs = true;
        return;
      }
      at = child;
    }
  });
  return answered && onOurs;
}

}  // namespace display
