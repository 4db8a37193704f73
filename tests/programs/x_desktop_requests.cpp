/*
 * Sends a desktop's close requests and counts program-sent map notices on an X server, each on an
 * Xlib connection of its own. AskToClose opens a connection, sends one ClientMessage, syncs and
 * closes it again. SentMapNotices selects substructure notices on the root before its thread
 * starts; the thread then selects structure notices on each new child of the root and counts the
 * MapNotify events that were sent rather than made by the server.
 */
#include "tests/programs/x_desktop_requests.h"

#include <X11/Xlib.h>
#include <poll.h>

namespace xscreen {

bool AskToClose(const std::string& display, unsigned long client, bool throughManager) {
  Display* d = XOpenDisplay(display.c_str());
  if (!d) return false;
  XEvent e{};
  e.xclient.type = ClientMessage;
  e.xclient.display = d;
  e.xclient.window = client;
  e.xclient.format = 32;
  if (throughManager) {
    e.xclient.message_type = XInternAtom(d, "_NET_CLOSE_WINDOW", False);
    e.xclient.data.l[0] = CurrentTime;
    e.xclient.data.l[1] = 2;  // a pager or taskbar asks
    // SubstructureRedirectMask on the root is what brings the message to a window manager that
    // holds the redirect.
    XSendEvent(d, DefaultRootWindow(d), False, SubstructureRedirectMask | SubstructureNotifyMask, &e);
  } else {
    e.xclient.message_type = XInternAtom(d, "WM_PROTOCOLS", False);
    e.xclient.data.l[0] = static_cast<long>(XInternAtom(d, "WM_DELETE_WINDOW", False));
    e.xclient.data.l[1] = CurrentTime;
    // With an empty event mask, XSendEvent delivers to the client that created the window, as a
    // manager's message would reach it.
    XSendEvent(d, client, False, NoEventMask, &e);
  }
  // The sync makes the server take the message before the connection closes.
  XSync(d, False);
  XCloseDisplay(d);
  return true;
}

SentMapNotices::SentMapNotices(const std::string& display) {
  Display* d = XOpenDisplay(display.c_str());
  if (!d) return;
  XSelectInput(d, DefaultRootWindow(d), SubstructureNotifyMask);
  // Selecting and syncing before the thread starts means no window created after the constructor
  // returns is missed; connection_ is set only on success, so Running() stays false otherwise.
  XSync(d, False);
  connection_ = d;
  thread_ = std::thread([this] { Run(); });
}

SentMapNotices::~SentMapNotices() {
  stop_ = true;
  if (thread_.joinable()) thread_.join();
  if (connection_) XCloseDisplay(static_cast<Display*>(connection_));
}

void SentMapNotices::Run() {
  auto* d = static_cast<Display*>(connection_);
  while (!stop_) {
    if (!XPending(d)) {
      pollfd in{ConnectionNumber(d), POLLIN, 0};
      // Waiting at most 20 ms keeps stop_ checked that often while the server is quiet.
      poll(&in, 1, 20);
      continue;
    }
    XEvent e;
    XNextEvent(d, &e);
    if (e.type == CreateNotify) {
      // Its own notices too (a window gone meanwhile: the error is let pass).
      XSelectInput(d, e.xcreatewindow.window, StructureNotifyMask);
      XFlush(d);
    } else if (e.type == MapNotify && e.xmap.send_event && e.xmap.event == e.xmap.window) {
      ++count_;
    }
  }
}

}  // namespace xscreen
