// The position groups (resource 146): OK and Cancel only until the dialog with
// the group list and cell editor is built.
#pragma once

#include "framework/dlg_base.h"

class DLG_GROUPPOS : public DLG_BASE<DLG_GROUPPOS> {
 public:
  DLG_GROUPPOS(DLG_CLASS* parent, WindowList* list);
};
