/*
 * Binds the ally-placement action's six ints: p[0] is the ally combo; p[1] from-party, p[2]
 * at-event and p[5] join-after are check boxes; p[3] and p[4] are the cell in 0..64. Refresh keeps
 * the controls that depend on those check boxes in step.
 */
#include "editor/events/dlg_eact_putfriend.h"

#include "editor/events/eact_ctrl_values.h"
#include "editor/events/reference_rows.h"

namespace {

enum PutFriendControl {
  IDC_FRIEND = 1632,
  IDC_FROM_PARTY = 1634,
  IDC_AT_EVENT = 1542,
  IDC_JOIN_AFTER = 1633,
  IDC_X = 1318,
  IDC_Y = 1320,
};

}  // namespace

DLG_EACT_PUTFRIEND::DLG_EACT_PUTFRIEND(int resourceId, DLG_EVENTACT* chooser)
    : DLG_EACT_BASE(resourceId, chooser) {
  ActInts& p = m_lpCurAction->m_vInt;
  if (m_bNewAction) p.assign({1, 1, 1, 0, 0, 0});
  MakeFriendRows(m_vFriendRows, m_bNewAction ? -1 : p.At(0));
  m_vEditVal.emplace_back().m_Setup = {IDC_X, &p.At(3), 0, 64, 1319};
  m_vEditVal.emplace_back().m_Setup = {IDC_Y, &p.At(4), 0, 64, 1321};
  m_vCombo.emplace_back().m_Setup = {IDC_FRIEND, &p.At(0), nullptr, &m_vFriendRows, 1};
  m_vCheck.emplace_back().m_Setup = {IDC_FROM_PARTY, &p.At(1)};
  m_vCheck.emplace_back().m_Setup = {IDC_AT_EVENT, &p.At(2)};
  m_vCheck.emplace_back().m_Setup = {IDC_JOIN_AFTER, &p.At(5)};
}

void DLG_EACT_PUTFRIEND::OnInitDialog(WPARAM wParam, LPARAM lParam) {
  DLG_EACT_BASE::OnInitDialog(wParam, lParam);
  AddCtrls(this, m_vEditVal);
  AddCtrls(this, m_vCombo);
  AddCtrls(this, m_vCheck);
  DataToCtrlAll();
  Refresh();
  m_bReady = 1;
}

void DLG_EACT_PUTFRIEND::Refresh() {
  // Join-after is usable only while from-party is unchecked, and the X and Y edits only while
  // at-event is unchecked. So a new action, {1, 1, 1, 0, 0, 0}, opens with all three disabled.
  EnableCtrl(m_vCheck, IDC_JOIN_AFTER, !IsChecked(m_vCheck, IDC_FROM_PARTY));
  BOOL cell = !IsChecked(m_vCheck, IDC_AT_EVENT);
  EnableCtrl(m_vEditVal, IDC_X, cell);
  EnableCtrl(m_vEditVal, IDC_Y, cell);
}
