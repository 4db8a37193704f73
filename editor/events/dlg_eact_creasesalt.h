// The money action's dialog (template 175): one change of the party's
// money.
#pragma once

#include "editor/events/dlg_eact_base.h"
#include "framework/ctrl_editval_class.h"

class DLG_EACT_CREASESALT : public DLG_EACT_BASE<DLG_EACT_CREASESALT> {
 public:
  DLG_EACT_CREASESALT(int resourceId, DLG_EVENTACT* chooser);

  void OnInitDialog(WPARAM wParam, LPARAM lParam) override;

  VECTOR_CLASS<CTRL_EDITVAL_CLASS<int>> m_vEditVal;
};
