// Stacking of the SDL back end's host windows on an X server.
#pragma once

struct SDL_Window;

namespace display {

// Raises the host window on an X server without asking for the input
// focus (SDL's raise also makes a window manager activate it). Nothing on
// other video drivers.
void RaiseWithoutFocus(SDL_Window* window);

}  // namespace display
