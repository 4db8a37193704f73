// A top-level window object: the editor's main window derives from it.
// WM_CREATE runs OnInitDialog as a dialog's WM_INITDIALOG would.
#pragma once

#include "framework/wnd_class.h"

class VIEW_CLASS : public WND_CLASS {
 public:
  VIEW_CLASS() = default;

  LRESULT WndProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) override;
  // Called on WM_CREATE.
  virtual void OnInitDialog(WPARAM, LPARAM) {}
};
