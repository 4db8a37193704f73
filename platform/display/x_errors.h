// Xlib's handling of one harmless error of the SDL back end.
#pragma once

#include <functional>

struct _XDisplay;

namespace display {

// SDL wakes a wait from another thread with an X event sent to the newest
// of our windows; a menu closing at that moment can take the window away
// before the server reads the event. That error is harmless (the wait ends
// anyway), but Xlib's default handler would end the program on it: it is
// let pass, every other error goes to the handler that was there before.
// Once a process, after SDL's video has started on X.
void KeepXErrorsFromWakes();

// Runs queries about windows of other programs, which can go at any time:
// the errors of a window gone meanwhile are let pass (Xlib's default would
// end the program). False when one came.
bool WithWindowErrorsLetPass(_XDisplay* display, const std::function<void()>& queries);

}  // namespace display
