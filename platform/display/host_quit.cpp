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

// Where the end of the session stands.
enum SessionEnd { kRunning, kAsking, kEnding };

std::atomic<int> g_sessionEnd{kRunning};
bool g_handling = false;
int g_wakePipe[2] = {-1, -1};
const int kSignals[] = {SIGTERM, SIGHUP, SIGINT};

// Runs in the signal's context: only an exchange and a write. A signal
// while the main window is being asked ends the process; one while the
// program ends itself changes nothing.
void OnQuitSignal(int number) {
  int saved = errno;
  int state = kRunning;
  if (g_sessionEnd.compare_exchange_strong(state, kAsking)) {
    char byte = 1;
    [[maybe_unused]] ssize_t n = write(g_wakePipe[1], &byte, 1);
  } else if (state == kAsking) {
    signal(number, SIG_DFL);
    raise(number);
  }
  errno = saved;
}

// Ends the session through the main window; on the window's no the program
// runs on and the next signal is a first one again.
void EndSession() {
  HWND main = MainWindow();
  if (main && !SendMessageA(main, WM_QUERYENDSESSION, 0, 0)) {
    g_sessionEnd = kRunning;
    SendMessageA(main, WM_ENDSESSION, FALSE, 0);
    return;
  }
  g_sessionEnd = kEnding;
  if (main) SendMessageA(main, WM_ENDSESSION, TRUE, 0);
  if (!main || IsWindow(main)) _exit(0);
}

// Turns each signal byte into the end of the session, outside the signal's context.
void WatchSignals() {
  for (;;) {
    char byte;
    ssize_t n = read(g_wakePipe[0], &byte, 1);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return;
    EndSession();
  }
}

void SetHandlers(void (*handler)(int)) {
  struct sigaction action {};
  action.sa_handler = handler;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART;
  for (int number : kSignals) sigaction(number, &action, nullptr);
}

}  // namespace

void HandleQuitSignals() {
  static std::once_flag started;
  std::call_once(started, [] {
    if (pipe(g_wakePipe) != 0) return;
    std::thread(WatchSignals).detach();
  });
  if (g_wakePipe[1] < 0) return;
  g_sessionEnd = kRunning;
  g_handling = true;
  SetHandlers(&OnQuitSignal);
}

void StopHandlingQuitSignals() {
  if (!std::exchange(g_handling, false)) return;
  SetHandlers(SIG_DFL);
  g_sessionEnd = kRunning;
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
