// The world-map editor (resource 152): an empty window until the editor
// is built. While it is open the stage editor's windows are hidden and
// disabled; closing it gives them back.
#pragma once

#include "framework/dlg_base.h"

class DLG_WORLDMAP : public DLG_BASE<DLG_WORLDMAP> {
 public:
  DLG_WORLDMAP(DLG_CLASS* parent, WindowList* list);
  INT_PTR DlgProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) override;
  void OnInitDialog(WPARAM wParam, LPARAM lParam) override;
};
