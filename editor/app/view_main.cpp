#include "editor/app/view_main.h"

#include <algorithm>
#include <string>
#include <vector>

#include "datamodel/database_save.h"
#include "datamodel/stage_edit_state.h"
#include "editor/app/dlg_main.h"
#include "editor/app/dlg_worldmap.h"
#include "editor/app/editor_state.h"
#include "editor/app/test_play.h"
#include "editor/database/prop_database.h"
#include "framework/base/cursor_stack.h"
#include "framework/failed_saves.h"
#include "framework/small_ui.h"
#include "platform/core/clock.h"
#include "platform/ui/dialog_state.h"
#include "reportlog/report_log.h"

VIEW_MAIN g_ViewMain;

namespace {

// The window that keeps the editor, or the box open over it (a failed
// save's box, a question), which takes the input first.
void BringToFront(HWND window) {
  HWND box = ui::InnermostModal();
  SetForegroundWindow(box && IsWindow(box) ? box : window);
}

// A save that failed keeps what it was to write in memory only: the
// session's end tries it again and stays refused while it still fails.
int FailedSavesAllowEnd() {
  if (RetryFailedSaves()) return 1;
  MessageBeep(MB_ICONEXCLAMATION);
  return 0;
}

// The same for an end by hand, which asks about each save that still fails:
// はい tries it again, いいえ ends without it, キャンセル keeps the editor.
// A save given up stays held until every one is answered.
int FailedSavesAllowEndAsking(HWND owner) {
  std::vector<std::string> givenUp;
  while (!RetryFailedSaves()) {
    const std::vector<HeldSave> held = HeldFailedSaves();
    auto next = std::find_if(held.begin(), held.end(), [&](const HeldSave& save) {
      return std::find(givenUp.begin(), givenUp.end(), save.path) == givenUp.end();
    });
    if (next == held.end()) break;
    const std::string text = next->path + " の保存に失敗しました！\n" + SaveErrorText(next->error) +
                             "\n\nもう一度保存しますか？\n「いいえ」を選ぶと保存せずに終了します。";
    const int answer = ShowMessage(owner, text.c_str(), "保存確認", MB_YESNOCANCEL);
    if (answer == IDNO) {
      givenUp.push_back(next->path);
    } else if (answer != IDYES) {
      return 0;
    }
  }
  for (const std::string& path : givenUp) ForgetFailedSave(path);
  return 1;
}

}  // namespace

int DatabaseAllowsEnd() {
  auto* database = dynamic_cast<PROP_DATABASE*>(g_lpDatabaseSheet);
  if (!database || !database->m_hSheet || !IsWindow(database->m_hSheet)) return 1;
  PROP_CLASS* skills = database->SkillSheet();
  if (skills && (!skills->m_hSheet || !IsWindow(skills->m_hSheet))) skills = nullptr;
  // What the pages hold, not the lit Apply button: every command lights it.
  if (!database->HoldsEdits() && !(skills && skills->HoldsEdits())) return 1;
  // The skill sheet, while open, is the one that takes input.
  HWND front = skills ? skills->m_hSheet : database->m_hSheet;
  ShowWindow(front, SW_SHOW);
  BringToFront(front);
  MessageBeep(MB_ICONEXCLAMATION);
  return 0;
}

int ModalDialogAllowsEnd() {
  DLG_CLASS* front = DLG_CLASS::InnermostModal();
  if (!front || !DLG_CLASS::ModalHoldsEdits() || !IsWindow(front->GetHwnd())) return 1;
  BringToFront(front->GetHwnd());
  MessageBeep(MB_ICONEXCLAMATION);
  return 0;
}

// The main dialog is deleted by ExitApp. An exit() from anywhere else runs
// this after the window system's own state has gone: the windows are left
// to the process's end.
VIEW_MAIN::~VIEW_MAIN() = default;

LRESULT CALLBACK VIEW_MAIN::StaticWndProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  // A running procedure too: its questions (the end, the session's end) run
  // modal loops inside the stage editor's own functions.
  ProcedureScope running;
  return g_ViewMain.DlgProc(hwnd, message, wParam, lParam);
}

INT_PTR VIEW_MAIN::DlgProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  LRESULT handled = WndProc(hwnd, message, wParam, lParam);
  switch (message) {
    case WM_DESTROY:
      PostQuitMessage(0);
      return 0;
    case WM_CLOSE:
      if (!ModalDialogAllowsEnd() || !DatabaseAllowsEnd()) return 0;
      if (ConfirmExit(hwnd, 0) && MayEndByHand(hwnd)) DestroyWindow(hwnd);
      return 0;
    case WM_QUERYENDSESSION:
      return MayEndSession();
    case WM_ENDSESSION:
      if (wParam) EndSession();
      return 0;
    case WM_MOVE:
    case WM_MOUSEMOVE:
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
      return 0;
    case WM_ACTIVATEAPP:
      OnActivateApp(wParam, lParam);
      return 0;
    case WM_WINDOWPOSCHANGING:
      SendMessageA(hwnd, WM_ACTIVATEAPP, 1, 0);
      return 0;
    case WM_COPYDATA:
      OnCopyData(wParam, reinterpret_cast<const COPYDATASTRUCT*>(lParam));
      return 0;
    case WM_KEYDOWN:
      if (wParam == VK_ESCAPE) PostMessageA(hwnd, WM_CLOSE, 0, 0);
      return 0;
    case WM_SYSCOMMAND:
      if ((wParam & 0xFFF0) == SC_RESTORE && m_lpMainDlg) RestoreWindows();
      return 0;
    case WM_TIMER:
      if (wParam == kGameWatchTimer) CheckGameProcess();
      return 0;
    case WM_USER:
      OnStageReload(wParam);
      return 0;
    default:
      return handled ? 0 : DefWindowProcA(hwnd, message, wParam, lParam);
  }
}

void VIEW_MAIN::OnActivateApp(WPARAM wParam, LPARAM lParam) {
  g_bAppActive = static_cast<int>(wParam);
  if (!m_lpMainDlg || lParam == 0) return;
  if (wParam) {
    RestoreWindows();
    return;
  }
  if (WindowGroup == 0 && m_lpMainDlg->IsReady() && m_lpMainDlg->m_bMinimized) {
    m_lpMainDlg->ShowWindows(0);
    ShowWindow(m_hWnd, SW_MINIMIZE);
  }
}

int VIEW_MAIN::MayEndSession() {
  if (!ModalDialogAllowsEnd() || !DatabaseAllowsEnd() || !FailedSavesAllowEnd()) return 0;
  if (m_lpMainDlg && !m_lpMainDlg->ConfirmSaveAtEnd()) return 0;
  // Asked last: its No takes the map back at once.
  DLG_WORLDMAP* world = DLG_WORLDMAP::Instance::s_lpInstance;
  if (world && world->GetHwnd() && !world->ConfirmSaveAtEnd()) return 0;
  return 1;
}

int VIEW_MAIN::MayEndByHand(HWND owner) {
  if (!ModalDialogAllowsEnd() || !DatabaseAllowsEnd()) return 0;
  if (m_lpMainDlg && !m_lpMainDlg->ConfirmSave()) return 0;
  DLG_WORLDMAP* world = DLG_WORLDMAP::Instance::s_lpInstance;
  if (world && world->GetHwnd()) {
    if (!world->ConfirmSave()) return 0;
    // The world map is the window in front.
    owner = world->GetHwnd();
  } else if (m_lpMainDlg && m_lpMainDlg->GetHwnd()) {
    owner = m_lpMainDlg->GetHwnd();
  }
  // Last: its いいえ ends at once.
  return FailedSavesAllowEndAsking(owner);
}

void VIEW_MAIN::EndSession() {
  if (m_lpMainDlg) m_lpMainDlg->Close(0);
  if (m_hWnd && IsWindow(m_hWnd)) DestroyWindow(m_hWnd);
}

void VIEW_MAIN::RestoreWindows() {
  ShowWindow(m_hWnd, SW_RESTORE);
  g_bFocusRestore = 1;
  if (WindowGroup == 0 && m_lpMainDlg && m_lpMainDlg->GetHwnd() && m_lpMainDlg->IsReady() &&
      m_lpMainDlg->m_bMinimized) {
    m_lpMainDlg->ShowWindows(1);
    m_lpMainDlg->m_bMinimized = 0;
  }
}

void VIEW_MAIN::CreateMainDialog() {
  DeleteDialog(m_lpMainDlg);
  g_lpMainDlg = nullptr;
  m_lpMainDlg = new DLG_MAIN(m_hWnd, &g_WindowList);
  m_lpMainDlg->CreateModeless(0, 1);
  g_lpMainDlg = m_lpMainDlg;
}

void VIEW_MAIN::OnStageReload(WPARAM wParam) {
  // Dispatched by a modal loop that a procedure opened (a popup menu, a
  // box), the rebuild would delete windows under it: it waits until no
  // procedure but this one runs.
  if (ProceduresRunning() > 1) {
    PostWhenProceduresReturn(m_hWnd, WM_USER, wParam, 0);
    return;
  }
  Sleep(100);
  DeleteDialog(m_lpMainDlg);
  g_lpMainDlg = nullptr;
  if (wParam != 1) return;
  int open = g_StageEditState.m_bStageOpen;
  std::string path = g_StageEditState.m_strStagePath;
  ResetStageEditState();
  g_StageEditState.m_bStageOpen = open;
  g_StageEditState.m_strStagePath = path;
  ResetCursorCells(g_MapCursor);
  CreateMainDialog();
  SetPaletteMode(g_StageEditState.m_nMode);
  SetFocus(m_lpMainDlg->GetHwnd());
}

void VIEW_MAIN::OnCopyData(WPARAM, const COPYDATASTRUCT* data) {
  if (!data || data->dwData != 0) return;
  EndTestPlay();
}

void VIEW_MAIN::CheckGameProcess() {
  if (!GameProcessEnded()) return;
  EndTestPlay();
}

void VIEW_MAIN::EndTestPlay() {
  ForgetGameProcess(m_hWnd);
  if (m_lpMainDlg && m_lpMainDlg->GetHwnd()) SetForegroundWindow(m_lpMainDlg->GetHwnd());
  ECSP("bTestPlay = FALSE;");
  g_bTestPlay = 0;
}
