/*
 * Runs the organisation-slot dialog and the slot row text. The constructor copies the class's
 * slots into m_vWork and points the list at both, and the copy is what the list edits. The
 * own-slots check box is bound to the record directly. Each command goes first to the dialog's
 * buttons, then to the list's key and menu commands, rebuilding row text when any of them reports
 * a change, and then to the modal handler. Afterwards the list and buttons are enabled to follow
 * the check box. Editing a slot opens DLG_SLOT on the working copy, with categories from the
 * stored skill list.
 */
#include "editor/database/dlg_orgslot.h"

#include "datamodel/skill_list.h"
#include "editor/database/db_list_page.h"
#include "editor/database/dlg_slot.h"
#include "editor/database/prop_database.h"
#include "editor/database/skill_names.h"
#include "framework/ctrl_ops.h"
#include "framework/input_dialogs.h"

namespace {

// Order matters: AskCount anchors its input to m_Buttons[3], the count button.
const WORD kButtonIds[] = {IDC_ORGSLOT_NEW, IDC_ORGSLOT_EDIT, IDC_ORGSLOT_CLEAR, IDC_ORGSLOT_COUNT};

}  // namespace

DLG_ORGSLOT::DLG_ORGSLOT(DLG_CLASS* parent, WindowList* windows, CTRL_CLASS* anchor, cOrgSlotList* record,
                         int list)
    : DLG_BASE(IDD_ORGSLOT, parent, 1, windows, anchor, 1), m_nList(list), m_vWork(record->m_vSlot) {
  SetLayout(0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0);
  ListSetup<cSlot>& setup = m_List.m_Setup;
  setup.nID = IDC_ORGSLOT_LIST;
  setup.lpSrcVector = &record->m_vSlot;
  setup.lpVector = &m_vWork;
  setup.bNumber = 1;
  // The list keeps between 1 and 99 slots.
  setup.nMin = 1;
  setup.nMax = 99;
  setup.lpfnRowText = SlotRowText;
  m_Checks.resize(1);
  m_Checks[0].m_Setup = {IDC_ORGSLOT_OWN, &record->m_bOwnSlots};
  m_Buttons.resize(std::size(kButtonIds));
  for (size_t i = 0; i < m_Buttons.size(); ++i) m_Buttons[i].m_Setup.nId = kButtonIds[i];
}

void DLG_ORGSLOT::OnInitDialog(WPARAM wParam, LPARAM lParam) {
  DLG_CLASS::OnInitDialog(wParam, lParam);
  ShowWindow(GetDlgItem(m_hWnd, IDC_DB_TITLE), SW_HIDE);
  m_List.Attach(this, m_List.m_Setup);
  AddCtrl(&m_List);
  AddCtrls(this, m_Checks);
  AddCtrls(this, m_Buttons);
  AddAccelerators(m_List.Window(), IDA_DB_LIST);
  m_List.SetKeyCommands(40030, 40031, 40032, 40082, 0, 40083, 0);
  m_List.SetMenu(IDM_DB_LIST, 40027, 40024, 40025, 0, 0, 40081, 0);
  // The first row is selected so the list opens with a current row for edit and clear.
  m_List.SetCurSel(0, 1);
  DataToCtrlAll();
  // Called before m_bReady is set, because OnCommand only re-enables once ready; this sets the
  // starting state.
  EnableSlots();
  m_bReady = 1;
}

void DLG_ORGSLOT::OnCommand(WPARAM wParam, LPARAM lParam) {
  const WORD id = LOWORD(wParam), code = HIWORD(wParam);
  // The || stops at the first handler that reports a change, and any nonzero result rebuilds every
  // row's text.
  if (RunCommand(id, code) || m_List.OnKeyCommand(id) || m_List.OnMenuCommand(id)) m_List.RebuildText();
  ModalOnCommand(wParam, lParam);
  // Re-enabling runs after every command, so ticking the own-slots box frees or locks the list and
  // buttons at once.
  if (m_bReady) EnableSlots();
}

int DLG_ORGSLOT::RunCommand(WORD id, WORD code) {
  switch (id) {
    case IDC_ORGSLOT_NEW:
      return m_List.Append();
    case IDC_ORGSLOT_CLEAR:
      return ClearSlots();
    case IDC_ORGSLOT_COUNT:
      return AskCount();
    case IDC_ORGSLOT_EDIT:
      return EditSlot();
    case IDC_ORGSLOT_LIST:
      if (code == LBN_SELCHANGE) m_List.OnSelChange();
      // A double click edits the row. A selection change only updates the list's selection state
      // and reports no change.
      return code == LBN_DBLCLK ? EditSlot() : 0;
    default:
      return 0;
  }
}

// A cleared slot is a new slot again (it takes every category), which the
// plain record clear would not give.
int DLG_ORGSLOT::ClearSlots() {
  const int cur = m_List.GetCurSel();
  for (size_t row = 0; row < m_vWork.size(); ++row) {
    // Rows past the selection flags count as unselected, and the current row is cleared even when
    // no flag marks it. With rows 1 and 3 flagged and row 0 current, rows 0, 1 and 3 are reset.
    const int selected = row < m_List.m_vSelFlags.size() ? m_List.m_vSelFlags[row] : 0;
    if (selected || static_cast<int>(row) == cur) m_vWork[row] = cSlot();
  }
  // Always reports a change, even when no row was cleared, so the text is rebuilt.
  return 1;
}

// The categories are those of the stored skill list, not of the skill-list
// page's working copy.
int DLG_ORGSLOT::EditSlot() {
  const int row = m_List.GetDataPos();
  // With no current row there is nothing to edit and nothing to rebuild.
  if (row < 0) return 0;
  // Used when no skill list has that number, so the slot dialog gets an empty category set rather
  // than null.
  static const VECTOR_CLASS<cCateg> kNoCategs;
  const cSkillList* skills = SkillListAt(m_nList);
  const VECTOR_CLASS<cCateg>* categs = skills ? &skills->m_vCateg : &kNoCategs;
  // The symbol sheet of the database sheet that holds the class page.
  const PROP_DATABASE* sheet =
      m_lpParentClass ? dynamic_cast<PROP_DATABASE*>(m_lpParentClass->m_lpSheet) : nullptr;
  // The slot is edited inside the working copy, so Cancel on this dialog still discards it. With
  // no sheet found, the symbol preview gets null.
  return DLG_SLOT::RunModal(0, this, m_lpWindowList, &m_List, &m_vWork[static_cast<size_t>(row)], categs,
                            sheet ? sheet->Media().lpSymbolSheet : nullptr) == 1;
}

int DLG_ORGSLOT::AskCount() {
  int count = static_cast<int>(m_vWork.size());
  // Starts from the current count and accepts 1 to 99. Cancelling leaves the list untouched and
  // reports no change.
  if (!InputValueDialog(this, m_lpWindowList, &count, 1, 99, "データ数", &m_Buttons[3], 0)) return 0;
  return m_List.SetCount(count);
}

void DLG_ORGSLOT::EnableSlots() {
  const BOOL on = IsDlgButtonChecked(m_hWnd, IDC_ORGSLOT_OWN) == BST_CHECKED;
  m_List.Enable(on);
  EnableCtrls(m_Buttons, on);
}

INT_PTR DLG_ORGSLOT::DlgProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  LRESULT handled = WndProc(hwnd, message, wParam, lParam);
  // The popup menu is offered only while own slots are on, and only when the click lands on a row.
  if (IsRightClicked() && IsDlgButtonChecked(hwnd, IDC_ORGSLOT_OWN) == BST_CHECKED) {
    POINT point{};
    GetCursorPos(&point);
    if (m_List.SelectAtPoint(point)) ShowPopupMenu(m_List.PopupMenu());
  }
  // Closing the window counts as cancel: Close(0) runs and the message is reported as handled.
  if (message == WM_CLOSE) {
    Close(0);
    return 1;
  }
  return handled ? 1 : 0;
}

void SlotRowText(std::string* text, int, cSlot* slot) {
  if (slot->m_bAllClassCateg) {
    *text = "無制限";
    return;
  }
  // The row text reads the open dialog's skill list through its instance pointer. With no dialog
  // open, -1 is passed as the list.
  const DLG_ORGSLOT* dialog = DLG_ORGSLOT::Instance::s_lpInstance;
  const int list = dialog ? dialog->m_nList : -1;
  const int count = CategCountAt(list);
  text->clear();
  for (cAcqCond& cond : slot->m_vCateg) {
    // The clamp writes back into the slot, so a category past the list's count becomes category 0
    // in the data as well as in the text.
    if (cond.m_nCateg >= count) cond.m_nCateg = 0;
    *text += CategNameAt(list, cond.m_nCateg);
    *text += " ";
  }
}
