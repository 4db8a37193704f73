// Size limits of windows that a person resizes: the WM_GETMINMAXINFO
// question, its answer kept for the display back ends, and the host's
// resize of a window clamped to it.
#pragma once

#include "platform/ui/winuser.h"

namespace ui {

// What WM_GETMINMAXINFO starts from: the screen as maximised size and the
// system's minimum and maximum track sizes.
MINMAXINFO DefaultTrackLimits();
// True for the windows whose sizes are held to their track limits: a
// sizing frame, or an overlapped window (neither popup nor child).
bool HasTrackLimits(DWORD style);
// Sends WM_GETMINMAXINFO with the defaults filled in and keeps the answer
// on the window. FALSE for a dead window.
BOOL AskTrackLimits(HWND window, MINMAXINFO* limits);
// The answer last kept for the window (the defaults before any question).
MINMAXINFO KeptTrackLimits(HWND window);
// A window size held between the minimum and maximum track sizes (the
// minimum wins when the two cross).
SIZE ClampToTrackLimits(const MINMAXINFO& limits, SIZE size);
// A person resized the top-level window on the host to a window size: it
// takes the size clamped to its limits (through SetWindowPos, so WM_SIZE
// follows). Returns the size it took; {0, 0} for a dead window.
SIZE ResizeFromHost(HWND window, int width, int height);

}  // namespace ui
