// The battle-AI condition dialog: whose value, which value, the compared
// value, the comparison and the percent flag of one condition, bound to
// the condition at the calling list's current row; OK writes it.
#pragma once

#include "datamodel/ai.h"
#include "framework/ctrl_check_class.h"
#include "framework/ctrl_combo_class.h"
#include "framework/ctrl_editval_class.h"
#include "framework/dlg_base.h"

// Ids of the condition dialog.
enum DlgBattleAICondId {
  IDD_BATTLEAI_COND = 133,
  IDC_COND_WHO = 1187,
  IDC_COND_STAT = 1188,
  IDC_COND_OP = 1189,
  IDC_COND_VALUE = 11083,
  IDC_COND_SPIN = 11082,
  IDC_COND_PERCENT = 1035,
};

class DLG_BATTLEAI_COND : public DLG_BASE<DLG_BATTLEAI_COND> {
 public:
  // anchor: the condition list whose current row is edited.
  DLG_BATTLEAI_COND(int resourceId, DLG_CLASS* parent, int kind, WindowList* list, CTRL_CLASS* anchor,
                    int centre);

  void OnInitDialog(WPARAM wParam, LPARAM lParam) override;

  VECTOR_CLASS<CTRL_EDITVAL_CLASS<int>> m_Vals;
  VECTOR_CLASS<CTRL_CHECK_CLASS<int>> m_Checks;
  VECTOR_CLASS<CTRL_COMBO_CLASS<int>> m_Combos;

 private:
  cBattleAICond m_Spare;  // bound when the anchor names no condition
};
