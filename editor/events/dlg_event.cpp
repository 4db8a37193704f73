/*
 * Runs the modeless event palette: a list over g_EventPalette whose current row becomes the stage
 * editor's event pen through SyncPen, which writes the selection into g_StageEditState. Inserting,
 * editing, deleting, resizing and the list's cut, copy and paste all end in SyncPen, and those
 * that change templates raise the palette-changed flag. Editing goes through EditTemplate, which
 * points g_lpTargetEvent at the template while DLG_EVENT_SET runs modally. Space, F5 and the stage
 * editor's accelerator commands are posted on to the parent window.
 */
#include "editor/events/dlg_event.h"

#include "datamodel/edit_config.h"
#include "datamodel/palette_files.h"
#include "datamodel/stage_edit_state.h"
#include "editor/events/dlg_event_set.h"
#include "framework/input_dialogs.h"
#include "framework/window_list.h"

namespace {

enum EventPaletteControl {
  IDC_EV_EDIT_PLACED = 1037,
  IDC_EV_EDIT_BEFORE = 1035,
  IDC_EV_LIST = 1241,
  IDC_EV_INSERT = 1066,
  IDC_EV_EDIT = 1226,
  IDC_EV_DELETE = 1067,
  IDC_EV_COUNT = 11071,
  IDC_EV_PICTURE = 1075,
};

enum EventPaletteCommand {
  IDM_EV_COPY_MENU = 40024,
  IDM_EV_PASTE_MENU = 40025,
  IDM_EV_CUT_MENU = 40027,
  IDM_EV_DELETE_MENU = 40029,
  IDM_EV_CUT_KEY = 40030,
  IDM_EV_COPY_KEY = 40031,
  IDM_EV_PASTE_KEY = 40032,
  IDM_EV_DELETE_KEY = 40034,
  IDM_EV_INSERT_KEY = 40069,
  IDM_EV_INSERT_MENU = 40070,
};

constexpr int kEventPalette = 166;
constexpr int kListMenu = 116;
constexpr int kListAccelerators = 117;
// Upper bound on the palette's size, used by both the list setup and the count dialog.
constexpr int kMaxTemplates = 999;
constexpr int kBelowParentTop = 10;
// Keys of table 117 that are the stage editor's commands (open, save,
// test play, redo, undo).
constexpr int kStageEditorKeys[] = {40062, 40026, 40108, 40064, 40063};

// Each list row shows just the template's name.
void TemplateRowText(std::string* text, int, cEvent* event) {
  StrFormat(*text, "%s", event->m_strName.c_str());
}

// Sets the flag in g_StageEditState that the stage editor reads.
void PaletteChanged() { g_StageEditState.m_bPaletteChanged = 1; }

// Copy and cut by key or by menu: the commands whose copy buffer also goes to the stage editor's
// clipboard.
bool IsCopyOrCut(int id) {
  return id == IDM_EV_COPY_MENU || id == IDM_EV_CUT_MENU || id == IDM_EV_CUT_KEY || id == IDM_EV_COPY_KEY;
}

// Cut, paste and delete alter g_EventPalette; copy does not, so it leaves the flag alone.
bool ChangesPalette(int id) {
  switch (id) {
    case IDM_EV_CUT_MENU:
    case IDM_EV_CUT_KEY:
    case IDM_EV_PASTE_MENU:
    case IDM_EV_PASTE_KEY:
    case IDM_EV_DELETE_MENU:
    case IDM_EV_DELETE_KEY:
      return true;
    default:
      return false;
  }
}

// The wrapper is attached to its control before it is registered, so DataToCtrlAll later reaches
// it.
template <class W, class S>
void BindCtrl(DLG_CLASS* dialog, W& wrapper, const S& setup) {
  wrapper.Attach(dialog, setup);
  dialog->AddCtrl(&wrapper);
}

}  // namespace

// The list edits g_EventPalette in place, holding 1 to kMaxTemplates entries, with numbered rows.
DLG_EVENT::DLG_EVENT(DLG_CLASS* parent, WindowList* list) : DLG_BASE(kEventPalette, parent, 1, list) {
  Place(parent);
  m_ListSetup.nID = IDC_EV_LIST;
  m_ListSetup.lpVector = &g_EventPalette;
  m_ListSetup.bNumber = 1;
  m_ListSetup.nMin = 1;
  m_ListSetup.nMax = kMaxTemplates;
  m_ListSetup.lpfnRowText = TemplateRowText;
}

DLG_EVENT::~DLG_EVENT() {
  // The window's WM_DESTROY no longer reaches this object once it is deleted.
  if (m_hWnd && IsWindow(m_hWnd)) StorePlace(m_hWnd);
}

void DLG_EVENT::Place(DLG_CLASS* parent) {
  PlaceBeside(g_EditConfig.m_aWndPos[EDIT_WND_EVENT], parent ? parent->GetHwnd() : nullptr, 0, kBelowParentTop, 0);
}

void DLG_EVENT::StorePlace(HWND hwnd) { StorePlaceIn(g_EditConfig.m_aWndPos[EDIT_WND_EVENT], hwnd, 0, 0); }

// The selection kept in g_StageEditState is restored only if it is still a valid row; SyncPen then
// makes the pen match it.
void DLG_EVENT::OnInitDialog(WPARAM wParam, LPARAM lParam) {
  DLG_CLASS::OnInitDialog(wParam, lParam);
  ShowWindow(GetDlgItem(m_hWnd, IDC_EV_PICTURE), SW_HIDE);
  BindCtrl(this, m_List, m_ListSetup);
  BindCtrl(this, m_EditPlaced, CheckSetup<int>{IDC_EV_EDIT_PLACED, &g_EditConfig.m_bEditPlaced});
  BindCtrl(this, m_EditBeforePut, CheckSetup<int>{IDC_EV_EDIT_BEFORE, &g_EditConfig.m_bEditBeforePut});
  BindCtrl(this, m_CountButton, CtrlIdSetup{IDC_EV_COUNT});
  AddAccelerators(m_List.Window(), kListAccelerators);
  m_List.SetKeyCommands(IDM_EV_CUT_KEY, IDM_EV_COPY_KEY, IDM_EV_PASTE_KEY, 0, 0, 0, IDM_EV_DELETE_KEY);
  m_List.SetMenu(kListMenu, IDM_EV_CUT_MENU, IDM_EV_COPY_MENU, IDM_EV_PASTE_MENU, 0, IDM_EV_INSERT_MENU, 0,
                 IDM_EV_DELETE_MENU);
  const int row = g_StageEditState.m_nListSel;
  if (row >= 0 && row < m_List.GetItemCount()) m_List.SelectOnly(row, 1);
  DataToCtrlAll();
  SyncPen();
  m_bReady = 1;
}

INT_PTR DLG_EVENT::DlgProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  // The base forgets the window on WM_DESTROY: its place is kept first.
  if (message == WM_DESTROY) StorePlace(hwnd);
  const LRESULT handled = WndProc(hwnd, message, wParam, lParam);
  // A right-click selects the row under the cursor and shows the popup only when that row holds a
  // template; the pen is synced first so it matches the row the menu acts on.
  if (m_hWnd && IsRightClicked()) {
    POINT screen{};
    GetCursorPos(&screen);
    if (m_List.PopupMenu() && m_List.SelectAtPoint(screen) && m_List.GetDataPos() >= 0) {
      SyncPen();
      ShowPopupMenu(m_List.PopupMenu());
    }
  }
  switch (message) {
    case WM_CLOSE:
      // The palette lives as long as the event mode.
      return 1;
    // Space is posted as is and F5 becomes command 40108, the test-play key of table 117; every
    // key-down is reported as handled.
    case WM_KEYDOWN:
      if (wParam == VK_SPACE) PassToStageEditor(WM_KEYDOWN, wParam, lParam);
      if (wParam == VK_F5) PassToStageEditor(WM_COMMAND, 40108, 0);
      return 1;
    default:
      return handled ? 1 : 0;
  }
}

// The message is posted, not sent, so the stage editor handles it after this one returns; nothing
// is posted without a parent window.
void DLG_EVENT::PassToStageEditor(UINT message, WPARAM wParam, LPARAM lParam) {
  if (m_lpParentClass && m_lpParentClass->GetHwnd())
    PostMessageA(m_lpParentClass->GetHwnd(), message, wParam, lParam);
}

// hadTemplate is read before any command runs, so a cut that moves the selection still reaches the
// clipboard. The stage-editor keys are forwarded after local handling, and the list is redrawn
// after every command.
void DLG_EVENT::OnCommand(WPARAM wParam, LPARAM lParam) {
  DLG_CLASS::OnCommand(wParam, lParam);
  const int id = LOWORD(wParam);
  const int hadTemplate = m_List.GetDataPos() >= 0;
  if (id == IDC_EV_LIST && HIWORD(wParam) == LBN_SELCHANGE) {
    m_List.OnSelChange();
    SyncPen();
  } else if (id == IDC_EV_LIST && HIWORD(wParam) == LBN_DBLCLK) {
    EditCommand();
  } else if (!RunCommand(id)) {
    AfterListCommand(id, hadTemplate);
  }
  for (int key : kStageEditorKeys)
    if (id == key) PassToStageEditor(WM_COMMAND, static_cast<WPARAM>(id), 0);
  RedrawList();
}

// The dialog's own buttons and commands; 0 when id is none of them.
int DLG_EVENT::RunCommand(int id) {
  switch (id) {
    case IDC_EV_EDIT_PLACED:
      m_EditPlaced.CtrlToData();
      return 1;
    case IDC_EV_EDIT_BEFORE:
      m_EditBeforePut.CtrlToData();
      return 1;
    case IDC_EV_INSERT:
    case IDM_EV_INSERT_KEY:
    case IDM_EV_INSERT_MENU:
      InsertTemplate();
      return 1;
    case IDC_EV_EDIT:
      EditCommand();
      return 1;
    case IDC_EV_DELETE:
      DeleteTemplates();
      return 1;
    case IDC_EV_COUNT:
      SetCount();
      return 1;
    default:
      return 0;
  }
}

// The list's cut, copy, paste and delete from its keys and menu.
void DLG_EVENT::AfterListCommand(int id, int hadTemplate) {
  // Returns unless the list itself took id as a key or menu command.
  if (!m_List.OnKeyCommand(static_cast<WORD>(id)) && !m_List.OnMenuCommand(static_cast<WORD>(id))) return;
  SyncPen();
  if (ChangesPalette(id)) PaletteChanged();
  if (IsCopyOrCut(id) && hadTemplate && m_List.HasCopyData()) {
    // Only the first entry of the copy buffer goes to the stage editor's clipboard.
    g_StageEditState.m_ClipEvent = m_List.m_CopyVector.At(0);
    g_StageEditState.m_bClipboard = 1;
  }
}

// Example: selecting template 4 sets m_nSelEntry to 4, copies it into m_SelEvent and makes a 1 x 1
// pattern. The append line (data position -1) sets the entry to -1 and the pattern to 0 x 0,
// leaving m_SelEvent as it was.
void DLG_EVENT::SyncPen() {
  StageEditState& s = g_StageEditState;
  s.m_nListSel = m_List.GetCurSel();
  const int index = m_List.GetDataPos();
  if (index < 0) {
    s.m_nSelEntry = -1;
    s.m_nPatternWidth = s.m_nPatternHeight = 0;
    return;
  }
  s.m_nSelEntry = index;
  s.m_SelEvent = g_EventPalette.At(index);
  s.m_nPatternWidth = s.m_nPatternHeight = 1;
}

void DLG_EVENT::SetListClip(const cEvent& event) { m_List.m_CopyVector.assign(1, event); }

INT_PTR DLG_EVENT::EditTemplate() {
  const int index = m_List.GetDataPos();
  if (index < 0) return 0;
  // DLG_EVENT_SET copies the target when it is built and writes it back on OK; the pointer is
  // cleared after the modal returns so no later dialog finds a stale one.
  g_lpTargetEvent = &g_EventPalette.At(index);
  const INT_PTR result = DLG_EVENT_SET::RunModal(DLG_DISABLE_OTHERS, this, m_lpWindowList, 0);
  g_lpTargetEvent = nullptr;
  // Only OK (result 1) rebuilds the row texts, since the template's name may have changed.
  if (result == 1) {
    m_List.RebuildText();
    m_List.Redraw();
  }
  return result;
}

// The new row is edited at once; if the settings dialog does not return 1, the row is deselected
// and deleted again, so the palette is as before and the flag stays down.
void DLG_EVENT::InsertTemplate() {
  if (!m_List.Insert()) return;
  const int row = m_List.GetCurSel();
  if (EditTemplate() == 1) {
    SyncPen();
    PaletteChanged();
    return;
  }
  m_List.SelectOnly(row, 0);
  m_List.Delete(row, 1);
  SyncPen();
}

void DLG_EVENT::EditCommand() {
  if (m_List.GetDataPos() < 0) return;
  EditTemplate();
  // Counted as a change after Cancel too.
  SyncPen();
  PaletteChanged();
}

// Delete(-1, 0) removes the selected rows; nothing happens when no template row is current.
void DLG_EVENT::DeleteTemplates() {
  if (m_List.GetDataPos() < 0) return;
  m_List.Delete(-1, 0);
  SyncPen();
  PaletteChanged();
}

// The input starts at the current size and accepts 1 to kMaxTemplates; the list is then resized to
// count.
void DLG_EVENT::SetCount() {
  int count = static_cast<int>(g_EventPalette.size());
  if (!InputValueDialog(this, m_lpWindowList, &count, 1, kMaxTemplates, "データ数", &m_CountButton, 1))
    return;
  m_List.SetCount(count);
  SyncPen();
  PaletteChanged();
}
