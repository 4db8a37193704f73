/*
 * Runs the modeless enemy palette, a list bound to the stage's placed enemies. It handles insert,
 * edit, delete, cut, copy, paste and count commands, and edits records through the placed-enemy
 * dialog. UpdateSelection mirrors the list's selection into g_StageEditState as a 1 x 1 enemy
 * pattern. Delete, cut, paste and count push an undo snapshot before changing the vector. After
 * any change, AfterChange repaints the main dialog, resyncs the selection and marks the stage
 * changed. The window's place is saved both on WM_DESTROY and in the destructor, and WM_CLOSE is
 * swallowed.
 */
#include "editor/app/dlg_enemy.h"

#include "datamodel/chara.h"
#include "datamodel/edit_config.h"
#include "datamodel/stage.h"
#include "datamodel/stage_edit_state.h"
#include "datamodel/tables.h"
#include "datamodel/value_functions.h"
#include "editor/app/dlg_enemy_set.h"
#include "editor/app/dlg_main.h"
#include "editor/app/editor_state.h"
#include "framework/input_dialogs.h"
#include "framework/window_list.h"

namespace {

constexpr int kEnemyPalette = 141;
constexpr int kListMenu = 116;
constexpr int kAccelerators = 117;
constexpr int kMaxEnemies = 999;
constexpr int kBelowParentTop = 10;

enum EnemyPaletteControl {
  IDC_EP_INSERT = 1066,
  IDC_EP_DELETE = 1067,
  IDC_EP_LIST = 1201,
  IDC_EP_EDIT = 1226,
  IDC_EP_COUNT = 11071,
};

// The list's key and menu commands.
enum EnemyListCommand {
  IDM_EP_COPY_MENU = 40024,
  IDM_EP_PASTE_MENU = 40025,
  IDM_EP_CUT_MENU = 40027,
  IDM_EP_DELETE_MENU = 40029,
  IDM_EP_CUT_KEY = 40030,
  IDM_EP_COPY_KEY = 40031,
  IDM_EP_PASTE_KEY = 40032,
  IDM_EP_DELETE_KEY = 40034,
  IDM_EP_INSERT_KEY = 40069,
  IDM_EP_INSERT_MENU = 40070,
};

constexpr int kTestPlayCommand = 40108;

}  // namespace

DLG_ENEMY::DLG_ENEMY(DLG_CLASS* parent, WindowList* list) : DLG_BASE(kEnemyPalette, parent, 1, list) {
  m_Setup.nID = IDC_EP_LIST;
  m_Setup.lpVector = &g_Stage.m_vPutEnemy;
  m_Setup.bNumber = 1;
  m_Setup.nMax = kMaxEnemies;
  // Rows are numbered, capped at 999, and their text is built by RowText.
  m_Setup.lpfnRowText = &RowText;
  Place(parent);
}

void DLG_ENEMY::RowText(std::string* text, int, cPutEnemy* enemy) {
  // A '-' is shown when the enemy has no group.
  const std::string group = enemy->m_bGroup ? std::to_string(enemy->m_nGroup) : "-";
  std::string cell = "(--,--)";
  // An enemy not placed on the map keeps "(--,--)".
  if (enemy->IsPlaced()) StrFormat(cell, "(%d,%d)", enemy->m_nX, enemy->m_nY);
  // Enemy 0 counts as unset, so the row shows only the cell and a label.
  if (enemy->m_nEnemy == 0) {
    StrFormat(*text, "%s 未設定", cell.c_str());
    return;
  }
  // The unsigned cast also fails negative ids, so any id outside the table prints an empty name
  // and level 0.
  const bool known = static_cast<unsigned>(enemy->m_nEnemy) < g_EnemyTable.size();
  const std::string name = known ? g_EnemyTable[enemy->m_nEnemy].m_strName : "";
  const int level = known ? g_EnemyTable[enemy->m_nEnemy].m_nLevel : 0;
  // %-8s pads the name to eight columns so that LV stays aligned after short names.
  StrFormat(*text, "グ%s %s %d-%-8s LV%d ", group.c_str(), cell.c_str(), enemy->m_nEnemy, name.c_str(), level);
}

DLG_ENEMY::~DLG_ENEMY() {
  // The place is saved only while the window still exists.
  if (m_hWnd && IsWindow(m_hWnd)) StorePlace(m_hWnd);
}

void DLG_ENEMY::Place(DLG_CLASS* parent) {
  // Without a saved place, the palette is offset 0, 10 from the parent.
  PlaceBeside(g_EditConfig.m_aWndPos[EDIT_WND_ENEMY], parent ? parent->GetHwnd() : nullptr, 0, kBelowParentTop, 0);
}

void DLG_ENEMY::StorePlace(HWND hwnd) { StorePlaceIn(g_EditConfig.m_aWndPos[EDIT_WND_ENEMY], hwnd, 0, 0); }

void DLG_ENEMY::OnInitDialog(WPARAM wParam, LPARAM lParam) {
  DLG_CLASS::OnInitDialog(wParam, lParam);
  m_List.Attach(this, m_Setup);
  m_List.SetMenu(kListMenu, IDM_EP_CUT_MENU, IDM_EP_COPY_MENU, IDM_EP_PASTE_MENU, 0, IDM_EP_INSERT_MENU, 0,
                 IDM_EP_DELETE_MENU);
  m_List.SetKeyCommands(IDM_EP_CUT_KEY, IDM_EP_COPY_KEY, IDM_EP_PASTE_KEY, 0, IDM_EP_INSERT_KEY, 0,
                        IDM_EP_DELETE_KEY);
  AddCtrl(&m_List);
  AddAccelerators(m_hWnd, kAccelerators);
  // The row last selected in the stage edit state is restored, if it is still inside the vector.
  const int row = g_StageEditState.m_nListSel;
  if (row >= 0 && row < static_cast<int>(g_Stage.m_vPutEnemy.size())) {
    m_List.SelectOnly(row, 0);
    m_List.Redraw();
  }
  m_bReady = 1;
}

INT_PTR DLG_ENEMY::DlgProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  // The base forgets the window on WM_DESTROY: its place is kept first.
  if (message == WM_DESTROY) StorePlace(hwnd);
  // A right-click on the list is handled before the base so that the menu acts on the row under
  // the cursor.
  if (message == WM_CONTEXTMENU && reinterpret_cast<HWND>(wParam) == m_List.Window()) {
    ShowListMenu(lParam);
    return 1;
  }
  const LRESULT handled = WndProc(hwnd, message, wParam, lParam);
  switch (message) {
    case WM_KEYDOWN:
      if (wParam == VK_SPACE && g_lpMainDlg) PostMessageA(g_lpMainDlg->GetHwnd(), WM_KEYDOWN, wParam, lParam);
      if (wParam == VK_F5 && g_lpMainDlg)
        PostMessageA(g_lpMainDlg->GetHwnd(), WM_COMMAND, kTestPlayCommand, 0);
      return 1;
    case WM_CLOSE:
      // The palette lives as long as the enemy mode.
      return 1;
    default:
      return handled ? 1 : 0;
  }
}

void DLG_ENEMY::ShowListMenu(LPARAM lParam) {
  // Context-menu coordinates are signed 16-bit screen values, so a monitor to the left of the
  // primary one gives negative x.
  POINT point{static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
  m_List.SelectAtPoint(point);
  SetFocus(m_List.Window());
  // The stage edit state follows the right-clicked row before any menu command runs.
  UpdateSelection();
  TrackPopupMenu(m_List.PopupMenu(), TPM_RIGHTBUTTON, point.x, point.y, 0, m_hWnd, nullptr);
}

void DLG_ENEMY::OnCommand(WPARAM wParam, LPARAM lParam) {
  DLG_CLASS::OnCommand(wParam, lParam);
  const int id = LOWORD(wParam);
  // The list's own selection is updated first, and the stage edit state is then read from it.
  if (id == IDC_EP_LIST && HIWORD(wParam) == LBN_SELCHANGE) {
    m_List.OnSelChange();
    UpdateSelection();
  }
  if (id == IDC_EP_LIST && HIWORD(wParam) == LBN_DBLCLK) EditEnemy();
  // Test play is handed to the main dialog.
  if (id == kTestPlayCommand && g_lpMainDlg) PostMessageA(g_lpMainDlg->GetHwnd(), WM_COMMAND, id, 0);
  // Every command also passes through RunCommand; ids it doesn't know do nothing there.
  RunCommand(id);
  RedrawList();
}

int DLG_ENEMY::RunCommand(int id) {
  switch (id) {
    case IDC_EP_INSERT:
    case IDM_EP_INSERT_KEY:
    case IDM_EP_INSERT_MENU:
      InsertEnemy();
      return 1;
    case IDC_EP_EDIT:
      EditEnemy();
      return 1;
    case IDC_EP_DELETE:
    case IDM_EP_DELETE_KEY:
    case IDM_EP_DELETE_MENU:
      DeleteEnemies();
      return 1;
    case IDC_EP_COUNT:
      SetCount();
      return 1;
    case IDM_EP_CUT_KEY:
    case IDM_EP_CUT_MENU:
      CutEnemies();
      return 1;
    case IDM_EP_COPY_KEY:
    case IDM_EP_COPY_MENU:
      // Copying needs a selection but leaves the stage unchanged, so it takes no undo snapshot and
      // no AfterChange.
      if (m_List.GetCurSel() != -1) m_List.Copy();
      return 1;
    case IDM_EP_PASTE_KEY:
    case IDM_EP_PASTE_MENU:
      PasteEnemies();
      return 1;
    default:
      return 0;
  }
}

void DLG_ENEMY::Refresh() { m_List.RebuildText(); }

void DLG_ENEMY::SelectRow(int index) {
  if (index >= 0 && index < static_cast<int>(g_Stage.m_vPutEnemy.size())) {
    m_List.SelectOnly(index, 0);
    m_List.Redraw();
    return;
  }
  // Clearing zeroes every selection flag, deselects every row of the list box (index -1), and sets
  // the current selection to -1. The stage edit state is not touched.
  for (int& flag : m_List.m_vSelFlags) flag = 0;
  SendMessageA(m_List.Window(), LB_SETSEL, FALSE, -1);
  m_List.m_nCurSel = -1;
}

void DLG_ENEMY::UpdateSelection() {
  StageEditState& s = g_StageEditState;
  // m_nListSel keeps the list's current row, while the pattern uses the data position from
  // GetDataPos.
  s.m_nListSel = m_List.GetCurSel();
  const int index = m_List.GetDataPos();
  if (index >= 0 && index < static_cast<int>(g_Stage.m_vPutEnemy.size())) {
    s.m_nSelEntry = index;
    s.m_aEnemyPattern[0][0] = index;
    s.m_nPatternWidth = s.m_nPatternHeight = 1;
  } else {
    // With no valid data row there is no selection entry and the pattern is 0 x 0.
    s.m_nSelEntry = -1;
    s.m_nPatternWidth = s.m_nPatternHeight = 0;
  }
}

void DLG_ENEMY::AfterChange() {
  // The main dialog is repainted first so the map shows the change, and then the selection is
  // resynced.
  if (g_lpMainDlg && g_lpMainDlg->GetHwnd()) g_lpMainDlg->OnPaint();
  UpdateSelection();
  g_StageEditState.m_bStageChanged = 1;
}

int DLG_ENEMY::RunEnemySet(int index) {
  // m_lpEditEnemy points at the record only while its dialog runs.
  g_StageEditState.m_lpEditEnemy = &g_Stage.m_vPutEnemy[index];
  const INT_PTR result =
      DLG_ENEMY_SET::RunModal(DLG_DISABLE_OTHERS, this, m_lpWindowList, &g_Stage.m_vPutEnemy[index]);
  g_StageEditState.m_lpEditEnemy = nullptr;
  // Any nonzero dialog result counts as OK.
  return result ? 1 : 0;
}

void DLG_ENEMY::InsertEnemy() {
  // If the list refuses the insert, nothing else happens.
  if (!m_List.Insert()) return;
  const int index = m_List.m_nCurSel;
  if (index < 0 || index >= static_cast<int>(g_Stage.m_vPutEnemy.size())) return;
  if (RunEnemySet(index)) {
    Refresh();
    AfterChange();
    return;
  }
  // Cancelled: the inserted record goes again.
  g_Stage.m_vPutEnemy.erase(g_Stage.m_vPutEnemy.begin() + index);
  // The text is rebuilt and the selection resynced so the list matches the shortened vector.
  m_List.RebuildText();
  m_List.Redraw();
  UpdateSelection();
}

void DLG_ENEMY::EditEnemy() {
  const int index = m_List.GetDataPos();
  // A data position outside the vector does nothing.
  if (index < 0 || index >= static_cast<int>(g_Stage.m_vPutEnemy.size())) return;
  if (!RunEnemySet(index)) return;
  Refresh();
  AfterChange();
}

void DLG_ENEMY::DeleteEnemies() {
  if (m_List.GetCurSel() == -1) return;
  // The snapshot is taken before the list changes the vector, so an undo brings the records back.
  PushUndoSnapshot();
  m_List.Delete(-1, 0);
  AfterChange();
}

void DLG_ENEMY::CutEnemies() {
  if (m_List.GetCurSel() == -1) return;
  PushUndoSnapshot();
  m_List.Cut();
  AfterChange();
}

void DLG_ENEMY::PasteEnemies() {
  if (m_List.GetCurSel() == -1 || !m_List.HasCopyData()) return;
  PushUndoSnapshot();
  // Pasted enemies are not on the map.
  for (cPutEnemy& enemy : m_List.m_CopyVector) enemy.m_nX = enemy.m_nY = -1;
  // The copy buffer was itself changed, so later pastes of it are unplaced as well.
  m_List.Paste(m_List.m_CopyVector);
  AfterChange();
}

void DLG_ENEMY::SetCount() {
  int count = static_cast<int>(g_Stage.m_vPutEnemy.size());
  // The count is bounded from 1 to 999. Cancelling leaves the stage untouched, with no snapshot.
  if (!InputValueDialog(this, m_lpWindowList, &count, 1, kMaxEnemies, "データ数", nullptr, 0)) return;
  PushUndoSnapshot();
  m_List.SetCount(count);
  AfterChange();
}
