// A request from outside to end the program (SIGTERM, SIGHUP, SIGINT): the
// end of the user's session, not a click on the close box. The main window
// is asked whether the program may end (WM_QUERYENDSESSION, where it asks
// only about unsaved work) and, when it may, told to end (WM_ENDSESSION with
// TRUE), which it does itself; when it answers no, it hears WM_ENDSESSION
// with FALSE and runs on. A program whose main window is still there after
// WM_ENDSESSION is ended (exit code 0), as the session's end would end it.
// A second signal while the first is being answered ends the process at
// once; a signal after an answer is a first one again.
#pragma once

#include "platform/ui/winuser.h"

namespace display {

// Installs the SIGTERM, SIGHUP and SIGINT handling (once per process; later
// calls only arm it again).
void HandleQuitSignals();
// Gives the signals their default action back and forgets those seen.
void StopHandlingQuitSignals();

// The program's main window: the oldest live top-level window that no
// other window owns (null when there is none).
HWND MainWindow();
// Posts WM_CLOSE to the main window; false when there is none.
bool AskMainWindowToClose();
}  // namespace display
