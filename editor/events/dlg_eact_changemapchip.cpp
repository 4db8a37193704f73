/*
 * Edits a five-int map-chip action: p[0] the area, p[1] the scope, p[2] the chip to replace, p[3]
 * the new chip and p[4] the group. The constructor seeds a new action, builds the three row lists
 * and then binds one combo to each int. OnInitDialog attaches the combos, loads the values and
 * runs Refresh. Refresh enables the group combo only for AREA_GROUP, and enables or disables the
 * old-chip combo by the scope.
 */
#include "editor/events/dlg_eact_changemapchip.h"

#include "datamodel/label_tables.h"
#include "editor/events/eact_ctrl_values.h"
#include "editor/events/reference_rows.h"

namespace {

enum MapChipControl {
  IDC_AREA = 1325,
  IDC_SCOPE = 1602,
  IDC_OLD_CHIP = 1326,
  IDC_NEW_CHIP = 1327,
  IDC_GROUP = 1317
};
enum { AREA_GROUP = 6, SCOPE_ALL = 0, SCOPE_PART = 1 };

}  // namespace

DLG_EACT_CHANGEMAPCHIP::DLG_EACT_CHANGEMAPCHIP(int resourceId, DLG_EVENTACT* chooser)
    : DLG_EACT_BASE(resourceId, chooser) {
  ActInts& p = m_lpCurAction->m_vInt;
  if (m_bNewAction) p.assign({0, 0, 0, 0, 1});
  MakeTerrainRows(m_vOldChipRows, m_bNewAction ? -1 : p.At(2));
  MakeTerrainRows(m_vNewChipRows, m_bNewAction ? -1 : p.At(3));
  MakeGroupPosRows(m_vGroupRows, m_bNewAction ? -1 : p.At(4));
  const ComboSetup<int> combos[] = {
      {IDC_AREA, &p.At(0), g_aChipArea},
      {IDC_SCOPE, &p.At(1), g_aChipAreaPart},
      {IDC_OLD_CHIP, &p.At(2), nullptr, &m_vOldChipRows},
      {IDC_NEW_CHIP, &p.At(3), nullptr, &m_vNewChipRows},
      {IDC_GROUP, &p.At(4), nullptr, &m_vGroupRows, 1},
  };
  for (const ComboSetup<int>& setup : combos) m_vCombo.emplace_back().m_Setup = setup;
}

void DLG_EACT_CHANGEMAPCHIP::OnInitDialog(WPARAM wParam, LPARAM lParam) {
  DLG_EACT_BASE::OnInitDialog(wParam, lParam);
  AddCtrls(this, m_vCombo);
  DataToCtrlAll();
  Refresh();
  m_bReady = 1;
}

void DLG_EACT_CHANGEMAPCHIP::Refresh() {
  EnableCtrl(m_vCombo, IDC_GROUP, ComboValue(m_vCombo, IDC_AREA) == AREA_GROUP);
  int scope = ComboValue(m_vCombo, IDC_SCOPE);
  if (scope == SCOPE_ALL) EnableCtrl(m_vCombo, IDC_OLD_CHIP, FALSE);
  // A scope other than SCOPE_ALL or SCOPE_PART leaves the old-chip combo as it was.
  if (scope == SCOPE_PART) EnableCtrl(m_vCombo, IDC_OLD_CHIP, TRUE);
}
