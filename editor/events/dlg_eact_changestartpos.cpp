/*
 * Binds combo 1317 to the action's only int, the group, with its rows from MakeGroupPosRows;
 * OnInitDialog attaches it, loads the value and marks the dialog ready.
 */
#include "editor/events/dlg_eact_changestartpos.h"

#include "editor/events/reference_rows.h"
#include "framework/ctrl_ops.h"

DLG_EACT_CHANGESTARTPOS::DLG_EACT_CHANGESTARTPOS(int resourceId, DLG_EVENTACT* chooser)
    : DLG_EACT_BASE(resourceId, chooser) {
  ActInts& p = m_lpCurAction->m_vInt;
  if (m_bNewAction) p.assign({1});
  MakeGroupPosRows(m_vGroupRows, m_bNewAction ? -1 : p.At(0));
  m_vCombo.emplace_back().m_Setup = {1317, &p.At(0), nullptr, &m_vGroupRows, 1};
}

void DLG_EACT_CHANGESTARTPOS::OnInitDialog(WPARAM wParam, LPARAM lParam) {
  DLG_EACT_BASE::OnInitDialog(wParam, lParam);
  AddCtrls(this, m_vCombo);
  DataToCtrlAll();
  Refresh();
  m_bReady = 1;
}
