// Button wrapper: its clicks reach the dialog's own command handler, not
// the wrapper.
#pragma once

#include "framework/ctrl_label_class.h"

class CTRL_BUTTON_CLASS : public CTRL_CLASS {
 public:
  CTRL_BUTTON_CLASS() : CTRL_CLASS(CTRL_KIND_BUTTON) {}
  void Attach(DLG_CLASS* dialog, const CtrlIdSetup& setup) { CTRL_CLASS::Attach(dialog, setup.nId); }

  CtrlIdSetup m_Setup;
};
