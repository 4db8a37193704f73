// The map-chip action's dialog (template 178): in an area around this
// event, the whole map or a position group, every chip or only one chip
// is replaced by another.
#pragma once

#include <string>

#include "editor/events/dlg_eact_base.h"
#include "framework/ctrl_combo_class.h"

class DLG_EACT_CHANGEMAPCHIP : public DLG_EACT_BASE<DLG_EACT_CHANGEMAPCHIP> {
 public:
  // A new action turns the whole map into terrain 0; group 1.
  DLG_EACT_CHANGEMAPCHIP(int resourceId, DLG_EVENTACT* chooser);

  void OnInitDialog(WPARAM wParam, LPARAM lParam) override;
  // The group list only for the group area; the chip to replace only when
  // part of the area changes.
  void Refresh() override;

  VECTOR_CLASS<CTRL_COMBO_CLASS<int>> m_vCombo;
  // The rows of the chip to replace and of the new chip.
  VECTOR_CLASS<std::string> m_vOldChipRows;
  VECTOR_CLASS<std::string> m_vNewChipRows;
  VECTOR_CLASS<std::string> m_vGroupRows;
};
