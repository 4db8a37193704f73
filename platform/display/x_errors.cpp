/*
 * Installs one process-wide Xlib error handler. It drops BadWindow errors from SendEvent requests,
 * and, while WithWindowErrorsLetPass runs its queries, drops and counts every BadWindow error. All
 * other errors go to the handler installed before.
 */
#include "platform/display/x_errors.h"

#include <X11/Xlib.h>

namespace display {

namespace {

constexpr unsigned char kSendEventRequest = 25;  // X_SendEvent

XErrorHandler g_earlier = nullptr;
bool g_installed = false;
bool g_lettingPass = false;  // while WithWindowErrorsLetPass runs its queries
int g_letPass = 0;

int OnXError(Display* display, XErrorEvent* error) {
  if (error->error_code == BadWindow && error->request_code == kSendEventRequest) return 0;
  if (g_lettingPass && error->error_code == BadWindow) {
    ++g_letPass;
    return 0;
  }
  return g_earlier ? g_earlier(display, error) : 0;
}

}  // namespace

void KeepXErrorsFromWakes() {
  if (g_installed) return;
  g_installed = true;
  g_earlier = XSetErrorHandler(&OnXError);
}

bool WithWindowErrorsLetPass(Display* display, const std::function<void()>& queries) {
  KeepXErrorsFromWakes();
  XSync(display, False);  // earlier errors go to the usual handling
  g_lettingPass = true;
  g_letPass = 0;
  // The sync after the queries makes the server report their errors while the flag is still set,
  // so none of them reach the earlier handler.
  queries();
  XSync(display, False);
  g_lettingPass = false;
  return g_letPass == 0;
}

}  // namespace display
