#include "editor/app/editor_main.h"

#include <string>

#include "datamodel/serial.h"
#include "reportlog/report_log.h"
#include "framework/base/paths.h"
#include "platform/core/clock.h"
#include "platform/core/program.h"
#include "platform/core/shell_execute.h"
#include "platform/display/display.h"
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

// A real display was asked for and could not be opened: the windows are
// kept in memory only, which the author must be told of somewhere.
void ReportDisplayFallback() {
  if (display::FellBackToHeadless()) LogPrintf("画面を開けませんでした。ウィンドウは表示されません。");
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
  ReportDisplayFallback();
  InitApp();
  ExitApp();
  return 0;
}

}  // namespace

// The entry-point stand-in: the show command the starter asked for (see
// ShellExecuteA), and windows findable by the other program of a test play.
int EditorMain(int argc, char** argv) {
  int showCommand = StartupShowCommand();
  display::StartDisplay(argc, argv);
  PublishWindowsToOtherPrograms();
  int result = WinMain(nullptr, nullptr, nullptr, showCommand);
  display::StopDisplay();
  return result;
}
