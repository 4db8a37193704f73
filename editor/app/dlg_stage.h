// The stage settings (resource 144): OK and Cancel only until the dialog with
// its pages of texts and end conditions is built.
#pragma once

#include "framework/dlg_base.h"

class DLG_STAGE : public DLG_BASE<DLG_STAGE> {
 public:
  DLG_STAGE(DLG_CLASS* parent, WindowList* list);
};
