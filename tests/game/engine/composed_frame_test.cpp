// A whole frame built from the drawing services on the default game's
// pictures, written as a PNG and checked at a few pixels.
#include <filesystem>

#include "datamodel/tables.h"
#include "game/engine/chara_texture.h"
#include "game/engine/dd_batch.h"
#include "game/engine/dd_font.h"
#include "game/engine/dd_image_file.h"
#include "game/engine/scene_background.h"
#include "game/engine/scene_manager.h"
#include "game/engine/window_tint.h"
#include "platform/gdi/png_writer.h"
#include "tests/game/engine/dd_test_support.h"
#include "tests/support/temp_folder.h"

namespace {

class ComposedFrameTest : public ddtest::DrawingFixture {
 protected:
  void SetUp() override {
    previous_ = std::filesystem::current_path();
    std::filesystem::current_path(CV_DEFAULT_GAME_DIR);
    ddtest::DrawingFixture::SetUp();
    const int slots[] = {IMG_WINDOW, IMG_WINDOW_SOURCE, IMG_SYMBOL, IMG_CHARACTER, IMG_MAPCHIP, IMG_NUMBER};
    ASSERT_TRUE(DDLoadImage(g_Surfaces, slots, 6));
    g_SceneManager.SetFrameRate(60);
  }
  void TearDown() override {
    font_.Release();
    ReleaseCharaTextures();
    g_ClassTable.clear();
    ddtest::DrawingFixture::TearDown();
    std::filesystem::current_path(previous_);
  }
  std::filesystem::path previous_;
  DDFont font_;
};

TEST_F(ComposedFrameTest, BackgroundChipsCharactersWindowAndNumbers) {
  cEdBack back;
  back.m_nFillMode = 1;
  back.m_strImage = "image\\back\\Back_Grass.png";
  SceneBackground layer;
  layer.Load(IMG_BACK_GRASS, back);
  ASSERT_NE(g_Surfaces[IMG_BACK_GRASS].lpDT, nullptr);
  for (int c = 0; c < 4; ++c) {
    cClass cls;
    cls.m_nGraphic = c;
    cls.m_nHue = static_cast<short>(c * 90);
    g_ClassTable.push_back(cls);
  }
  BuildCharaTextures();
  TintWindowPictureAll(WindowTint{200, 0, 255});
  FontRecord records[kFontCount];
  MakeFontRecords("ＭＳ ゴシック", records);
  font_.Create(records[2]);

  SurfaceDesc* screen = Screen();
  layer.DrawDefault(screen, &g_Surfaces[IMG_BACK_GRASS], back);
  DDBeginSortedBatch(0);
  for (int i = 0; i < 60; ++i)  // three rows of chips across the middle
    DDBlt(screen, (i % 20) * 32, 192 + (i / 20) * 32, 32, 32, &g_Surfaces[IMG_MAPCHIP], (i % 8) * 32, 0, 1);
  for (int i = 0; i < 4; ++i)
    DDBlt(screen, 100 + i * 64, 200, 48, 48, &g_CharaTextures[2 * i], 0, 0, 1);
  DDFlushSortedBatch();
  font_.DrawFittedWindowText(screen, 10000, 340, "ステージ１　開始！\nHP#P3 12/45");
  DDDrawNumber(screen, 560, 16, 16, 16, &g_Surfaces[IMG_NUMBER], 0, 0, 1, 1234, 4, 0);

  TempFolder temp;
  PixelAccess a;
  ASSERT_EQ(SurfaceDesc::ReadBack(screen, 32, &a), 1);
  EXPECT_TRUE(WriteRgbPng(temp.File("frame.png"), 640, 480, static_cast<uint32_t*>(a.lpBits), a.nPitch));
  SurfaceDesc::WriteBack(&a);
  EXPECT_GT(std::filesystem::file_size(temp.File("frame.png")), 1000u);

  // The background shows at the top left, a chip in the middle band.
  EXPECT_EQ(Pixel(screen, 3, 3), Pixel(&g_Surfaces[IMG_BACK_GRASS], 3, 3));
  EXPECT_EQ(Pixel(screen, 6 * 32 + 5, 192 + 7), Pixel(&g_Surfaces[IMG_MAPCHIP], 6 * 32 + 5, 7));
  // The window box (9 cells by 2 lines of 16, centred on 640) shows the
  // tinted picture at its right edge, framed at 392.
  EXPECT_EQ(Pixel(screen, 391, 362), Pixel(&g_Surfaces[IMG_WINDOW], 391 - 248, 362 - 340));
  EXPECT_EQ(Pixel(screen, 392, 350), 0xFFFAFAFAu);
  EXPECT_NE(Pixel(&g_Surfaces[IMG_WINDOW], 143, 22), Pixel(&g_Surfaces[IMG_WINDOW_SOURCE], 143, 22));
  // The thousands digit is the sheet's "1".
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 16; ++x) {
      const uint32_t digit = Pixel(&g_Surfaces[IMG_NUMBER], 16 + x, y);
      if (digit >> 24 == 0xFF) {
        ASSERT_EQ(Pixel(screen, 560 + x, 16 + y), digit) << x << "," << y;
      }
    }
}

}  // namespace
