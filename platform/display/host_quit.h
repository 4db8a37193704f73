// A request from outside to end the program (SIGTERM, SIGHUP, the display
// server's quit): the program's main window is asked to close as its close
// box would, so it still asks about unsaved work. A second signal ends the
// process at once.
#pragma once

#include "platform/ui/winuser.h"

namespace display {

// Installs the SIGTERM and SIGHUP handling (once per process; later calls
// only arm it again).
void HandleQuitSignals();
// Gives both signals their default action back and forgets those seen.
void StopHandlingQuitSignals();

// The program's main window: the oldest live top-level window that no
// other window owns (null when there is none).
HWND MainWindow();
// Posts WM_CLOSE to the main window; false when there is none.
bool AskMainWindowToClose();

}  // namespace display
