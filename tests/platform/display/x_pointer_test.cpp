// The moves read back from an X server's motion history for a press whose
// moves the server merged into one (a window manager held the press): the
// places after the press's and before the merged move's, in order, however
// the server stamps and keeps them.
#include "platform/display/x_pointer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using display::MovesInHistory;
using display::XHistoryPlace;
using display::XPointerEvent;

XPointerEvent Event(XPointerEvent::Kind kind, uint32_t time, int x, int y) {
  return XPointerEvent{kind, kind == XPointerEvent::Kind::kMove ? 0 : 1, time, x, y};
}

std::string Places(const std::vector<XPointerEvent>& moves) {
  std::string text;
  for (const XPointerEvent& m : moves)
    text += (text.empty() ? "" : " ") + std::to_string(m.x) + "," + std::to_string(m.y);
  return text;
}

TEST(XMotionHistory, ThePlacesBetweenThePressAndTheMergedMoveComeInOrder) {
  // Pressed at (10,10) at 100, the merged move comes at (40,40) at 102; the
  // pointer went (20,10), (30,20) on the way.
  const XPointerEvent press = Event(XPointerEvent::Kind::kPress, 100, 10, 10);
  const XPointerEvent merged = Event(XPointerEvent::Kind::kMove, 102, 40, 40);
  const struct {
    const char* server;
    std::vector<XHistoryPlace> history;  // from the press's millisecond to the move's
    const char* moves;
  } cases[] = {
      {"each place stamped with the time of the move that left it, the press kept as the corner",
       {{100, 5, 5}, {100, 0, 0}, {101, 10, 10}, {101, 20, 10}, {102, 30, 20}},
       "20,10 30,20"},
      {"each place stamped with its own time (the press's place came before the press)",
       {{100, 10, 10}, {101, 20, 10}, {101, 30, 20}, {102, 40, 40}},
       "20,10 30,20"},
      {"the press's place before the span: every place is a later one",
       {{101, 20, 10}, {101, 30, 20}, {102, 40, 40}},
       "20,10 30,20"},
      {"moves after the merged one in its millisecond, and the release kept as the corner",
       {{100, 10, 10}, {101, 20, 10}, {102, 30, 20}, {102, 0, 0}, {102, 40, 40}, {102, 50, 50}},
       "20,10 30,20"},
      {"the press's millisecond shared with moves made before the press",
       {{100, 60, 60}, {100, 70, 70}, {100, 10, 10}, {101, 20, 10}, {102, 30, 20}},
       "20,10 30,20"},
      {"a place told twice in a row",
       {{100, 10, 10}, {101, 20, 10}, {101, 20, 10}, {102, 30, 20}},
       "20,10 30,20"},
      {"nothing merged: the move is the first after the press", {{100, 10, 10}, {102, 40, 40}}, ""},
      {"no history kept", {}, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.server);
    EXPECT_EQ(Places(MovesInHistory(press, merged, c.history)), c.moves);
  }
}

}  // namespace
