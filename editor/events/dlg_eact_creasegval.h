// The common-variable action's dialog (template 177): a variable, an
// operator and an operand; button 1250 renames the chosen variable.
#pragma once

#include <string>

#include "editor/events/dlg_eact_base.h"
#include "framework/ctrl_button_class.h"
#include "framework/ctrl_combo_class.h"
#include "framework/ctrl_editval_class.h"

class DLG_EACT_CREASEGVAL : public DLG_EACT_BASE<DLG_EACT_CREASEGVAL> {
 public:
  // A new action starts on variable 1.
  DLG_EACT_CREASEGVAL(int resourceId, DLG_EVENTACT* chooser);

  void OnInitDialog(WPARAM wParam, LPARAM lParam) override;
  // The base's OK and Cancel; button 1250 renames (the names file is
  // written when the editor exits).
  void OnCommand(WPARAM wParam, LPARAM lParam) override;

  VECTOR_CLASS<CTRL_EDITVAL_CLASS<int>> m_vEditVal;
  VECTOR_CLASS<CTRL_COMBO_CLASS<int>> m_vCombo;
  VECTOR_CLASS<CTRL_BUTTON_CLASS> m_vButton;
  VECTOR_CLASS<std::string> m_vVarNames;
};
