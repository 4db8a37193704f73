// Small helpers of the action dialogs: wrapper set-up records appended to
// a dialog's wrapper vectors in its constructor, and reads and enables of
// controls by id once the dialog runs.
#pragma once

#include <string>

#include "datamodel/containers.h"
#include "framework/ctrl_button_class.h"
#include "framework/ctrl_check_class.h"
#include "framework/ctrl_combo_class.h"
#include "framework/ctrl_editval_class.h"
#include "framework/dlg_class.h"
#include "platform/ui/commctrl.h"

// Appends a numeric edit over field with its up-down control and range.
inline void AddEditVal(VECTOR_CLASS<CTRL_EDITVAL_CLASS<int>>& edits, int id, int* field, int minimum,
                       int maximum, int spinId) {
  edits.emplace_back();
  edits.back().m_Setup = {id, field, minimum, maximum, static_cast<WORD>(spinId), 1};
}

// Appends a combo over field, filled from a word list or a text vector;
// row r stands for the value r + base.
inline void AddCombo(VECTOR_CLASS<CTRL_COMBO_CLASS<int>>& combos, int id, int* field,
                     const char* const* names, VECTOR_CLASS<std::string>* texts, int base) {
  combos.emplace_back();
  ComboSetup<int>& setup = combos.back().m_Setup;
  setup.nId = id;
  setup.lpField = field;
  setup.lpNames = names;
  setup.lpNameVector = texts;
  setup.nBase = base;
}

// Appends a check box over field.
inline void AddCheck(VECTOR_CLASS<CTRL_CHECK_CLASS<int>>& checks, int id, int* field) {
  checks.emplace_back();
  checks.back().m_Setup = {id, field};
}

// Appends a button.
inline void AddButton(VECTOR_CLASS<CTRL_BUTTON_CLASS>& buttons, int id) {
  buttons.emplace_back();
  buttons.back().m_Setup.nId = id;
}

// Moves every combo whose stored value has no row (a table that shrank, or
// damaged data) to its first row, so OK stores a value that exists.
inline void KeepCombosInRange(VECTOR_CLASS<CTRL_COMBO_CLASS<int>>& combos) {
  for (CTRL_COMBO_CLASS<int>& combo : combos) combo.KeepSelInRange();
}

// Enables the wrapper of control id (its up-down control too), or the
// bare control when no wrapper has the id.
inline void EnableId(DLG_CLASS* dialog, int id, int flag) {
  for (CTRL_CLASS* ctrl : dialog->Ctrls()) {
    if (ctrl->Id() == static_cast<WORD>(id)) {
      ctrl->Enable(flag ? TRUE : FALSE);
      return;
    }
  }
  EnableWindow(GetDlgItem(dialog->GetHwnd(), id), flag ? TRUE : FALSE);
}

// Enables every control of a zero-terminated id list.
inline void EnableIds(DLG_CLASS* dialog, const int* ids, int flag) {
  for (; *ids; ++ids) EnableId(dialog, *ids, flag);
}

// 1 when check box id is checked.
inline int IsChecked(DLG_CLASS* dialog, int id) {
  return SendDlgItemMessageA(dialog->GetHwnd(), id, BM_GETCHECK, 0, 0) == BST_CHECKED ? 1 : 0;
}

// The value of the selected row of the combo id in combos; -1 when there
// is no such combo.
inline int SelValue(VECTOR_CLASS<CTRL_COMBO_CLASS<int>>& combos, int id) {
  for (CTRL_COMBO_CLASS<int>& combo : combos)
    if (combo.Id() == static_cast<WORD>(id)) return combo.GetSelValue();
  return -1;
}

// The display-time rule of the message and picture dialogs: mode 0 (until
// a key) turns the time, the screen-fixed box and the A key off; mode 1
// (to the stage's end) only the time; mode 2 (timed) only the other two.
inline void ApplyShowTimeRule(DLG_CLASS* dialog, int mode, int timeId, int fixedId, int keyId) {
  EnableId(dialog, timeId, mode == 2);
  EnableId(dialog, fixedId, mode == 1);
  EnableId(dialog, keyId, mode == 1);
}
