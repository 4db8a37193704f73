// What the X server tells of its window manager and of the SDL back end's
// host windows.
#pragma once

#include <vector>

struct SDL_Window;
union SDL_Event;

namespace display {

// True when a window manager runs on the X server SDL shows its windows on
// (one holds the root window's substructure redirection), and on other
// video drivers (their desktop restores what it minimises).
bool WindowManagerRuns();

// Maps a host window never shown yet as an icon: a window manager keeps it
// iconified until a person restores it. False (nothing done) on other
// video drivers.
bool MapIconic(SDL_Window* window);

// Whether a running window manager keeps the host window minimised: it
// says so by WM_STATE IconicState on the window it unmapped, while the
// window lies on the desktop shown (a window manager also unmaps the
// windows of the other desktops, some marking them iconic).
// _NET_WM_STATE_HIDDEN alone tells nothing: another program may have
// written it, and a window manager writes it before it iconifies the
// window. Not minimised where no window manager runs; false (nothing told)
// on other video drivers.
bool MinimisedByWindowManager(SDL_Window* window, bool* minimised);

// What an X event SDL handed on tells of a window (x, the X window): it was
// destroyed (by whichever program), or it was mapped or unmapped or its
// WM_STATE changed (a window manager may have iconified or restored it).
// kNone for any other event, and on other video drivers.
enum class XWindowNews { kNone, kDestroyed, kState };
XWindowNews ReadXWindowNews(const SDL_Event& e, unsigned long* x);

// True when the X server no longer has the host window (another program
// destroyed it); asked without an error reported. False on other video
// drivers.
bool HostWindowGone(SDL_Window* window);
// Before SDL drops a host window the X server no longer has: SDL, which
// may take it as still shown, hides it first and waits for its unmap, which
// the server never sends; an unmap is put in its place. Nothing on other
// video drivers.
void TellSdlGoneWindowUnmapped(SDL_Window* window);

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
