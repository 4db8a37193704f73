/*
 * Tests two deferred drawing modes. After DDBeginSortedBatch, DDBlt calls are only queued;
 * DDFlushSortedBatch draws them in queue order, closes the batch and records how many runs it
 * split them into. After DDBeginBatch, DDFillRect calls on any surface are queued the same way
 * until DDFlushBatch. Overlapping rectangles make the drawing order visible in single pixels.
 */
#include "game/engine/dd_batch.h"

#include <gtest/gtest.h>

#include "dd_test_support.h"
#include "game/engine/dd_blit.h"

namespace {

using ddtest::Paint;
using ddtest::PixelAt;

class DDBatchTest : public ddtest::EngineFixture {
 protected:
  // Two 8 × 8 sources of plain red and plain blue, over a black screen, so any pixel shows which
  // draw came last.
  void SetUp() override {
    EngineFixture::SetUp();
    for (SurfaceDesc* sd : {&red_, &blue_}) ASSERT_TRUE(DDCreateSurface(sd, 8, 8, 0, 0, DTMEMORYTYPE_VIDEO_RT, 0, 0));
    Paint(&red_, 8, 8, [](int, int) { return 0xFFFF0000u; });
    Paint(&blue_, 8, 8, [](int, int) { return 0xFF0000FFu; });
    Paint(Screen(), 32, 32, [](int, int) { return 0xFF000000u; });
  }
  SurfaceDesc red_, blue_;
};

// The three draws overlap. (5, 5) lies under the first red and the blue, and (9, 9) lies under the
// blue and the second red, so the top colour in each shows the queue order.
TEST_F(DDBatchTest, DrawsInQueueOrderAndOnlyAtTheFlush) {
  DDBeginSortedBatch(1);
  DDBlt(Screen(), 0, 0, 8, 8, &red_, 0, 0, 1);
  DDBlt(Screen(), 4, 4, 8, 8, &blue_, 0, 0, 1);
  DDBlt(Screen(), 8, 8, 8, 8, &red_, 0, 0, 1);
  EXPECT_EQ(PixelAt(Screen(), 1, 1), 0xFF000000u) << "queued, not drawn";
  DDFlushSortedBatch();
  EXPECT_EQ(PixelAt(Screen(), 1, 1), 0xFFFF0000u);
  EXPECT_EQ(PixelAt(Screen(), 5, 5), 0xFF0000FFu) << "blue was queued after the first red";
  EXPECT_EQ(PixelAt(Screen(), 9, 9), 0xFFFF0000u) << "the second red was queued last";
  EXPECT_FALSE(DDSortedBatchOpen());
}

// A run is a stretch of consecutive draws with the same source, mode and draw colour. Changing any
// one starts a new run, and red-blue-red stays three runs, not two.
TEST_F(DDBatchTest, RunsSplitOnSourceAndState) {
  struct RunCase {
    const char* name;
    int draws;  // 0 red, 1 blue, 2 red in mode 0, 3 red tinted
    int order[3];
    int runs;
  };
  const RunCase cases[] = {{"same source twice", 2, {0, 0}, 1},
                           {"another source between", 3, {0, 1, 0}, 3},
                           {"another mode", 2, {0, 2}, 2},
                           {"another draw colour", 2, {0, 3}, 2}};
  for (const RunCase& c : cases) {
    DDBeginSortedBatch(0);
    for (int i = 0; i < c.draws; ++i) {
      int kind = c.order[i];
      // The tint is set just for this draw and reset after every draw, so the next draw uses the
      // default colour again.
      if (kind == 3) DDSetDrawColor(0x80FFFFFF);
      // Each draw sits 8 pixels further right, so no two draws overlap.
      DDBlt(Screen(), i * 8, 0, 8, 8, kind == 1 ? &blue_ : &red_, 0, 0, kind == 2 ? 0 : 1);
      DDResetDrawColor();
    }
    DDFlushSortedBatch();
    EXPECT_EQ(DDLastSortedRunCount(), c.runs) << c.name;
  }
}

TEST_F(DDBatchTest, FillBatchDrawsItsFillsInOrder) {
  DDBeginBatch();
  DDFillRect(Screen(), 0, 0, 8, 8, 0xFF00FF00);
  DDFillRect(Screen(), 4, 4, 8, 8, 0xFFFFFF00);
  // A fill on another surface joins the same batch. Only red_'s 2 × 2 corner changes, so (2, 2)
  // stays red.
  DDFillRect(&red_, 0, 0, 2, 2, 0xFF00FFFF);
  EXPECT_EQ(PixelAt(Screen(), 1, 1), 0xFF000000u);
  DDFlushBatch();
  EXPECT_EQ(PixelAt(Screen(), 1, 1), 0xFF00FF00u);
  EXPECT_EQ(PixelAt(Screen(), 5, 5), 0xFFFFFF00u);
  EXPECT_EQ(PixelAt(&red_, 1, 1), 0xFF00FFFFu);
  EXPECT_EQ(PixelAt(&red_, 2, 2), 0xFFFF0000u);
  EXPECT_FALSE(DDFillBatchOpen());
}

}  // namespace
