/*
 * Edits a working copy of the movement-AI template table in a list with name and comment edits.
 * The two edits are bound to m_Current: ShowEdits has the list fill it from the selected row, and
 * StoreEdits copies it back into the row that was selected. Each selection change, move or delete
 * therefore stores the edits before the selection moves and shows the new row afterwards. OK
 * stores the last edits, copies the working vector into g_MoveAITemplates and writes it; Cancel
 * leaves the table untouched.
 */
#include "editor/app/dlg_moveaitemplate.h"

#include <utility>

#include "datamodel/database_save.h"
#include "datamodel/palette_files.h"
#include "datamodel/tables.h"
#include "framework/failed_saves.h"
#include "reportlog/report_log.h"

namespace {

constexpr int kTemplateDialog = 219;
// The list holds at most this many templates.
constexpr int kMaxTemplates = 999;

enum TemplateControl {
  IDC_TPL_DELETE = 1067,
  IDC_TPL_UP = 1068,
  IDC_TPL_DOWN = 1069,
  IDC_TPL_LIST = 1112,
  IDC_TPL_NAME = 1044,
  IDC_TPL_COMMENT = 12057,
};

}  // namespace

DLG_MOVEAITEMPLATE::DLG_MOVEAITEMPLATE(DLG_CLASS* parent, WindowList* list, VECTOR_CLASS<cMoveAITemplate>* work,
                                       int first)
    : DLG_BASE(kTemplateDialog, parent, 1, list), m_lpWork(work), m_nFirst(first) {
  if (parent) m_hParent = parent->GetHwnd();
  m_Setup.nID = IDC_TPL_LIST;
  m_Setup.bMulti = 0;
  // The list works on the caller's working vector, not on the global table.
  m_Setup.lpVector = work;
  // m_Current is the record the name and comment edits are bound to.
  m_Setup.lpCurrent = &m_Current;
  m_Setup.nMax = kMaxTemplates;
  m_Setup.lpfnRowText = &RowText;
}

void DLG_MOVEAITEMPLATE::RowText(std::string* text, int, cMoveAITemplate* record) { *text = record->m_strName; }

int DLG_MOVEAITEMPLATE::SaveTemplates() {
  // The save runs once here. NoteSave gets both its result and the lambda; 1 is returned when
  // NoteSave succeeds, otherwise the failure is told and that result is returned.
  auto save = [] { return SaveMoveAITemplates(g_MoveAITemplates); };
  if (NoteSave(save(), kMoveAITemplatePath, save)) return 1;
  return TellSaveFailure(kMoveAITemplatePath);
}

void DLG_MOVEAITEMPLATE::OnInitDialog(WPARAM wParam, LPARAM lParam) {
  DLG_CLASS::OnInitDialog(wParam, lParam);
  m_List.Attach(this, m_Setup);
  AddCtrl(&m_List);
  // The starting row is selected before the edits are bound; ShowEdits then loads that row into
  // them.
  m_List.SelectOnly(m_nFirst, 1);
  m_List.Redraw();
  m_Name.Attach(this, EditStrSetup{IDC_TPL_NAME, &m_Current.m_strName});
  AddCtrl(&m_Name);
  m_Comment.Attach(this, EditStrSetup{IDC_TPL_COMMENT, &m_Current.m_strComment});
  AddCtrl(&m_Comment);
  ShowEdits();
  m_bReady = 1;
}

INT_PTR DLG_MOVEAITEMPLATE::DlgProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  return ModalDlgProc(hwnd, message, wParam, lParam);
}

void DLG_MOVEAITEMPLATE::OnCommand(WPARAM wParam, LPARAM lParam) {
  DLG_CLASS::OnCommand(wParam, lParam);
  switch (LOWORD(wParam)) {
    case 1006:
      Confirm();
      return;
    case 1007:
      Close(0);
      return;
    case IDC_TPL_LIST:
      if (HIWORD(wParam) == LBN_SELCHANGE) {
        // Stores into the old row before OnSelChange moves the selection, then shows the new row.
        // In any other order, the typed text would land in the newly selected row.
        StoreEdits();
        m_List.OnSelChange();
        ShowEdits();
      }
      break;
    case IDC_TPL_UP:
      Move(-1);
      break;
    case IDC_TPL_DOWN:
      Move(1);
      break;
    case IDC_TPL_DELETE:
      StoreEdits();
      m_List.Delete(-1, 0);
      ShowEdits();
      break;
    default:
      break;
  }
  RedrawList();
}

bool DLG_MOVEAITEMPLATE::HoldsEdits() {
  // Edits also count as pending when the working copy differs from the table, such as after a move
  // or delete.
  return DLG_CLASS::HoldsEdits() || !m_lpWork->EqualAll(g_MoveAITemplates);
}

// The edits belong to the row that was current until now.
void DLG_MOVEAITEMPLATE::StoreEdits() {
  const int row = m_List.m_nCurSel;
  // With nothing selected, or a row past the end, there is no row to store into.
  if (row < 0 || row >= static_cast<int>(m_lpWork->size())) return;
  m_Name.CtrlToData();
  m_Comment.CtrlToData();
  (*m_lpWork)[row].m_strName = m_Current.m_strName;
  (*m_lpWork)[row].m_strComment = m_Current.m_strComment;
}

void DLG_MOVEAITEMPLATE::ShowEdits() {
  m_List.SyncCurrent();
  // With no data row selected, the buffer is reset to a default template so the edits show empty.
  if (m_List.GetDataPos() == -1) m_Current = cMoveAITemplate();
  m_bFilling = 1;
  m_Name.DataToCtrl();
  m_Comment.DataToCtrl();
  m_bFilling = 0;
  m_List.RebuildText();
}

void DLG_MOVEAITEMPLATE::Move(int step) {
  StoreEdits();
  const int row = m_List.GetDataPos();
  const int other = row + step;
  // Moving past either end does nothing. For example, Up on row 0 gives other = -1 and returns,
  // after the edits were already stored.
  if (row == -1 || other < 0 || other >= static_cast<int>(m_lpWork->size())) return;
  std::swap((*m_lpWork)[row], (*m_lpWork)[other]);
  // The selection follows the moved template.
  m_List.SelectOnly(other, 1);
  m_List.RebuildText();
  m_List.Redraw();
}

void DLG_MOVEAITEMPLATE::Confirm() {
  StoreEdits();
  // The table is replaced before saving. The dialog closes with 1 even when the write fails, and
  // the table still holds the edits.
  g_MoveAITemplates = *m_lpWork;
  SaveTemplates();
  Close(1);
}
