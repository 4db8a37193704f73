// The X server's monitors as its RandR extension tells them: SDL keeps
// the monitors it found at its start (a monitor switched off stays in its
// list) and tells of no change to them.
#pragma once

#include <vector>

#include "platform/core/host_screen.h"

union SDL_Event;

namespace display {

// The monitors shown now, the primary first, each with its work area (the
// window manager's, inside the monitor). False (nothing given) on other
// video drivers or a server without the monitors' list.
bool XMonitors(std::vector<HostMonitor>* monitors);

// True for an X event SDL handed on that tells the screen's monitors or
// their outputs changed.
bool XMonitorsChanged(const SDL_Event& e);

}  // namespace display
