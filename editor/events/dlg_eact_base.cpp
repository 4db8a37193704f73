/*
 * Sizes an action's parameters from g_aEventActInfo, so kind dialogs can index them up to their
 * kind's counts.
 */
#include "editor/events/dlg_eact_base.h"

#include "datamodel/label_tables.h"

void SizeActionParams(cEventAct& action) {
  int kind = action.m_nKind;
  int known = kind >= 0 && kind < kEventActKinds;
  action.m_vInt.resize(static_cast<size_t>(known ? g_aEventActInfo[kind].nInt : 0), 0);
  action.m_vStr.resize(static_cast<size_t>(known ? g_aEventActInfo[kind].nText : 0));
}
