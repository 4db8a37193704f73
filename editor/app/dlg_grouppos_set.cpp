/*
 * Runs the cell editor for one position group. The constructor copies the group's cells into
 * m_vCells and fixes a 640 x 510 layout. OnInitDialog binds the map view, the scroll bars and the
 * name and centre fields, and places them by hand. Mouse messages map client points to grid cells
 * through the scroll position. Each click toggles a cell in the copy and repaints the map with
 * markers on the chosen cells. Command 1006 copies the fields and the cell vector back into the
 * group; 1007 leaves both untouched.
 */
#include "editor/app/dlg_grouppos_set.h"

#include <algorithm>
#include <cstdio>

#include "datamodel/stage.h"
#include "editor/app/project_load.h"
#include "editor/app/stage_map_drawing.h"
#include "framework/base/cursor_stack.h"
#include "platform/ui/commctrl.h"

namespace {

constexpr int kGroupPosSetDialog = 147;
constexpr int kCell = 32;
constexpr int kAccessorySheet = 31;

enum GroupPosSetControl {
  IDC_GS_NAME_LABEL = 1030,
  IDC_GS_NAME = 1044,
  IDC_GS_VIEW = 1075,
  IDC_GS_HSCROLL = 1196,
  IDC_GS_VSCROLL = 1197,
  IDC_GS_X = 1227,
  IDC_GS_X_SPIN = 1228,
  IDC_GS_Y = 1229,
  IDC_GS_Y_SPIN = 1230,
  IDC_GS_Y_LABEL = 1231,
  IDC_GS_X_LABEL = 1232,
};

// The name holds 8 characters, a double-byte one counting as one.
constexpr int kNameChars = 8;

constexpr int kViewWidth = DLG_GROUPPOS_SET::kClientWidth;
// The view leaves the 30-pixel strip at the bottom for the fields: 510 - 30 gives 480 pixel rows,
// which is 15 cells of 32.
constexpr int kViewHeight = DLG_GROUPPOS_SET::kClientHeight - DLG_GROUPPOS_SET::kStripHeight;

// Left edges in the strip: the template's dialog units times 1.75.
struct StripPlace {
  int id;
  int x;
  int rise;  // pixels above the label line
};
// A negative rise marks the two buttons, which sit at the client height minus 24, one pixel below
// the label line at minus 25. The edits have rise 3, so they stand 3 pixels above their labels
// (482 against 485).
constexpr StripPlace kStrip[] = {
    {IDC_GS_NAME_LABEL, 17, 0}, {IDC_GS_NAME, 105, 3}, {IDC_GS_X_LABEL, 227, 0}, {IDC_GS_X, 297, 3},
    {IDC_GS_Y_LABEL, 344, 0},   {IDC_GS_Y, 358, 3},    {1006, 437, -1},          {1007, 542, -1},
};

void MoveChild(HWND dialog, int id, int x, int y) {
  SetWindowPos(GetDlgItem(dialog, id), nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
}

// An up-down control sits at the right edge of its edit.
void FollowBuddy(HWND dialog, int editId, int spinId) {
  RECT edit{};
  GetWindowRect(GetDlgItem(dialog, editId), &edit);
  POINT corner{edit.right, edit.top};
  ScreenToClient(dialog, &corner);
  // The spin takes the edit's height, and its left edge sits on the edit's right edge, so it
  // follows wherever PlaceControls moved the edit.
  SetWindowPos(GetDlgItem(dialog, spinId), nullptr, corner.x, corner.y, 0, edit.bottom - edit.top,
               SWP_NOZORDER);
}

}  // namespace

DLG_GROUPPOS_SET::DLG_GROUPPOS_SET(DLG_CLASS* parent, WindowList* list, cGroupPos* group)
    : DLG_BASE(kGroupPosSetDialog, parent, 1, list), m_lpGroup(group) {
  if (parent) m_hParent = parent->GetHwnd();
  SetLayout(kClientWidth, kClientHeight, kClientWidth, kClientHeight, kClientWidth, kClientHeight,
            WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME, 0, 0, 1, 0, 3);
  // Cells are toggled only in this copy and reach the group on commit.
  m_vCells = group->m_vPos;
}

void DLG_GROUPPOS_SET::OnInitDialog(WPARAM wParam, LPARAM lParam) {
  DLG_CLASS::OnInitDialog(wParam, lParam);
  m_hStatusBar = CreateStatusWindowA(WS_CHILD | WS_VISIBLE, "DLG_GROUPPOS_SET", m_hWnd, 0);
  BindControls();
  PlaceControls();
  // The range ends at the last column index, or at 0 for a stage of zero width.
  m_HScroll.SetRange(0, std::max(g_Stage.m_nWidth - 1, 0));
  // The page is the number of whole cells in view: 640 / 32 = 20 columns, and 480 / 32 = 15 rows
  // below.
  m_HScroll.SetPage(kViewWidth / kCell);
  m_VScroll.SetRange(0, std::max(g_Stage.m_nHeight - 1, 0));
  m_VScroll.SetPage(kViewHeight / kCell);
  static const int kTabOrder[] = {IDC_GS_NAME, IDC_GS_X, IDC_GS_Y, 1006, 1007, 0};
  SetZOrder(kTabOrder);
  DataToCtrlAll();
  m_bReady = 1;
}

void DLG_GROUPPOS_SET::BindControls() {
  // The base attaches the bars only when the program named their ids.
  if (!m_HScroll.Window()) {
    m_HScrollSetup.nId = IDC_GS_HSCROLL;
    m_HScroll.Attach(this, m_HScrollSetup);
    AddCtrl(&m_HScroll);
  }
  if (!m_VScroll.Window()) {
    m_VScrollSetup.nId = IDC_GS_VSCROLL;
    m_VScroll.Attach(this, m_VScrollSetup);
    AddCtrl(&m_VScroll);
  }
  m_View.Attach(this, PictureSetup{IDC_GS_VIEW, kViewWidth, kViewHeight, -1, -1});
  AddCtrl(&m_View);
  // The centre is bounded to valid cell indices; for an empty stage the upper bound is 0.
  const int maxX = std::max(g_Stage.m_nWidth - 1, 0), maxY = std::max(g_Stage.m_nHeight - 1, 0);
  m_CenterX.Attach(this, EditValSetup<int>{IDC_GS_X, &m_lpGroup->m_nCenterX, 0, maxX, IDC_GS_X_SPIN, 1});
  AddCtrl(&m_CenterX);
  m_CenterY.Attach(this, EditValSetup<int>{IDC_GS_Y, &m_lpGroup->m_nCenterY, 0, maxY, IDC_GS_Y_SPIN, 1});
  AddCtrl(&m_CenterY);
  // The buffer allows two bytes per character plus the terminator: 8 * 2 + 1 = 17.
  m_Name.Attach(this, EditStrSetup{IDC_GS_NAME, &m_lpGroup->m_strName, kNameChars * 2 + 1, kNameChars, 1, 1});
  AddCtrl(&m_Name);
}

void DLG_GROUPPOS_SET::PlaceControls() {
  SetWindowPos(m_View.Window(), nullptr, 0, 0, kViewWidth, kViewHeight, SWP_NOZORDER);
  const int labelY = kClientHeight - 25;
  for (const StripPlace& p : kStrip)
    MoveChild(m_hWnd, p.id, p.x, p.rise < 0 ? kClientHeight - 24 : labelY - p.rise);
  FollowBuddy(m_hWnd, IDC_GS_X, IDC_GS_X_SPIN);
  FollowBuddy(m_hWnd, IDC_GS_Y, IDC_GS_Y_SPIN);
  PlaceBars();
}

void DLG_GROUPPOS_SET::PlaceBars() {
  // The bars lie outside the 640 x 510 client area of the layout.
  SetWindowPos(m_HScroll.Window(), nullptr, 0, kClientHeight, kClientWidth, GetSystemMetrics(SM_CYHSCROLL),
               SWP_NOZORDER);
  SetWindowPos(m_VScroll.Window(), nullptr, kClientWidth, 0, GetSystemMetrics(SM_CXVSCROLL), kClientHeight,
               SWP_NOZORDER);
}

INT_PTR DLG_GROUPPOS_SET::DlgProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  const LRESULT handled = WndProc(hwnd, message, wParam, lParam);
  switch (message) {
    case WM_HSCROLL:
    case WM_VSCROLL:
      // The positions are read after the base has handled the scroll message, so the repaint uses
      // the new first column and row.
      m_nScrollX = m_HScroll.GetPos();
      m_nScrollY = m_VScroll.GetPos();
      OnPaint();
      return 1;
    case WM_SIZE:
      // The base places its bars by a view size this dialog does not use.
      if (m_bReady) PlaceBars();
      return handled ? 1 : 0;
    case WM_CLOSE:
      Close(0);
      return 1;
    default:
      return handled ? 1 : 0;
  }
}

void DLG_GROUPPOS_SET::OnCommand(WPARAM wParam, LPARAM lParam) {
  DLG_CLASS::OnCommand(wParam, lParam);
  switch (LOWORD(wParam)) {
    case 1006:
      CtrlToDataAll();
      m_lpGroup->m_vPos = m_vCells;
      Close(1);
      return;
    case 1007:
      Close(0);
      return;
    default:
      break;
  }
  RedrawList();
}

bool DLG_GROUPPOS_SET::HoldsEdits() {
  return DLG_CLASS::HoldsEdits() || !m_vCells.EqualAll(m_lpGroup->m_vPos);
}

int DLG_GROUPPOS_SET::CellAt(int x, int y, GridPoint* cell) const {
  // Points on the strip below the view, or off the view, give no cell.
  if (x < 0 || x >= kViewWidth || y < 0 || y >= kViewHeight) return 0;
  // Example: with m_nScrollX 10, a click at x 70 gives column 10 + 70 / 32 = 12.
  cell->x = m_nScrollX + x / kCell;
  cell->y = m_nScrollY + y / kCell;
  return 1;
}

// A second click on a cell removes it, so duplicates cannot build up; erasing keeps the order of
// the remaining cells.
void DLG_GROUPPOS_SET::ToggleCell(const GridPoint& cell) {
  auto found = std::find(m_vCells.begin(), m_vCells.end(), cell);
  if (found != m_vCells.end()) {
    m_vCells.erase(found);
  } else {
    m_vCells.push_back(cell);
  }
}

void DLG_GROUPPOS_SET::OnMouseMove(WPARAM, LPARAM lParam) {
  GridPoint cell;
  if (!CellAt(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam), &cell)) return;
  // Only moves inside the view update the cursor, so the status bar keeps the last cell after the
  // mouse leaves the view.
  g_MapCursor.Top().nCellX = cell.x;
  g_MapCursor.Top().nCellY = cell.y;
  OnPaint();
}

void DLG_GROUPPOS_SET::OnLButtonDown(WPARAM, LPARAM lParam) {
  GridPoint cell;
  if (!CellAt(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam), &cell)) return;
  ToggleCell(cell);
  OnPaint();
}

void DLG_GROUPPOS_SET::OnPaint() {
  DibImage& back = m_View.m_Back;
  // Nothing is painted before initialisation finishes or while the view has no back buffer.
  if (!m_bReady || !back.Exists()) return;
  const MapViewport view{m_nScrollX, m_nScrollY, kViewWidth, kViewHeight};
  back.Clear(RGB(0, 0, 0));
  DrawMapChips(back, g_Stage, view);
  DrawPlacedEnemies(back, g_Stage, view);
  DrawStageEvents(back, g_Stage, view);
  // Layers are drawn in order: chips, enemies, events, the grid, then the group markers, so the
  // markers stay on top.
  DrawGrid(back, kViewWidth, kViewHeight);
  // Each marker is placed relative to the scroll position and is the 32 x 32 tile at (64,64) of
  // image sheet 31.
  for (const GridPoint& p : m_vCells)
    back.Blt((p.x - m_nScrollX) * kCell, (p.y - m_nScrollY) * kCell, kCell, kCell,
             g_aImageSheet[kAccessorySheet], 64, 64);
  m_View.Present();
  char text[64];
  // snprintf cuts the text to the 64-byte buffer if it is too long.
  snprintf(text, sizeof text, "座標 (%d,%d)", g_MapCursor.Top().nCellX, g_MapCursor.Top().nCellY);
  SendMessageA(m_hStatusBar, SB_SETTEXTA, 0, reinterpret_cast<LPARAM>(text));
}
