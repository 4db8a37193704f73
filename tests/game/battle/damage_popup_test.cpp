// Damage pop-ups: the digits a value shows, how they drop into place and
// when the pop-up ends; the cells composed from the digit sheet.
#include "game/battle/damage_popup.h"

#include <gtest/gtest.h>

#include <vector>

#include "game/battle/battle_chara.h"
#include "tests/game/engine/dd_test_support.h"

namespace {

struct DigitCase {
  DamagePop pop;
  int count;
  std::vector<int> digits;  // ones first
  std::vector<int> offsets;
};

TEST(DamagePopupTest, DigitsAndStartingOffsets) {
  const DigitCase cases[] = {
      {{1, 0, kPopHit}, 1, {0}, {-40}},
      {{1, 123, kPopCritical}, 3, {3, 2, 1}, {-60, -50, -40}},
      {{1, 1234567, kPopHit}, 6, {7, 6, 5, 4, 3, 2}, {-90, -80, -70, -60, -50, -40}},
      {{1, 1000000, kPopRecovery}, 1, {0}, {-40}},
      {{1, 0, kPopMiss}, 3, {0, 0, 0}, {-40, -40, -40}},
  };
  for (const DigitCase& c : cases) {
    SCOPED_TRACE(c.pop.value);
    DamagePopup p;
    ASSERT_EQ(p.Prepare(c.pop, nullptr, 0, nullptr, 0), 1);
    EXPECT_EQ(p.count, c.count);
    for (int i = 0; i < c.count; ++i) {
      EXPECT_EQ(p.digit[i], c.digits[static_cast<size_t>(i)]);
      EXPECT_EQ(p.offset[i], c.offsets[static_cast<size_t>(i)]);
    }
  }
  DamagePopup idle;
  EXPECT_EQ(idle.Prepare(DamagePop{}, nullptr, 0, nullptr, 0), 0);
  EXPECT_EQ(idle.Run(nullptr, nullptr, 0, 0, 1.0, 1.0), 0);
}

TEST(DamagePopupTest, DigitsDropIntoPlaceLeftToRightAndThePopupEnds) {
  DamagePopup p;
  p.Prepare(DamagePop{1, 123, kPopHit}, nullptr, 0, nullptr, 0);
  int firstShown = 0, highPlaced = 0, onesPlaced = 0, ended = 0;
  for (int frame = 1; frame <= 60; ++frame) {
    if (p.Run(nullptr, nullptr, 0, 0, 1.0, 1.0)) ended = frame;
    if (!firstShown && p.CellShows(2)) firstShown = frame;
    if (!highPlaced && p.offset[2] == 0) highPlaced = frame;
    if (!onesPlaced && p.offset[0] == 0) onesPlaced = frame;
  }
  EXPECT_EQ(firstShown, 4);
  EXPECT_EQ(highPlaced, 20);
  EXPECT_EQ(onesPlaced, 30);
  EXPECT_EQ(ended, 60);
  EXPECT_EQ(p.armed, 0);
  // Highest digit on the left, centred on the given x.
  EXPECT_EQ(p.CellX(2, 100), 76);
  EXPECT_EQ(p.CellX(0, 100), 108);
}

class DamagePopupDrawTest : public ddtest::DrawingFixture {};

TEST_F(DamagePopupDrawTest, CellsComeFromTheRowOfTheResultKind) {
  SurfaceDesc digits, work;
  MakeBlank(&digits, 160, 128);
  MakeBlank(&work, 128, 64);
  // Digit d of row k is coloured 0xFF0000kd so each cell can be told apart.
  Paint(&digits, [](int x, int y) { return 0xFF000000u | static_cast<uint32_t>((y / 32) << 4 | (x / 16)); });
  DamagePopup p;
  p.Prepare(DamagePop{1, 42, kPopCritical}, &work, 32, &digits, 0xFF000000u);
  EXPECT_EQ(Pixel(&work, 3, 40), 0xFF000022u);   // ones: 2 of row 2
  EXPECT_EQ(Pixel(&work, 19, 40), 0xFF000024u);  // tens: 4
  DamagePopup miss;
  miss.Prepare(DamagePop{1, 0, kPopMiss}, &work, 0, &digits, 0xFF000000u);
  EXPECT_EQ(Pixel(&work, 35, 5), 0xFF000002u);  // third cell of the miss picture
  for (int i = 0; i < 59; ++i) p.Run(Screen(), &work, 320, 200, 1.0, 1.0);
  EXPECT_EQ(Pixel(Screen(), 307, 205), 0xFF000024u);  // tens on the left
  EXPECT_EQ(Pixel(Screen(), 323, 205), 0xFF000022u);
  DDReleaseSurface(&digits);
  DDReleaseSurface(&work);
}

}  // namespace
