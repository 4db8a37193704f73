#include "editor/app/editor_main.h"

#include <string>

#include "datamodel/database_save.h"
#include "editor/app/editor_app.h"
#include "editor/app/message_loop.h"
#include "framework/base/game_folder_name.h"
#include "framework/base/paths.h"
#include "framework/dlg_class.h"
#include "platform/core/mutex.h"
#include "platform/core/program.h"
#include "platform/core/shell_execute.h"
#include "platform/display/display.h"
#include "platform/display/host_quit.h"
#include "platform/ui/cross_process.h"
#include "reportlog/report_log.h"

namespace {

// The report log; on failure the user is told before the program ends.
bool StartReportLog() {
  SetEcLogFile(0, "EC_Editor.txt");
  std::string path = "Report_Editor.txt";
  MakeAbsolutePathStd(path);
  if (!CreateLogFile(path.c_str())) {
    const std::string why = SaveErrorText(GetLastError());
    ErrorBoxPrintf("ログファイル %s を作成できませんでした！\n%s", path.c_str(), why.c_str());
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

// The single-instance lock; null when the author chose not to run a second copy.
HANDLE LockInstance() {
  HANDLE mutex = CreateMutexA(nullptr, FALSE, "Tessaly2_Editor");
  if (GetLastError() != ERROR_ALREADY_EXISTS) return mutex;
  if (MessageBoxA(nullptr, "既に起動しています。\n二重起動しますか？  ※非推奨。データの上書き保存に注意！\n", "二重起動",
                  MB_YESNO) == IDYES)
    return mutex;
  ReleaseMutex(mutex);
  CloseHandle(mutex);
  return nullptr;
}

int WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int) {
  SetProgramKind(PROGRAM_EDITOR);
  SetScrollBarIds(1196, 1197);
  if (!CheckGameFolderName() || !StartReportLog()) return 1;
  ReportDisplayFallback();
  HANDLE mutex = LockInstance();
  if (!mutex) return 0;
  if (!RegisterEditorClass(instance) || !InitApp()) {
    CloseHandle(mutex);
    return 0;
  }
  int code = RunMessageLoop();
  ExitApp();
  ReleaseMutex(mutex);
  CloseHandle(mutex);
  return code;
}

}  // namespace

// The entry-point stand-in: the show command the starter asked for (see
// ShellExecuteA), and windows findable by the other program of a test play.
int EditorMain(int argc, char** argv) {
  int showCommand = StartupShowCommand();
  display::StartDisplay(argc, argv);
  display::HandleQuitSignals();
  PublishWindowsToOtherPrograms();
  int result = WinMain(nullptr, nullptr, nullptr, showCommand);
  display::StopDisplay();
  return result;
}
