// The enemy-copy action's dialog (template 215): the enemies of a group are
// copied; the copies belong to no group.
#pragma once

#include "editor/events/dlg_eact_base.h"
#include "framework/ctrl_check_class.h"
#include "framework/ctrl_editval_class.h"

class DLG_EACT_COPYENEMY : public DLG_EACT_BASE<DLG_EACT_COPYENEMY> {
 public:
  // A new action copies group 1, fails on a present source or an occupied
  // cell, and does not copy the sources' remaining state.
  DLG_EACT_COPYENEMY(int resourceId, DLG_EVENTACT* chooser);

  void OnInitDialog(WPARAM wParam, LPARAM lParam) override;

  VECTOR_CLASS<CTRL_EDITVAL_CLASS<int>> m_vEditVal;
  VECTOR_CLASS<CTRL_CHECK_CLASS<int>> m_vCheck;
};
