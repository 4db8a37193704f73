/*
 * Checks the pixel effects of screen_effects on small surfaces: a wave copy, a striped copy, and
 * hue shifts done in place or into a copy. The 20 x 6 picture gives every pixel its own colour, so
 * a pixel in the 40 x 20 all-zero target shows where it was copied from. Pixels the effect should
 * not touch are checked to keep their old values.
 */
#include "game/engine/screen_effects.h"

#include "tests/game/engine/dd_test_support.h"

namespace {

class ScreenEffectsTest : public ddtest::DrawingFixture {
 protected:
  void SetUp() override {
    ddtest::DrawingFixture::SetUp();
    // A 20 x 6 picture whose pixel (x, y) is 0xFF000000 + 256 * y + x + 1.
    MakeBlank(&picture_, 20, 6);
    Paint(&picture_, [](int x, int y) { return 0xFF000000u + 256u * y + x + 1; });
    MakeBlank(&target_, 40, 20);
  }
  void TearDown() override {
    DDReleaseSurface(&picture_);
    DDReleaseSurface(&target_);
    ddtest::DrawingFixture::TearDown();
  }
  SurfaceDesc picture_, target_;
};

TEST_F(ScreenEffectsTest, WaveWithoutAmplitudeDrawsThePictureUnchanged) {
  // With no amplitude the copy is exact at (5, 7). Column 25 is past the copy's right edge and
  // stays 0.
  DDBltWave(&target_, 5, 7, 20, 6, 1, 0, 0, 3, &picture_, 0, 0, 1, 1);
  for (int y = 0; y < 6; ++y)
    for (int x = 0; x < 20; ++x) ASSERT_EQ(Pixel(&target_, 5 + x, 7 + y), Pixel(&picture_, x, y)) << x << "," << y;
  EXPECT_EQ(Pixel(&target_, 25, 7), 0u);
}

TEST_F(ScreenEffectsTest, StripesLeaveTheColumnsBeyondTheLastWholeStrip) {
  // 8-wide strips fit twice in 20 columns (0-7 and 8-15). Columns 16-19 are not drawn. Strips take
  // turns moving by 2: strip 0 goes down and strip 1 goes up from target row 5.
  DDBltStripes(&target_, 0, 5, 20, 6, 8, 2, &picture_, 0, 0, 1, 1);
  EXPECT_EQ(Pixel(&target_, 0, 7), Pixel(&picture_, 0, 0));   // strip 0 moved down 2
  EXPECT_EQ(Pixel(&target_, 8, 3), Pixel(&picture_, 8, 0));   // strip 1 moved up 2
  for (int x = 16; x < 20; ++x)
    for (int y = 0; y < 20; ++y) ASSERT_EQ(Pixel(&target_, x, y), 0u) << x << "," << y;
}

TEST_F(ScreenEffectsTest, ShiftHsvRecoloursOpaquePixelsAndScalesAlpha) {
  struct Case {
    int alpha;
    uint32_t red, clear;  // results for 0xFFFF0000 and 0x00FF0000
  };
  // A hue shift of 180 turns red into cyan. An alpha of 128 scales an opaque pixel's alpha to
  // 0x80, while a fully transparent pixel keeps its value.
  const Case cases[] = {{255, 0xFF00FFFF, 0x00FF0000}, {128, 0x8000FFFF, 0x00FF0000}};
  for (const Case& c : cases) {
    Paint(&picture_, [](int x, int) { return x < 10 ? 0xFFFF0000u : 0x00FF0000u; });
    DDShiftHsv(&picture_, 0, 0, 20, 3, 180, 0, 0, c.alpha);
    EXPECT_EQ(Pixel(&picture_, 0, 0), c.red);
    EXPECT_EQ(Pixel(&picture_, 15, 0), c.clear);
    EXPECT_EQ(Pixel(&picture_, 0, 3), 0xFFFF0000u);  // below the rectangle
  }
}

TEST_F(ScreenEffectsTest, CopyShiftHsvWritesEveryPixelWithScaledAlpha) {
  Paint(&picture_, [](int x, int) { return x < 10 ? 0xFFFF0000u : 0x00FF0000u; });
  SurfaceDesc copy;
  MakeBlank(&copy, 20, 6);
  DDCopyShiftHsv(&copy, 0, 0, 20, 6, &picture_, 120, 0, 0, 0);
  // A hue of 120 turns red into green. The last argument sets the alpha: 0 gives 0x00 and 255
  // gives 0xFF.
  EXPECT_EQ(Pixel(&copy, 0, 0), 0x0000FF00u);
  DDCopyShiftHsv(&copy, 0, 0, 20, 6, &picture_, 120, 0, 0, 255);
  EXPECT_EQ(Pixel(&copy, 0, 0), 0xFF00FF00u);
  EXPECT_EQ(Pixel(&copy, 15, 5), 0x0000FF00u);  // alpha 0 is recoloured too
  DDReleaseSurface(&copy);
}

}  // namespace
