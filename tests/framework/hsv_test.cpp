/*
 * Table tests for RgbToHsv and HsvToRgb, with hue in degrees and saturation and value on 0 to 255.
 * They include the grey cases, where integer rounding shows in the results.
 */
#include "framework/image/hsv.h"

#include <gtest/gtest.h>

namespace {

struct HsvCase {
  int r, g, b;
  int h, s, v;
};

TEST(Hsv, RgbToHsvTable) {
  // Grey saturation follows 255 / level in integer division: 255 / 128 gives 1, 255 / 255 gives 1,
  // and 255 / 1 gives 255.
  const HsvCase cases[] = {
      {128, 128, 128, 0, 1, 128},  // grey: saturation 255 / level
      {255, 255, 255, 0, 1, 255}, {1, 1, 1, 0, 255, 1},         {0, 0, 0, 0, 255, 0},
      {255, 0, 0, 0, 255, 255},   {255, 255, 0, 60, 255, 255},  {0, 255, 0, 120, 255, 255},
      {0, 0, 255, 240, 255, 255}, {255, 0, 255, 300, 255, 255}, {255, 0, 128, 330, 255, 255},
  };
  for (const HsvCase& c : cases) {
    // The outputs start at -1 so a conversion that skips writing one of them is caught.
    int h = -1, s = -1, v = -1;
    RgbToHsv(c.r, c.g, c.b, h, s, v);
    EXPECT_EQ(h, c.h) << c.r << "," << c.g << "," << c.b;
    EXPECT_EQ(s, c.s) << c.r << "," << c.g << "," << c.b;
    EXPECT_EQ(v, c.v) << c.r << "," << c.g << "," << c.b;
  }
}

TEST(Hsv, HsvToRgbTable) {
  const HsvCase cases[] = {
      // (r, g, b) expected from (h, s, v)
      {128, 127, 127, 0, 1, 128},  // the grey of 128 comes back within one step
      {90, 90, 90, 200, 0, 90},   {255, 0, 0, 0, 255, 255},     {0, 255, 0, 120, 255, 255},
      {0, 0, 255, 240, 255, 255}, {255, 0, 255, 300, 255, 255}, {255, 127, 0, 30, 255, 255},
  };
  for (const HsvCase& c : cases) {
    int r = -1, g = -1, b = -1;
    HsvToRgb(c.h, c.s, c.v, r, g, b);
    EXPECT_EQ(r, c.r) << c.h << "," << c.s << "," << c.v;
    EXPECT_EQ(g, c.g) << c.h << "," << c.s << "," << c.v;
    EXPECT_EQ(b, c.b) << c.h << "," << c.s << "," << c.v;
  }
}

TEST(Hsv, HueOf360LeavesOutputs) {
  int r = 7, g = 8, b = 9;
  // Hue 360 lies outside the range the conversion handles, so it writes nothing and the pre-filled
  // 7, 8 and 9 survive.
  HsvToRgb(360, 100, 100, r, g, b);
  EXPECT_EQ(r, 7);
  EXPECT_EQ(g, 8);
  EXPECT_EQ(b, 9);
}

}  // namespace
