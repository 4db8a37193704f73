// The test-play settings dialog: how the game program is found and the
// settings the game applies in test play only.
#pragma once

#include "framework/ctrl_check_class.h"
#include "framework/ctrl_combo_class.h"
#include "framework/ctrl_editstr_class.h"
#include "framework/dlg_class.h"

class DLG_TESTPLAY : public DLG_CLASS {
 public:
  DLG_TESTPLAY(DLG_CLASS* parent, WindowList* list);
  ~DLG_TESTPLAY() override;

  INT_PTR DlgProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) override;
  void OnInitDialog(WPARAM wParam, LPARAM lParam) override;
  void OnCommand(WPARAM wParam, LPARAM lParam) override;

  using Instance = DialogInstance<DLG_TESTPLAY>;

 private:
  void ChooseGamePath();
  void EnablePathEdit();

  CTRL_CHECK_CLASS<int> m_AutoFind, m_NoGrowth, m_NoSense;
  CTRL_EDITSTR_CLASS m_Path;
  CTRL_COMBO_CLASS<int> m_SkillLearn, m_SkillLevel, m_Training;
};
