// The window system's answers to the lower layers (platform/core's
// WindowService): the active window, which owns error boxes, and the close
// of the main window.
#pragma once

namespace ui {

// Installs the window system as the WindowService; the display back ends
// do so when they start, the test harness on every reset.
void InstallWindowService();

}  // namespace ui
