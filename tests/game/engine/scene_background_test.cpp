/*
 * Checks how SceneBackground cuts the 640 x 480 screen into BltStrip copies, using the pure tile
 * functions, and then what its Draw and DrawDefault calls leave on the fixture's screen. The
 * expected strips read as destination x, y, width, height, then source x, y. The drawing tests
 * share a fixture that sets 60 frames a second and a picture fill mode, and each test changes only
 * the fields it needs. The scroll offset is kept in the layer between calls, so consecutive draws
 * on one layer build on each other.
 */
#include "game/engine/scene_background.h"

#include "datamodel/land.h"
#include "game/engine/scene_manager.h"
#include "tests/game/engine/dd_test_support.h"

namespace {

TEST(SceneBackgroundTilesTest, AWholePictureTilesTheScreen) {
  const auto tiles = SceneBackground::PictureTiles(0, 0, 0, 0, 100, 100);
  ASSERT_EQ(tiles.size(), 35u);  // 7 columns, 5 rows
  // Strips run row by row, so strip i sits in column i % 7 and row i / 7.
  for (size_t i = 0; i < tiles.size(); ++i)
    EXPECT_EQ(tiles[i], (BltStrip{static_cast<int>(i % 7) * 100, static_cast<int>(i / 7) * 100, 100, 100, 0, 0}));
}

TEST(SceneBackgroundTilesTest, OffsetsStartInsideThePicture) {
  struct Case {
    double x, speed;
    int firstWidth, sourceX;
  };
  // With speed 0, x 10.5 gives source column 11 and a first strip 89 wide (100 - 11). With speed
  // 1, the same x gives column 10 and width 90. In each case the second strip starts where the
  // first ends, at source column 0.
  const Case cases[] = {{10.5, 0, 89, 11}, {10.5, 1, 90, 10}, {63, 1, 37, 63}};
  for (const Case& c : cases) {
    const auto tiles = SceneBackground::PictureTiles(c.x, 0, c.speed, 0, 100, 100);
    EXPECT_EQ(tiles[0], (BltStrip{0, 0, c.firstWidth, 100, c.sourceX, 0})) << c.x;
    EXPECT_EQ(tiles[1], (BltStrip{c.firstWidth, 0, 100, 100, 0, 0})) << c.x;
  }
}

TEST(SceneBackgroundTilesTest, ChipsStretchOverTheScreen) {
  // A 640-high chip on a 480-high screen starts at y -80. 640 / 32 gives 20 chips in one row, the
  // last one at x 19 * 32 = 608.
  const auto tiles = SceneBackground::ChipTiles(0, 80, 32, 640);
  ASSERT_EQ(tiles.size(), 20u);  // one row of 20 chips from y -80
  EXPECT_EQ(tiles[19], (BltStrip{608, -80, 32, 640, 0, 0}));
  // Offset 16.5 shifts the first 64-wide chip to x -17, so the second one lands at 64 - 17 = 47.
  EXPECT_EQ(SceneBackground::ChipTiles(16.5, 0, 64, 64)[1], (BltStrip{47, 0, 64, 64, 0, 0}));
}

class SceneBackgroundTest : public ddtest::DrawingFixture {
 protected:
  void SetUp() override {
    ddtest::DrawingFixture::SetUp();
    // At 60 frames a second a scroll of 1 moves the picture one pixel per frame, which the
    // scrolling test's first steps rely on.
    g_SceneManager.SetFrameRate(60);
    back_.m_nFillMode = 1;
    back_.m_strImage = "image\\x.png";
  }
  // A 64 x 4 picture whose column x has the colour 0xFF000000 + x.
  void MakePicture() {
    MakeBlank(&picture_, 64, 4);
    // Every column value is below 256, so a screen pixel minus 0xFF000000 names the source column
    // it came from.
    Paint(&picture_, [](int x, int) { return 0xFF000000u + x; });
  }
  void TearDown() override {
    DDReleaseSurface(&picture_);
    ddtest::DrawingFixture::TearDown();
  }
  cEdBack back_;
  SurfaceDesc picture_;
  SceneBackground layer_;
};

TEST_F(SceneBackgroundTest, ScrollingWrapsAndFollowsTheFrameRate) {
  MakePicture();
  back_.m_dScrollX = 1;
  struct Step {
    int frameRate;
    double offset;  // after the frame
    uint32_t left;  // the screen's leftmost pixel
  };
  // The offset starts at 0 and drops by one each frame at 60 fps, so 0 - 1 wraps to 63. At 30 fps
  // each frame moves twice as far: 61, then 59, then 57. Screen column 0 shows source column
  // offset, and column 639 shows (offset + 639) % 64.
  const Step steps[] = {{60, 63, 63}, {60, 62, 62}, {60, 61, 61}, {30, 59, 59}, {30, 57, 57}};
  for (const Step& s : steps) {
    g_SceneManager.SetFrameRate(s.frameRate);
    layer_.DrawDefault(Screen(), &picture_, back_);
    EXPECT_EQ(layer_.m_dX, s.offset);
    EXPECT_EQ(Pixel(Screen(), 0, 0), 0xFF000000u + s.left);
    EXPECT_EQ(Pixel(Screen(), 639, 479), 0xFF000000u + (s.left + 639) % 64);
  }
}

TEST_F(SceneBackgroundTest, KindsAndFallbacks) {
  DDFillRect(Screen(), 0, 0, 640, 480, 0xFF123456);
  // MakePicture was never called here, so picture mode finds no surface and leaves the earlier
  // fill untouched.
  layer_.DrawDefault(Screen(), &picture_, back_);  // picture not loaded: nothing drawn
  EXPECT_EQ(Pixel(Screen(), 5, 5), 0xFF123456u);
  back_.m_cBlue = 255;
  back_.m_nFillMode = 2;
  layer_.DrawDefault(Screen(), &picture_, back_);
  EXPECT_EQ(Pixel(Screen(), 639, 479), 0xFF0000FFu);
  back_.m_nFillMode = 0;  // map chips without the chip sheet: the colour
  back_.m_cRed = 255;
  layer_.DrawDefault(Screen(), &picture_, back_);
  EXPECT_EQ(Pixel(Screen(), 0, 0), 0xFFFF00FFu);
  // An unknown fill mode draws nothing, which the fresh fill just before this draw makes visible.
  back_.m_nFillMode = 7;
  DDFillRect(Screen(), 0, 0, 640, 480, 0xFF123456);
  layer_.DrawDefault(Screen(), &picture_, back_);
  EXPECT_EQ(Pixel(Screen(), 5, 5), 0xFF123456u);
}

TEST_F(SceneBackgroundTest, MapChipsUseTheTerrainsChipAndCentreTallChips) {
  MakeBlank(&g_Surfaces[IMG_MAPCHIP], 256, 64);
  // Chip 9 (x 32, y 32) has the colour 0xFF000000 + its row.
  Paint(&g_Surfaces[IMG_MAPCHIP], [](int x, int y) { return (x >= 32 && x < 64 && y >= 32) ? 0xFF000000u + y - 32 : 0xFFFFFFFFu; });
  // Entry 1 of the terrain table points at chip 9 for the Draw call below. The table is cleared at
  // the end of the test so other tests see it empty.
  g_LandTable.resize(2);
  g_LandTable[1].m_nGraphic = 9;
  back_.m_nFillMode = 0;
  back_.m_nChipWidth = 32;
  back_.m_nChipHeight = 640;
  layer_.Draw(Screen(), &picture_, back_, 1);
  // The 640-high chip is centred on the 480-high screen: (640 - 480) / 2 = 80.
  EXPECT_EQ(layer_.m_dY, 80);
  // Screen row 0 shows chip row 80 of 640, that is source row 4.
  EXPECT_EQ(Pixel(Screen(), 100, 0), 0xFF000004u);
  // Screen row 479 is chip row 559, and 559 * 32 / 640 = 27 in integers, which is the source row
  // expected here.
  EXPECT_EQ(Pixel(Screen(), 100, 479), 0xFF000000u + (559 * 32 / 640));
  g_LandTable.clear();
}

}  // namespace
