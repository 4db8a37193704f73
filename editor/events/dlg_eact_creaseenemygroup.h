// The enemy-group action's dialog (template 176): an enemy group appears
// on its places (ON) or leaves the map (OFF).
#pragma once

#include "editor/events/dlg_eact_base.h"
#include "framework/ctrl_check_class.h"
#include "framework/ctrl_combo_class.h"
#include "framework/ctrl_editval_class.h"

class DLG_EACT_CREASEENEMYGROUP : public DLG_EACT_BASE<DLG_EACT_CREASEENEMYGROUP> {
 public:
  // A new action turns group 1 on, also onto occupied places.
  DLG_EACT_CREASEENEMYGROUP(int resourceId, DLG_EVENTACT* chooser);

  void OnInitDialog(WPARAM wParam, LPARAM lParam) override;

  VECTOR_CLASS<CTRL_EDITVAL_CLASS<int>> m_vEditVal;
  VECTOR_CLASS<CTRL_COMBO_CLASS<int>> m_vCombo;
  VECTOR_CLASS<CTRL_CHECK_CLASS<int>> m_vCheck;
};
