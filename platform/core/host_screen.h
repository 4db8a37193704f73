// The screen the window system answers for: the fixed desktop of
// desktop.h, or the real display's monitors and their work areas once a
// host back end gives them (a window back end on a real screen).
#pragma once

#include <vector>

struct ScreenBounds {
  int left = 0, top = 0, right = 0, bottom = 0;
};

// A host's monitor: its area and its work area (the area less what the
// host keeps for itself, a panel), in the host's screen coordinates.
struct HostMonitor {
  ScreenBounds area, work;
};

// The primary monitor's area (the fixed desktop, from (0, 0), without a host).
ScreenBounds HostScreen();
// The primary monitor's work area; false without a host (the window
// system keeps its own task bar).
bool HostWorkArea(ScreenBounds* work);
// Every monitor a host gave, the primary first; none without a host.
std::vector<HostMonitor> HostMonitors();
// A host back end gives its monitors, the primary first; none (or none
// with an area) goes back to the fixed desktop. A work area outside its
// monitor (or none) is the whole monitor.
void SetHostMonitors(const std::vector<HostMonitor>& monitors);
// The same for a host with one monitor.
void SetHostScreen(const ScreenBounds& screen, const ScreenBounds& work);
