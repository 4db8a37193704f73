// The screen the window system answers for: the fixed desktop of
// desktop.h, or the real display's size and work area once a host back end
// gives them (a window back end on a real screen).
#pragma once

struct ScreenBounds {
  int left = 0, top = 0, right = 0, bottom = 0;
};

// The whole screen, from (0, 0).
ScreenBounds HostScreen();
// The work area a host gave: the screen less what it keeps for itself (a
// panel); false without a host (the window system keeps its own task bar).
bool HostWorkArea(ScreenBounds* work);
// A host back end gives its display; an empty screen goes back to the
// fixed desktop.
void SetHostScreen(const ScreenBounds& screen, const ScreenBounds& work);
