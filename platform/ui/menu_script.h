// The headless menus: scripted popup-menu answers and menu-bar choices.
#pragma once

#include "platform/ui/winuser.h"

namespace ui {

// Runs an interactive popup menu for TrackPopupMenu when no scripted answer
// is queued (the display back end installs RunPopupMenu); returns the id
// chosen or 0. Null: unscripted menus are dismissed.
typedef UINT (*PopupMenuRunner)(HMENU menu, int x, int y, HWND owner);
void SetPopupMenuRunner(PopupMenuRunner runner);

// The next TrackPopupMenu chooses id (0: dismisses the menu).
void QueuePopupAnswer(UINT id);
// How many popup menus were shown since the last reset.
int PopupMenusShown();
void ResetPopupScript();
// The user picks command id from the window's menu bar: WM_INITMENU, then
// WM_COMMAND(id, 0) posted. False when the bar has no such enabled item.
bool MenuBarCommand(HWND window, UINT id);

}  // namespace ui
