/*
 * Plays another X client that disturbs the programs under test. ComingAndGoingWindows, on its
 * thread, maps an override-redirect black window, fills it with a chain of nested windows and
 * keeps warping the pointer over the chain's centre, destroying and rebuilding the chain every
 * periodMs. Stop() or the destructor ends the loop, joins the thread and only then closes the
 * connection the thread used. TakeTheFocusAndGo maps a small window, waits for it to be viewable,
 * gives it the focus and destroys it at once.
 */
#include "tests/programs/x_hostile_client.h"
#include "tests/support/test_time.h"

#include <X11/Xlib.h>
#include <time.h>
#include <unistd.h>

namespace xscreen {

namespace {

constexpr int kDepth = 24;  // nested windows: a walk down them takes many requests

using testsupport::NowMs;

// A chain of nested windows filling parent, each inset by one pixel.
Window MakeChain(Display* d, Window parent, int width, int height) {
  Window first = 0;
  // Each level is 2 pixels smaller than its parent: 160 x 160 gives all 24 levels, the innermost
  // 112 x 112; a 6 x 6 parent gives only 4 x 4 and 2 x 2.
  for (int level = 0; level < kDepth && width > 2 && height > 2; ++level) {
    XSetWindowAttributes a{};
    a.background_pixel = (level & 1) ? WhitePixel(d, DefaultScreen(d)) : BlackPixel(d, DefaultScreen(d));
    const Window w = XCreateWindow(d, parent, 1, 1, static_cast<unsigned>(width - 2),
                                   static_cast<unsigned>(height - 2), 0, CopyFromParent, InputOutput,
                                   CopyFromParent, CWBackPixel, &a);
    XMapWindow(d, w);
    // Only the outermost window is kept, since destroying it destroys every window nested in it; 0
    // when no level was made.
    if (!first) first = w;
    parent = w, width -= 2, height -= 2;
  }
  return first;
}

}  // namespace

ComingAndGoingWindows::ComingAndGoingWindows(const std::string& display, int x, int y, int width, int height,
                                             int periodMs)
    : x_(x), y_(y), width_(width), height_(height), periodMs_(periodMs) {
  connection_ = XOpenDisplay(display.c_str());
  // The thread starts only with an open connection, as Run uses it without checking.
  if (connection_) thread_ = std::thread([this] { Run(); });
}

ComingAndGoingWindows::~ComingAndGoingWindows() {
  // The thread must be joined before the display it uses is closed.
  Stop();
  if (connection_) XCloseDisplay(static_cast<Display*>(connection_));
}

void ComingAndGoingWindows::Stop() {
  stop_ = true;
  // A second Stop finds the thread no longer joinable and returns.
  if (thread_.joinable()) thread_.join();
}

void ComingAndGoingWindows::Run() {
  Display* d = static_cast<Display*>(connection_);
  const Window root = DefaultRootWindow(d);
  XSetWindowAttributes a{};
  a.override_redirect = True;
  a.background_pixel = BlackPixel(d, DefaultScreen(d));
  const Window top = XCreateWindow(d, root, x_, y_, static_cast<unsigned>(width_), static_cast<unsigned>(height_),
                                   0, CopyFromParent, InputOutput, CopyFromParent,
                                   CWOverrideRedirect | CWBackPixel, &a);
  XMapRaised(d, top);
  Window chain = MakeChain(d, top, width_, height_);
  long remade = NowMs();
  for (int step = 0; !stop_; ++step) {
    // To and fro over the chain's innermost windows.
    const int dx = width_ / 2 + (step % 2 ? 3 : -3), dy = height_ / 2 + (step % 4 < 2 ? 2 : -2);
    XWarpPointer(d, None, root, 0, 0, 0, 0, x_ + dx, y_ + dy);
    if (NowMs() - remade >= periodMs_) {
      XDestroyWindow(d, chain);
      chain = MakeChain(d, top, width_, height_);
      remade = NowMs();
      ++rounds_;
    }
    XFlush(d);
    // About a millisecond between warps, so the chain keeps changing under a moving pointer.
    usleep(1000);
  }
  XDestroyWindow(d, top);
  XSync(d, False);
}

bool TakeTheFocusAndGo(const std::string& display, int x, int y) {
  Display* d = XOpenDisplay(display.c_str());
  if (!d) return false;
  XSetWindowAttributes a{};
  a.override_redirect = True;
  a.background_pixel = WhitePixel(d, DefaultScreen(d));
  a.event_mask = StructureNotifyMask;
  const Window w = XCreateWindow(d, DefaultRootWindow(d), x, y, 64, 64, 0, CopyFromParent, InputOutput,
                                 CopyFromParent, CWOverrideRedirect | CWBackPixel | CWEventMask, &a);
  XMapRaised(d, w);
  // Only a viewable window takes the focus.
  XEvent e{};
  bool mapped = false;
  // The window's own StructureNotifyMask brings its MapNotify; this polls for it every 10 ms until
  // the scaled deadline.
  for (const long end = NowMs() + testsupport::WaitMs(60000); !mapped && NowMs() < end;) {
    while (!mapped && XCheckWindowEvent(d, w, StructureNotifyMask, &e)) mapped = e.type == MapNotify;
    if (!mapped) usleep(10 * 1000);
  }
  XSetInputFocus(d, w, RevertToPointerRoot, CurrentTime);
  XSync(d, False);
  // Destroyed straight after taking the focus, so the focus reverts at once.
  XDestroyWindow(d, w);
  XSync(d, False);
  XCloseDisplay(d);
  return mapped;
}

}  // namespace xscreen
