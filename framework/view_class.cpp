/*
 * Runs OnInitDialog after the base window procedure has handled WM_CREATE.
 */
#include "framework/view_class.h"

LRESULT VIEW_CLASS::WndProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  LRESULT result = WND_CLASS::WndProc(hwnd, message, wParam, lParam);
  if (message == WM_CREATE) OnInitDialog(wParam, lParam);
  return result;
}
