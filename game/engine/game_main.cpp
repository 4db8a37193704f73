#include "game/engine/game_main.h"

#include "datamodel/serial.h"
#include "framework/log/report_log.h"
#include "platform/core/clock.h"
#include "platform/core/crt.h"
#include "platform/core/program.h"

#ifndef SW_SHOWNORMAL
#define SW_SHOWNORMAL 1
#endif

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
  InitGame();
  ExitGame();
  return 0;
}

}  // namespace

int GameMain(int, char**) { return WinMain(nullptr, nullptr, nullptr, SW_SHOWNORMAL); }
