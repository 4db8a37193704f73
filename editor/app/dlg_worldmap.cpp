/*
 * Runs the world-map editor window: menu, toolbar, status bar, a scrollable map view, and one
 * modeless palette at a time (chips in mode 0, events in mode 1). The map is g_WorldMap and the
 * shared editing state is g_WorldMapEditState. Map mouse messages set the cursor cell and go to
 * m_Tools, while OnIdle opens the event popup and scrolls at the edges during a drag. Undoable
 * changes push a snapshot of cells and events first, and changes set WorldMapChanged. m_Saved
 * holds the map as last saved, so discarding at close restores it without reading the file.
 */
#include "editor/app/dlg_worldmap.h"

#include <algorithm>
#include <cstdio>
#include <new>

#include "datamodel/database_save.h"
#include "datamodel/edit_config.h"
#include "datamodel/label_tables.h"
#include "datamodel/stage_edit_state.h"
#include "editor/app/dlg_main.h"
#include "editor/app/dlg_worldchip.h"
#include "editor/app/dlg_worldevent.h"
#include "editor/app/dlg_worldevent_set.h"
#include "editor/app/dlg_worldmap_set.h"
#include "editor/app/editor_state.h"
#include "editor/app/map_window_parts.h"
#include "editor/app/project_load.h"
#include "editor/app/world_map_drawing.h"
#include "framework/window_list.h"
#include "platform/ui/commctrl.h"
#include "reportlog/report_log.h"

namespace {

constexpr int kWorldMapEditor = 152;
constexpr int kWorldMapMenu = 155;
constexpr int kPopupMenu = 163;
constexpr int kAccelerators = 132;
constexpr int kToolbarId = 193;
constexpr int kStatusBarId = 1;
using map_window::kMapPicture;
using map_window::kMapHScroll;
using map_window::kMapVScroll;
constexpr int kCell = 32;
// Default and largest view size is 640 x 480; the smallest is 192 x 160.
constexpr int kViewWidth = 640, kViewHeight = 480;
constexpr int kMinViewWidth = 192, kMinViewHeight = 160;
constexpr const char* kWorldMapFile = "data\\database\\WorldMap.dat";
constexpr const char* kSaveQuestion = "ワールドマップが変更された可能性があります。\n保存しますか？";

using map_window::Button;
using map_window::EnableMenuCommand;
using map_window::Separator;

// Only these five messages are map mouse input.
bool IsMapMouse(UINT message) {
  return message == WM_MOUSEMOVE || message == WM_LBUTTONDOWN || message == WM_LBUTTONUP ||
         message == WM_RBUTTONDOWN || message == WM_RBUTTONUP;
}

// True only when the dialog object exists and its window has been created.
template <class T>
bool Open(T* dialog) {
  return dialog && dialog->GetHwnd();
}

}  // namespace

// The changed flag lives in the stage edit state so the palettes and the event editor can set it
// without this window.
int& WorldMapChanged() { return g_StageEditState.m_bWorldMapChanged; }

// With the window open, PushUndo also updates the undo buttons. Otherwise the snapshot is pushed
// here directly. Either way a new snapshot empties both redo lists.
void PushWorldMapUndo() {
  if (DLG_WORLDMAP* window = DLG_WORLDMAP::Instance::s_lpInstance) {
    window->PushUndo();
    return;
  }
  WorldMapEditState& s = g_WorldMapEditState;
  WorldMapHistory::Push(s, s.m_lUndoCells, s.m_lUndoEvents, g_WorldMap.m_vCells, g_WorldMap.m_vEvent);
  s.m_lRedoCells.clear();
  ClearWorldSnapshotList(s.m_lRedoEvents);
}

DLG_WORLDMAP::DLG_WORLDMAP(DLG_CLASS* parent, WindowList* list) : DLG_BASE(kWorldMapEditor, parent, 1, list) {
  // Each opening starts a fresh edit state and takes the current map as the saved one, unchanged.
  ResetWorldMapEditState();
  m_Saved = g_WorldMap;
  WorldMapChanged() = 0;
  const cWndPosInfo& place = g_EditConfig.m_aWndPos[EDIT_WND_WORLD];
  // A stored place is reused only with a positive view size; otherwise the view is 640 x 480 at
  // the parent's top-left corner.
  const bool saved = place.m_bValid && place.m_nWidth > 0 && place.m_nHeight > 0;
  if (saved) {
    m_nSavedX = place.m_nX;
    m_nSavedY = place.m_nY;
  } else if (parent && parent->GetHwnd()) {
    RECT frame{};
    GetWindowRect(parent->GetHwnd(), &frame);
    m_nSavedX = frame.left;
    m_nSavedY = frame.top;
  }
  SetLayout(saved ? place.m_nWidth : kViewWidth, saved ? place.m_nHeight : kViewHeight, kMinViewWidth,
            kMinViewHeight, kViewWidth, kViewHeight, WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME, 1, 1, 1,
            0, 3);
  // These callbacks let the tool code take snapshots, refresh the palette, repaint the chip
  // palette after a pick, and open the event editor.
  m_Tools.m_fnSnapshot = [this] { PushUndo(); };
  m_Tools.m_fnRefreshPalette = [this] { RefreshPalette(); };
  m_Tools.m_fnPickDone = [this] {
    if (Open(m_lpChip)) m_lpChip->OnPaint();
  };
  m_Tools.m_fnEditEvent = [this](cWorldEvent& event) { return RunEventEditor(event); };
}

DLG_WORLDMAP::~DLG_WORLDMAP() {
  DeletePalettes();
  DeleteDialog(m_lpSet);
  DeleteDialog(m_lpEventSet);
}

void DLG_WORLDMAP::DeletePalettes() {
  DeleteDialog(m_lpChip);
  DeleteDialog(m_lpEvent);
}

// ---- Window set-up ----

void DLG_WORLDMAP::OnInitDialog(WPARAM wParam, LPARAM lParam) {
  DLG_CLASS::OnInitDialog(wParam, lParam);
  // The bars must exist first: CheckPaletteMode and UpdateUndoButtons send to the toolbar and
  // menu. The map view is set up before SetMode(0) opens the chip palette.
  CreateBars();
  CheckPaletteMode();
  UpdateUndoButtons();
  InitMapView();
  SetMode(0);
  AddAccelerators(m_hWnd, kAccelerators);
  HMENU popup = LoadMenuA(m_hInstance, MAKEINTRESOURCEA(kPopupMenu));
  // Only the first submenu is used. If loading fails, the handle stays null and ShowEventPopup
  // returns without a menu.
  m_hPopupMenu = popup ? GetSubMenu(popup, 0) : nullptr;
  DataToCtrlAll();
  m_bReady = 1;
}

void DLG_WORLDMAP::CreateBars() {
  m_hStatusBar = CreateStatusWindowA(WS_CHILD | WS_VISIBLE | SBARS_SIZEGRIP, "", m_hWnd, kStatusBarId);
  // Simple mode gives one text part; OnPaint writes to part 255, the simple-mode part.
  SendMessageA(m_hStatusBar, SB_SIMPLE, TRUE, 0);
  SetMenu(m_hWnd, LoadMenuA(m_hInstance, MAKEINTRESOURCEA(kWorldMapMenu)));
  m_hToolbar = CreateWindowExA(0, TOOLBARCLASSNAMEA, nullptr, WS_CHILD | WS_VISIBLE | TBSTYLE_TOOLTIPS, 0, 0, 0,
                               0, m_hWnd, reinterpret_cast<HMENU>(static_cast<INT_PTR>(kToolbarId)),
                               m_hInstance, nullptr);
  SendMessageA(m_hToolbar, TB_BUTTONSTRUCTSIZE, sizeof(TBBUTTON), 0);
  ToolbarButton standard[] = {
      {Button(STD_FILESAVE, IDM_WM_SAVE, TBSTYLE_BUTTON), "上書き保存"},
      {Separator(), ""},
      {Button(STD_UNDO, IDM_WM_UNDO, TBSTYLE_BUTTON), "元に戻す"},
      {Button(STD_REDOW, IDM_WM_REDO, TBSTYLE_BUTTON), "やり直し"},
      {Separator(), ""},
  };
  AddToolbarButtons(standard, 5);
  ToolbarButton palettes[] = {
      {Button(0, IDM_WM_PALETTE_CHIP_TB, TBSTYLE_CHECKGROUP), "マップチップパレット"},
      {Button(1, IDM_WM_PALETTE_EVENT_TB, TBSTYLE_CHECKGROUP), "イベントパレット"},
  };
  // Check-group buttons, so only one palette button shows as pressed.
  AddToolbarBitmapButtons(palettes, 2, "e_image\\ToolBar_WorldPalette.bmp");
  SendMessageA(m_hToolbar, TB_AUTOSIZE, 0, 0);
}

void DLG_WORLDMAP::InitMapView() {
  map_window::AttachMapView(*this);
  // Set before LayoutMapView, which does nothing while it is 0.
  m_bMapReady = 1;
  LayoutMapView();
}

MapViewport DLG_WORLDMAP::MapView() const {
  return MapViewport{m_nScrollX, m_nScrollY, m_View.m_Back.Width(), m_View.m_Back.Height()};
}

void DLG_WORLDMAP::LayoutMapView() {
  if (!m_bMapReady) return;
  RECT client{};
  ::GetClientRect(m_hWnd, &client);
  const int barWidth = GetSystemMetrics(SM_CXVSCROLL), barHeight = GetSystemMetrics(SM_CYHSCROLL);
  const int top = GetToolbarHeight();
  // The view takes the client area minus the scroll bars, toolbar and status bar, clamped to 1 to
  // 640 x 480. A 700 x 560 client with 17-pixel bars, a 28-pixel toolbar and a 22-pixel status bar
  // gives width 683 -> 640 and height 493 -> 480.
  const int width = std::clamp<int>(client.right - barWidth, 1, kViewWidth);
  const int height = std::clamp<int>(client.bottom - GetStatusBarHeight() - barHeight - top, 1, kViewHeight);
  m_nMapTop = top;
  m_nViewX = 0, m_nViewY = top, m_nViewWidth = width, m_nViewHeight = height;
  SetWindowPos(m_View.Window(), nullptr, 0, top, width, height, SWP_NOZORDER);
  SetWindowPos(m_HScroll.Window(), nullptr, 0, top + height, width, barHeight, SWP_NOZORDER);
  SetWindowPos(m_VScroll.Window(), nullptr, width, top, barWidth, height, SWP_NOZORDER);
  DibImage& back = m_View.m_Back;
  // The back buffer is recreated only when its size changes.
  if (back.Width() != width || back.Height() != height) back.Create(width, height, 32, 0);
  // Scroll positions are in cells, from 0 to size minus 1, and a page is the number of whole cells
  // in view: 640 pixels gives 20. The positions are read back after the new range is set.
  m_HScroll.SetRange(0, std::max(g_WorldMap.m_nWidth - 1, 0));
  m_HScroll.SetPage(width / kCell);
  m_VScroll.SetRange(0, std::max(g_WorldMap.m_nHeight - 1, 0));
  m_VScroll.SetPage(height / kCell);
  m_nScrollX = m_HScroll.GetPos();
  m_nScrollY = m_VScroll.GetPos();
}

void DLG_WORLDMAP::StorePlace(HWND hwnd) {
  RECT frame{}, client{};
  if (!hwnd || !GetWindowRect(hwnd, &frame)) return;
  ::GetClientRect(hwnd, &client);
  cWndPosInfo& place = g_EditConfig.m_aWndPos[EDIT_WND_WORLD];
  place.m_bValid = 1;
  place.m_nX = frame.left;
  place.m_nY = frame.top;
  // The view size is stored rather than the window size, because the constructor passes it back to
  // SetLayout as the view size. The client size is used only when no view size is known.
  place.m_nWidth = m_nViewWidth > 0 ? m_nViewWidth : client.right;
  place.m_nHeight = m_nViewHeight > 0 ? m_nViewHeight : client.bottom;
}

// ---- Messages ----

INT_PTR DLG_WORLDMAP::DlgProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  // The base forgets the window on WM_DESTROY: its place is kept first.
  if (message == WM_DESTROY) StorePlace(hwnd);
  // The base handles the message first. Resizing, scrolling and map mouse input are handled here;
  // anything else goes to OnMessage.
  const INT_PTR handled = WndProc(hwnd, message, wParam, lParam);
  int result = 0;
  if (m_bMapReady && message == WM_SIZE) {
    LayoutMapView();
    result = 1;
  } else if (m_bMapReady && (message == WM_HSCROLL || message == WM_VSCROLL)) {
    m_nScrollX = m_HScroll.GetPos();
    m_nScrollY = m_VScroll.GetPos();
    result = 1;
  } else if (m_bMapReady && IsMapMouse(message)) {
    OnMapMouse(message, wParam, lParam);
    result = 1;
  } else {
    result = OnMessage(hwnd, message, wParam);
  }
  // -1 from OnMessage, or a message no one handled, returns 0 for default handling. Any other
  // message for this window repaints the map.
  if (result < 0 || (!result && !handled)) return 0;
  if (m_hWnd == hwnd) OnPaint();
  return 1;
}

// 1 handled, 0 not, -1 left to the default handling.
int DLG_WORLDMAP::OnMessage(HWND hwnd, UINT message, WPARAM wParam) {
  switch (message) {
    case WM_CLOSE:
      // The window closes only when ConfirmSave allows it. Returning 1 keeps a declined close from
      // closing by default.
      if (ConfirmSave()) Close(0);
      return 1;
    case WM_DESTROY:
      // On destroy the palettes are deleted, settings saved and undo history cleared, and the main
      // windows are enabled again.
      DeletePalettes();
      SaveEditConfig();
      ClearWorldUndoHistory(g_WorldMapEditState);
      if (g_lpMainDlg) g_lpMainDlg->EnableAllWindows(1);
      return hwnd ? 1 : 0;
    case WM_KEYDOWN:
      if (wParam == VK_SPACE) {
        // Space toggles between chip mode and event mode; any mode of 1 or more goes back to 0.
        SetMode(g_WorldMapEditState.m_nMode >= 1 ? 0 : 1);
        SetFocus(m_hWnd);
      }
      return 1;
    case WM_SYSCOMMAND:
      // Minimizing is swallowed; any other system command gets the default handling.
      return (wParam & 0xFFF0) == SC_MINIMIZE ? 1 : -1;
    default:
      return 0;
  }
}

void DLG_WORLDMAP::OnMapMouse(UINT message, WPARAM wParam, LPARAM lParam) {
  // The view sits under the toolbar, so the toolbar height is taken off y before the cell is
  // found.
  MouseToWorldCell(g_MapCursor.Top(), MapView(), GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam) - m_nMapTop);
  const bool press = message == WM_LBUTTONDOWN || message == WM_RBUTTONDOWN;
  // A press marks the map changed before the tools act. Focus returns to the map afterwards so
  // keys such as space reach it.
  if (press) WorldMapChanged() = 1;
  m_Tools.OnMapMouse(message, wParam, GetActiveWindow() == m_hWnd ? 1 : 0);
  if (press) SetFocus(m_hWnd);
}

void DLG_WORLDMAP::OnIdle() {
  if (!m_bReady || !m_hWnd) return;
  // A right click opens the event popup only in event mode. Edge scrolling happens only while
  // dragging with the mouse outside the view.
  const int inside = UpdateMouse(0, 7);
  if (!inside) UpdateMouse(1, 7);
  if (IsRightClicked() && g_WorldMapEditState.m_nMode == 1) ShowEventPopup();
  if (inside || !g_WorldMapEditState.m_bDragging) return;
  ScrollWhilePicking();
}

void DLG_WORLDMAP::ScrollWhilePicking() {
  MouseToWorldCell(g_MapCursor.Top(), MapView(), m_Mouse.x, m_Mouse.y);
  // Pressing the right button during a pick cancels it.
  if (m_Mouse.bRightPressed) {
    m_Tools.CancelPick();
    return;
  }
  // A pick whose button is up was released: wherever the release was seen
  // (a message on the way may have followed the buttons first).
  if (!m_Mouse.bRightDown) {
    m_Tools.FinishPick();
  } else {
    AutoScrollAtEdge(&m_nScrollX, &m_nScrollY);
  }
  OnPaint();
}

void DLG_WORLDMAP::ShowEventPopup() {
  if (!m_hPopupMenu) return;
  WorldMapEditState& state = g_WorldMapEditState;
  const CursorEntry& cell = g_MapCursor.Top();
  // The event under the cursor is kept in the edit state for the command the popup returns. Edit,
  // cut, copy and delete are enabled only when such an event exists; paste only when the clipboard
  // holds one.
  state.m_lpCursorEvent = g_WorldMap.FindEventAt(cell.nCellX, cell.nCellY);
  const int selected = state.m_lpCursorEvent != nullptr;
  for (int id : {IDM_WM_POPUP_EDIT, IDM_WM_POPUP_CUT, IDM_WM_POPUP_COPY, IDM_WM_POPUP_DELETE})
    EnableMenuCommand(m_hPopupMenu, id, selected);
  EnableMenuCommand(m_hPopupMenu, IDM_WM_POPUP_PASTE, state.m_bClipboard);
  // The cursor entry is pushed so PopupCell still finds the clicked cell after the mouse moves
  // over the menu.
  g_MapCursor.Push(1);
  const UINT chosen = static_cast<UINT>(TrackPopupMenu(m_hPopupMenu, TPM_RIGHTBUTTON | TPM_RETURNCMD, m_nCursorX,
                                                       m_nCursorY, 0, m_hWnd, nullptr));
  // A dismissed menu drops its saved cell as a chosen command does.
  if (!chosen) {
    g_MapCursor.Pop(2);
    return;
  }
  // TPM_RETURNCMD gives back the chosen id, which is sent as WM_COMMAND. PopupCommand then pops
  // the saved entry.
  SendMessageA(m_hWnd, WM_COMMAND, chosen, 0);
}

// ---- Drawing and displays ----

void DLG_WORLDMAP::OnPaint() {
  DibImage& back = m_View.m_Back;
  if (!m_bReady || !m_bMapReady || !back.Exists()) return;
  const CursorEntry& cursor = g_MapCursor.Top();
  DrawWorldMap(back, g_WorldMapEditState, g_WorldMap, cursor, MapView());
  m_View.Present();
  if (!m_hStatusBar) return;
  char text[64];
  // The status bar shows the cursor's cell after each map repaint.
  snprintf(text, sizeof text, "座標 (%d,%d)", cursor.nCellX, cursor.nCellY);
  SendMessageA(m_hStatusBar, SB_SETTEXTA, 255, reinterpret_cast<LPARAM>(text));
}

void DLG_WORLDMAP::UpdateUndoButtons() {
  // Undo and redo availability is judged from the cell lists alone.
  const int undo = !g_WorldMapEditState.m_lUndoCells.empty(), redo = !g_WorldMapEditState.m_lRedoCells.empty();
  SendMessageA(m_hToolbar, TB_SETSTATE, IDM_WM_UNDO, undo ? TBSTATE_ENABLED : 0);
  SendMessageA(m_hToolbar, TB_SETSTATE, IDM_WM_REDO, redo ? TBSTATE_ENABLED : 0);
  HMENU menu = GetMenu(m_hWnd);
  EnableMenuCommand(menu, IDM_WM_UNDO, undo);
  EnableMenuCommand(menu, IDM_WM_REDO, redo);
}

void DLG_WORLDMAP::CheckPaletteMode() {
  const int mode = g_WorldMapEditState.m_nMode;
  HMENU menu = GetMenu(m_hWnd);
  CheckMenuItem(menu, IDM_WM_PALETTE_CHIP, MF_BYCOMMAND | (mode == 0 ? MF_CHECKED : MF_UNCHECKED));
  CheckMenuItem(menu, IDM_WM_PALETTE_EVENT, MF_BYCOMMAND | (mode == 1 ? MF_CHECKED : MF_UNCHECKED));
  SendMessageA(m_hToolbar, TB_SETSTATE, IDM_WM_PALETTE_CHIP_TB, TBSTATE_ENABLED | (mode == 0 ? TBSTATE_CHECKED : 0));
  SendMessageA(m_hToolbar, TB_SETSTATE, IDM_WM_PALETTE_EVENT_TB,
               TBSTATE_ENABLED | (mode == 1 ? TBSTATE_CHECKED : 0));
}

void DLG_WORLDMAP::SetMode(int mode) {
  SetWorldEditMode(g_WorldMapEditState, mode);
  CheckPaletteMode();
  // Only one palette exists at a time: switching deletes both, then creates the new one. Asking
  // for the mode whose palette is already open creates nothing.
  if (mode == 0 && !m_lpChip) {
    DeletePalettes();
    m_lpChip = new DLG_WORLDCHIP(this, m_lpWindowList);
    m_lpChip->CreateModeless(0, 1);
  } else if (mode == 1 && !m_lpEvent) {
    DeletePalettes();
    m_lpEvent = new DLG_WORLDEVENT(this, m_lpWindowList);
    m_lpEvent->CreateModeless(0, 1);
  }
}

void DLG_WORLDMAP::RefreshPalette() {
  // The chip palette is repainted, or the event palette's rows are rebuilt, depending on the
  // current mode.
  if (g_WorldMapEditState.m_nMode == 0) {
    if (Open(m_lpChip)) m_lpChip->OnPaint();
  } else if (Open(m_lpEvent)) {
    m_lpEvent->RebuildRows();
  }
}

// ---- Editing ----

void DLG_WORLDMAP::PushUndo() {
  WorldMapEditState& s = g_WorldMapEditState;
  // A new snapshot empties both redo lists.
  WorldMapHistory::Push(s, s.m_lUndoCells, s.m_lUndoEvents, g_WorldMap.m_vCells, g_WorldMap.m_vEvent);
  s.m_lRedoCells.clear();
  ClearWorldSnapshotList(s.m_lRedoEvents);
  if (m_hWnd) UpdateUndoButtons();
}

int DLG_WORLDMAP::RunEventEditor(cWorldEvent& event) {
  // Any earlier editor is deleted first. Allocation uses nothrow, and a failure ends the program.
  // The editor runs modally with other windows disabled and is deleted right after; only OK (1)
  // counts.
  DeleteDialog(m_lpEventSet);
  m_lpEventSet = new (std::nothrow) DLG_WORLDEVENT_SET(this, m_lpWindowList, &event);
  if (!m_lpEventSet) {
    OutOfMemoryExit();
    return 0;
  }
  const INT_PTR result = m_lpEventSet->DoModal(DLG_DISABLE_OTHERS);
  DeleteDialog(m_lpEventSet);
  return result == 1;
}

int DLG_WORLDMAP::Save() {
  // On failure the result of TellSaveFailure is returned. m_Saved is updated only after a
  // successful save.
  if (!g_WorldMap.SaveFile(kWorldMapFile)) {
    return TellSaveFailure(kWorldMapFile);
  }
  m_Saved = g_WorldMap;
  return 1;
}

int DLG_WORLDMAP::ConfirmSave() {
  // An unchanged map lets the caller go on without asking.
  if (!WorldMapChanged()) return 1;
  return ActOnAnswer(m_Question.Ask(m_hWnd, 1, kSaveQuestion));
}

int DLG_WORLDMAP::ConfirmSaveAtEnd() {
  // If the question is already open, its answer is taken instead of asking again.
  if (!m_Question.Open()) return ConfirmSave();
  return ActOnAnswer(m_Question.TakeAnswer());
}

int DLG_WORLDMAP::ActOnAnswer(int answer) {
  // An answer already taken, or Cancel, returns 0 so the window stays. Yes saves and returns 0
  // when the save fails.
  if (answer == SaveQuestion::kAnswerTaken || answer == IDCANCEL) return 0;
  if (answer == IDYES) {
    if (!Save()) return 0;
    WorldMapChanged() = 0;
    return 1;
  }
  // Back to the map as its file holds it, without reading the file again.
  g_WorldMap = m_Saved;
  return 1;
}

void DLG_WORLDMAP::OnCommand(WPARAM wParam, LPARAM lParam) {
  DLG_CLASS::OnCommand(wParam, lParam);
  const int id = LOWORD(wParam);
  switch (id) {
    case IDM_WM_SAVE:
    case IDM_WM_SAVE_KEY:
      // Only a successful save clears the changed flag.
      if (Save()) WorldMapChanged() = 0;
      break;
    case IDM_WM_SAVE_CLOSE:
      if (Save()) SendMessageA(m_hWnd, WM_CLOSE, 0, 0);
      break;
    case IDM_WM_CLOSE:
      SendMessageA(m_hWnd, WM_CLOSE, 0, 0);
      break;
    case IDM_WM_UNDO:
    case IDM_WM_UNDO_KEY:
      UndoCommand(0);
      break;
    case IDM_WM_REDO:
    case IDM_WM_REDO_KEY:
      UndoCommand(1);
      break;
    case IDM_WM_PALETTE_CHIP:
    case IDM_WM_PALETTE_CHIP_TB:
      SetMode(0);
      SetFocus(m_hWnd);
      break;
    case IDM_WM_PALETTE_EVENT:
    case IDM_WM_PALETTE_EVENT_TB:
      SetMode(1);
      SetFocus(m_hWnd);
      break;
    case IDM_WM_CLEAR_CHIPS:
    case IDM_WM_CLEAR_EVENTS:
      ClearCommand(id == IDM_WM_CLEAR_EVENTS);
      break;
    case IDM_WM_SETTINGS:
      Settings();
      break;
    case IDM_WM_POPUP_EDIT:
    case IDM_WM_POPUP_CUT:
    case IDM_WM_POPUP_COPY:
    case IDM_WM_POPUP_PASTE:
    case IDM_WM_POPUP_NEW:
    case IDM_WM_POPUP_DELETE:
      PopupCommand(id);
      break;
    default:
      break;
  }
  // The list and the map are redrawn after every command.
  RedrawList();
  OnPaint();
}

void DLG_WORLDMAP::UndoCommand(int redo) {
  WorldMapEditState& s = g_WorldMapEditState;
  if (redo) {
    // The history moves cells and events together, and the map counts as changed afterwards.
    WorldMapHistory::Redo(s, g_WorldMap.m_vCells, g_WorldMap.m_vEvent);
  } else {
    WorldMapHistory::Undo(s, g_WorldMap.m_vCells, g_WorldMap.m_vEvent);
  }
  UpdateUndoButtons();
  WorldMapChanged() = 1;
}

void DLG_WORLDMAP::ClearCommand(int events) {
  const char* question = events ? "全てのイベントをクリアしますか？" : "全てのマップチップをクリアしますか？";
  // Nothing happens unless the user answers Yes. The snapshot comes before the clear, so the clear
  // can be undone.
  if (ShowMessage(m_hWnd, question, "データクリアの確認", MB_YESNO) != IDYES) return;
  PushUndo();
  if (events) {
    g_WorldMap.m_vEvent.clear();
  } else {
    g_WorldMap.ClearChips();
  }
  WorldMapChanged() = 1;
}

void DLG_WORLDMAP::Settings() {
  // The map and its palette are hidden and disabled while the settings dialog runs. They are shown
  // and enabled again afterwards, whatever the answer.
  DLG_CLASS* windows[] = {this, m_lpChip, m_lpEvent};
  for (DLG_CLASS* w : windows)
    if (Open(w)) ShowWindow(w->GetHwnd(), SW_HIDE);
  for (DLG_CLASS* w : windows)
    if (Open(w)) w->EnableByStyle(0);
  DeleteDialog(m_lpSet);
  m_lpSet = new (std::nothrow) DLG_WORLDMAP_SET(this, m_lpWindowList);
  if (!m_lpSet) {
    OutOfMemoryExit();
    return;
  }
  if (m_lpSet->DoModal(0) == 1) {
    // After OK the map is normalised, and a WM_SIZE redoes the layout and scroll ranges for the
    // new size. The palette is refreshed, and snapshots taken before the change are dropped.
    g_WorldMap.Normalise();
    SendMessageA(m_hWnd, WM_SIZE, 0, 0);
    RefreshPalette();
    ClearWorldUndoHistory(g_WorldMapEditState);
    UpdateUndoButtons();
    WorldMapChanged() = 1;
  }
  DeleteDialog(m_lpSet);
  for (DLG_CLASS* w : windows)
    if (Open(w)) ShowWindow(w->GetHwnd(), SW_SHOW);
  for (DLG_CLASS* w : windows)
    if (Open(w)) w->EnableByStyle(1);
}

// ---- Popup commands ----

const CursorEntry& DLG_WORLDMAP::PopupCell() {
  // The entry below the top is the cell saved when the popup opened; with no saved entry the
  // current cell is used.
  const CursorEntry* saved = g_MapCursor.Below();
  return saved ? *saved : g_MapCursor.Top();
}

void DLG_WORLDMAP::PopupCommand(int id) {
  switch (id) {
    case IDM_WM_POPUP_EDIT:
      if (g_WorldMapEditState.m_lpCursorEvent) RunEventEditor(*g_WorldMapEditState.m_lpCursorEvent);
      break;
    case IDM_WM_POPUP_CUT:
    case IDM_WM_POPUP_COPY:
      CutOrCopy(id == IDM_WM_POPUP_CUT);
      break;
    case IDM_WM_POPUP_PASTE:
      Paste();
      break;
    case IDM_WM_POPUP_NEW:
      NewEvent();
      break;
    default:
      // Delete is the only id left that reaches this default.
      DeleteEvent();
      break;
  }
  // Each popup command ends by forgetting the event under the cursor and dropping the saved cell.
  g_WorldMapEditState.m_lpCursorEvent = nullptr;
  g_MapCursor.Pop(2);
}

void DLG_WORLDMAP::CutOrCopy(int cut) {
  WorldMapEditState& s = g_WorldMapEditState;
  // The clipboard flag is set before the check for an event. A cut pushes its snapshot before the
  // event is removed. The event palette's copy buffer gets the same event.
  s.m_bClipboard = 1;
  cWorldEvent* event = s.m_lpCursorEvent;
  if (!event) return;
  if (cut) PushUndo();
  s.m_ClipEvent = *event;
  if (Open(m_lpEvent)) m_lpEvent->SetListClip(*event);
  if (!cut) return;
  g_WorldMap.RemoveEvent(event);
  WorldMapChanged() = 1;
}

void DLG_WORLDMAP::Paste() {
  const WorldMapEditState& s = g_WorldMapEditState;
  if (!s.m_bClipboard) return;
  // The snapshot precedes the paste; the copy is put at the cell where the popup opened.
  PushUndo();
  const CursorEntry& cell = PopupCell();
  m_Tools.PutCopy(s.m_ClipEvent, cell.nCellX, cell.nCellY);
  WorldMapChanged() = 1;
}

void DLG_WORLDMAP::NewEvent() {
  // The put buffer is reset and positioned at the popup cell, and numbered when auto-numbering is
  // set. It is placed on the map only when the editor returns OK, though the map is marked changed
  // either way.
  const CursorEntry cell = PopupCell();
  m_Tools.m_PutEvent.Reset();
  m_Tools.m_PutEvent.m_nX = cell.nCellX;
  m_Tools.m_PutEvent.m_nY = cell.nCellY;
  if (WorldPlaceOptionsFromConfig().bAutoNumber) m_Tools.NumberBuffer(cell.nCellX, cell.nCellY);
  if (RunEventEditor(m_Tools.m_PutEvent)) g_WorldMap.PutEventAt(m_Tools.m_PutEvent, cell.nCellX, cell.nCellY);
  WorldMapChanged() = 1;
}

void DLG_WORLDMAP::DeleteEvent() {
  if (!g_WorldMapEditState.m_lpCursorEvent) return;
  PushUndo();
  const CursorEntry& cell = PopupCell();
  // Every event at the popup cell is removed, not only the one found under the cursor.
  g_WorldMap.RemoveEventsAt(cell.nCellX, cell.nCellY);
  WorldMapChanged() = 1;
}
