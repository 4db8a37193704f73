#include "tests/programs/x_screen.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <algorithm>

namespace xscreen {

namespace {

// A window that goes away between listing and reading must not end the test.
int IgnoreErrors(Display*, XErrorEvent*) { return 0; }

}  // namespace

Screen::Screen(const std::string& display) {
  XSetErrorHandler(IgnoreErrors);
  connection_ = XOpenDisplay(display.c_str());
}

Screen::~Screen() {
  if (connection_) XCloseDisplay(static_cast<Display*>(connection_));
}

std::vector<Shown> Screen::Windows() {
  std::vector<Shown> shown;
  auto* d = static_cast<Display*>(connection_);
  if (!d) return shown;
  Window root = DefaultRootWindow(d), parent = 0, *children = nullptr;
  unsigned count = 0;
  if (!XQueryTree(d, root, &root, &parent, &children, &count)) return shown;
  int screenWidth = DisplayWidth(d, DefaultScreen(d)), screenHeight = DisplayHeight(d, DefaultScreen(d));
  for (unsigned i = 0; i < count; ++i) {
    XWindowAttributes a;
    if (!XGetWindowAttributes(d, children[i], &a) || a.map_state != IsViewable) continue;
    if (a.x >= screenWidth || a.y >= screenHeight || a.x + a.width <= 0 || a.y + a.height <= 0) continue;
    shown.push_back(Shown{children[i], a.x, a.y, a.width, a.height});
  }
  if (children) XFree(children);
  return shown;
}

Image Screen::Grab(const Shown& window) {
  Image image;
  auto* d = static_cast<Display*>(connection_);
  if (!d || window.width <= 0 || window.height <= 0) return image;
  image.width = window.width;
  image.height = window.height;
  image.pixels.assign(static_cast<size_t>(window.width) * static_cast<size_t>(window.height), 0);
  int screenWidth = DisplayWidth(d, DefaultScreen(d)), screenHeight = DisplayHeight(d, DefaultScreen(d));
  int left = std::max(window.x, 0), top = std::max(window.y, 0);
  int right = std::min(window.x + window.width, screenWidth), bottom = std::min(window.y + window.height, screenHeight);
  if (right <= left || bottom <= top) return image;
  XImage* x = XGetImage(d, DefaultRootWindow(d), left, top, static_cast<unsigned>(right - left),
                        static_cast<unsigned>(bottom - top), AllPlanes, ZPixmap);
  if (!x) return image;
  for (int y = top; y < bottom; ++y) {
    for (int xx = left; xx < right; ++xx) {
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
  XSetInputFocus(d, window.id, RevertToParent, CurrentTime);
  XSync(d, False);
}

void Screen::Key(const Shown& window, unsigned long keysym) {
  auto* d = static_cast<Display*>(connection_);
  if (!d) return;
  Focus(window);
  XKeyEvent e{};
  e.display = d;
  e.window = window.id;
  e.root = DefaultRootWindow(d);
  e.same_screen = True;
  e.keycode = XKeysymToKeycode(d, keysym);
  e.time = CurrentTime;
  for (int type : {KeyPress, KeyRelease}) {
    e.type = type;
    XEvent event{};
    event.xkey = e;
    XSendEvent(d, window.id, True, type == KeyPress ? KeyPressMask : KeyReleaseMask, &event);
  }
  XSync(d, False);
}

}  // namespace xscreen
