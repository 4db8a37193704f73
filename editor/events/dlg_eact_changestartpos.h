// The start-position action's dialog (template 221): the position group of
// the open stage where the allies start.
#pragma once

#include <string>

#include "editor/events/dlg_eact_base.h"
#include "framework/ctrl_combo_class.h"

class DLG_EACT_CHANGESTARTPOS : public DLG_EACT_BASE<DLG_EACT_CHANGESTARTPOS> {
 public:
  // A new action names group 1.
  DLG_EACT_CHANGESTARTPOS(int resourceId, DLG_EVENTACT* chooser);

  void OnInitDialog(WPARAM wParam, LPARAM lParam) override;

  VECTOR_CLASS<CTRL_COMBO_CLASS<int>> m_vCombo;
  VECTOR_CLASS<std::string> m_vGroupRows;
};
