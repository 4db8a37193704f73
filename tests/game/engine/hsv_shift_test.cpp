/*
 * Tests the per-pixel HSV shift and alpha scaling on packed ARGB values. Expected pixels are built
 * by sending the base colour through HsvToRgb and RgbToHsv and then applying each case's offsets,
 * so conversion rounding can't fail a case. Hue wraps around 360, while saturation and value clamp
 * to 0..255.
 */
#include "game/engine/hsv_shift.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "framework/image/hsv.h"

namespace {

uint32_t FromHsv(int hue, int saturation, int value, uint32_t alpha) {
  int r, g, b;
  HsvToRgb(hue, saturation, value, r, g, b);
  // Packs alpha into the top byte, then red, green and blue below it.
  return alpha << 24 | r << 16 | g << 8 | b;
}

TEST(HsvShiftTest, HueWrapsOnceAndSaturationAndValueClamp) {
  struct Case {
    int hueDelta, saturationDelta, valueDelta;
    int hue, saturation, value;  // expected, from hue 100, saturation 200, value 200
  };
  // As a short, 65436 is -100, so this case passes a delta of -100.
  const short minus100 = static_cast<short>(65436);  // a 16-bit shift of -100
  const Case cases[] = {
      {300, 0, 0, 40, 200, 200},   {-150, 0, 0, 310, 200, 200}, {0, 0, minus100, 100, 200, 100},
      {0, 0, -250, 100, 200, 0},   {0, 0, 100, 100, 200, 255},  {0, 100, 0, 100, 255, 200},
      {0, -300, 0, 100, 0, 200},
  };
  int r, g, b, h, sat, v;
  HsvToRgb(100, 200, 200, r, g, b);
  RgbToHsv(r, g, b, h, sat, v);  // the pixel's own HSV after the round trip
  const uint32_t pixel = FromHsv(100, 200, 200, 0xFF);
  for (const Case& c : cases) {
    // Hue 100 shifted by 300 reaches 400 and wraps to 40, and shifted by -150 it wraps to 310.
    // Value 200 minus 250 clamps to 0, and saturation 200 plus 100 clamps to 255.
    const uint32_t want = FromHsv(h + c.hue - 100, std::clamp(sat + c.saturation - 200, 0, 255),
                                  std::clamp(v + c.value - 200, 0, 255), 0xFF);
    EXPECT_EQ(ShiftHsvArgb(pixel, c.hueDelta, c.saturationDelta, c.valueDelta), want) << c.hueDelta;
  }
  // A value of 50 shifted by -100 is black.
  EXPECT_EQ(ShiftHsvArgb(FromHsv(100, 200, 50, 0xFF), 0, 0, minus100), 0xFF000000u);
}

TEST(HsvShiftTest, RedTurnsCyanOrGreenKeepingAlpha) {
  EXPECT_EQ(ShiftHsvArgb(0xFFFF0000, 180, 0, 0), 0xFF00FFFFu);
  EXPECT_EQ(ShiftHsvArgb(0x80FF0000, 120, 0, 0), 0x8000FF00u);
  // With zero shifts the alpha byte 0x12 comes back unchanged.
  EXPECT_EQ(ShiftHsvArgb(0x12345678, 0, 0, 0) >> 24, 0x12u);
}

TEST(HsvShiftTest, ScaleAlpha) {
  EXPECT_EQ(ScaleAlpha(255, 255), 255u);
  EXPECT_EQ(ScaleAlpha(255, 128), 128u);
  EXPECT_EQ(ScaleAlpha(200, 0), 0u);
  // Scaling 255 by 128 gives 128 and scaling 100 by 128 gives 50, so full alpha 255 acts as one.
  EXPECT_EQ(ScaleAlpha(100, 128), 50u);
}

}  // namespace
