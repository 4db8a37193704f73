// One explanation entry of the stage settings (resource 145): its text,
// what the rules window puts the cursor on and which position group it
// shows. It edits the stage dialog's working copy in place, on OK only;
// the target fields are enabled by the chosen target kind.
#pragma once

#include <string>

#include "datamodel/end_cond.h"
#include "framework/ctrl_combo_class.h"
#include "framework/ctrl_editstr_class.h"
#include "framework/ctrl_editval_class.h"
#include "framework/dlg_base.h"

class DLG_ENDCOND : public DLG_BASE<DLG_ENDCOND> {
 public:
  // The record-dialog form the list control builds; parent is the stage
  // dialog, whose edited entry this dialog binds.
  DLG_ENDCOND(int resourceId, DLG_CLASS* parent, int kind, WindowList* list, CTRL_CLASS* anchor, int centre);

  void OnInitDialog(WPARAM wParam, LPARAM lParam) override;
  void OnCommand(WPARAM wParam, LPARAM lParam) override;

  // Enables the target fields of the kind selected in the target combo.
  void EnableByTarget();

 private:
  cEndCond* m_lpEntry;
  cEndCond m_Spare;  // bound when the stage dialog has no entry selected
  VECTOR_CLASS<std::string> m_vGroupNames, m_vShownNames;
  CTRL_EDITSTR_CLASS m_Text;
  CTRL_COMBO_CLASS<int> m_Target, m_Group, m_Shown;
  CTRL_EDITVAL_CLASS<int> m_CharaId, m_X, m_Y;
};
