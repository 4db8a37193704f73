#include "editor/app/dlg_worldmap.h"

#include "editor/app/dlg_main.h"
#include "editor/app/editor_state.h"

namespace {

constexpr int kWorldMapEditor = 152;

}  // namespace

DLG_WORLDMAP::DLG_WORLDMAP(DLG_CLASS* parent, WindowList* list) : DLG_BASE(kWorldMapEditor, parent, 1, list) {}

INT_PTR DLG_WORLDMAP::DlgProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  INT_PTR handled = WndProc(hwnd, message, wParam, lParam);
  switch (message) {
    case WM_CLOSE:
      Close(0);
      return 1;
    case WM_DESTROY:
      if (g_lpMainDlg) g_lpMainDlg->EnableAllWindows(1);
      return 1;
    default:
      return handled ? 1 : 0;
  }
}

void DLG_WORLDMAP::OnInitDialog(WPARAM wParam, LPARAM lParam) {
  DLG_CLASS::OnInitDialog(wParam, lParam);
  m_bReady = 1;
}
