/*
 * Wraps one Xlib connection so tests can find windows by name, step from a window manager's frame
 * down to the client it holds, read geometry, WM_STATE and the root's client lists, capture what
 * the screen shows over a window, and drive keys and the pointer. Every method casts connection_
 * back to a Display* and returns an empty, false or zero result when the connection did not open.
 * Name and client lookups walk the tree from the root with XQueryTree. Chord sends synthetic key
 * events with XSendEvent after focusing, while Type, Pointer and PointerClick run xdotool with
 * DISPLAY set to the stored display name. HoldPresses, PressHeld and LetThePressGo are meant to be
 * called in that order and share pressHeld_.
 */
#include "tests/programs/x_screen.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/keysym.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <string>

#include "tests/platform/display/game_xvfb_support.h"
#include "tests/support/test_time.h"

namespace xscreen {

namespace {

// A window that goes away between listing and reading must not end the test.
int IgnoreErrors(Display*, XErrorEvent*) { return 0; }

// Depth-first and pre-order: the window's own WM_NAME is checked before its children, which
// XQueryTree lists bottom of the stack first. The search stops at the first match and returns 0
// when nothing matches or a tree query fails.
Window NamedUnder(Display* d, Window under, const std::string& name) {
  char* text = nullptr;
  // Only a name that was fetched and is non-null is compared and freed.
  if (XFetchName(d, under, &text) && text) {
    const bool same = name == text;
    XFree(text);
    if (same) return under;
  }
  Window root = 0, parent = 0, *children = nullptr;
  unsigned count = 0;
  if (!XQueryTree(d, under, &root, &parent, &children, &count)) return 0;
  Window found = 0;
  // The !found test ends the loop at the first hit, so a name used twice yields the match in the
  // earliest subtree.
  for (unsigned i = 0; i < count && !found; ++i) found = NamedUnder(d, children[i], name);
  if (children) XFree(children);
  return found;
}

// Walks the tree in the same order as NamedUnder but never stops, so every match is appended in
// pre-order. A frame and its client that share a name give both ids, the frame first.
void AllNamedUnder(Display* d, Window under, const std::string& name, std::vector<unsigned long>* found) {
  char* text = nullptr;
  if (XFetchName(d, under, &text) && text) {
    if (name == text) found->push_back(under);
    XFree(text);
  }
  Window root = 0, parent = 0, *children = nullptr;
  unsigned count = 0;
  if (!XQueryTree(d, under, &root, &parent, &children, &count)) return;
  for (unsigned i = 0; i < count; ++i) AllNamedUnder(d, children[i], name, found);
  if (children) XFree(children);
}

// The window's WM_STATE (set by a window manager on the windows it
// manages): 1 normal, 3 iconic; -1 when it has none.
long WmState(Display* d, Window w) {
  Atom state = XInternAtom(d, "WM_STATE", False);
  Atom type = 0;
  int format = 0;
  unsigned long count = 0, after = 0;
  unsigned char* data = nullptr;
  long value = -1;
  // The property must be 32-bit with at least one item; only the first item, the state, is read,
  // even though two are requested.
  if (XGetWindowProperty(d, w, state, 0, 2, False, state, &type, &format, &count, &after, &data) == Success &&
      data && format == 32 && count > 0)
    value = reinterpret_cast<long*>(data)[0];
  if (data) XFree(data);
  return value;
}

// The first window at or under under that a window manager manages.
Window ClientUnder(Display* d, Window under) {
  // Any WM_STATE value counts as managed, including 0, because only -1 means the property is
  // absent.
  if (WmState(d, under) >= 0) return under;
  Window root = 0, parent = 0, *children = nullptr;
  unsigned count = 0;
  if (!XQueryTree(d, under, &root, &parent, &children, &count)) return 0;
  Window found = 0;
  for (unsigned i = 0; i < count && !found; ++i) found = ClientUnder(d, children[i]);
  if (children) XFree(children);
  return found;
}

}  // namespace

Screen::Screen(const std::string& display) : display_(display) {
  // The handler is process-wide, so it also silences errors on any other Xlib connection in the
  // process.
  XSetErrorHandler(IgnoreErrors);
  // XOpenDisplay gives null on failure, which leaves connection_ null; every method checks for
  // that.
  connection_ = XOpenDisplay(display.c_str());
}

Screen::~Screen() {
  if (connection_) XCloseDisplay(static_cast<Display*>(connection_));
}

bool Screen::HasWindowManager() {
  auto* d = static_cast<Display*>(connection_);
  if (!d) return false;
  Atom check = XInternAtom(d, "_NET_SUPPORTING_WM_CHECK", False);
  Atom type = 0;
  int format = 0;
  unsigned long count = 0, after = 0;
  unsigned char* data = nullptr;
  // Only the property's presence on the root with at least one item is tested; the window it names
  // is not checked.
  bool found = XGetWindowProperty(d, DefaultRootWindow(d), check, 0, 1, False, AnyPropertyType, &type,
                                  &format, &count, &after, &data) == Success &&
               count > 0;
  if (data) XFree(data);
  return found;
}

std::vector<Shown> Screen::Windows() {
  std::vector<Shown> shown;
  auto* d = static_cast<Display*>(connection_);
  if (!d) return shown;
  Window root = DefaultRootWindow(d), parent = 0, *children = nullptr;
  unsigned count = 0;
  // Only the root's direct children are listed, bottom first; under a window manager these are its
  // frames rather than the clients.
  if (!XQueryTree(d, root, &root, &parent, &children, &count)) return shown;
  int screenWidth = DisplayWidth(d, DefaultScreen(d)), screenHeight = DisplayHeight(d, DefaultScreen(d));
  for (unsigned i = 0; i < count; ++i) {
    XWindowAttributes a;
    if (!XGetWindowAttributes(d, children[i], &a) || a.map_state != IsViewable) continue;
    // On a 1024x768 screen, a window at x=-200 with width 200 has x+width=0 and is dropped; with
    // width 201, one column stays on screen and it is kept.
    if (a.x >= screenWidth || a.y >= screenHeight || a.x + a.width <= 0 || a.y + a.height <= 0) continue;
    shown.push_back(Shown{children[i], a.x, a.y, a.width, a.height});
  }
  if (children) XFree(children);
  return shown;
}

std::optional<Shown> Screen::Named(const std::string& name) {
  auto* d = static_cast<Display*>(connection_);
  if (!d) return std::nullopt;
  // The search covers the whole tree, so a client inside a frame is found. Its position comes from
  // translating its origin into root coordinates, because a reparented window's own x and y are
  // relative to its frame.
  Window root = DefaultRootWindow(d), window = NamedUnder(d, root, name), child = 0;
  XWindowAttributes a;
  int x = 0, y = 0;
  // Only the first match is checked: if that window is unmapped, the result is nullopt even when a
  // later window with the same name is mapped.
  if (!window || !XGetWindowAttributes(d, window, &a) || a.map_state != IsViewable ||
      !XTranslateCoordinates(d, window, root, 0, 0, &x, &y, &child))
    return std::nullopt;
  return Shown{window, x, y, a.width, a.height};
}

std::vector<unsigned long> Screen::AllNamed(const std::string& name) {
  std::vector<unsigned long> found;
  auto* d = static_cast<Display*>(connection_);
  if (d) AllNamedUnder(d, DefaultRootWindow(d), name, &found);
  return found;
}

unsigned long Screen::ClientOf(const Shown& window) {
  auto* d = static_cast<Display*>(connection_);
  // Falls back to the shown id both when there is no connection and when nothing at or under it
  // carries WM_STATE, as when no window manager runs.
  if (!d) return window.id;
  const Window client = ClientUnder(d, window.id);
  return client ? client : window.id;
}

Screen::State Screen::StateOf(unsigned long window) {
  State state;
  auto* d = static_cast<Display*>(connection_);
  XWindowAttributes a;
  // When the window is gone, the attributes query fails and every field keeps its default, so
  // exists is false.
  if (!d || !XGetWindowAttributes(d, window, &a)) return state;
  state.exists = true;
  state.viewable = a.map_state == IsViewable;
  state.iconic = WmState(d, window) == IconicState;
  state.width = a.width;
  state.height = a.height;
  return state;
}

// Reads from the root window rather than from the window itself, so anything stacked over it
// appears in the image. The rectangle is clipped to the screen, and clipped pixels stay 0.
Image Screen::Grab(const Shown& window) {
  Image image;
  auto* d = static_cast<Display*>(connection_);
  if (!d || window.width <= 0 || window.height <= 0) return image;
  image.width = window.width;
  image.height = window.height;
  image.pixels.assign(static_cast<size_t>(window.width) * static_cast<size_t>(window.height), 0);
  int screenWidth = DisplayWidth(d, DefaultScreen(d)), screenHeight = DisplayHeight(d, DefaultScreen(d));
  // For a window at x=-10 with width 100 on a 1024-wide screen, left=0 and right=90; screen column
  // 0 lands at image column 10, so image columns 0 to 9 stay black.
  int left = std::max(window.x, 0), top = std::max(window.y, 0);
  int right = std::min(window.x + window.width, screenWidth),
      bottom = std::min(window.y + window.height, screenHeight);
  if (right <= left || bottom <= top) return image;
  XImage* x = XGetImage(d, DefaultRootWindow(d), left, top, static_cast<unsigned>(right - left),
                        static_cast<unsigned>(bottom - top), AllPlanes, ZPixmap);
  if (!x) return image;
  for (int y = top; y < bottom; ++y) {
    for (int xx = left; xx < right; ++xx) {
      // XGetPixel takes coordinates within the captured rectangle, while the store index is
      // relative to the window's own origin.
      unsigned long p = XGetPixel(x, xx - left, y - top);
      image.pixels[static_cast<size_t>(y - window.y) * static_cast<size_t>(window.width) + (xx - window.x)] =
          static_cast<uint32_t>(p & 0xFFFFFF);
    }
  }
  XDestroyImage(x);
  return image;
}

void Screen::Focus(const Shown& window) {
  auto* d = static_cast<Display*>(connection_);
  if (!d) return;
  // With RevertToParent, the focus passes to the parent if this window becomes unviewable. XSync
  // makes the server apply the focus before any events that follow.
  XSetInputFocus(d, window.id, RevertToParent, CurrentTime);
  XSync(d, False);
}

void Screen::Key(const Shown& window, unsigned long keysym) { Chord(window, {keysym}); }

// The events are synthetic, so receivers see send_event set and can tell them from real typing.
void Screen::Chord(const Shown& window, const std::vector<unsigned long>& keysyms) {
  auto* d = static_cast<Display*>(connection_);
  if (!d) return;
  Focus(window);
  XKeyEvent e{};
  e.display = d;
  e.window = window.id;
  e.root = DefaultRootWindow(d);
  e.same_screen = True;
  e.time = CurrentTime;
  auto send = [&](unsigned long keysym, int type) {
    e.type = type;
    // The keycode is looked up in the server's current keymap for each key; a keysym with no key
    // gives keycode 0.
    e.keycode = XKeysymToKeycode(d, keysym);
    XEvent event{};
    event.xkey = e;
    XSendEvent(d, window.id, True, type == KeyPress ? KeyPressMask : KeyReleaseMask, &event);
    // Held modifiers show in the state of the keys that follow.
    if (keysym == XK_Control_L)
      e.state = type == KeyPress ? (e.state | ControlMask) : (e.state & ~ControlMask);
    // Only Control_L and Shift_L change the state; other modifiers send no state bits. For
    // {Control_L, z}: Control goes down with state 0, z goes down and up with ControlMask, and
    // Control goes up still showing ControlMask, which is cleared only after it is sent.
    if (keysym == XK_Shift_L) e.state = type == KeyPress ? (e.state | ShiftMask) : (e.state & ~ShiftMask);
  };
  for (unsigned long k : keysyms) send(k, KeyPress);
  // Held as long as a hand holds it: a program that looks at the keys once
  // a frame sees it down.
  XSync(d, False);
  // The keys are held for 150 ms between the flushed presses and the releases.
  usleep(150 * 1000);
  for (auto k = keysyms.rbegin(); k != keysyms.rend(); ++k) send(*k, KeyRelease);
  XSync(d, False);
}

}  // namespace xscreen

namespace xscreen {

// The click point is given relative to the window and turned into screen coordinates by adding the
// window's x and y; xdotool's exit code 0 counts as success.
bool Screen::PointerClick(const Shown& window, int x, int y) {
  return xvfb::RunTool({"/usr/bin/xdotool", "mousemove", "--sync", std::to_string(window.x + x),
                        std::to_string(window.y + y), "click", "1"},
                       "DISPLAY=" + display_) == 0;
}

// Walks up from the focused window through its parents, comparing each with the target. A focus of
// None or PointerRoot gives false.
bool Screen::HasFocus(const Shown& window) {
  auto* d = static_cast<Display*>(connection_);
  if (!d) return false;
  Window focused = None;
  int revert = 0;
  XGetInputFocus(d, &focused, &revert);
  while (focused != None && focused != PointerRoot) {
    if (focused == window.id) return true;
    Window root = None, parent = None, *children = nullptr;
    unsigned count = 0;
    if (!XQueryTree(d, focused, &root, &parent, &children, &count)) return false;
    if (children) XFree(children);
    // Reaching a window whose parent is the root means the top level was passed without a match.
    if (parent == root) return false;
    focused = parent;
  }
  return false;
}

bool Screen::Type(const Shown& window, const std::vector<std::string>& commands) {
  // A window manager focuses windows itself (a focus set here would go to
  // a frame, which passes on no keys), and so do SDL's windows without one:
  // the window gets the focus only when none has it.
  auto* d = static_cast<Display*>(connection_);
  Window focused = None;
  int revert = 0;
  if (d) XGetInputFocus(d, &focused, &revert);
  // The focus is read before asking about a window manager; the window is focused only when no
  // manager runs and the focus lies on nothing, on PointerRoot or on the root.
  if (!HasWindowManager() && (focused == None || focused == PointerRoot || focused == DefaultRootWindow(d)))
    Focus(window);
  // The commands are passed to xdotool as separate arguments, unchanged.
  std::vector<std::string> args = {"/usr/bin/xdotool"};
  args.insert(args.end(), commands.begin(), commands.end());
  return xvfb::RunTool(args, "DISPLAY=" + display_) == 0;
}

bool Screen::Pointer(const std::vector<std::string>& commands) {
  std::vector<std::string> args = {"/usr/bin/xdotool"};
  args.insert(args.end(), commands.begin(), commands.end());
  return xvfb::RunTool(args, "DISPLAY=" + display_) == 0;
}

void Screen::HoldPresses(const Shown& window) {
  auto* d = static_cast<Display*>(connection_);
  if (!d) return;
  pressHeld_ = false;
  // GrabModeSync for the pointer freezes it after a press until XAllowEvents is called.
  // AnyModifier catches the press whatever modifiers are held.
  XGrabButton(d, Button1, AnyModifier, window.id, False, ButtonPressMask, GrabModeSync, GrabModeAsync, None,
              None);
  // The sync makes the grab active before the test presses the button.
  XSync(d, False);
}

// Removes every queued ButtonPress from any window, and pressHeld_ stays true until HoldPresses or
// LetThePressGo resets it.
bool Screen::PressHeld() {
  auto* d = static_cast<Display*>(connection_);
  XEvent e{};
  while (d && XCheckTypedEvent(d, ButtonPress, &e)) pressHeld_ = true;
  return pressHeld_;
}

void Screen::LetThePressGo(const Shown& window) {
  auto* d = static_cast<Display*>(connection_);
  if (!d) return;
  // ReplayPointer sends the frozen press on as if the grab did not exist and thaws the pointer; it
  // has to come before the ungrab.
  XAllowEvents(d, ReplayPointer, CurrentTime);
  XUngrabButton(d, Button1, AnyModifier, window.id);
  XSync(d, False);
  pressHeld_ = false;
}

// Waits up to WaitMs(60000), polling every 10 ms, for MapNotify, then sets the focus whether or
// not the map arrived. RevertToNone sends the focus to None when the window goes.
unsigned long Screen::ShowFocusedWindow(int x, int y, int width, int height) {
  auto* d = static_cast<Display*>(connection_);
  if (!d) return 0;
  Window w = XCreateSimpleWindow(d, DefaultRootWindow(d), x, y, static_cast<unsigned>(width),
                                 static_cast<unsigned>(height), 0, 0, 0xFFFFFF);
  // The mask is selected before the map so the MapNotify cannot be missed.
  XSelectInput(d, w, StructureNotifyMask);
  XMapWindow(d, w);
  // Only a viewable window takes the focus (a window manager maps it in its own time).
  XEvent e{};
  bool mapped = false;
  // A window manager may map the window later in response to its map request, so the loop keeps
  // polling until MapNotify or the deadline.
  for (const long end = testsupport::NowMs() + testsupport::WaitMs(60000); !mapped && testsupport::NowMs() < end;) {
    while (!mapped && XCheckWindowEvent(d, w, StructureNotifyMask, &e)) mapped = e.type == MapNotify;
    if (!mapped) usleep(10 * 1000);
  }
  XSetInputFocus(d, w, RevertToNone, CurrentTime);
  XSync(d, False);
  return w;
}

unsigned long Screen::ShowPopup(int x, int y, int width, int height) {
  auto* d = static_cast<Display*>(connection_);
  if (!d) return 0;
  XSetWindowAttributes a{};
  // Override-redirect keeps any window manager from framing or redirecting the map; the event mask
  // is set at creation so MapNotify is reported.
  a.override_redirect = True;
  a.background_pixel = 0xFF00FF;
  a.event_mask = StructureNotifyMask;
  Window w = XCreateWindow(d, DefaultRootWindow(d), x, y, static_cast<unsigned>(width),
                           static_cast<unsigned>(height), 0, CopyFromParent, InputOutput, CopyFromParent,
                           CWOverrideRedirect | CWBackPixel | CWEventMask, &a);
  // XMapRaised puts the popup at the top of the stack.
  XMapRaised(d, w);
  XEvent e{};
  bool mapped = false;
  for (const long end = testsupport::NowMs() + testsupport::WaitMs(60000); !mapped && testsupport::NowMs() < end;) {
    while (!mapped && XCheckWindowEvent(d, w, StructureNotifyMask, &e)) mapped = e.type == MapNotify;
    if (!mapped) usleep(10 * 1000);
  }
  XSync(d, False);
  return w;
}

void Screen::Close(unsigned long window) {
  auto* d = static_cast<Display*>(connection_);
  if (!d) return;
  // The sync makes the window gone before the caller's next query.
  XDestroyWindow(d, window);
  XSync(d, False);
}

}  // namespace xscreen

namespace xscreen {

namespace {

// Reads at most 1024 windows; a longer list is cut short. The items come back from Xlib as longs
// and are copied unchanged.
std::vector<unsigned long> RootWindows(Display* d, const char* name) {
  std::vector<unsigned long> windows;
  Atom type = 0;
  int format = 0;
  unsigned long count = 0, after = 0;
  unsigned char* data = nullptr;
  if (XGetWindowProperty(d, DefaultRootWindow(d), XInternAtom(d, name, False), 0, 1024, False, XA_WINDOW,
                         &type, &format, &count, &after, &data) == Success &&
      data && format == 32)
    windows.assign(reinterpret_cast<unsigned long*>(data), reinterpret_cast<unsigned long*>(data) + count);
  if (data) XFree(data);
  return windows;
}

}  // namespace

std::vector<unsigned long> Screen::Clients() {
  auto* d = static_cast<Display*>(connection_);
  // The result is empty when no window manager has set the property.
  return d ? RootWindows(d, "_NET_CLIENT_LIST") : std::vector<unsigned long>{};
}

std::vector<unsigned long> Screen::ClientsBottomFirst() {
  auto* d = static_cast<Display*>(connection_);
  return d ? RootWindows(d, "_NET_CLIENT_LIST_STACKING") : std::vector<unsigned long>{};
}

bool Screen::SkipsTaskbar(unsigned long client) {
  auto* d = static_cast<Display*>(connection_);
  if (!d) return false;
  const Atom skip = XInternAtom(d, "_NET_WM_STATE_SKIP_TASKBAR", False);
  Atom type = 0;
  int format = 0;
  unsigned long count = 0, after = 0;
  unsigned char* data = nullptr;
  bool skips = false;
  // Reads at most 64 atoms of _NET_WM_STATE and reports whether any of them is the skip atom.
  if (XGetWindowProperty(d, client, XInternAtom(d, "_NET_WM_STATE", False), 0, 64, False, XA_ATOM, &type,
                         &format, &count, &after, &data) == Success &&
      data && format == 32) {
    for (unsigned long i = 0; i < count; ++i) skips = skips || reinterpret_cast<Atom*>(data)[i] == skip;
  }
  if (data) XFree(data);
  return skips;
}

unsigned long Screen::TransientFor(unsigned long client) {
  auto* d = static_cast<Display*>(connection_);
  Window owner = 0;
  // 0 means either that there is no connection or that the window has no WM_TRANSIENT_FOR hint.
  if (!d || !XGetTransientForHint(d, client, &owner)) return 0;
  return owner;
}

}  // namespace xscreen
