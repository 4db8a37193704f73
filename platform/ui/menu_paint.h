// Menus on screen: the popup-menu window (class "#32768") that shows a
// menu's items in the classic look, the interactive popup-menu loop, and
// clicks on a menu bar.
#pragma once

#include "platform/ui/winuser.h"

namespace ui {

// Creates a hidden popup window showing menu with its top-left corner at
// the screen point (moved to stay on the screen). Show it with SW_SHOWNA.
HWND CreateMenuWindow(HMENU menu, int x, int y, HWND owner);
// The item position under a screen point, or -1 (also for separators).
int MenuWindowItemAt(HWND menuWindow, POINT screen);
// Highlights an item (-1: none) and repaints.
void SetMenuWindowHighlight(HWND menuWindow, int position);
// The highlighted item, or -1.
int MenuWindowHighlight(HWND menuWindow);

// Shows the menu and runs a loop until the user picks a command (its id)
// or dismisses the menu (0): mouse over, click, arrow keys, Enter, Escape,
// an item's marked letter; a sub-menu opens to the right of its item. A
// sub-menu opened by keys (Enter, Right or its letter) lights its first
// item that can be chosen; Left or Escape closes it.
UINT RunPopupMenu(HMENU menu, int x, int y, HWND owner);
// A menu-bar item clicked or opened by its letter (byKeys: its menu lights
// its first item that can be chosen): WM_INITMENU, then the item's
// sub-menu runs under it, the item lit on the bar. Right and Left open the
// bar's next or previous menu instead (Right on an item with a sub-menu
// opens that); Escape closes the menu and leaves its item lit, where Right
// and Left move along the bar, Enter, Down or Up open the lit item, and
// Escape, Alt or a click leave the bar. The chosen command is posted as
// WM_COMMAND(id, 0).
void TrackMenuBar(HWND window, int position, bool byKeys = false);
// Closes the menus the calling thread's popup loops show (a modal dialog
// starts): each loop ends as if dismissed once control comes back to it.
void EndMenus();

}  // namespace ui
