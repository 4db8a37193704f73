// Reading back what the windows show: PNG snapshots and single pixels of a
// window's part of its top-level surface (works with every back end).
#pragma once

#include <string>

#include "platform/ui/winuser.h"

namespace display {

// Paints what is pending in the window's tree, then writes the window's
// rectangle (frame included) as a PNG at a host path. FALSE when the
// window is dead, has no surface or the file cannot be written.
BOOL SnapshotWindow(HWND window, const std::string& hostPngPath);
// The colour at (x, y) of the window's rectangle (0, 0: its top-left
// corner), after painting what is pending; CLR_INVALID outside.
COLORREF ReadWindowPixel(HWND window, int x, int y);
// The same in client coordinates.
COLORREF ReadClientPixel(HWND window, int x, int y);

}  // namespace display
