#include "editor/app/editor_main.h"

#include <string>

#include "datamodel/serial.h"
#include "framework/log/report_log.h"
#include "framework/paths.h"
#include "platform/core/clock.h"
#include "platform/core/program.h"
#include "platform/core/shell_execute.h"
#include "platform/ui/cross_process.h"

namespace {

// The report log; on failure the user is told before the program ends.
bool StartReportLog() {
  SetEcLogFile(0, "EC_Editor.txt");
  std::string path = "Report_Editor.txt";
  MakeAbsolutePathStd(path);
  if (!CreateLogFile(path.c_str())) {
    ErrorBoxPrintf("ログファイル %s を作成できませんでした！", path.c_str());
    return false;
  }
  LogPrintf("App : ver %s", "230");
  WriteSystemReport();
  return true;
}

void InitApp() {
  timeBeginPeriod(1);
  DATA_VERSION = 230;
  g_bNormalizeOnLoad = 0;
  g_bNewerFile = 0;
}

void ExitApp() { timeEndPeriod(1); }

int WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
  SetProgramKind(PROGRAM_EDITOR);
  if (!StartReportLog()) return 1;
  InitApp();
  ExitApp();
  return 0;
}

}  // namespace

// The entry-point stand-in: the show command the starter asked for (see
// ShellExecuteA), and windows findable by the other program of a test play.
int EditorMain(int, char**) {
  int showCommand = StartupShowCommand();
  PublishWindowsToOtherPrograms();
  return WinMain(nullptr, nullptr, nullptr, showCommand);
}
