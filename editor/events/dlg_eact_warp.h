// The warp action's dialog (template 214): who moves, to which cell, and
// whether an occupied destination makes the warp fail.
#pragma once

#include "editor/events/dlg_eact_base.h"
#include "framework/ctrl_check_class.h"
#include "framework/ctrl_combo_class.h"
#include "framework/ctrl_editval_class.h"

class DLG_EACT_WARP : public DLG_EACT_BASE<DLG_EACT_WARP> {
 public:
  // A new action moves the event's trigger character to (0, 0) and fails
  // on an occupied cell.
  DLG_EACT_WARP(int resourceId, DLG_EVENTACT* chooser);

  void OnInitDialog(WPARAM wParam, LPARAM lParam) override;

  VECTOR_CLASS<CTRL_EDITVAL_CLASS<int>> m_vEditVal;
  VECTOR_CLASS<CTRL_COMBO_CLASS<int>> m_vCombo;
  VECTOR_CLASS<CTRL_CHECK_CLASS<int>> m_vCheck;
};
