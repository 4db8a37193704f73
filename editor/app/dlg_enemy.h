// The enemy palette (resource 141): a plain window until the palette with
// its list of placed enemies is built.
#pragma once

#include "framework/dlg_base.h"

class DLG_ENEMY : public DLG_BASE<DLG_ENEMY> {
 public:
  DLG_ENEMY(DLG_CLASS* parent, WindowList* list);
  void OnInitDialog(WPARAM wParam, LPARAM lParam) override;
};
