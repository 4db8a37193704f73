// The picture action's dialog (template 202): which picture, its ID, where
// and how it shows and for how long, or the erasing of a shown one.
#pragma once

#include <string>

#include "editor/events/dlg_eact_base.h"
#include "framework/ctrl_check_class.h"
#include "framework/ctrl_combo_class.h"
#include "framework/ctrl_editval_class.h"

class DLG_EACT_PICTURE : public DLG_EACT_BASE<DLG_EACT_PICTURE> {
 public:
  // A new action gets its defaults before the wrappers are bound.
  DLG_EACT_PICTURE(int resourceId, DLG_EVENTACT* chooser);

  void OnInitDialog(WPARAM wParam, LPARAM lParam) override;
  // The enable rules of the erase flag, the ID, the position and the time.
  void Refresh() override;

  VECTOR_CLASS<CTRL_EDITVAL_CLASS<int>> m_vEditVal;
  VECTOR_CLASS<CTRL_COMBO_CLASS<int>> m_vCombo;
  VECTOR_CLASS<CTRL_CHECK_CLASS<int>> m_vCheck;
  VECTOR_CLASS<std::string> m_vPictureRows;
};
