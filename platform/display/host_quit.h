// A request from outside to end the program (SIGTERM, SIGHUP, SIGINT): the
// end of the user's session, not a click on the close box. The main window
// is asked whether the program may end (WM_QUERYENDSESSION, where it asks
// only about unsaved work) and, when it may, told to end (WM_ENDSESSION with
// TRUE), which it does itself; when it answers no, it hears WM_ENDSESSION
// with FALSE and runs on. A program whose main window is still there after
// WM_ENDSESSION is ended (exit code 0), as the session's end would end it.
// All of it runs on the thread that installed the handling (the one that
// owns the main window), as its messages do. A second signal while the
// first is being asked ends the process at once, unless a question was
// answered meanwhile: then it waits for the work that answer started (a
// save). Signals while the program ends change nothing; a signal after a
// no is a first one again. From a first signal until a no, a long
// whole-file read gives up (whole_file.h), so that it does not hold the end.
#pragma once

#include "platform/ui/winuser.h"

namespace display {

// Installs the SIGTERM, SIGHUP and SIGINT handling (once per process; later
// calls only arm it again) for the calling thread, which owns the main window.
void HandleQuitSignals();
// Gives the signals their default action back and forgets those seen.
void StopHandlingQuitSignals();

// The program's main window: the oldest live top-level window that no
// other window owns (null when there is none).
HWND MainWindow();
// Posts WM_CLOSE to the main window; false when there is none.
bool AskMainWindowToClose();

// While the main window is asked: the answer of a question whose box was
// open before the asking began has been given, and the asking takes it.
// It counts as answered although that box's loop has not returned yet:
// signals wait for the work it starts, unless a question opens again.
void CountTakenAnswer();

// Marks the handling thread's calls to the display server (a back end's
// reconcile, poll and present, each a moment's work). While the end a
// signal asked for is asked or under way, the thread staying in one such
// call for kDisplayPatienceMs ends the process by the signal's own action:
// the display server keeps it waiting, and the end would never run. With
// a back end's help set (SetDisplayStallHelp), the help is asked first: when
// the server answers, the call waits on its window manager (slow at a busy
// logout), which the help stands in for; the net then comes only once the
// call has stayed kWindowManagerPatienceMs, longer than a logout's own grace
// (a session manager's or service manager's 90 s before it kills), so that a
// question the end asks is shown and its answer saved. A server that
// answers nothing gets the net kDisplayPatienceMs after the help was asked.
inline constexpr int kDisplayPatienceMs = 2000;
inline constexpr int kWindowManagerPatienceMs = 120000;
class DisplayCall {
 public:
  DisplayCall();
  ~DisplayCall();
  DisplayCall(const DisplayCall&) = delete;
  DisplayCall& operator=(const DisplayCall&) = delete;
};

// The back end's help for a display call that stays waiting while the end
// is asked (null: none). Called on a thread of its own, it tells the
// waiting call what the window manager has not done yet; true when the
// display server answered it.
void SetDisplayStallHelp(bool (*help)());
}  // namespace display
