// The wait action's dialog (template 186): how long the running event
// pauses, in tenths of a second.
#pragma once

#include "editor/events/dlg_eact_base.h"
#include "framework/ctrl_editval_class.h"

class DLG_EACT_WAIT : public DLG_EACT_BASE<DLG_EACT_WAIT> {
 public:
  // A new action waits one second.
  DLG_EACT_WAIT(int resourceId, DLG_EVENTACT* chooser);

  void OnInitDialog(WPARAM wParam, LPARAM lParam) override;

  VECTOR_CLASS<CTRL_EDITVAL_CLASS<int>> m_vEditVal;
};
