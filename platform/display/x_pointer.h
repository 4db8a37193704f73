// The pointer as the X server tells it. SDL makes its mouse events from the
// X server's, but drops the moves of a held button that leave a window it
// did not capture, places them in a window's own coordinates (clamped to
// it, or in no window at all) and, capturing the window with the keyboard
// focus, can leave a release to the desktop. The X events themselves, which
// SDL hands on as SDL_SYSWMEVENT, carry every move and press of a held
// button to the window it was pressed in, each with its place on the screen.
// A move with no button held comes as an XInput2 event (SDL selects them on
// its windows, and the server then sends no core motion there); its data
// lasts only while SDL hands it on, so a watch on SDL's events reads it then.
#pragma once

#include <cstdint>
#include <vector>

struct SDL_Window;
union SDL_Event;

namespace display {

// Asks SDL to hand on the X server's events and to leave the pointer to
// the X server's own hold of a pressed window, and starts reading the
// XInput2 moves; false (nothing changed) on other video drivers.
bool ForwardXPointerEvents();
// Stops reading the XInput2 moves (before SDL's video ends).
void StopXPointerEvents();

struct XPointerEvent {
  enum class Kind { kMove, kPress, kRelease };
  Kind kind = Kind::kMove;
  int button = 0;     // the X button of a press or release: 1 left, 2 middle, 3 right
  uint32_t time = 0;  // the server's milliseconds
  int x = 0, y = 0;   // on the screen
};

// The pointer event in an X event SDL handed on (a move, a press, a
// release, or the pointer coming into or leaving a window, which is a move
// to where it is); false for any other event. Events are read in the order
// SDL handed them on, each once.
bool ReadXPointerEvent(const SDL_Event& e, XPointerEvent* out);

// The places the pointer went through after one pointer event and before
// another, from the server's motion history, oldest first: the moves the
// server merged into the last of them while the pointer was frozen (a
// window manager holds the press that activates a window, and the moves
// made meanwhile come as one). None at the first event's place, none from
// the later event's place on; empty when the server keeps no history.
std::vector<XPointerEvent> XMovesBetween(const XPointerEvent& from, const XPointerEvent& to);

// One place of the server's motion history.
struct XHistoryPlace {
  uint32_t time = 0;
  int x = 0, y = 0;
};
// What XMovesBetween makes of the history from the first event's
// millisecond to the later one's, oldest first.
std::vector<XPointerEvent> MovesInHistory(const XPointerEvent& from, const XPointerEvent& to,
                                          const std::vector<XHistoryPlace>& history);

// The pointer as the X server has it when asked, on the connection of the
// SDL window any (SDL's own answer is kept from its last raw event, which
// the server does not send while a button holds a window). The server
// answers after every event it sent before, so those are in SDL's queue
// once that is polled. False on other drivers.
struct XPointerNow {
  int x = 0, y = 0;  // on the screen
  bool left = false, middle = false, right = false;
};
bool QueryXPointer(SDL_Window* any, XPointerNow* out);

// True when what lies at (x, y) on the screen is one of the SDL windows,
// itself or inside a window manager's frame: moves there reach it as events.
// False when a window of another program on the way there went meanwhile.
bool XPointOnOneOf(const std::vector<SDL_Window*>& windows, int x, int y);

}  // namespace display
