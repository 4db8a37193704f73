/*
 * Builds the help page on the list-page base. It has two single-line text fields bound to the
 * current entry's parent and heading, insert, edit and delete buttons, and a numbered sub-list
 * over the entry's texts. Every text-list command goes through RunTextCommand, and the current
 * entry is stored back into the work list only when that reports a change. The text dialog pointer
 * is passed to the list's dialog calls and deleted with the page.
 */
#include "editor/database/dlg_db_help.h"

#include "datamodel/database.h"
#include "framework/ctrl_ops.h"

void HelpRowText(std::string* text, int, cEdHelp* record) { *text = record->m_strHeading; }

void HelpTextRowText(std::string* text, int, cEdHelpText* record) { *text = record->m_strText; }

DLG_DB_HELP::DLG_DB_HELP(int resourceId, DLG_CLASS* parent, WindowList* list)
    : DB_LIST_PAGE(resourceId, parent, list, &g_Database.m_vHelp, IDC_HELP_LIST, HelpRowText, 0) {
  const int ids[] = {IDC_HELP_PARENT, IDC_HELP_HEADING};
  std::string* fields[] = {&m_Current.m_strParent, &m_Current.m_strHeading};
  m_Strs.resize(2);
  // Both fields share one setup: 31 characters at most, a 30-character line and a single line.
  for (size_t i = 0; i < 2; ++i) {
    m_Strs[i].m_Setup.nId = ids[i];
    m_Strs[i].m_Setup.lpField = fields[i];
    m_Strs[i].m_Setup.nMaxLength = 31;
    m_Strs[i].m_Setup.nLineChars = 30;
    m_Strs[i].m_Setup.nLines = 1;
    m_Strs[i].m_Setup.bMessageMode = 1;
  }
  // The count button is the pattern's own.
  for (int id : {IDC_HELP_INSERT, IDC_HELP_EDIT, IDC_HELP_DELETE}) {
    m_Buttons.push_back(CTRL_BUTTON_CLASS());
    m_Buttons.back().m_Setup.nId = id;
  }
  ListSetup<cEdHelpText>& setup = m_TextList.m_Setup;
  setup.nID = IDC_HELP_TEXTS;
  // The sub-list edits m_Current's own text vector, so its changes reach the database entry only
  // through StoreCurrent.
  setup.lpVector = &m_Current.m_vText;
  setup.bNumber = 1;
  setup.nMin = 1;
  setup.nMax = 999;
  setup.lpfnRowText = HelpTextRowText;
}

DLG_DB_HELP::~DLG_DB_HELP() {
  delete m_lpText;
  m_lpText = nullptr;
}

void DLG_DB_HELP::AddPageCtrls() {
  m_TextList.Attach(this, m_TextList.m_Setup);
  AddCtrl(&m_TextList);
  AddCtrls(this, m_Strs);
  AddCtrls(this, m_Buttons);
  // The accelerators are tied to the text list's window, so its keys work only while that list has
  // focus; each key and menu id maps to a list operation that the default case of RunTextCommand
  // runs.
  AddAccelerators(m_TextList.Window(), IDA_HELP_TEXTS);
  m_TextList.SetKeyCommands(40030, 40031, 40032, 0, 40069, 0, 40034);
  m_TextList.SetMenu(IDM_HELP_TEXTS, 40027, 40024, 40025, 0, 40070, 0, 40029);
}

void DLG_DB_HELP::OnPageCommand(WORD id, WORD code) {
  // A selection change alone returns 0, so browsing the texts never stores the entry.
  if (RunTextCommand(id, code)) m_List.StoreCurrent();
}

// 1 when the edit buffer's texts changed.
int DLG_DB_HELP::RunTextCommand(WORD id, WORD code) {
  switch (id) {
    case IDC_HELP_INSERT:
      m_TextList.InsertWithDialog(m_lpText, IDD_HELP_TEXT, m_lpWindowList, 0, 1);
      m_TextList.RebuildText();
      // An insert is reported as a change whatever the dialog returned.
      return 1;
    case IDC_HELP_EDIT:
      return EditText();
    case IDC_HELP_DELETE:
      return m_TextList.Delete(-1, 0);
    case IDC_HELP_TEXTS:
      if (code == LBN_SELCHANGE) m_TextList.OnSelChange();
      // A double click opens the same editor as the edit button.
      return code == LBN_DBLCLK ? EditText() : 0;
    default:
      // An id that is neither one of the list's key commands nor one of its menu commands means
      // nothing changed.
      if (!m_TextList.OnKeyCommand(id) && !m_TextList.OnMenuCommand(id)) return 0;
      m_TextList.RebuildText();
      return 1;
  }
}

int DLG_DB_HELP::EditText() {
  // A cancelled dialog returns 0, so the entry is not stored.
  return m_TextList.EditWithDialog(m_lpText, IDD_HELP_TEXT, m_lpWindowList, 0, 1) ? 1 : 0;
}

void DLG_DB_HELP::OnOtherRightClick(POINT point) {
  // The popup opens only when a text row lies under the click.
  if (m_TextList.SelectAtPoint(point)) ShowPopupMenu(m_TextList.PopupMenu());
}
