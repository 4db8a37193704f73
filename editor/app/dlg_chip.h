// The map-chip palette (resource 103): the chip sheet to pick patterns
// from and the four tools.
#pragma once

#include "framework/dlg_base.h"

class DLG_CHIP : public DLG_BASE<DLG_CHIP> {
 public:
  DLG_CHIP(DLG_CLASS* parent, WindowList* list);
};
