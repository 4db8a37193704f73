// What the X server tells of its window manager and of the SDL back end's
// host windows.
#pragma once

#include <vector>

struct SDL_Window;

namespace display {

// True when a window manager runs on the X server SDL shows its windows on
// (one holds the root window's substructure redirection), and on other
// video drivers (their desktop restores what it minimises).
bool WindowManagerRuns();

// Maps a host window never shown yet as an icon: a window manager keeps it
// iconified until a person restores it. False (nothing done) on other
// video drivers.
bool MapIconic(SDL_Window* window);

// Whether a window manager keeps the host window minimised: it says so by
// _NET_WM_STATE_HIDDEN, or by WM_STATE IconicState while the window lies on
// the desktop shown (a window manager also unmaps the windows of the other
// desktops, some marking them iconic). False (nothing told) on other video
// drivers.
bool MinimisedByWindowManager(SDL_Window* window, bool* minimised);

// The size the host window has on the X server, which can differ from
// SDL's own (a full screen asked of no window manager leaves the window
// as it was). False on other video drivers.
bool RealSize(SDL_Window* window, int* width, int* height);

// Whether the X server's input focus lies in another program's window: not
// in one of ours (or inside it), and not nowhere (None, PointerRoot, the
// root window, as when the focused window went with no window manager).
// True on other video drivers (their word on a focus loss stands).
bool FocusInAnotherProgram(const std::vector<SDL_Window*>& ours);

}  // namespace display
