#include "game/engine/view_main.h"

#include "datamodel/database_save.h"
#include "framework/small_ui.h"
#include "game/engine/dd_present.h"
#include "game/engine/scene_manager.h"
#include "game/engine/scene_music.h"
#include "game/engine/shell_state.h"
#include "game/engine/sound_effects.h"
#include "game/engine/system_ini.h"
#include "game/engine/test_play_link.h"
#include "game/engine/worker_threads.h"
#include "platform/core/process_reset.h"
#include "platform/core/program.h"
#include "platform/ui/winuser.h"
#include "reportlog/report_log.h"

VIEW_MAIN g_MainView;
int g_bTestPlay;

namespace {
// A game run in a test process leaves its test-play flag behind.
const ProcessResetPart kResetTestPlay(RESET_PROGRAMS, [] { g_bTestPlay = 0; });
}  // namespace
bool g_bStarted;
int bActive;
cWindowInfo g_WindowInfo;

LRESULT CALLBACK MainWndProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  return g_MainView.WndProc(hwnd, message, wParam, lParam);
}

bool CanMaximise(HWND hwnd) { return (GetWindowLongPtrA(hwnd, GWL_STYLE) & WS_MAXIMIZEBOX) != 0; }

void SaveWindowPlacement(HWND hwnd) {
  if (IsIconic(hwnd)) return;
  RECT r{};
  GetWindowRect(hwnd, &r);
  g_WindowInfo.m_nX = r.left;
  g_WindowInfo.m_nY = r.top;
  g_WindowInfo.m_nWidth = r.right - r.left;
  g_WindowInfo.m_nHeight = r.bottom - r.top;
  g_WindowInfo.m_bMaximized = IsZoomed(hwnd) && CanMaximise(hwnd) ? 1 : 0;
  // Kept only for the next start: a failure is only told in the log.
  if (!g_WindowInfo.SaveFile(kWindowInfoPath)) LogSaveFailure(kWindowInfoPath);
}

bool VIEW_MAIN::OnClose(HWND hwnd) {
  // A close the program forced (a fatal error) asks nothing.
  bool ask =
      !MainWindowCloseForced() && !g_bTestPlay && g_bWindowed && g_SceneManager.m_nCurrent != SCENE_TITLE;
  if (ask) {
    SuspendWorkerThreads();
    int yes = ConfirmExit(hwnd, g_IniSettings.English);
    ResumeWorkerThreads();
    // The session's end, served while the box was open, has ended the game.
    if (!IsWindow(hwnd)) return true;
    if (!yes) return false;
  }
  EndGame(hwnd);
  return true;
}

void VIEW_MAIN::EndGame(HWND hwnd) {
  // An end entered again while this one waits for a thread (the session's
  // end served meanwhile) runs whole; this one then finds the game ended.
  if (!IsWindow(hwnd)) return;
  if (g_bWindowed && g_bStarted) SaveWindowPlacement(hwnd);
  GameMusic().Stop();
  g_EventThread.Stop();
  g_GameLoopThread.Stop();
  if (IsWindow(hwnd)) DestroyWindow(hwnd);
}

LRESULT VIEW_MAIN::WndProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  m_hWnd = hwnd;
  switch (message) {
    case WM_CREATE:
      m_bCreated = 1;
      return 0;
    case WM_DESTROY:
      g_hMainWnd = nullptr;
      m_hWnd = nullptr;
      if (g_bTestPlay) NotifyEditorEnd(1);
      PostQuitMessage(0);
      return 0;
    case WM_MOVE:
    case WM_SIZE:
      return VIEW_CLASS::WndProc(hwnd, message, wParam, lParam);
    case WM_CLOSE:
      OnClose(hwnd);
      return 0;
    case WM_QUERYENDSESSION:
      return TRUE;
    case WM_ENDSESSION:
      // The end of the session (a signal, a second copy started): no question.
      if (wParam && IsWindow(hwnd)) EndGame(hwnd);
      return 0;
    case WM_ACTIVATEAPP:
      bActive = static_cast<int>(wParam);
      return 0;
    case WM_KEYDOWN:
      if (g_bTestPlay) HandleTestKey(wParam);
      if (wParam == VK_ESCAPE) PostMessageA(hwnd, WM_CLOSE, 0, 0);
      return 0;
    case WM_COMMAND:
    case WM_MOUSEMOVE:
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
      return 0;
    case WM_USER + 2:
      PlaySceneMusic(static_cast<int>(wParam));
      return 0;
    case WM_USER + 4:
      if (wParam < g_SoundSlots.size()) DSPlayNext(static_cast<int>(wParam), 0);
      return 0;
    case WM_USER + 100:
      // A present found the device lost: bring it back (or try again at the
      // next failed present).
      DDRestoreSurface();
      return 0;
  }
  return DefWindowProcA(hwnd, message, wParam, lParam);
}
