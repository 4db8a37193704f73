#include "platform/display/x_pointer.h"

#include <SDL.h>
#include <SDL_syswm.h>
#include <X11/Xlib.h>

#include <cstring>

namespace display {

bool ForwardXPointerEvents() {
  const char* driver = SDL_GetCurrentVideoDriver();
  if (!driver || std::strcmp(driver, "x11") != 0) return false;
  // SDL's own capture grabs the window with the keyboard focus, which need
  // not be the one pressed, and lets it go when the focus moves, with the
  // button still held; the server's hold of the pressed window then ends.
  SDL_SetHint(SDL_HINT_MOUSE_AUTO_CAPTURE, "0");
  SDL_EventState(SDL_SYSWMEVENT, SDL_ENABLE);
  return true;
}

bool ReadXPointerEvent(const SDL_Event& e, XPointerEvent* out) {
  if (e.type != SDL_SYSWMEVENT || !e.syswm.msg || e.syswm.msg->subsystem != SDL_SYSWM_X11) return false;
  const XEvent& x = e.syswm.msg->msg.x11.event;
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
    default:
      return false;
  }
}

}  // namespace display
