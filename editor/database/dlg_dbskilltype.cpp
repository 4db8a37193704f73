/*
 * Edits the compatibility types of the database: each type's name and its list of influences, with
 * the list page base handling the table and its row list. Influence edits go through one dialog
 * object kept by the page and are stored into the selected row only when the handler reports a
 * change.
 */
#include "editor/database/dlg_dbskilltype.h"

#include <cstdio>

#include "datamodel/database.h"
#include "datamodel/label_tables.h"
#include "editor/database/skill_names.h"
#include "framework/ctrl_ops.h"

namespace {

// Row value of a label table with `rows` values, or the placeholder.
const char* Label(const char* const* table, int rows, int value) {
  // Values outside 0..rows-1 give the placeholder name.
  return value >= 0 && value < rows ? table[value] : kMissingName;
}

}  // namespace

void CompatiTypeRowText(std::string* text, int, cCompatiType* record) { *text = record->m_strName; }

// The row reads as the target type's name, then the kind label, the operator label and the value;
// e.g. target 1, kind 0, op 2, value 50 give type 1's name, the labels at 0 and 2, and 50. A
// target outside the types table shows the placeholder.
void InflRowText(std::string* text, int, cInfl* infl) {
  const VECTOR_CLASS<cCompatiType>& types = g_Database.m_vCompatiType;
  const int target = infl->m_nTarget;
  const char* name = target >= 0 && target < static_cast<int>(types.size())
                         ? types[static_cast<size_t>(target)].m_strName.c_str()
                         : kMissingName;
  // Longer text is cut at 511 bytes.
  char buffer[512];
  snprintf(buffer, sizeof buffer, "%s に対して %s %s %d", name, Label(g_aInflName, 3, infl->m_nKind),
           Label(g_aCalcOp, 7, infl->m_nOp), infl->m_nValue);
  *text = buffer;
}

DLG_DBSKILLTYPE::DLG_DBSKILLTYPE(int resourceId, DLG_CLASS* parent, WindowList* list)
    : DB_LIST_PAGE(resourceId, parent, list, &g_Database.m_vCompatiType, IDC_TYPE_LIST, CompatiTypeRowText) {
  m_Strs.resize(1);
  m_Strs[0].m_Setup.nId = IDC_TYPE_NAME;
  m_Strs[0].m_Setup.lpField = &m_Current.m_strName;
  m_Strs[0].m_Setup.nMaxLength = 13;
  m_Strs[0].m_Setup.nLineChars = 6;
  m_Strs[0].m_Setup.nLines = 1;
  m_Strs[0].m_Setup.bMessageMode = 1;
  ListSetup<cInfl>& setup = m_InflList.m_Setup;
  setup.nID = IDC_INFL_LIST;
  setup.lpVector = &m_Current.m_vInfl;
  // A type may have no influences, and up to 999.
  setup.nMin = 0;
  setup.nMax = 999;
  setup.lpfnRowText = InflRowText;
}

DLG_DBSKILLTYPE::~DLG_DBSKILLTYPE() {
  delete m_lpInfl;
  m_lpInfl = nullptr;
}

void DLG_DBSKILLTYPE::AddPageCtrls() {
  AddCtrls(this, m_Strs);
  m_InflList.Attach(this, m_InflList.m_Setup);
  AddCtrl(&m_InflList);
  AddAccelerators(m_InflList.Window(), IDA_INFL_LIST);
  m_InflList.SetKeyCommands(40040, 40035, 40038, 0, 40071, 0, 40039);
  m_InflList.SetMenu(IDM_INFL_LIST, 40075, 40076, 40077, 0, 40078, 0, 40079);
}

// Only a changed influence list is stored into the row.
void DLG_DBSKILLTYPE::OnPageCommand(WORD id, WORD code) {
  if (RunInflCommand(id, code)) m_List.StoreCurrent();
}

// 1 when the edit buffer's influences changed.
int DLG_DBSKILLTYPE::RunInflCommand(WORD id, WORD code) {
  switch (id) {
    case IDC_INFL_INSERT:
      return m_InflList.InsertWithDialog(m_lpInfl, IDD_INFL, m_lpWindowList, 0, 1);
    case IDC_INFL_EDIT:
      return m_InflList.EditWithDialog(m_lpInfl, IDD_INFL, m_lpWindowList, 0, 1) ? 1 : 0;
    case IDC_INFL_DELETE:
      return m_InflList.Delete(-1, 0);
    case IDC_INFL_LIST:
      if (code == LBN_SELCHANGE) m_InflList.OnSelChange();
      if (code == LBN_DBLCLK)
        return m_InflList.EditWithDialog(m_lpInfl, IDD_INFL, m_lpWindowList, 0, 1) ? 1 : 0;
      return 0;
    default:
      return m_InflList.OnKeyCommand(id) || m_InflList.OnMenuCommand(id);
  }
}
