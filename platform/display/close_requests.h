// A close request the desktop makes for one of the program's top-level
// windows: a taskbar's or pager's Close, a window manager's close box
// (WM_DELETE_WINDOW on X). A window a modal dialog or box keeps from input
// is not closed under it: the enabled window that holds it comes forward
// instead, as a click on it brings it, so that whatever that dialog holds
// is answered there first.
#pragma once

#include "platform/ui/winuser.h"

namespace display {

// What a close request for window comes to now.
struct CloseRoute {
  enum Kind {
    kNothing,  // the window is gone, or blocked with no enabled window to show
    kClose,    // the window closes (WM_SYSCOMMAND SC_CLOSE, as its close box)
    kForward,  // input to it is blocked: window (its dialog or box) comes forward
  };
  Kind kind = kNothing;
  HWND window = nullptr;
};
CloseRoute RouteCloseRequest(HWND window);

// Takes a close request for window on the calling thread (the one that
// owns it), in its turn: decided only when the thread gets to it, so that
// a request made while an earlier one's question is open goes to that
// question. After a window was brought forward (activated), broughtForward
// is called with it on that thread (the back end shows it in front; may be
// null).
void RequestClose(HWND window, void (*broughtForward)(HWND));

}  // namespace display
