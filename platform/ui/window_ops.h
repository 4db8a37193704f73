// Steps the window manager's files share (not for other layers).
#pragma once

#include "platform/ui/window_table.h"

namespace ui {

// Registers the dialog class and the controls' classes once.
void EnsureSystemClasses();
// Takes focus, activation, capture and the caret away from a window that is
// being destroyed (and from its children).
void ForgetWindow(HWND window);
// Sends WM_SIZE and WM_MOVE for the window's current rectangle.
void SendSizeAndMove(HWND window);
// The dialog manager's handling of a dialog window's message before the
// dialog procedure's default (DefDlgProcA).
LRESULT DialogDefault(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);

}  // namespace ui
