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

void CloseMainWindow(MainWindowClose how) { GetWindowService().CloseMainWindow(g_hMainWnd, how); }

MainWindowClose ProgramMainWindowClose() {
  return GetProgramKind() == PROGRAM_GAME ? MAINWND_POST_CLOSE : MAINWND_DESTROY;
}

namespace {
const ProcessResetPart kResetProgram(RESET_CORE, [] {
  SetProgramKind(PROGRAM_EDITOR);
  g_hMainWnd = nullptr;
});
}  // namespace
