/*
 * Runs the world-map event palette: a numbered list bound directly to the world map's event
 * templates, three check boxes bound to editor-settings flags, and a button that sets the template
 * count. Each command that can move or change the list's current row ends in SyncSelection.
 * SyncSelection copies the current template into the shared world-map edit state as a 1 x 1 stamp,
 * or clears the stamp, and marks the map changed. Inserting and editing open the modal event
 * editor on the template in place. The four command ids tested at the end of OnCommand also hand
 * the list's first copied template to the edit state's clipboard, which the map's paste uses.
 */
#include "editor/app/dlg_worldevent.h"

#include "datamodel/edit_config.h"
#include "datamodel/label_tables.h"
#include "datamodel/world_map.h"
#include "datamodel/world_map_edit_state.h"
#include "editor/app/dlg_main.h"
#include "editor/app/dlg_worldevent_set.h"
#include "editor/app/dlg_worldmap.h"
#include "editor/app/editor_state.h"
#include "editor/app/project_load.h"
#include "framework/input_dialogs.h"
#include "framework/window_list.h"

namespace {

enum WorldEventPaletteControl {
  IDC_WP_EDIT_PLACED = 1037,
  IDC_WP_EDIT_BEFORE = 1035,
  IDC_WP_AUTO_NUMBER = 1036,
  IDC_WP_LIST = 1241,
  IDC_WP_INSERT = 1066,
  IDC_WP_EDIT = 1226,
  IDC_WP_DELETE = 1067,
  IDC_WP_COUNT = 11071,
  IDC_WP_TITLE = 1075,
};

constexpr int kWorldEventPalette = 158;
constexpr int kListMenu = 116;
constexpr int kListAccelerators = 117;
// Upper bound on the template count, used both as the list's nMax and as the limit of the count
// dialog, so the two stay equal.
constexpr int kMaxTemplates = 99;

// Attaches a control wrapper to its dialog item with its setup, then registers the wrapper in the
// dialog's control list.
template <class W, class S>
void BindCtrl(DLG_CLASS* dialog, W& wrapper, const S& setup) {
  wrapper.Attach(dialog, setup);
  dialog->AddCtrl(&wrapper);
}

// A row shows only the template's name; the row index argument is not used. Passing the name
// through "%s" keeps a '%' in a name from being read as a format.
void TemplateRowText(std::string* text, int, cWorldEvent* event) { StrFormat(*text, "%s", event->m_strName.c_str()); }

}  // namespace

DLG_WORLDEVENT::DLG_WORLDEVENT(DLG_CLASS* parent, WindowList* list) : DLG_BASE(kWorldEventPalette, parent, 1, list) {
  // A stored valid place reopens the palette where it was. Otherwise, while the main dialog
  // exists, the palette goes just right of the main window's client width, 10 pixels below its
  // top: frame.left 100 with a client width of 500 gives x = 600.
  const cWndPosInfo& place = g_EditConfig.m_aWndPos[EDIT_WND_WORLD_EVENT];
  if (place.m_bValid) {
    m_nSavedX = place.m_nX;
    m_nSavedY = place.m_nY;
  } else if (g_lpMainDlg && g_lpMainDlg->GetHwnd()) {
    RECT frame{}, client{};
    GetWindowRect(g_lpMainDlg->GetHwnd(), &frame);
    ::GetClientRect(g_lpMainDlg->GetHwnd(), &client);
    m_nSavedX = frame.left + client.right;
    m_nSavedY = frame.top + 10;
  }
  m_ListSetup.nID = IDC_WP_LIST;
  // The list works on g_WorldMap.m_vEventTemplate itself, with no separate source vector, so
  // inserts, deletes and edits change the map data at once.
  m_ListSetup.lpVector = &g_WorldMap.m_vEventTemplate;
  m_ListSetup.bNumber = 1;
  m_ListSetup.nMin = 1;
  m_ListSetup.nMax = kMaxTemplates;
  m_ListSetup.lpfnRowText = TemplateRowText;
}

void DLG_WORLDEVENT::OnInitDialog(WPARAM wParam, LPARAM lParam) {
  DLG_CLASS::OnInitDialog(wParam, lParam);
  ShowWindow(GetDlgItem(m_hWnd, IDC_WP_TITLE), SW_HIDE);
  BindCtrl(this, m_List, m_ListSetup);
  BindCtrl(this, m_EditPlaced, CheckSetup<int>{IDC_WP_EDIT_PLACED, &g_EditConfig.m_bWorldEditPlaced});
  BindCtrl(this, m_EditBeforePut, CheckSetup<int>{IDC_WP_EDIT_BEFORE, &g_EditConfig.m_bWorldEditBeforePut});
  BindCtrl(this, m_AutoNumber, CheckSetup<int>{IDC_WP_AUTO_NUMBER, &g_EditConfig.m_bWorldAutoNumber});
  BindCtrl(this, m_CountButton, CtrlIdSetup{IDC_WP_COUNT});
  AddAccelerators(m_List.Window(), kListAccelerators);
  m_List.SetKeyCommands(40030, 40031, 40032, 0, 0, 0, 40034);
  m_List.SetMenu(kListMenu, 40027, 40024, 40025, 0, 0, 0, 40029);
  // The edit state keeps the list row across palette instances, because the map window deletes and
  // recreates palettes when the mode switches. A value of -1 means no row.
  if (g_WorldMapEditState.m_nListSel >= 0) m_List.SelectOnly(g_WorldMapEditState.m_nListSel, 1);
  DataToCtrlAll();
  // SyncSelection runs after the restore so the stamp matches the restored row. m_bReady is set
  // only after this.
  SyncSelection();
  m_bReady = 1;
}

INT_PTR DLG_WORLDEVENT::DlgProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  // The place and settings are saved before the base handles WM_DESTROY.
  if (message == WM_DESTROY) {
    StorePlace(hwnd);
    SaveEditConfig();
  }
  const LRESULT handled = WndProc(hwnd, message, wParam, lParam);
  // After the base has handled the message, a right click opens the list's popup menu only when a
  // menu is loaded and the click lands on a row that SelectAtPoint could select.
  if (IsRightClicked()) {
    POINT screen{};
    GetCursorPos(&screen);
    if (m_List.PopupMenu() && m_List.SelectAtPoint(screen)) ShowPopupMenu(m_List.PopupMenu());
  }
  // The palette closes with chip mode or with the world map, not by itself.
  if (message == WM_CLOSE) return 1;
  return handled ? 1 : 0;
}

DLG_WORLDEVENT::~DLG_WORLDEVENT() {
  // Only a window that still exists has a place worth storing.
  if (m_hWnd && IsWindow(m_hWnd)) {
    StorePlace(m_hWnd);
    SaveEditConfig();
  }
}

void DLG_WORLDEVENT::StorePlace(HWND hwnd) {
  StorePlaceIn(g_EditConfig.m_aWndPos[EDIT_WND_WORLD_EVENT], hwnd, 0, 0);
}

void DLG_WORLDEVENT::OnCommand(WPARAM wParam, LPARAM lParam) {
  DLG_CLASS::OnCommand(wParam, lParam);
  const WORD id = LOWORD(wParam);
  switch (id) {
    // Any check-box click copies all controls back into their editor-settings flags.
    case IDC_WP_EDIT_PLACED:
    case IDC_WP_EDIT_BEFORE:
    case IDC_WP_AUTO_NUMBER:
      CtrlToDataAll();
      break;
    case IDC_WP_INSERT:
    // Ids 40069 and 40070 run the same insert-and-edit as the Insert button. This palette's list
    // gives no key or menu command for them itself.
    case 40069:
    case 40070:
      InsertWithEditor();
      break;
    case IDC_WP_EDIT:
      EditWithEditor();
      break;
    case IDC_WP_DELETE:
      // SyncSelection follows because the stamp may still hold the deleted row.
      m_List.Delete(-1, 0);
      SyncSelection();
      break;
    case IDC_WP_LIST:
      // The list updates its own selection first, then the edit state follows it. A double click
      // edits the row.
      if (HIWORD(wParam) == LBN_SELCHANGE) {
        m_List.OnSelChange();
        SyncSelection();
      } else if (HIWORD(wParam) == LBN_DBLCLK) {
        EditWithEditor();
      }
      break;
    case IDC_WP_COUNT: {
      // The dialog starts at the current size and limits the count to 1 to kMaxTemplates. SetCount
      // then sizes the template list to the chosen count.
      int count = static_cast<int>(g_WorldMap.m_vEventTemplate.size());
      if (InputValueDialog(this, m_lpWindowList, &count, 1, kMaxTemplates, "データ数", &m_CountButton, 0)) {
        m_List.SetCount(count);
        SyncSelection();
      }
      break;
    }
    default:
      // Other ids go to the list's key handler and then, only if that did not take the id, to its
      // menu handler.
      if (m_List.OnKeyCommand(id) || m_List.OnMenuCommand(id)) SyncSelection();
      break;
  }
  const bool copied = id == 40024 || id == 40031 || id == 40027 || id == 40030;
  // A palette copy reaches the map's clipboard only when a row is current and the list really
  // holds copy data; the first copied template becomes m_ClipEvent.
  if (copied && m_List.GetDataPos() >= 0 && m_List.HasCopyData()) {
    g_WorldMapEditState.m_bClipboard = 1;
    g_WorldMapEditState.m_ClipEvent = m_List.m_CopyVector.At(0);
  }
  RedrawList();
}

void DLG_WORLDEVENT::SyncSelection() {
  WorldMapEditState& s = g_WorldMapEditState;
  // m_nListSel is the list row that OnInitDialog restores; GetDataPos gives the template index.
  // Without a row the stamp is 0 x 0 and m_nSelEntry is -1. The map is marked changed even when
  // only the selection moved.
  s.m_nListSel = m_List.GetCurSel();
  const int index = m_List.GetDataPos();
  if (index < 0) {
    s.m_nSelEntry = -1;
    s.m_nPatternWidth = s.m_nPatternHeight = 0;
  } else {
    s.m_nSelEntry = index;
    // The template is assigned into the edit state, so later edits to the list do not reach the
    // stamp until the next sync.
    s.m_SelEvent = g_WorldMap.m_vEventTemplate.At(index);
    s.m_nPatternWidth = s.m_nPatternHeight = 1;
  }
  WorldMapChanged() = 1;
}

// Also called by the map window's RefreshPalette after the map data changes.
void DLG_WORLDEVENT::RebuildRows() {
  m_List.RebuildText();
  m_List.Redraw();
}

// Called by the map window's cut and copy, so a paste in the palette matches the map's clipboard.
void DLG_WORLDEVENT::SetListClip(const cWorldEvent& event) {
  m_List.m_CopyVector.clear();
  m_List.m_CopyVector.push_back(event);
}

int DLG_WORLDEVENT::RunEditor(cWorldEvent& event) {
  // The editor runs modally with the other windows disabled, working on the template in place;
  // only a result of 1 (OK) counts as edited.
  const INT_PTR result = DLG_WORLDEVENT_SET::RunModal(DLG_DISABLE_OTHERS, this, m_lpWindowList, &event);
  return result == 1;
}

void DLG_WORLDEVENT::InsertWithEditor() {
  // A failed insert leaves the list alone. A missing data position after an insert also stops here
  // without opening the editor.
  if (!m_List.Insert()) return;
  const int index = m_List.GetDataPos();
  if (index < 0) return;
  // OK keeps the new template and rebuilds the row texts so its name shows. A cancel deletes the
  // current row, which is the inserted one.
  if (RunEditor(g_WorldMap.m_vEventTemplate.At(index))) {
    RebuildRows();
  } else {
    m_List.Delete(m_List.GetCurSel(), 1);
  }
  SyncSelection();
}

void DLG_WORLDEVENT::EditWithEditor() {
  const int index = m_List.GetDataPos();
  // Without a current row nothing is edited, but the edit state is still synced.
  if (index >= 0 && RunEditor(g_WorldMap.m_vEventTemplate.At(index))) RebuildRows();
  SyncSelection();
}
