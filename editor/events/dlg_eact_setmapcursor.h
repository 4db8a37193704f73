// The map-cursor action's dialog (template 174): the cursor goes to this
// event, the leader, a position group of the open stage or a cell.
#pragma once

#include <string>

#include "editor/events/dlg_eact_base.h"
#include "framework/ctrl_combo_class.h"
#include "framework/ctrl_editval_class.h"

class DLG_EACT_SETMAPCURSOR : public DLG_EACT_BASE<DLG_EACT_SETMAPCURSOR> {
 public:
  // A new action targets this event, group 1, cell (0, 0).
  DLG_EACT_SETMAPCURSOR(int resourceId, DLG_EVENTACT* chooser);

  void OnInitDialog(WPARAM wParam, LPARAM lParam) override;
  // The group list only for a group target, the cell only for a cell one.
  void Refresh() override;

  VECTOR_CLASS<CTRL_EDITVAL_CLASS<int>> m_vEditVal;
  VECTOR_CLASS<CTRL_COMBO_CLASS<int>> m_vCombo;
  VECTOR_CLASS<std::string> m_vGroupRows;
};
