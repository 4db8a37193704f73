// The influence dialog of the compatibility-type page: one influence's
// target type, changed rate, operator and value, bound to the influence at
// the calling list's current row; OK writes it, Cancel leaves it.
#pragma once

#include <string>

#include "datamodel/compati.h"
#include "framework/ctrl_combo_class.h"
#include "framework/ctrl_editval_class.h"
#include "framework/ctrl_list_class.h"
#include "framework/dlg_base.h"

// Ids of the influence dialog.
enum DlgInflId {
  IDD_INFL = 228,
  IDC_INFL_TARGET = 1309,
  IDC_INFL_KIND = 1310,
  IDC_INFL_OP = 1308,
  IDC_INFL_VALUE = 11083,
  IDC_INFL_SPIN = 11082,
};

class DLG_INFL : public DLG_BASE<DLG_INFL> {
 public:
  // anchor: the influence list whose current row is edited.
  DLG_INFL(int resourceId, DLG_CLASS* parent, int kind, WindowList* list, CTRL_CLASS* anchor, int centre);

  void OnInitDialog(WPARAM wParam, LPARAM lParam) override;
  // The types 1 to the last of the database's table, numbered to 3 digits.
  void BuildTypeNames();

  VECTOR_CLASS<CTRL_EDITVAL_CLASS<int>> m_Vals;
  VECTOR_CLASS<CTRL_COMBO_CLASS<int>> m_Combos;
  VECTOR_CLASS<std::string> m_vTypeNames;

 private:
  cInfl m_Spare;  // bound when the anchor names no influence
};
