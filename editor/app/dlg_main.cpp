/*
 * Drives the editor's main window. The constructor registers it as g_lpMainDlg and restores or
 * defaults its position. OnInitDialog builds the status bar, menu, toolbar and popup menu, and
 * syncs their enabled and checked states with whether a stage is open and with the current edit
 * mode. Messages pass through the base handler, the event popup, the map handler and OnMessage, in
 * that order. At most one palette window exists at a time, chosen through SetPaletteMode. The
 * window shows, hides and enables the palettes along with itself, and saves its frame into the
 * edit config.
 */
#include "editor/app/dlg_main.h"

#include "datamodel/edit_config.h"
#include "datamodel/stage.h"
#include "datamodel/stage_edit_state.h"
#include "editor/app/dlg_chip.h"
#include "editor/app/dlg_enemy.h"
#include "editor/app/dlg_grouppos.h"
#include "editor/app/dlg_stage.h"
#include "editor/app/dlg_testplay.h"
#include "editor/app/dlg_worldmap.h"
#include "editor/app/editor_state.h"
#include "editor/app/map_window_parts.h"
#include "editor/app/view_main.h"
#include "editor/events/dlg_event.h"
#include "editor/events/dlg_event_set.h"
#include "framework/base/cursor_stack.h"
#include "framework/prop_class.h"
#include "framework/window_list.h"

namespace {

constexpr int kMainDialog = 134;
constexpr int kMainMenu = 104;
constexpr int kPopupMenu = 165;
constexpr int kAccelerators = 132;
constexpr int kIcon = 30000;
constexpr int kToolbarId = 107;
constexpr int kDefaultX = 50, kDefaultY = 50;
constexpr int kViewWidth = 640, kViewHeight = 480;
constexpr int kMinViewWidth = 384, kMinViewHeight = 160;

// These menu ids are enabled whether or not a stage is open; kStageMenus are enabled only when one
// is.
constexpr int kAlwaysMenus[] = {IDM_NEW,    IDM_OPEN,         IDM_DEFAULT_STAGE, IDM_DATABASE,
                                IDM_START_EVENT, IDM_WORLDMAP, IDM_TESTPLAY_MENU, 40117};
constexpr int kStageMenus[] = {IDM_CLOSE,         IDM_SAVE_AS,        IDM_SAVE,          IDM_UNDO,
                               IDM_REDO,          IDM_PALETTE_CHIP,   IDM_PALETTE_ENEMY, IDM_PALETTE_EVENT,
                               IDM_CLEAR_CHIPS,   IDM_CLEAR_ENEMIES,  IDM_CLEAR_EVENTS,  IDM_STAGE_SETTINGS,
                               IDM_GROUP_SETTINGS};
constexpr int kAlwaysButtons[] = {IDM_NEW, IDM_OPEN, IDM_TESTPLAY};
constexpr int kStageButtons[] = {IDM_SAVE, IDM_UNDO, IDM_REDO, IDM_PALETTE_CHIP_TB, IDM_PALETTE_ENEMY_TB,
                                 IDM_PALETTE_EVENT_TB};
// Palette buttons and menus are indexed by edit mode: 0 chips, 1 enemies, 2 events.
constexpr int kPaletteButtons[] = {IDM_PALETTE_CHIP_TB, IDM_PALETTE_ENEMY_TB, IDM_PALETTE_EVENT_TB};
constexpr int kPaletteMenus[] = {IDM_PALETTE_CHIP, IDM_PALETTE_ENEMY, IDM_PALETTE_EVENT};

using map_window::Button;
using map_window::EnableMenuCommand;
using map_window::Separator;

int StageOpen() { return g_StageEditState.m_bStageOpen; }

}  // namespace

void SetPaletteMode(int mode) {
  // Does nothing without an open stage; modes outside 0..2 are ignored.
  if (!StageOpen() || mode < 0 || mode > 2) return;
  SetEditMode(g_StageEditState, mode);
  DLG_MAIN* main = g_lpMainDlg;
  if (!main) return;
  // The menu checks and toolbar buttons follow the new mode before the matching palette opens;
  // each Open call replaces any other palette.
  main->CheckPaletteMenu();
  main->SetPaletteButtons();
  if (mode == 0) main->OpenChipPalette();
  if (mode == 1) main->OpenEnemyPalette();
  if (mode == 2) main->OpenEventPalette();
}

// Cycles 0, 1, 2 and back to 0; a mode above 2 also wraps to 0.
void NextEditMode() { SetPaletteMode(g_StageEditState.m_nMode >= 2 ? 0 : g_StageEditState.m_nMode + 1); }

// Records the stage in the undo history, then refreshes undo and redo on the toolbar and the menu
// when the main window exists.
void PushUndoSnapshot() {
  PushUndoSnapshot(g_StageEditState, g_Stage);
  if (!g_lpMainDlg) return;
  g_lpMainDlg->UpdateUndoButtons();
  g_lpMainDlg->UpdateUndoMenu();
}

DLG_MAIN::DLG_MAIN(HWND parent, WindowList* list) : DLG_BASE(kMainDialog, nullptr, 1, list) {
  m_hParent = parent;
  g_ViewMain.WindowGroup = 0;
  g_lpMainDlg = this;
  const cWndPosInfo& place = g_EditConfig.m_aWndPos[EDIT_WND_MAIN];
  m_nSavedX = place.m_bValid ? place.m_nX : kDefaultX;
  m_nSavedY = place.m_bValid ? place.m_nY : kDefaultY;
  // A stored place brings its own size (OnInitDialog applies it).
  int width = place.m_bValid ? 0 : kViewWidth, height = place.m_bValid ? 0 : kViewHeight;
  SetLayout(width, height, kMinViewWidth, kMinViewHeight, kViewWidth, kViewHeight,
            WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX | WS_THICKFRAME, 1, 1, 1, 0, 3);
}

DLG_MAIN::~DLG_MAIN() {
  // The global is cleared only if it still points here, so a newer main window stays registered.
  if (g_lpMainDlg == this) g_lpMainDlg = nullptr;
  DeletePalettes();
  DeleteDialog(m_lpEventSet);
  DeleteDialog(m_lpStage);
  DeleteDialog(m_lpGroupPos);
  DeleteDialog(m_lpWorldMap);
  DeleteDialog(m_lpTestPlay);
  DeleteDialog(g_lpDatabaseSheet);
  // The frame is saved only while the window still exists; once WM_DESTROY has run, OnMessage has
  // already stored it.
  if (m_hWnd && IsWindow(m_hWnd)) StorePlace(m_hWnd);
}

INT_PTR DLG_MAIN::DlgProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  INT_PTR handled = WndProc(hwnd, message, wParam, lParam);
  // The event popup appears on right clicks only in event mode.
  if (IsRightClicked() && g_StageEditState.m_nMode == 2) ShowEventPopup();
  if (OnMapMessage(message, wParam, lParam)) return 1;
  int result = OnMessage(hwnd, message, wParam);
  // A -1 from OnMessage returns 0 so that default handling runs; a 0 with nothing handled by the
  // base also returns 0. Any handled message repaints.
  if (result < 0 || (!result && !handled)) return 0;
  // After WM_DESTROY the window is gone.
  if (m_hWnd == hwnd) OnPaint();
  return 1;
}

// 1 handled, 0 not, -1 left to the default handling.
int DLG_MAIN::OnMessage(HWND hwnd, UINT message, WPARAM wParam) {
  switch (message) {
    case WM_KEYDOWN:
      // Space cycles the mode only while neither mouse button is down, and focus then returns to
      // the main window.
      if (wParam == VK_SPACE && !(GetKeyState(VK_LBUTTON) & 0x8000) && !(GetKeyState(VK_RBUTTON) & 0x8000)) {
        NextEditMode();
        SetFocus(m_hWnd);
      } else if (wParam == VK_F5) {
        SendMessageA(m_hWnd, WM_COMMAND, IDM_TESTPLAY_KEY, 0);
      }
      // Every key press is reported as handled, including keys other than space and F5.
      return 1;
    case WM_CLOSE:
      // If MayEndByHand refuses, the close is swallowed.
      if (!g_ViewMain.MayEndByHand(hwnd)) return 1;
      Close(0);
      // Closing the main dialog also destroys the main view window.
      DestroyWindow(g_ViewMain.GetHwnd());
      return 1;
    case WM_DESTROY:
      StorePlace(hwnd);
      if (g_lpMainDlg == this) g_lpMainDlg = nullptr;
      return 1;
    case WM_SYSCOMMAND:
      // Only minimise is taken over; other system commands go to default handling. The low four
      // bits of wParam are masked off before the comparison.
      if ((wParam & 0xFFF0) != SC_MINIMIZE) return -1;
      Minimise();
      return 1;
    default:
      return 0;
  }
}

void DLG_MAIN::OnInitDialog(WPARAM wParam, LPARAM lParam) {
  DLG_CLASS::OnInitDialog(wParam, lParam);
  HICON icon = LoadIconA(m_hInstance, MAKEINTRESOURCEA(kIcon));
  if (icon) SendMessageA(m_hWnd, WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(icon));
  CreateBars();
  EnableMenus();
  EnableToolbar();
  CheckPaletteMenu();
  SetPaletteButtons();
  UpdateUndoButtons();
  UpdateUndoMenu();
  UpdateTitle();
  const cWndPosInfo& place = g_EditConfig.m_aWndPos[EDIT_WND_MAIN];
  // A stored width or height of zero or less is ignored, and the layout size stays.
  if (place.m_bValid && place.m_nWidth > 0 && place.m_nHeight > 0)
    SetWindowPos(m_hWnd, nullptr, 0, 0, place.m_nWidth, place.m_nHeight, SWP_NOMOVE | SWP_NOZORDER);
  // The map view is placed below the toolbar, so the bars must be created first.
  InitMapView(GetToolbarHeight());
  AddAccelerators(m_hWnd, kAccelerators);
  HMENU popup = LoadMenuA(m_hInstance, MAKEINTRESOURCEA(kPopupMenu));
  // Only the first submenu of the popup resource is kept; a missing resource leaves m_hPopupMenu
  // null, and ShowEventPopup then returns at once.
  m_hPopupMenu = popup ? GetSubMenu(popup, 0) : nullptr;
  m_bReady = 1;
}

void DLG_MAIN::CreateBars() {
  m_hStatusBar = CreateStatusWindowA(WS_CHILD | WS_VISIBLE, "DLG_MAIN", m_hWnd, 0);
  SetMenu(m_hWnd, LoadMenuA(m_hInstance, MAKEINTRESOURCEA(kMainMenu)));
  m_hToolbar = CreateWindowExA(0, TOOLBARCLASSNAMEA, nullptr, WS_CHILD | WS_VISIBLE | TBSTYLE_TOOLTIPS, 0, 0, 0,
                               0, m_hWnd, reinterpret_cast<HMENU>(static_cast<INT_PTR>(kToolbarId)),
                               m_hInstance, nullptr);
  // The toolbar needs its button structure size before any buttons are added.
  SendMessageA(m_hToolbar, TB_BUTTONSTRUCTSIZE, sizeof(TBBUTTON), 0);
  ToolbarButton standard[] = {
      {Button(STD_FILENEW, IDM_NEW, TBSTYLE_BUTTON), "新規作成"},
      {Button(STD_FILEOPEN, IDM_OPEN, TBSTYLE_BUTTON), "開く"},
      {Button(STD_FILESAVE, IDM_SAVE, TBSTYLE_BUTTON), "上書き保存"},
      {Separator(), ""},
      {Button(STD_UNDO, IDM_UNDO, TBSTYLE_BUTTON), "元に戻す"},
      {Button(STD_REDOW, IDM_REDO, TBSTYLE_BUTTON), "やり直し"},
      {Separator(), ""},
  };
  // The count 7 matches the array, separators included.
  AddToolbarButtons(standard, 7);
  ToolbarButton palettes[] = {
      {Button(0, IDM_PALETTE_CHIP_TB, TBSTYLE_CHECKGROUP), "マップチップパレット"},
      {Button(1, IDM_PALETTE_ENEMY_TB, TBSTYLE_CHECKGROUP), "敵パレット"},
      {Button(2, IDM_PALETTE_EVENT_TB, TBSTYLE_CHECKGROUP), "イベントパレット"},
  };
  // The three palette buttons form a check group, so pressing one releases the others.
  AddToolbarBitmapButtons(palettes, 3, "e_image\\ToolBar_Palette.bmp");
  ToolbarButton separator[] = {{Separator(), ""}};
  AddToolbarButtons(separator, 1);
  ToolbarButton testPlay[] = {{Button(0, IDM_TESTPLAY, TBSTYLE_BUTTON), "テストプレイ"}};
  AddToolbarBitmapButtons(testPlay, 1, "e_image\\ToolBar_TestPlay.bmp");
  // TB_AUTOSIZE makes the toolbar fit the buttons just added.
  SendMessageA(m_hToolbar, TB_AUTOSIZE, 0, 0);
}

void DLG_MAIN::StorePlace(HWND hwnd) {
  RECT frame{};
  if (!hwnd || !GetWindowRect(hwnd, &frame)) return;
  cWndPosInfo& place = g_EditConfig.m_aWndPos[EDIT_WND_MAIN];
  place.m_bValid = 1;
  place.m_nX = frame.left;
  place.m_nY = frame.top;
  place.m_nWidth = frame.right - frame.left;
  place.m_nHeight = frame.bottom - frame.top;
}

void DLG_MAIN::ShowEventPopup() {
  if (!m_hPopupMenu) return;
  StageEditState& state = g_StageEditState;
  const CursorEntry& cell = g_MapCursor.Top();
  // The popup acts on the event under the top cursor cell. With no stage or no event there, edit,
  // cut, copy and delete are greyed; paste follows the clipboard flag.
  state.m_lpEditEvent = StageOpen() ? g_Stage.FindEventAt(cell.nCellX, cell.nCellY) : nullptr;
  int selected = state.m_lpEditEvent != nullptr;
  for (int id : {IDM_POPUP_EDIT, IDM_POPUP_CUT, IDM_POPUP_COPY, IDM_POPUP_DELETE})
    EnableMenuCommand(m_hPopupMenu, id, selected);
  EnableMenuCommand(m_hPopupMenu, IDM_POPUP_PASTE, state.m_bClipboard);
  // A cursor entry is pushed while the menu is up. TPM_RETURNCMD makes TrackPopupMenu return the
  // chosen id rather than post it, so the id is forwarded here as WM_COMMAND.
  g_MapCursor.Push(1);
  UINT chosen = static_cast<UINT>(TrackPopupMenu(m_hPopupMenu, TPM_RIGHTBUTTON | TPM_RETURNCMD, m_nCursorX,
                                                 m_nCursorY, 0, m_hWnd, nullptr));
  // A dismissed menu pops its entry as a chosen command does.
  if (!chosen) {
    PopCursor();
    return;
  }
  SendMessageA(m_hWnd, WM_COMMAND, chosen, 0);
}

// ---- Displays ----

void DLG_MAIN::UpdateTitle() {
  const std::string& path = g_StageEditState.m_strStagePath;
  // With path "stage1" the title is the program name, two spaces, then "stage1"; an empty path
  // gives the program name alone.
  std::string title = path.empty() ? std::string("Corvane2") : "Corvane2  " + path;
  SetWindowTextA(m_hWnd, title.c_str());
}

void DLG_MAIN::UpdateUndoButtons() {
  const StageSnapshotHistory history = StageHistory(g_StageEditState);
  SendMessageA(m_hToolbar, TB_ENABLEBUTTON, IDM_UNDO, history.CanUndo());
  SendMessageA(m_hToolbar, TB_ENABLEBUTTON, IDM_REDO, history.CanRedo());
}

void DLG_MAIN::UpdateUndoMenu() {
  HMENU menu = GetMenu(m_hWnd);
  const StageSnapshotHistory history = StageHistory(g_StageEditState);
  EnableMenuCommand(menu, IDM_UNDO, history.CanUndo());
  EnableMenuCommand(menu, IDM_REDO, history.CanRedo());
}

void DLG_MAIN::EnableMenus() {
  HMENU menu = GetMenu(m_hWnd);
  // Every listed item is disabled first; then the always group is re-enabled, and the stage group
  // is enabled only when a stage is open.
  for (int id : kAlwaysMenus) EnableMenuCommand(menu, id, 0);
  for (int id : kStageMenus) EnableMenuCommand(menu, id, 0);
  for (int id : kAlwaysMenus) EnableMenuCommand(menu, id, 1);
  if (StageOpen())
    for (int id : kStageMenus) EnableMenuCommand(menu, id, 1);
}

void DLG_MAIN::EnableToolbar() {
  for (int id : kAlwaysButtons) SendMessageA(m_hToolbar, TB_ENABLEBUTTON, id, 1);
  // The stage buttons take the open flag as their enable value.
  for (int id : kStageButtons) SendMessageA(m_hToolbar, TB_ENABLEBUTTON, id, StageOpen());
}

void DLG_MAIN::CheckPaletteMenu() {
  HMENU menu = GetMenu(m_hWnd);
  for (int mode = 0; mode < 3; ++mode)
    CheckMenuItem(menu, static_cast<UINT>(kPaletteMenus[mode]),
                  MF_BYCOMMAND | (mode == g_StageEditState.m_nMode ? MF_CHECKED : MF_UNCHECKED));
}

void DLG_MAIN::SetPaletteButtons() {
  for (int mode = 0; mode < 3; ++mode) {
    SendMessageA(m_hToolbar, TB_ENABLEBUTTON, kPaletteButtons[mode], StageOpen());
    // A button is checked only when its mode is current and a stage is open.
    SendMessageA(m_hToolbar, TB_CHECKBUTTON, kPaletteButtons[mode],
                 StageOpen() && mode == g_StageEditState.m_nMode);
  }
}

// ---- Palettes and the other windows ----

void DLG_MAIN::DeletePalettes() {
  DeleteDialog(m_lpChip);
  DeleteDialog(m_lpEnemy);
  DeleteDialog(m_lpEvent);
}

void DLG_MAIN::OpenChipPalette() {
  // Returns if this palette already exists; otherwise any other palette is deleted first, so only
  // one is alive.
  if (!StageOpen() || m_lpChip) return;
  DeletePalettes();
  m_lpChip = new DLG_CHIP(this, m_lpWindowList);
  m_lpChip->CreateModeless(0, 1);
}

void DLG_MAIN::OpenEnemyPalette() {
  if (!StageOpen() || m_lpEnemy) return;
  DeletePalettes();
  m_lpEnemy = new DLG_ENEMY(this, m_lpWindowList);
  m_lpEnemy->CreateModeless(0, 1);
}

void DLG_MAIN::OpenEventPalette() {
  if (!StageOpen() || m_lpEvent) return;
  DeletePalettes();
  m_lpEvent = new DLG_EVENT(this, m_lpWindowList);
  m_lpEvent->CreateModeless(0, 1);
}

void DLG_MAIN::ShowWithPalettes() {
  ShowWindow(m_hWnd, SW_SHOW);
  // The palettes are shown again only when a stage is open; otherwise they stay hidden.
  if (!StageOpen()) return;
  for (DLG_CLASS* palette : {static_cast<DLG_CLASS*>(m_lpChip), static_cast<DLG_CLASS*>(m_lpEnemy),
                             static_cast<DLG_CLASS*>(m_lpEvent)})
    if (palette && palette->GetHwnd()) ShowWindow(palette->GetHwnd(), SW_SHOW);
}

void DLG_MAIN::HideWithPalettes() {
  ShowWindow(m_hWnd, SW_HIDE);
  for (DLG_CLASS* palette : {static_cast<DLG_CLASS*>(m_lpChip), static_cast<DLG_CLASS*>(m_lpEnemy),
                             static_cast<DLG_CLASS*>(m_lpEvent)})
    if (palette && palette->GetHwnd()) ShowWindow(palette->GetHwnd(), SW_HIDE);
}

void DLG_MAIN::EnableWithPalettes(int enable) {
  EnableWindow(m_hWnd, enable ? TRUE : FALSE);
  EnablePalettes(enable);
}

void DLG_MAIN::EnablePalettes(int enable) {
  for (DLG_CLASS* palette : {static_cast<DLG_CLASS*>(m_lpChip), static_cast<DLG_CLASS*>(m_lpEnemy),
                             static_cast<DLG_CLASS*>(m_lpEvent)})
    if (palette && palette->GetHwnd()) EnableWindow(palette->GetHwnd(), enable ? TRUE : FALSE);
}

void DLG_MAIN::Minimise() {
  // The main dialog and its palettes are hidden, and the main view window is minimised in their
  // place.
  HideWithPalettes();
  m_bMinimized = 1;
  ShowWindow(g_ViewMain.GetHwnd(), SW_MINIMIZE);
}

void DLG_MAIN::EnableAllWindows(int enable) {
  // A 0 does nothing; only re-enabling is handled, which resets the window group and shows and
  // enables every listed window.
  if (!enable) return;
  g_ViewMain.WindowGroup = 0;
  m_lpWindowList->ShowAll(1);
  m_lpWindowList->EnableAll(1);
}

void DLG_MAIN::AfterDatabaseChange() {
  // The stage is normalised before the windows are shown again, and the chip palette is
  // invalidated so that it redraws.
  if (StageOpen()) g_Stage.Normalise();
  m_lpWindowList->ShowAll(1);
  m_lpWindowList->EnableAll(1);
  if (!StageOpen()) return;
  if (m_lpChip && m_lpChip->GetHwnd()) InvalidateRect(m_lpChip->GetHwnd(), nullptr, FALSE);
  RefreshPalette();
}
