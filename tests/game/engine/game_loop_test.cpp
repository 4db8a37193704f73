/*
 * Checks FrameRateText's mean over 16 frames. The shown mean changes only on each sixteenth frame,
 * so it stays 17 through frame 31 and reaches 20 only at frame 32.
 */
#include "game/engine/game_loop.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(GameLoopTest, FrameRateMeanAppearsAfterSixteenFrames) {
  ResetFrameRateRing();
  struct Step {
    int frames;
    unsigned t;
    const char* text;  // after the last frame of the step
  };
  const Step steps[] = {
      {1, 16, "FPS60( 0)"},
      {14, 16, "FPS60( 0)"},
      {1, 32, "FPS60(17)"},  // (15 * 16 + 32) >> 4
      {15, 20, "FPS60(17)"},
      {1, 20, "FPS60(20)"},
  };
  std::string text;
  for (const Step& s : steps) {
    for (int i = 0; i < s.frames; ++i) text = FrameRateText(60, s.t);
    EXPECT_EQ(text, s.text);
  }
  ResetFrameRateRing();
  // After a reset the mean reads 0; the rate is padded to two places.
  EXPECT_STREQ(FrameRateText(7, 3), "FPS 7( 0)");
}

}  // namespace
