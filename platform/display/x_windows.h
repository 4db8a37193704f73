// The SDL back end's X windows and the X server's errors. Every request
// about a window of another program goes through AskAboutOtherWindows: such
// a window can go at any moment, and its errors must never end the program.
#pragma once

#include <functional>

struct _XDisplay;
struct SDL_Window;

namespace display {

// The X connection and window of an SDL window; false on other video
// drivers (or for none).
bool XWindowOf(SDL_Window* window, _XDisplay** display, unsigned long* x);

// Once a process, after SDL's video has started on X: no error the X server
// reports ends the program (Xlib's default handler would), and a lost
// connection to the server (the server ended, the session with it) ends the
// program at once, without running the destructors of objects that other
// threads may still use.
void HandleXErrors();

// Runs queries about windows of other programs on display: the errors of
// the requests made meanwhile are counted, not reported. False when one
// came (the window asked about went: what the queries found tells nothing).
bool AskAboutOtherWindows(_XDisplay* display, const std::function<void()>& queries);

}  // namespace display
