// The window a host window is shown for, as an X window manager is told.
#pragma once

struct SDL_Window;

namespace display {

// Makes the host window transient for owner's (above it, no taskbar entry
// of its own), or, with no owner, a top window of the program with a
// taskbar entry. Nothing on other video drivers.
void TellOwner(SDL_Window* window, SDL_Window* owner);

}  // namespace display
