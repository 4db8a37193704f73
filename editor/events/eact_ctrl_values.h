// What the kind dialogs' enable rules read: the value a control shows now,
// before OK stores it.
#pragma once

#include "framework/ctrl_check_class.h"
#include "framework/ctrl_combo_class.h"
#include "framework/ctrl_ops.h"

// The value of the chosen row of combo id (-1 when it is missing).
inline int ComboValue(VECTOR_CLASS<CTRL_COMBO_CLASS<int>>& combos, int id) {
  CTRL_COMBO_CLASS<int>* combo = FindCtrl(combos, id);
  return combo ? combo->GetSelValue() : -1;
}

// 1 when check box id is checked.
inline int IsChecked(VECTOR_CLASS<CTRL_CHECK_CLASS<int>>& checks, int id) {
  CTRL_CHECK_CLASS<int>* check = FindCtrl(checks, id);
  return check && SendMessageA(check->Window(), BM_GETCHECK, 0, 0) == BST_CHECKED;
}
