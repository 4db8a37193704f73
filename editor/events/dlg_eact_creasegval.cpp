/*
 * Binds the common-variable action: p[0] is the variable, chosen from names built by
 * BuildVariableNames, p[1] the operator and p[2] the operand in -999999..999999. A rename button
 * renames the chosen variable. On success the name list is rebuilt and loaded into the variable
 * combo again, so the new name shows at once.
 */
#include "editor/events/dlg_eact_creasegval.h"

#include "datamodel/label_tables.h"
#include "editor/events/eact_controls.h"
#include "editor/events/gval_rename.h"
#include "framework/ctrl_ops.h"

namespace {

enum CreaseGValControl { IDC_VAR = 1309, IDC_OP = 1308, IDC_VALUE = 1307, IDC_RENAME = 1250 };

}  // namespace

DLG_EACT_CREASEGVAL::DLG_EACT_CREASEGVAL(int resourceId, DLG_EVENTACT* chooser)
    : DLG_EACT_BASE(resourceId, chooser) {
  ActInts& ip = m_lpCurAction->m_vInt;
  if (m_bNewAction) ip.At(0) = 1;
  BuildVariableNames(m_vVarNames);
  AddEditVal(m_vEditVal, IDC_VALUE, &ip.At(2), -999999, 999999, 1305);
  AddCombo(m_vCombo, IDC_VAR, &ip.At(0), nullptr, &m_vVarNames, 1);
  AddCombo(m_vCombo, IDC_OP, &ip.At(1), g_aCalcOp, nullptr, 0);
  AddButton(m_vButton, IDC_RENAME);
}

void DLG_EACT_CREASEGVAL::OnInitDialog(WPARAM wParam, LPARAM lParam) {
  DLG_EACT_BASE::OnInitDialog(wParam, lParam);
  AddCtrls(this, m_vEditVal);
  AddCtrls(this, m_vCombo);
  AddCtrls(this, m_vButton);
  DataToCtrlAll();
  KeepCombosInRange(m_vCombo);
  Refresh();
  m_bReady = 1;
}

void DLG_EACT_CREASEGVAL::OnCommand(WPARAM wParam, LPARAM lParam) {
  // Renaming waits for m_bReady; every command, rename or not, then goes on to the base.
  if (LOWORD(wParam) == IDC_RENAME && HIWORD(wParam) == BN_CLICKED && m_bReady) {
    CTRL_COMBO_CLASS<int>* var = FindCtrl(m_vCombo, IDC_VAR);
    if (var && RenameCommonVar(this, var->GetSelValue(), FindCtrl(m_vButton, IDC_RENAME), 0)) {
      BuildVariableNames(m_vVarNames);
      var->SetList(&m_vVarNames, nullptr);
    }
  }
  DLG_EACT_BASE::OnCommand(wParam, lParam);
}
