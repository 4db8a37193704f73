/*
 * Builds the party-variable page. Minimum and maximum edit boxes, name and unit fields and two
 * display check boxes are bound to m_Current. A combo picks a common variable from names built out
 * of g_GValInfoTable, and a button renames that variable in the table itself. After a rename the
 * name list is rebuilt and handed back to the combo, so the new name shows at once.
 */
#include "editor/database/dlg_db_ptval.h"

#include "datamodel/database.h"
#include "datamodel/g_val_info.h"
#include "datamodel/tables.h"
#include "framework/ctrl_ops.h"
#include "framework/name_lists.h"

namespace {

// The visible line is one character shorter than the limit: 13 gives 12 characters, and the unit's
// limit of 2 gives 1.
EditStrSetup TextSetup(int id, std::string* field, int limit) {
  EditStrSetup setup;
  setup.nId = id;
  setup.lpField = field;
  setup.nMaxLength = limit;
  setup.nLineChars = limit - 1;
  setup.nLines = 1;
  setup.bMessageMode = 1;
  return setup;
}

}  // namespace

void PtValRowText(std::string* text, int, cPtVal* record) { *text = record->m_strName; }

DLG_DB_PTVAL::DLG_DB_PTVAL(int resourceId, DLG_CLASS* parent, WindowList* list)
    : DB_LIST_PAGE(resourceId, parent, list, &g_Database.m_vPtVal, IDC_PTVAL_LIST, PtValRowText) {
  m_Vals.resize(2);
  // Both bounds allow -999999 to 999999, and the code does not check that the minimum stays below
  // the maximum.
  m_Vals[0].m_Setup = {IDC_PTVAL_MIN, &m_Current.m_nMin, -999999, 999999, 1422, 1};
  m_Vals[1].m_Setup = {IDC_PTVAL_MAX, &m_Current.m_nMax, -999999, 999999, 1424, 1};
  m_Strs.resize(2);
  m_Strs[0].m_Setup = TextSetup(IDC_PTVAL_NAME, &m_Current.m_strName, 13);
  m_Strs[1].m_Setup = TextSetup(IDC_PTVAL_UNIT, &m_Current.m_strUnit, 2);
  m_Checks.resize(2);
  m_Checks[0].m_Setup = {IDC_PTVAL_SHOW_STATUS, &m_Current.m_bShowInFormation};
  m_Checks[1].m_Setup = {IDC_PTVAL_SHOW_SAVE, &m_Current.m_bShowInSave};
  // The names must exist before the combo is set up, because the combo's setup points at
  // m_vVarNames.
  MakeVarNameList(m_vVarNames, g_GValInfoTable);
  m_Combos.resize(1);
  m_Combos[0].m_Setup.nId = IDC_PTVAL_VARIABLE;
  m_Combos[0].m_Setup.lpField = &m_Current.m_nGVal;
  m_Combos[0].m_Setup.lpNameVector = &m_vVarNames;
  m_Combos[0].m_Setup.nBase = 1;
  m_Buttons.resize(1);
  m_Buttons[0].m_Setup = {IDC_PTVAL_RENAME};
}

void DLG_DB_PTVAL::AddPageCtrls() {
  AddCtrls(this, m_Vals);
  AddCtrls(this, m_Strs);
  AddCtrls(this, m_Checks);
  AddCtrls(this, m_Combos);
  AddCtrls(this, m_Buttons);
}

void DLG_DB_PTVAL::OnPageCommand(WORD id, WORD code) {
  if (id == IDC_PTVAL_RENAME && code == BN_CLICKED) RenameVariable();
}

// The name belongs to the common-variable table, not to the page's copy:
// the sheet's Cancel keeps it.
void DLG_DB_PTVAL::RenameVariable() {
  // With no selection, variable is 0, which fails the check below.
  const int variable = m_Combos[0].GetCurSel() < 0 ? 0 : m_Combos[0].GetSelValue();
  // Only indices 1 through size - 1 can be renamed; entry 0 and indices past the end of the table
  // beep instead.
  if (variable <= 0 || variable >= static_cast<int>(g_GValInfoTable.size())) {
    MessageBeep(0);
    return;
  }
  std::string& name = g_GValInfoTable[static_cast<size_t>(variable)].m_strName;
  // The name is written straight into the table entry; a cancelled input returns early and leaves
  // the list as it is.
  if (!InputVariableName(this, m_lpWindowList, &name, &m_Buttons[0], 0)) return;
  MakeVarNameList(m_vVarNames, g_GValInfoTable);
  // The combo is given the rebuilt names so its shown text follows the rename.
  m_Combos[0].SetList(&m_vVarNames, nullptr);
}
