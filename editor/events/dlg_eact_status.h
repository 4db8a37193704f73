// The status action's dialog (template 222): what is changed (a status of
// the event's target character, or a common or event variable), the
// operator, and the operand (a constant, a random range, a status or a
// variable, optionally in percent). In the initial event OK refuses the
// character's statuses and the event variable.
#pragma once

#include <string>

#include "editor/events/dlg_eact_base.h"
#include "framework/ctrl_button_class.h"
#include "framework/ctrl_check_class.h"
#include "framework/ctrl_combo_class.h"
#include "framework/ctrl_editval_class.h"

class DLG_EACT_STATUS : public DLG_EACT_BASE<DLG_EACT_STATUS> {
 public:
  // A new action starts with both variable numbers at 1.
  DLG_EACT_STATUS(int resourceId, DLG_EVENTACT* chooser);

  void OnInitDialog(WPARAM wParam, LPARAM lParam) override;
  // OK (checked first in the initial event), Cancel, the status lists and
  // the two rename buttons; other changes refresh.
  void OnCommand(WPARAM wParam, LPARAM lParam) override;
  // The enable rules of the target and operand sides.
  void Refresh() override;

  VECTOR_CLASS<CTRL_EDITVAL_CLASS<int>> m_vEditVal;
  VECTOR_CLASS<CTRL_COMBO_CLASS<int>> m_vCombo;
  VECTOR_CLASS<CTRL_CHECK_CLASS<int>> m_vCheck;
  VECTOR_CLASS<CTRL_BUTTON_CLASS> m_vButton;
  VECTOR_CLASS<std::string> m_vVarNames;
  VECTOR_CLASS<std::string> m_vStatNames;

 private:
  // A status list chose another status (1607 the target's, 1617 the
  // operand's).
  void OnStatChanged(int id);
  // The target's and the operand's common-variable list and rename button.
  void UpdateTargetVariable();
  void UpdateOperandVariable();
  void UpdateVariable(int onSide, int kindId, int listId, int buttonId);
  void RenameVariable(int listId, int buttonId);
  // The initial event's objection to the chosen values; null when none.
  const char* InitialEventObjection();
  // The value of the selected row of combo id.
  int Sel(int id);

  int m_nEditMode;
};
