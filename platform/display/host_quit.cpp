#include "platform/display/host_quit.h"

#include <errno.h>
#include <poll.h>
#include <signal.h>
#include <unistd.h>

#include <atomic>
#include <memory>
#include <mutex>
#include <thread>
#include <utility>

#include "platform/core/process_reset.h"
#include "platform/core/whole_file.h"
#include "platform/ui/dialog_state.h"
#include "platform/ui/message_queue.h"
#include "platform/ui/window_table.h"

namespace display {

namespace {

// Where the end of the session stands.
enum SessionEnd { kRunning, kAsking, kEnding };

std::atomic<int> g_sessionEnd{kRunning};
// Modal loops started and ended when the asking began: a question asked
// since and answered means the work its answer started is not to be cut,
// unless another question is open again.
std::atomic<unsigned> g_loopsStartedWhenAsked{0};
std::atomic<unsigned> g_loopsEndedWhenAsked{0};
// The asking took the answer of a box open before it (CountTakenAnswer).
std::atomic<bool> g_answerTaken{false};
bool g_handling = false;
// The handling thread's display calls: how deep it is in them, and how many
// it has entered (a count that stands still while it stays in one).
std::atomic<int> g_inDisplayCall{0};
std::atomic<unsigned> g_displayCalls{0};
int g_wakePipe[2] = {-1, -1};
const int kSignals[] = {SIGTERM, SIGHUP, SIGINT};

// The thread that owns the main window and does the whole end of the
// session, exit included; the watcher only hands the request over.
struct UiThread {
  std::mutex mutex;
  ui::QueuePtr queue;
};
UiThread& Ui() {
  static UiThread* ui = new UiThread;  // the watcher may read it while the process exits
  return *ui;
}

// Whether a signal now ends the process: while the main window is asked
// and no question was answered, or a question is open again.
bool CutsTheAsking() {
  const unsigned ended = ui::ModalLoopsEnded() - g_loopsEndedWhenAsked;
  const unsigned started = ui::ModalLoopsStarted() - g_loopsStartedWhenAsked;
  return (ended == 0 && !g_answerTaken) || started > ended;
}

// Runs in the signal's context: only atomics and a write. A signal while the
// main window is being asked may end the process (above); one while the
// program ends itself changes nothing.
void OnQuitSignal(int number) {
  int saved = errno;
  int state = kRunning;
  if (g_sessionEnd.compare_exchange_strong(state, kAsking)) {
    SetWholeFileReadsEnding(true);
    g_loopsStartedWhenAsked = ui::ModalLoopsStarted();
    g_loopsEndedWhenAsked = ui::ModalLoopsEnded();
    g_answerTaken = false;
    char byte = static_cast<char>(number);
    [[maybe_unused]] ssize_t n = write(g_wakePipe[1], &byte, 1);
  } else if (state == kAsking && CutsTheAsking()) {
    signal(number, SIG_DFL);
    raise(number);
  }
  errno = saved;
}

// On the UI thread: ends the session through the main window; on the
// window's no the program runs on and the next signal is a first one again.
void EndSession() {
  HWND main = MainWindow();
  if (main && !SendMessageA(main, WM_QUERYENDSESSION, 0, 0)) {
    g_sessionEnd = kRunning;
    SetWholeFileReadsEnding(false);
    SendMessageA(main, WM_ENDSESSION, FALSE, 0);
    return;
  }
  g_sessionEnd = kEnding;
  if (main) SendMessageA(main, WM_ENDSESSION, TRUE, 0);
  if (!main || IsWindow(main)) _exit(0);
}

// What the back end's help for a waiting display call found (SetDisplayStallHelp).
enum HelpAnswer { kHelpRunning, kServerAnswered, kServerSilent };
std::atomic<bool (*)()> g_stallHelp{nullptr};

// Starts the back end's help on a thread of its own (it may wait for ever on
// a server that answers nothing); false when the back end has none.
bool AskHelp(std::shared_ptr<std::atomic<int>>* answer) {
  bool (*help)() = g_stallHelp;
  if (!help) return false;
  auto found = std::make_shared<std::atomic<int>>(kHelpRunning);
  std::thread([help, found] { *found = help() ? kServerAnswered : kServerSilent; }).detach();
  *answer = found;
  return true;
}

// Turns each signal byte into the end of the session on the UI thread,
// outside the signal's context.
void WatchSignals() {
  for (;;) {
    char byte;
    ssize_t n = read(g_wakePipe[0], &byte, 1);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return;
    ui::QueuePtr queue;
    {
      std::lock_guard<std::mutex> lock(Ui().mutex);
      queue = Ui().queue;
    }
    // A UI thread already gone is ending the process itself.
    if (!queue) continue;
    ui::QueueCall(queue, &EndSession);
    // While the end is asked or under way: a thread the display server
    // keeps waiting in one call would never get to it, or through it.
    constexpr int kStepMs = 50;
    unsigned seen = g_displayCalls;
    std::shared_ptr<std::atomic<int>> help;  // the help asked for the call it stays in
    for (int still = 0; g_sessionEnd != kRunning;) {
      pollfd next{g_wakePipe[0], POLLIN, 0};
      if (poll(&next, 1, kStepMs) != 0) break;  // another signal's end to hand over
      const unsigned now = g_displayCalls;
      const bool stays = g_inDisplayCall > 0 && now == seen;
      still = stays ? still + kStepMs : 0;
      seen = now;
      if (!stays) help = nullptr;
      if (still < kDisplayPatienceMs) continue;
      // A server that answers may keep the call waiting for its window
      // manager: the waiting call is helped on, and only a window manager
      // that still has not done its part by a logout's own grace gets the
      // net. A server that answers nothing (the help waits on it too) gets
      // it once the help has had its moment.
      if (!help && AskHelp(&help)) continue;
      const int patience =
          help && *help == kServerAnswered ? kWindowManagerPatienceMs : 2 * kDisplayPatienceMs;
      if (help && still < patience) continue;
      signal(byte, SIG_DFL);
      kill(getpid(), byte);
      return;
    }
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
  {
    std::lock_guard<std::mutex> lock(Ui().mutex);
    Ui().queue = ui::CurrentQueue();
  }
  g_sessionEnd = kRunning;
  g_handling = true;
  SetHandlers(&OnQuitSignal);
}

void StopHandlingQuitSignals() {
  if (!std::exchange(g_handling, false)) return;
  SetHandlers(SIG_DFL);
  g_sessionEnd = kRunning;
  SetWholeFileReadsEnding(false);
  std::lock_guard<std::mutex> lock(Ui().mutex);
  Ui().queue = nullptr;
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

void SetDisplayStallHelp(bool (*help)()) { g_stallHelp = help; }

DisplayCall::DisplayCall() {
  if (g_inDisplayCall++ == 0) ++g_displayCalls;
}
DisplayCall::~DisplayCall() { --g_inDisplayCall; }

void CountTakenAnswer() {
  if (g_sessionEnd != kAsking) return;
  // From here on only the loops started since count; the taken box's loop
  // ends after the asking.
  g_loopsStartedWhenAsked = ui::ModalLoopsStarted();
  g_loopsEndedWhenAsked = ui::ModalLoopsEnded();
  g_answerTaken = true;
}

}  // namespace display

namespace {
const ProcessResetPart kResetQuitSignals(RESET_DISPLAY, [] { display::StopHandlingQuitSignals(); });
}  // namespace
