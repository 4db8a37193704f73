// The element dialog "属性の種類": the one-character name of the element at
// the calling list's current row, edited in place; only OK stores.
#pragma once

#include "datamodel/compati.h"
#include "framework/ctrl_editstr_class.h"
#include "framework/dlg_base.h"

// Ids of the element dialog.
enum DlgElemId {
  IDD_ELEM = 119,
  IDC_ELEM_NAME = 1044,
};

class DLG_ELEM : public DLG_BASE<DLG_ELEM> {
 public:
  // anchor: the element list whose current row is edited.
  DLG_ELEM(int resourceId, DLG_CLASS* parent, int kind, WindowList* list, CTRL_CLASS* anchor, int centre);

  void OnInitDialog(WPARAM wParam, LPARAM lParam) override;

  VECTOR_CLASS<CTRL_EDITSTR_CLASS> m_Strs;

 private:
  cElem m_Spare;  // bound when the anchor names no element
};
