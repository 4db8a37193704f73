#include "game/engine/fade.h"

#include <vector>

#include "tests/game/engine/dd_test_support.h"

namespace {

class FadeTest : public ddtest::DrawingFixture {
 protected:
  // The overlay alphas of successive steps over a white screen, up to the
  // step that reports the end (at most 20).
  std::vector<int> Run(bool out, int speed) {
    std::vector<int> alphas;
    for (int i = 0; i < 20; ++i) {
      DDFillRect(Screen(), 0, 0, 640, 480, 0xFFFFFFFF);
      const bool ended = out ? DDFadeOut(speed) : DDFadeIn(speed);
      alphas.push_back(255 - static_cast<int>(Pixel(Screen(), 320, 240) & 0xFF));
      if (ended) break;
    }
    return alphas;
  }
};

TEST_F(FadeTest, SequencesOnTheSineCurve) {
  struct Case {
    bool out;
    int speed;
    std::vector<int> alphas;  // the last one is the step that ends the fade
  };
  const Case cases[] = {
      {true, 10, {0, 4, 16, 35, 60, 92, 128, 168, 211, 255}},
      {false, 10, {255, 211, 168, 128, 92, 60, 35, 16, 4, 0}},
      {false, 30, {255, 128, 35, 0}},
      {true, 100, {0, 255}},
      {true, 45, {0, 75, 255}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Run(c.out, c.speed), c.alphas) << (c.out ? "out " : "in ") << c.speed;
    // The angle is back at its start: the same fade runs again alike.
    EXPECT_EQ(Run(c.out, c.speed), c.alphas) << (c.out ? "out " : "in ") << c.speed << " again";
  }
}

TEST_F(FadeTest, EachFadeKeepsItsOwnAngle) {
  EXPECT_EQ(Run(true, 100), (std::vector<int>{0, 255}));
  DDFillRect(Screen(), 0, 0, 640, 480, 0xFFFFFFFF);
  EXPECT_FALSE(DDFadeIn(30));  // 255
  EXPECT_EQ(Run(true, 100), (std::vector<int>{0, 255}));
  EXPECT_EQ(Run(false, 30), (std::vector<int>{128, 35, 0}));
}

TEST(FadeColorTest, OverlayIsBlackWithTheComplementOfTheSine) {
  EXPECT_EQ(FadeOverlayColor(90), 0x00000000u);
  EXPECT_EQ(FadeOverlayColor(0), 0xFF000000u);
  EXPECT_EQ(FadeOverlayColor(30), 0x80000000u);
}

TEST(FadeNoDeviceTest, StepsDoNotMoveWithoutADevice) {
  EXPECT_FALSE(DDFadeOut(100));
  EXPECT_FALSE(DDFadeOut(100));
  EXPECT_FALSE(DDFadeIn(100));
}

}  // namespace
