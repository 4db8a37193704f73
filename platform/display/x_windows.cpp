#include "platform/display/x_windows.h"

#include <SDL.h>
#include <SDL_syswm.h>
#include <X11/Xlib.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <map>
#include <mutex>
#include <tuple>

namespace display {

namespace {

constexpr unsigned char kSendEventRequest = 25;  // X_SendEvent

// The queries of the innermost AskAboutOtherWindows running now.
struct Asking {
  Display* display = nullptr;
  unsigned long first = 0;  // the serial of its first request
  std::atomic<int> errors{0};
};
std::atomic<Asking*> g_asking{nullptr};
std::atomic<bool> g_installed{false};

// The errors let pass, by kind (code, request, minor request): another
// program's windows coming and going can make hundreds a second, so a kind
// is told once, then its count each time it grows tenfold.
struct LetPass {
  std::mutex lock;
  std::map<std::tuple<int, int, int>, unsigned long> counts;
};
LetPass& Passed() {
  static LetPass* passed = new LetPass;  // errors may come while the process ends
  return *passed;
}

void TellLetPass(const XErrorEvent& error) {
  const std::tuple<int, int, int> kind{error.error_code, error.request_code, error.minor_code};
  unsigned long count = 0;
  {
    std::lock_guard<std::mutex> hold(Passed().lock);
    count = ++Passed().counts[kind];
  }
  if (count == 1) {
    std::fprintf(stderr, "X error %d of request %d.%d on 0x%lx let pass (more of the kind are counted)\n",
                 error.error_code, error.request_code, error.minor_code, error.resourceid);
    return;
  }
  unsigned long rest = count;
  while (rest % 10 == 0) rest /= 10;
  if (rest == 1)
    std::fprintf(stderr, "X error %d of request %d.%d let pass %lu times\n", error.error_code, error.request_code,
                 error.minor_code, count);
}

int OnXError(Display* display, XErrorEvent* error) {
  Asking* asking = g_asking.load();
  if (asking && asking->display == display && error->serial >= asking->first) {
    ++asking->errors;
    return 0;
  }
  // SDL wakes a wait from another thread with an event sent to the newest
  // of our windows; a menu closing at that moment can take the window away
  // before the server reads the event. Harmless: the wait ends anyway.
  if (error->error_code == BadWindow && error->request_code == kSendEventRequest) return 0;
  TellLetPass(*error);
  return 0;
}

// Xlib ends the process when this returns: nothing can be shown any more,
// and the destructors exit() would run could pull state from under the
// threads still running (the game's loop draws meanwhile).
int OnXConnectionLost(Display*) {
  static const char text[] = "The connection to the X server was lost: the program ends.\n";
  [[maybe_unused]] ssize_t n = write(STDERR_FILENO, text, sizeof text - 1);
  _exit(1);
}

}  // namespace

bool XWindowOf(SDL_Window* window, Display** display, Window* x) {
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (!window || !SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return false;
  *display = info.info.x11.display;
  *x = info.info.x11.window;
  return true;
}

void HandleXErrors() {
  if (g_installed.exchange(true)) return;
  XSetErrorHandler(&OnXError);
  XSetIOErrorHandler(&OnXConnectionLost);
}

void HandleXErrorsBeforeSdl() {
  XSetErrorHandler(&OnXError);
  XSetIOErrorHandler(&OnXConnectionLost);
}

bool AskAboutOtherWindows(Display* display, const std::function<void()>& queries) {
  HandleXErrors();
  Asking asking;
  asking.display = display;
  asking.first = NextRequest(display);
  Asking* outer = g_asking.exchange(&asking);
  queries();
  XSync(display, False);  // the errors of requests that have no reply come now
  g_asking.store(outer);
  if (outer) outer->errors += asking.errors;  // its queries failed too
  return asking.errors == 0;
}

}  // namespace display
