// The event-variable action's dialog (template 185): one value operation on
// the running event's own variable.
#pragma once

#include "editor/events/dlg_eact_base.h"
#include "framework/ctrl_combo_class.h"
#include "framework/ctrl_editval_class.h"

class DLG_EACT_CREASEEVENTVAL : public DLG_EACT_BASE<DLG_EACT_CREASEEVENTVAL> {
 public:
  // A new action keeps the zeros of its sizing: "＝" 0.
  DLG_EACT_CREASEEVENTVAL(int resourceId, DLG_EVENTACT* chooser);

  void OnInitDialog(WPARAM wParam, LPARAM lParam) override;

  VECTOR_CLASS<CTRL_EDITVAL_CLASS<int>> m_vEditVal;
  VECTOR_CLASS<CTRL_COMBO_CLASS<int>> m_vCombo;
};
