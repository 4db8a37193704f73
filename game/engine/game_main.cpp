#include "game/engine/game_main.h"

#include "datamodel/serial.h"
#include "reportlog/report_log.h"
#include "platform/core/clock.h"
#include "platform/core/crt.h"
#include "platform/core/program.h"
#include "platform/core/shell_execute.h"
#include "platform/display/display.h"
#include "platform/ui/cross_process.h"

namespace {

// The report log, relative to the game folder; on failure the user is told
// before the program ends.
bool StartReportLog() {
  SetEcLogFile(0, "EC_Game.txt");
  if (!CreateLogFile("Report_Game.txt")) {
    ErrorBoxText("ログファイル Report_Game.txt を作成できませんでした！");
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

void InitGame() {
  timeBeginPeriod(1);
  srand(timeGetTime());
  DATA_VERSION = 230;
  g_bNormalizeOnLoad = 1;
  g_bNewerFile = 0;
}

void ExitGame() { timeEndPeriod(1); }

int WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
  SetProgramKind(PROGRAM_GAME);
  if (!StartReportLog()) return 1;
  ReportDisplayFallback();
  InitGame();
  ExitGame();
  return 0;
}

}  // namespace

// The entry-point stand-in: the show command the starter asked for (see
// ShellExecuteA), and windows findable by the other program of a test play.
int GameMain(int argc, char** argv) {
  int showCommand = StartupShowCommand();
  display::StartDisplay(argc, argv);
  PublishWindowsToOtherPrograms();
  int result = WinMain(nullptr, nullptr, nullptr, showCommand);
  display::StopDisplay();
  return result;
}
