/*
 * Binds the warp action's four int parameters to controls: who moves (0, a combo), the destination
 * x and y (1 and 2, each 0 to 64) and the occupied-cell check (3). OnInitDialog attaches, loads
 * and refreshes them.
 */
#include "editor/events/dlg_eact_warp.h"

#include "datamodel/label_tables.h"
#include "framework/ctrl_ops.h"

DLG_EACT_WARP::DLG_EACT_WARP(int resourceId, DLG_EVENTACT* chooser) : DLG_EACT_BASE(resourceId, chooser) {
  ActInts& p = m_lpCurAction->m_vInt;
  if (m_bNewAction) p.assign({0, 0, 0, 1});
  m_vEditVal.emplace_back().m_Setup = {1318, &p.At(1), 0, 64, 1319};
  m_vEditVal.emplace_back().m_Setup = {1320, &p.At(2), 0, 64, 1321};
  m_vCombo.emplace_back().m_Setup = {1187, &p.At(0), g_aWarpUnit};
  m_vCheck.emplace_back().m_Setup = {1541, &p.At(3)};
}

void DLG_EACT_WARP::OnInitDialog(WPARAM wParam, LPARAM lParam) {
  DLG_EACT_BASE::OnInitDialog(wParam, lParam);
  AddCtrls(this, m_vEditVal);
  AddCtrls(this, m_vCombo);
  AddCtrls(this, m_vCheck);
  DataToCtrlAll();
  Refresh();
  m_bReady = 1;
}
