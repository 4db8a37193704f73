#include "editor/app/dlg_main.h"

#include "datamodel/edit_config.h"
#include "datamodel/palette_files.h"
#include "datamodel/stage.h"
#include "datamodel/stage_edit_state.h"
#include "editor/app/dlg_testplay.h"
#include "editor/app/editor_state.h"
#include "editor/app/test_play.h"
#include "editor/app/view_main.h"
#include "platform/core/clock.h"
#include "reportlog/report_log.h"

namespace {

constexpr int kMainDialog = 134;
constexpr int kMainAccelerators = 105;

}  // namespace

void SetPaletteMode(int mode) { SetEditMode(g_StageEditState, mode); }

DLG_MAIN::DLG_MAIN(HWND parent, WindowList* list) : DLG_BASE(kMainDialog, nullptr, 1, list) {
  m_hParent = parent;
  g_ViewMain.WindowGroup = 0;
}

DLG_MAIN::~DLG_MAIN() {
  if (m_hWnd && IsWindow(m_hWnd)) StorePlace();
}

INT_PTR DLG_MAIN::DlgProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  INT_PTR handled = WndProc(hwnd, message, wParam, lParam);
  if (hwnd == m_hWnd && OnMapMessage(message, wParam, lParam)) return 1;
  switch (message) {
    case WM_CLOSE:
      StorePlace();
      DestroyWindow(g_ViewMain.GetHwnd());
      return 1;
    case WM_SYSCOMMAND:
      if ((wParam & 0xFFF0) != SC_MINIMIZE) return 0;
      ShowWindows(0);
      m_bMinimized = 1;
      ShowWindow(g_ViewMain.GetHwnd(), SW_MINIMIZE);
      return 1;
    default:
      return handled ? 1 : 0;
  }
}

void DLG_MAIN::OnInitDialog(WPARAM wParam, LPARAM lParam) {
  DLG_CLASS::OnInitDialog(wParam, lParam);
  AddAccelerators(m_hWnd, kMainAccelerators);
  const cWndPosInfo& place = g_EditConfig.m_aWndPos[EDIT_WND_MAIN];
  if (place.m_bValid) {
    SetWindowPos(m_hWnd, nullptr, place.m_nX, place.m_nY, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
  } else {
    // First start: the owner lies off the screen, so the template's place
    // (relative to it) would be too; the work area's top left instead.
    RECT work{};
    SystemParametersInfoA(SPI_GETWORKAREA, 0, &work, 0);
    SetWindowPos(m_hWnd, nullptr, work.left, work.top, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
  }
  InitMapView(0);
  m_bReady = 1;
}

void DLG_MAIN::OnCommand(WPARAM wParam, LPARAM lParam) {
  DLG_CLASS::OnCommand(wParam, lParam);
  switch (LOWORD(wParam)) {
    case IDM_TESTPLAY:
    case IDM_TESTPLAY_MENU:
    case IDM_TESTPLAY_KEY:
      StartTestPlay();
      break;
    case IDM_TESTPLAY_SETTINGS: {
      DLG_TESTPLAY dialog(this, m_lpWindowList);
      dialog.DoModal(DLG_DISABLE_OTHERS);
      break;
    }
    case IDM_SAVE_STAGE:
      SaveStage(1);
      break;
    case IDM_EXIT:
      PostMessageA(m_hWnd, WM_CLOSE, 0, 0);
      break;
    default:
      break;
  }
  RedrawList();
}

void DLG_MAIN::ShowWindows(int show) { ShowWindow(m_hWnd, show ? SW_SHOW : SW_HIDE); }

void DLG_MAIN::StorePlace() {
  RECT frame{};
  if (!m_hWnd || !GetWindowRect(m_hWnd, &frame)) return;
  cWndPosInfo& place = g_EditConfig.m_aWndPos[EDIT_WND_MAIN];
  place.m_bValid = 1;
  place.m_nX = frame.left;
  place.m_nY = frame.top;
}

int DLG_MAIN::SaveStage(int overwrite) {
  const std::string& path = g_StageEditState.m_strStagePath;
  if (!overwrite || path.empty()) return 0;
  return g_Stage.SaveFile(path.c_str());
}

void DLG_MAIN::StartTestPlay() {
  static DWORD s_dwLastStart = 0;
  char path[MAX_PATH] = {};
  if (!GetGameExePath(path)) {
    ErrorBoxPrintf("ゲームプログラムが見つかりません！");
    return;
  }
  if (g_bTestPlay) {
    if (timeGetTime() - s_dwLastStart < 3000) return;
    ErrorBoxPrintf(
        "二重起動はできません！\n二重起動でないのにこのエラーが出る場合はエディタープログラムとゲームプログラムの"
        "バージョンが合っていない可能性があります。");
    return;
  }
  s_dwLastStart = timeGetTime();
  g_bTestPlay = 1;
  StageEditState& state = g_StageEditState;
  if (state.m_bStageOpen) {
    if (state.m_strStagePath.empty()) {
      ErrorBoxPrintf("ステージファイルのパスが無効です！\n1度はステージを保存しないと、テストプレイは実行できません！");
      g_bTestPlay = 0;
      return;
    }
    if (!SaveStage(1)) {
      ErrorBoxPrintf("ステージファイルのパスが無効です！\n1度ステージを保存する必要があります！");
      g_bTestPlay = 0;
      return;
    }
    SaveEventPalette(g_EventPalette);
    state.m_bStageChanged = 0;
    state.m_bPaletteChanged = 0;
    ClearUndoHistory(state);
  }
  if (!StartGameProcess(g_ViewMain.GetHwnd(), path)) {
    EnableWindow(m_hWnd, TRUE);
    g_bTestPlay = 0;
    ShowMessage(g_ViewMain.GetHwnd(), "ゲームプログラムが呼び出せません！", "エラー", MB_OK);
  }
  g_bAppActive = 0;
}
