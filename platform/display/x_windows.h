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

// The same handlers, put in place before SDL's video starts. SDL keeps the
// handler it found and puts it back when its video stops, before it closes
// its connections; an error still unread on them then (a wake sent to a
// window that went) would otherwise meet Xlib's default handler, which ends
// the program.
void HandleXErrorsBeforeSdl();

// Runs queries about windows of other programs on display: the errors of
// the requests made meanwhile are counted, not reported. False when one
// came (the window asked about went: what the queries found tells nothing).
bool AskAboutOtherWindows(_XDisplay* display, const std::function<void()>& queries);

}  // namespace display
