/*
 * Tests the window picture's tint. TintWindowPicture and TintWindowPictureAll copy
 * IMG_WINDOW_SOURCE into IMG_WINDOW with a hue, brightness and opacity applied. RestoreWindowTint
 * redoes this after IMG_WINDOW's content is lost. It also tests the darkened map-character sheet
 * and drawing one 16 x 16 icon from IMG_SYMBOL.
 */
#include "game/engine/window_tint.h"

#include "tests/game/engine/dd_test_support.h"

namespace {

class WindowTintTest : public ddtest::DrawingFixture {
 protected:
  void SetUp() override {
    ddtest::DrawingFixture::SetUp();
    MakeBlank(&g_Surfaces[IMG_WINDOW_SOURCE], 64, 32);
    MakeBlank(&g_Surfaces[IMG_WINDOW], 64, 32);
    // The left half is opaque red and the right half is half-transparent red. The tests sample (0,
    // 31) and (40, 0) to see one of each.
    Paint(&g_Surfaces[IMG_WINDOW_SOURCE], [](int x, int) { return x < 32 ? 0xFFFF0000u : 0x80FF0000u; });
  }
};

// These cases show the tint at work. Hue 120 turns red to green and keeps alpha. Hue 0 with full
// opacity leaves both pixels alone. Opacity 0 zeroes only the alpha. Brightness -255 (stored as a
// WORD) blacks out the colour, and opacity 128 halves alpha: 0xFF → 0x80 and 0x80 → 0x40.
TEST_F(WindowTintTest, ColourBrightnessAndOpacity) {
  struct Case {
    WORD color, bright;
    BYTE alpha;
    uint32_t opaque, half;  // the tinted pixels of 0xFFFF0000 and 0x80FF0000
  };
  const Case cases[] = {
      {120, 0, 255, 0xFF00FF00, 0x8000FF00},
      {0, 0, 255, 0xFFFF0000, 0x80FF0000},
      {0, 0, 0, 0x00FF0000, 0x00FF0000},
      {0, static_cast<WORD>(-255), 128, 0x80000000, 0x40000000},
  };
  for (const Case& c : cases) {
    TintWindowPictureAll(WindowTint{c.color, c.bright, c.alpha});
    EXPECT_EQ(Pixel(&g_Surfaces[IMG_WINDOW], 0, 31), c.opaque) << c.color;
    EXPECT_EQ(Pixel(&g_Surfaces[IMG_WINDOW], 40, 0), c.half) << c.color;
  }
}

TEST_F(WindowTintTest, OnlyTheGivenRowsAreTinted) {
  // With 10 as the row count, rows 0 to 9 are tinted and row 10 stays as MakeBlank left it, 0.
  TintWindowPicture(WindowTint{120, 0, 255}, 10);
  EXPECT_EQ(Pixel(&g_Surfaces[IMG_WINDOW], 0, 9), 0xFF00FF00u);
  EXPECT_EQ(Pixel(&g_Surfaces[IMG_WINDOW], 0, 10), 0u);
}

TEST_F(WindowTintTest, LostContentIsTintedAgain) {
  const WindowTint tint{120, 0, 255};
  TintWindowPictureAll(tint);
  // Returns false while the content is not lost. After the lost flag is set, it returns true,
  // tints again and clears the flag.
  EXPECT_FALSE(RestoreWindowTint(tint));
  Paint(&g_Surfaces[IMG_WINDOW], [](int, int) { return 0xFFFF0000u; });  // reloaded untinted
  g_Surfaces[IMG_WINDOW].lpDT->bContentLost = 1;
  EXPECT_TRUE(RestoreWindowTint(tint));
  EXPECT_EQ(Pixel(&g_Surfaces[IMG_WINDOW], 0, 0), 0xFF00FF00u);
  EXPECT_FALSE(DDIsContentLost(&g_Surfaces[IMG_WINDOW]));
}

TEST_F(WindowTintTest, GreyMapCharactersAndIcons) {
  MakeBlank(&g_Surfaces[IMG_MAPCHARA], 16, 8);
  Paint(&g_Surfaces[IMG_MAPCHARA], [](int x, int) { return x < 8 ? 0xFFFF8040u : 0u; });
  MakeBlank(&g_Surfaces[IMG_MAPCHARA_GREY], 16, 8);
  MakeGreyMapChara(&g_Surfaces[IMG_MAPCHARA_GREY]);
  // Each colour channel is darkened: 0xFF8040 becomes 0x804020, with alpha kept. The transparent
  // right half keeps alpha 0.
  EXPECT_EQ(Pixel(&g_Surfaces[IMG_MAPCHARA_GREY], 0, 0), 0xFF804020u);
  EXPECT_EQ(Pixel(&g_Surfaces[IMG_MAPCHARA_GREY], 12, 0) >> 24, 0u);

  MakeBlank(&g_Surfaces[IMG_SYMBOL], 512, 64);
  // Each 16 x 16 tile's pixels hold its index, y/16*32 + x/16, giving 32 tiles a row. So icon 33
  // is the tile at (16, 16).
  Paint(&g_Surfaces[IMG_SYMBOL], [](int x, int y) { return 0xFF000000u + (y / 16) * 32 + x / 16; });
  SurfaceDesc target;
  MakeBlank(&target, 32, 32);
  DrawIcon16(&target, 8, 4, 33);  // source (16, 16)
  EXPECT_EQ(Pixel(&target, 8, 4), 0xFF000000u + 33);
  // Drawn at (8, 4), the icon covers x 8..23 and y 4..19, so x 24 is untouched.
  EXPECT_EQ(Pixel(&target, 23, 19), 0xFF000000u + 33);
  EXPECT_EQ(Pixel(&target, 24, 19), 0u);
  DDReleaseSurface(&target);
}

}  // namespace
