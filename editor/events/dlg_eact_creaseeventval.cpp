/*
 * Binds the event-variable action: combo 1308 picks the operator from g_aCalcOp into p[0], and
 * edit 1307 takes the operand, -999999..999999, into p[1].
 */
#include "editor/events/dlg_eact_creaseeventval.h"

#include "datamodel/label_tables.h"
#include "framework/ctrl_ops.h"

DLG_EACT_CREASEEVENTVAL::DLG_EACT_CREASEEVENTVAL(int resourceId, DLG_EVENTACT* chooser)
    : DLG_EACT_BASE(resourceId, chooser) {
  // No new-action defaults are written; the combo and edit show whatever p[0] and p[1] already
  // hold.
  ActInts& p = m_lpCurAction->m_vInt;
  m_vEditVal.emplace_back().m_Setup = {1307, &p.At(1), -999999, 999999, 1305};
  m_vCombo.emplace_back().m_Setup = {1308, &p.At(0), g_aCalcOp};
}

void DLG_EACT_CREASEEVENTVAL::OnInitDialog(WPARAM wParam, LPARAM lParam) {
  DLG_EACT_BASE::OnInitDialog(wParam, lParam);
  AddCtrls(this, m_vEditVal);
  AddCtrls(this, m_vCombo);
  DataToCtrlAll();
  Refresh();
  m_bReady = 1;
}
