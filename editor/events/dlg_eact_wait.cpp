/*
 * Binds the wait action's one int parameter, 0 to 999 and 10 for a new action, to an edit that
 * OnInitDialog attaches and loads.
 */
#include "editor/events/dlg_eact_wait.h"

#include "framework/ctrl_ops.h"

DLG_EACT_WAIT::DLG_EACT_WAIT(int resourceId, DLG_EVENTACT* chooser) : DLG_EACT_BASE(resourceId, chooser) {
  ActInts& p = m_lpCurAction->m_vInt;
  if (m_bNewAction) p.assign({10});
  m_vEditVal.emplace_back().m_Setup = {1315, &p.At(0), 0, 999, 1316};
}

void DLG_EACT_WAIT::OnInitDialog(WPARAM wParam, LPARAM lParam) {
  DLG_EACT_BASE::OnInitDialog(wParam, lParam);
  AddCtrls(this, m_vEditVal);
  DataToCtrlAll();
  Refresh();
  m_bReady = 1;
}
