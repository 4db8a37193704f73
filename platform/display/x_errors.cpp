#include "platform/display/x_errors.h"

#include <X11/Xlib.h>

namespace display {

namespace {

constexpr unsigned char kSendEventRequest = 25;  // X_SendEvent

XErrorHandler g_earlier = nullptr;
bool g_installed = false;

int OnXError(Display* display, XErrorEvent* error) {
  if (error->error_code == BadWindow && error->request_code == kSendEventRequest) return 0;
  return g_earlier ? g_earlier(display, error) : 0;
}

}  // namespace

void KeepXErrorsFromWakes() {
  if (g_installed) return;
  g_installed = true;
  g_earlier = XSetErrorHandler(&OnXError);
}

}  // namespace display
