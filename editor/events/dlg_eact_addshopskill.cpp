/*
 * Extends the skill dialog with an unlimited-stock box and a stock edit. Refresh runs the base
 * first, then enables the edit only while the box is unchecked.
 */
#include "editor/events/dlg_eact_addshopskill.h"

namespace {

constexpr int kUnlimitedCheck = 1569;
constexpr int kStockEdit = 1570;

}  // namespace

DLG_EACT_ADDSHOPSKILL::DLG_EACT_ADDSHOPSKILL(int resourceId, DLG_EVENTACT* chooser)
    : DLG_EACT_SKILL(resourceId, chooser) {
  if (m_bNewAction) {
    // Parameter 2 is the unlimited box and parameter 3 the stock count.
    Param(2) = 1;
    Param(3) = 1;
  }
  AddCheck(kUnlimitedCheck, 2);
  AddEdit(kStockEdit, 1571, 3, 1, 99);
}

void DLG_EACT_ADDSHOPSKILL::Refresh() {
  DLG_EACT_SKILL::Refresh();
  BOOL unlimited = IsDlgButtonChecked(m_hWnd, kUnlimitedCheck) == BST_CHECKED;
  EnableCtrl(m_vEdit, kStockEdit, !unlimited);
}
