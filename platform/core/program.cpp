/*
 * Keeps the program kind and the forced-close flag in atomics and the main window as a plain
 * global. A RESET_CORE part puts the editor kind back and clears the window.
 */
#include "platform/core/program.h"

#include <atomic>

#include "platform/core/process_reset.h"
#include "platform/core/services.h"

HWND g_hMainWnd = nullptr;

namespace {
std::atomic<ProgramKind> g_programKind{PROGRAM_EDITOR};
}  // namespace

ProgramKind GetProgramKind() { return g_programKind.load(); }

void SetProgramKind(ProgramKind kind) { g_programKind.store(kind); }

namespace {
std::atomic<int> g_closeForced{0};
}  // namespace

void CloseMainWindow(MainWindowClose how) {
  // The flag is set before the service closes the window, so close handlers that run during the
  // close already see it forced.
  g_closeForced.store(1);
  GetWindowService().CloseMainWindow(g_hMainWnd, how);
}

int MainWindowCloseForced() { return g_closeForced.load(); }

// Any nonzero value is stored as 1.
void SetMainWindowCloseForced(int forced) { g_closeForced.store(forced ? 1 : 0); }

MainWindowClose ProgramMainWindowClose() {
  return GetProgramKind() == PROGRAM_GAME ? MAINWND_POST_CLOSE : MAINWND_DESTROY;
}

namespace {
const ProcessResetPart kResetProgram(RESET_CORE, [] {
  SetProgramKind(PROGRAM_EDITOR);
  g_hMainWnd = nullptr;
});
}  // namespace
