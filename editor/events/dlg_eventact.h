// The action chooser (dialog 170): one button per action kind. Pressing a
// button makes the action that kind and runs the kind's dialog; the chooser
// ends with that dialog's result. On an existing action it presses the
// action's own button by itself. It works on the caller's copy of the
// action; the caller writes the copy back only when the result is 1.
#pragma once

#include "datamodel/event_act.h"
#include "framework/ctrl_button_class.h"
#include "framework/dlg_base.h"

class DLG_EVENTACT : public DLG_BASE<DLG_EVENTACT> {
 public:
  // action: the working copy; isNew: 1 for a newly inserted action; mode:
  // 1 in the initial event, where only the kinds usable outside a stage
  // are offered.
  DLG_EVENTACT(DLG_CLASS* parent, WindowList* list, CTRL_CLASS* anchor, cEventAct* action, int isNew, int mode);

  void OnInitDialog(WPARAM wParam, LPARAM lParam) override;
  void OnCommand(WPARAM wParam, LPARAM lParam) override;

  // The button id of a kind (0 for kinds without a button: 0 and 26).
  static int ButtonOfKind(int kind);
  // The dialog template of a kind (0 for kinds without a dialog).
  static int DialogOfKind(int kind);

  cEventAct* m_lpCurAction;
  int m_bNewAction;
  int m_nEditMode;
  CTRL_CLASS* m_lpAnchor;
  // The kind dialog while it runs.
  DLG_CLASS* m_lpKindDlg = nullptr;

 private:
  void ChooseKind(int kind);

  CTRL_BUTTON_CLASS m_aButton[kEventActKinds];
};
