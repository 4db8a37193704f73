// A window manager slow to map a window (stopped, or busy at a logout):
// SDL waits for the map of each window it shows, as long as that takes.
#pragma once

union SDL_Event;

namespace display {

// Tells the program's host windows that wait for their window manager to
// map them that they are mapped (the notice SDL's wait takes), on a
// connection of its own: the program goes on meanwhile, and the window
// shows once the window manager maps it. Windows asked to show as an icon
// are left to it. True when the X server answered; it may wait for ever
// on a server that answers nothing, or end the process when the server is
// gone (as any lost connection does).
bool TellWaitingWindowsMapped();

// An X event SDL handed on that is the window manager's map of a window told
// mapped before (true once for each, x its X window): the window the program
// activated meanwhile asks for the keys now (an unmapped window takes none).
// False on other video drivers.
bool ReadLateMap(const SDL_Event& e, unsigned long* x);

}  // namespace display
