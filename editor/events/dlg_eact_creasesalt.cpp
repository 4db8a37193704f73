/*
 * Binds the money action's single int p[0] to edit 1299, limited to -999999..999999 with spin
 * 1300; a new action gets no defaults here.
 */
#include "editor/events/dlg_eact_creasesalt.h"

#include "editor/events/eact_controls.h"
#include "framework/ctrl_ops.h"

DLG_EACT_CREASESALT::DLG_EACT_CREASESALT(int resourceId, DLG_EVENTACT* chooser)
    : DLG_EACT_BASE(resourceId, chooser) {
  AddEditVal(m_vEditVal, 1299, &m_lpCurAction->m_vInt.At(0), -999999, 999999, 1300);
}

void DLG_EACT_CREASESALT::OnInitDialog(WPARAM wParam, LPARAM lParam) {
  DLG_EACT_BASE::OnInitDialog(wParam, lParam);
  AddCtrls(this, m_vEditVal);
  DataToCtrlAll();
  Refresh();
  m_bReady = 1;
}
