// Label wrapper: a static text the dialog writes through SetTextStd.
#pragma once

#include "framework/ctrl_class.h"

// Set before Attach: the control id only.
struct CtrlIdSetup {
  int nId = 0;
};

class CTRL_LABEL_CLASS : public CTRL_CLASS {
 public:
  CTRL_LABEL_CLASS() : CTRL_CLASS(CTRL_KIND_LABEL) {}
  void Attach(DLG_CLASS* dialog, const CtrlIdSetup& setup) { CTRL_CLASS::Attach(dialog, setup.nId); }

  CtrlIdSetup m_Setup;
};
