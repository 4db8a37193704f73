/*
 * Binds the enemy-copy action's three ints: p[0] to an edit limited to 1..100 with spin 1540, and
 * p[1] and p[2] to check boxes 1541 and 1542. OnInitDialog attaches the edits before the checks
 * and then loads the values.
 */
#include "editor/events/dlg_eact_copyenemy.h"

#include "framework/ctrl_ops.h"

DLG_EACT_COPYENEMY::DLG_EACT_COPYENEMY(int resourceId, DLG_EVENTACT* chooser)
    : DLG_EACT_BASE(resourceId, chooser) {
  ActInts& p = m_lpCurAction->m_vInt;
  if (m_bNewAction) p.assign({1, 1, 0});
  m_vEditVal.emplace_back().m_Setup = {1539, &p.At(0), 1, 100, 1540};
  m_vCheck.emplace_back().m_Setup = {1541, &p.At(1)};
  m_vCheck.emplace_back().m_Setup = {1542, &p.At(2)};
}

void DLG_EACT_COPYENEMY::OnInitDialog(WPARAM wParam, LPARAM lParam) {
  DLG_EACT_BASE::OnInitDialog(wParam, lParam);
  AddCtrls(this, m_vEditVal);
  AddCtrls(this, m_vCheck);
  DataToCtrlAll();
  Refresh();
  m_bReady = 1;
}
