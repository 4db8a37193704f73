// The ally-placement action's dialog (template 224): an ally, from the
// party or not, is placed on this event's cell or on a given one.
#pragma once

#include <string>

#include "editor/events/dlg_eact_base.h"
#include "framework/ctrl_check_class.h"
#include "framework/ctrl_combo_class.h"
#include "framework/ctrl_editval_class.h"

class DLG_EACT_PUTFRIEND : public DLG_EACT_BASE<DLG_EACT_PUTFRIEND> {
 public:
  // A new action places ally 1 from the party on this event's cell.
  DLG_EACT_PUTFRIEND(int resourceId, DLG_EVENTACT* chooser);

  void OnInitDialog(WPARAM wParam, LPARAM lParam) override;
  // Joining after the clear only for an ally not from the party; the cell
  // only when not placed on this event's.
  void Refresh() override;

  VECTOR_CLASS<CTRL_EDITVAL_CLASS<int>> m_vEditVal;
  VECTOR_CLASS<CTRL_COMBO_CLASS<int>> m_vCombo;
  VECTOR_CLASS<CTRL_CHECK_CLASS<int>> m_vCheck;
  VECTOR_CLASS<std::string> m_vFriendRows;
};
