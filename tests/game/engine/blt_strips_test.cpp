#include "game/engine/blt_strips.h"

#include <gtest/gtest.h>


namespace {

TEST(BltStripsTest, WaveWithoutAmplitudeIsThePictureStripByStrip) {
  const auto strips = WaveStrips(10, 20, 10, 6, 1, 0, 0, 4, 100, 200, 1);
  const std::vector<BltStrip> want = {
      {10, 20, 4, 6, 100, 200}, {14, 20, 4, 6, 104, 200}, {18, 20, 2, 6, 108, 200}};
  EXPECT_EQ(strips, want);
  EXPECT_TRUE(WaveStrips(0, 0, 10, 6, 1, 5, 0, 0, 0, 0, 1).empty());
  EXPECT_TRUE(WaveStrips(0, 0, 10, 6, 1, 5, 0, -2, 0, 0, 1).empty());
}

TEST(BltStripsTest, WaveRowStepUsesRealDivision) {
  // Five periods over 128 rows: row i is at (i + 1) * 360 / 128 * 5 degrees
  // (an integer step of 2 would give 10 degrees per row instead).
  const auto strips = WaveStrips(0, 0, 64, 128, 5, 8, 0, 1, 0, 0, 0);
  ASSERT_EQ(strips.size(), 128u);
  struct Row {
    int row, dx;
  };
  const Row rows[] = {{0, 1}, {1, 3}, {5, 7}, {15, -5}, {127, 0}};
  for (const Row& r : rows) EXPECT_EQ(strips[r.row], (BltStrip{r.dx, r.row, 64, 1, 0, r.row})) << r.row;
  // The phase moves the wave along: 9 more degrees at row 15 give 270.
  EXPECT_EQ(WaveStrips(0, 0, 64, 128, 5, 8, 9, 1, 0, 0, 0)[15].dx, -8);
}

TEST(BltStripsTest, WaveColumnsMoveVertically) {
  // One period over 4 columns of strip 1: angles 90, 180, 270, 360.
  const auto strips = WaveStrips(0, 50, 4, 8, 1, 10, 0, 1, 0, 0, 1);
  const int dy[] = {10, 0, -10, 0};
  ASSERT_EQ(strips.size(), 4u);
  for (int i = 0; i < 4; ++i) EXPECT_EQ(strips[i], (BltStrip{i, 50 + dy[i], 1, 8, i, 0})) << i;
}

TEST(BltStripsTest, Stripes) {
  struct Case {
    int w, h, strip, offset, columns;
    std::vector<BltStrip> want;
  };
  const Case cases[] = {
      {20, 6, 8, 3, 1, {{5, 23, 8, 6, 0, 0}, {13, 17, 8, 6, 8, 0}}},  // columns 16..19 undrawn
      {6, 20, 8, 3, 0, {{8, 20, 6, 8, 0, 0}, {2, 28, 6, 8, 0, 8}}},
      {20, 6, 0, 3, 1, {{5, 20, 20, 6, 0, 0}}},
      {4, 6, 8, 3, 1, {}},
  };
  for (const Case& c : cases)
    EXPECT_EQ(StripeStrips(5, 20, c.w, c.h, c.strip, c.offset, 0, 0, c.columns), c.want) << c.w << "x" << c.h;
}

}  // namespace
