// The test-play settings dialog: how the game program is found and the
// settings the game applies in test play only.
#pragma once

#include "framework/ctrl_check_class.h"
#include "framework/ctrl_combo_class.h"
#include "framework/ctrl_editstr_class.h"
#include "framework/dlg_base.h"

class DLG_TESTPLAY : public DLG_BASE<DLG_TESTPLAY> {
 public:
  DLG_TESTPLAY(DLG_CLASS* parent, WindowList* list);

  void OnInitDialog(WPARAM wParam, LPARAM lParam) override;
  void OnCommand(WPARAM wParam, LPARAM lParam) override;

 private:
  void ChooseGamePath();
  void EnablePathEdit();

  CTRL_CHECK_CLASS<int> m_AutoFind, m_NoGrowth, m_NoSense;
  CTRL_EDITSTR_CLASS m_Path;
  CTRL_COMBO_CLASS<int> m_SkillLearn, m_SkillLevel, m_Training;
};
