#include "platform/display/host_quit.h"

#include <errno.h>
#include <signal.h>
#include <unistd.h>

#include <atomic>
#include <mutex>
#include <thread>
#include <utility>

#include "platform/core/process_reset.h"
#include "platform/ui/window_table.h"

namespace display {

namespace {

std::atomic<int> g_signalsSeen{0};
bool g_handling = false;
int g_wakePipe[2] = {-1, -1};

// Runs in the signal's context: only a counter and a write.
void OnQuitSignal(int number) {
  int saved = errno;
  if (g_signalsSeen.fetch_add(1) >= 1) {
    signal(number, SIG_DFL);
    raise(number);
  }
  char byte = 1;
  [[maybe_unused]] ssize_t n = write(g_wakePipe[1], &byte, 1);
  errno = saved;
}

// Turns each signal byte into a close request, outside the signal's context.
void WatchSignals() {
  for (;;) {
    char byte;
    ssize_t n = read(g_wakePipe[0], &byte, 1);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return;
    AskMainWindowToClose();
  }
}

void SetHandlers(void (*handler)(int)) {
  struct sigaction action {};
  action.sa_handler = handler;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART;
  sigaction(SIGTERM, &action, nullptr);
  sigaction(SIGHUP, &action, nullptr);
}

}  // namespace

void HandleQuitSignals() {
  static std::once_flag started;
  std::call_once(started, [] {
    if (pipe(g_wakePipe) != 0) return;
    std::thread(WatchSignals).detach();
  });
  if (g_wakePipe[1] < 0) return;
  g_signalsSeen = 0;
  g_handling = true;
  SetHandlers(&OnQuitSignal);
}

void StopHandlingQuitSignals() {
  if (!std::exchange(g_handling, false)) return;
  SetHandlers(SIG_DFL);
  g_signalsSeen = 0;
}

HWND MainWindow() {
  for (const ui::WindowPtr& w : ui::WindowTable::Get().All()) {  // in creation order
    if (w->destroying || (w->style & WS_CHILD) || w->owner) continue;
    return w->handle;
  }
  return nullptr;
}

bool AskMainWindowToClose() {
  HWND main = MainWindow();
  return main && PostMessageA(main, WM_CLOSE, 0, 0);
}

}  // namespace display

namespace {
const ProcessResetPart kResetQuitSignals(RESET_DISPLAY, [] { display::StopHandlingQuitSignals(); });
}  // namespace
