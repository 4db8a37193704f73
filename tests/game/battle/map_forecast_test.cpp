// The map's forecast panel drawn for two map characters.
#include "game/battle/map_forecast.h"

#include <cstdint>
#include <string>
#include <vector>

#include "game/engine/dd_device.h"
#include "game/engine/game_fonts.h"
#include "game/engine/image_table.h"
#include "platform/gdi/png_writer.h"
#include "tests/game/battle/battle_world.h"
#include "tests/game/engine/dd_test_support.h"

namespace {

// The screen is filled with kBackdrop and the window picture with kWindow, so a box interior reads
// kWindow. The test expects its border to read kFrame.
constexpr uint32_t kBackdrop = 0x102030;
constexpr uint32_t kWindow = 0x000080;
constexpr uint32_t kFrame = 0xFAFAFA;

class MapForecastTest : public BattleWorld {
 protected:
  // The window surface is painted solid so that anything inside the box has a known colour. Font 2
  // is the one created here, and the forecast is switched on with four rows.
  void SetUp() override {
    BattleWorld::SetUp();
    ASSERT_EQ(
        DDInit(1, nullptr, 640, 480, 32, 0, 1, 1, 60, 0, g_Surfaces, g_ImageTable.data(), kImageSlotCount),
        1);
    ASSERT_TRUE(DDCreateSurface(&g_Surfaces[IMG_WINDOW], 640, 480, 1, 0, DTMEMORYTYPE_VIDEO_RT, 0, 0));
    ddtest::Paint(&g_Surfaces[IMG_WINDOW], 640, 480, [](int, int) { return 0xFF000000u | kWindow; });
    FontRecord records[kFontCount];
    MakeFontRecords("ＭＳ ゴシック", records);
    g_Fonts[2].Create(records[2]);
    g_System.m_bShowForecast = 1;
    g_System.m_vForecastRow = {1, 1, 1, 1};
    g_System.m_vParamInfo[0].m_nDigits = 3;
    DDFillRect(Screen(), 0, 0, 640, 480, 0xFF000000u | kBackdrop);
  }
  // The font is released before DDRelease, the reverse of the order in SetUp.
  void TearDown() override {
    g_Fonts[2].Release();
    DDRelease();
    BattleWorld::TearDown();
  }
  static SurfaceDesc* Screen() { return &lpDTCon->backBuffer; }
  static uint32_t At(int x, int y) { return ddtest::PixelAt(Screen(), x, y) & 0xFFFFFF; }
};

// Without battle skills each half is 192 x 112 (seven rows), the left one
// at x 64 and the right one at x 384.
TEST_F(MapForecastTest, BothHalvesAtTheMapsHeight) {
  // The screen is also written to map_forecast.png in the working directory, where the result can
  // be looked at.
  DrawMapBattleForecast(Screen(), 300, hero_, goblin_, -1);
  std::vector<uint32_t> pixels(640 * 480);
  for (int y = 0; y < 480; ++y)
    for (int x = 0; x < 640; ++x) pixels[static_cast<size_t>(y) * 640 + x] = At(x, y);
  ASSERT_TRUE(WriteRgbPng("map_forecast.png", 640, 480, pixels.data(), 640));
  // Each half fills columns left..left+191 and rows 300..411. The border lies one pixel outside at
  // left-1, left+192 and row 412, and two pixels out the backdrop is untouched.
  for (int left : {64, 384}) {
    EXPECT_EQ(At(left + 100, 300 + 100), kWindow) << left;  // below the text rows
    EXPECT_EQ(At(left - 1, 350), kFrame) << left;            // the frame goes round the box
    EXPECT_EQ(At(left + 192, 350), kFrame) << left;
    EXPECT_EQ(At(left + 100, 300 + 112), kFrame) << left;
    EXPECT_EQ(At(left - 2, 350), kBackdrop) << left;
    EXPECT_EQ(At(left + 193, 350), kBackdrop) << left;
    EXPECT_EQ(At(left + 100, 300 + 113), kBackdrop) << left;
  }
  // Nothing is drawn above the box.
  EXPECT_EQ(At(100, 298), kBackdrop);
}

// With m_bShowForecast at 0, points inside where either half would be keep the backdrop.
TEST_F(MapForecastTest, NothingWithTheForecastSwitchedOff) {
  g_System.m_bShowForecast = 0;
  DrawMapBattleForecast(Screen(), 300, hero_, goblin_, -1);
  EXPECT_EQ(At(63, 350), kBackdrop);
  EXPECT_EQ(At(484, 400), kBackdrop);
}

}  // namespace
