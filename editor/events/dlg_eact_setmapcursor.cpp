/*
 * Edits the map-cursor action's four int parameters: the target kind (0), a position group (1) and
 * a cell's x and y (2 and 3, each 0 to 64). The constructor binds combos and edits to them,
 * OnInitDialog attaches and loads them, and Refresh enables only what the chosen target uses.
 */
#include "editor/events/dlg_eact_setmapcursor.h"

#include "datamodel/label_tables.h"
#include "editor/events/eact_ctrl_values.h"
#include "editor/events/reference_rows.h"

namespace {

enum MapCursorControl { IDC_TARGET = 1187, IDC_GROUP = 1317, IDC_X = 1318, IDC_Y = 1320 };
enum MapCursorTarget { TARGET_GROUP = 2, TARGET_CELL = 3 };

}  // namespace

DLG_EACT_SETMAPCURSOR::DLG_EACT_SETMAPCURSOR(int resourceId, DLG_EVENTACT* chooser)
    : DLG_EACT_BASE(resourceId, chooser) {
  ActInts& p = m_lpCurAction->m_vInt;
  if (m_bNewAction) p.assign({0, 1, 0, 0});
  // An existing action passes its stored group so the rows can mark it; a new action passes -1.
  MakeGroupPosRows(m_vGroupRows, m_bNewAction ? -1 : p.At(1));
  m_vEditVal.emplace_back().m_Setup = {IDC_X, &p.At(2), 0, 64, 1319};
  m_vEditVal.emplace_back().m_Setup = {IDC_Y, &p.At(3), 0, 64, 1321};
  m_vCombo.emplace_back().m_Setup = {IDC_TARGET, &p.At(0), g_aCursorTarget};
  m_vCombo.emplace_back().m_Setup = {IDC_GROUP, &p.At(1), nullptr, &m_vGroupRows, 1};
}

void DLG_EACT_SETMAPCURSOR::OnInitDialog(WPARAM wParam, LPARAM lParam) {
  DLG_EACT_BASE::OnInitDialog(wParam, lParam);
  AddCtrls(this, m_vEditVal);
  AddCtrls(this, m_vCombo);
  DataToCtrlAll();
  Refresh();
  m_bReady = 1;
}

void DLG_EACT_SETMAPCURSOR::Refresh() {
  int target = ComboValue(m_vCombo, IDC_TARGET);
  // Targets other than group (2) and cell (3) leave all three controls disabled.
  EnableCtrl(m_vCombo, IDC_GROUP, target == TARGET_GROUP);
  EnableCtrl(m_vEditVal, IDC_X, target == TARGET_CELL);
  EnableCtrl(m_vEditVal, IDC_Y, target == TARGET_CELL);
}
