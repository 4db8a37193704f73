/*
 * Runs the sense dialog. The constructor copies the class's sense vector into m_vWork and points
 * the list at both, so edits land in the copy. The edit button or a double click asks for the
 * current row's sense in an input dialog and rebuilds the row text. A selection change updates the
 * list, and every command then passes to the modal handler.
 */
#include "editor/database/dlg_sense.h"

#include <cstdio>

#include "editor/database/skill_names.h"
#include "framework/input_dialogs.h"

DLG_SENSE::DLG_SENSE(DLG_CLASS* parent, WindowList* windows, CTRL_CLASS* anchor, VECTOR_CLASS<int>* senses,
                     int list)
    : DLG_BASE(IDD_SENSE, parent, 1, windows, anchor, 1), m_nList(list), m_vWork(*senses) {
  SetLayout(0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0);
  ListSetup<int>& setup = m_List.m_Setup;
  setup.nID = IDC_SENSE_LIST;
  setup.lpSrcVector = senses;
  setup.lpVector = &m_vWork;
  setup.bNumber = 1;
  setup.nMin = 0;
  // The list may be empty and holds at most 999 entries, one per category.
  setup.nMax = 999;
  setup.lpfnRowText = SenseDialogRowText;
}

void DLG_SENSE::OnInitDialog(WPARAM wParam, LPARAM lParam) {
  DLG_CLASS::OnInitDialog(wParam, lParam);
  ShowWindow(GetDlgItem(m_hWnd, 1075), SW_HIDE);
  m_List.Attach(this, m_List.m_Setup);
  AddCtrl(&m_List);
  m_List.SetCurSel(0, 1);
  DataToCtrlAll();
  m_bReady = 1;
}

void DLG_SENSE::OnCommand(WPARAM wParam, LPARAM lParam) {
  const WORD id = LOWORD(wParam), code = HIWORD(wParam);
  if (id == IDC_SENSE_EDIT || (id == IDC_SENSE_LIST && code == LBN_DBLCLK)) EditSense();
  if (id == IDC_SENSE_LIST && code == LBN_SELCHANGE) m_List.OnSelChange();
  ModalOnCommand(wParam, lParam);
}

void DLG_SENSE::EditSense() {
  // The row position is the category index, since the vector holds one sense per category.
  const int categ = m_List.GetDataPos();
  if (categ < 0) return;
  int& sense = m_vWork[static_cast<size_t>(categ)];
  // The input accepts 0 to 99 and writes straight into the working copy. Rows are redrawn only
  // when it returns OK.
  if (InputValueDialog(this, m_lpWindowList, &sense, 0, 99, "センス", &m_List, 0)) m_List.RebuildText();
}

void SenseDialogRowText(std::string* text, int index, int* sense) {
  const DLG_SENSE* dialog = DLG_SENSE::Instance::s_lpInstance;
  const int list = dialog ? dialog->m_nList : -1;
  char value[16];
  // Category 2 named, say, Magic with sense 40 reads "Magic 40"; the leading blank in the format
  // separates name and value.
  snprintf(value, sizeof value, " %d", *sense);
  *text = std::string(CategNameAt(list, index)) + value;
}
