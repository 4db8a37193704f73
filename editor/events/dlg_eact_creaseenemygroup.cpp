/*
 * Binds the enemy-group action's three ints: p[0] the group in 1..100, p[1] the switch combo and
 * p[2] check box 1541. A new action starts at {1, 1, 0}.
 */
#include "editor/events/dlg_eact_creaseenemygroup.h"

#include "framework/ctrl_ops.h"

namespace {

// The switch list's rows; the row is the stored value.
const char* const kOnOff[] = {"OFF", "ON", ""};

}  // namespace

DLG_EACT_CREASEENEMYGROUP::DLG_EACT_CREASEENEMYGROUP(int resourceId, DLG_EVENTACT* chooser)
    : DLG_EACT_BASE(resourceId, chooser) {
  ActInts& p = m_lpCurAction->m_vInt;
  if (m_bNewAction) p.assign({1, 1, 0});
  m_vEditVal.emplace_back().m_Setup = {1323, &p.At(0), 1, 100, 1324};
  // The combo's row index is the stored value, so p[1] = 1 shows ON.
  m_vCombo.emplace_back().m_Setup = {1322, &p.At(1), kOnOff};
  m_vCheck.emplace_back().m_Setup = {1541, &p.At(2)};
}

void DLG_EACT_CREASEENEMYGROUP::OnInitDialog(WPARAM wParam, LPARAM lParam) {
  DLG_EACT_BASE::OnInitDialog(wParam, lParam);
  AddCtrls(this, m_vEditVal);
  AddCtrls(this, m_vCombo);
  AddCtrls(this, m_vCheck);
  DataToCtrlAll();
  Refresh();
  m_bReady = 1;
}
