// The event-graphic action's dialog (template 189): the graphic the running
// page of the event shows from then on, with a preview of it and the
// graphic picker.
#pragma once

#include "editor/events/dlg_eact_base.h"
#include "framework/ctrl_button_class.h"
#include "framework/ctrl_editval_class.h"
#include "framework/ctrl_picture_class.h"

class DLG_EACT_CHANGEEVENTPIC : public DLG_EACT_BASE<DLG_EACT_CHANGEEVENTPIC> {
 public:
  // A new action shows no graphic (0).
  DLG_EACT_CHANGEEVENTPIC(int resourceId, DLG_EVENTACT* chooser);

  // The shared procedure of the action dialogs: the preview follows every
  // handled message.
  INT_PTR DlgProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) override;
  void OnInitDialog(WPARAM wParam, LPARAM lParam) override;
  // OK, Cancel, and the picker button.
  void OnCommand(WPARAM wParam, LPARAM lParam) override;
  // Draws the graphic in the edit into picture 1070 (nothing for 0).
  void OnPaint() override;

  VECTOR_CLASS<CTRL_EDITVAL_CLASS<int>> m_vEditVal;
  CTRL_PICTURE_CLASS m_Preview;
  VECTOR_CLASS<CTRL_BUTTON_CLASS> m_vButton;

 private:
  void PickGraphic();
};
