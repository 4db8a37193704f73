#include "game/engine/chara_texture.h"

#include <cstdio>
#include <filesystem>

#include "datamodel/tables.h"
#include "game/engine/dd_image_file.h"
#include "game/engine/hsv_shift.h"
#include "tests/game/engine/dd_test_support.h"

namespace {

// The default game's only sheet ("image\Character1.png", 384 x 960) stands
// in for every sheet a class names.
class CharaTextureTest : public ddtest::DrawingFixture {
 protected:
  void SetUp() override {
    previous_ = std::filesystem::current_path();
    std::filesystem::current_path(CV_DEFAULT_GAME_DIR);
    ddtest::DrawingFixture::SetUp();
  }
  void TearDown() override {
    ReleaseCharaTextures();
    g_ClassTable.clear();
    ddtest::DrawingFixture::TearDown();
    std::filesystem::current_path(previous_);
  }
  void LoadSheet(int sheet) {
    ASSERT_EQ(DDCreateSurfaceFromFile(&g_Surfaces[CharacterSheetSlot(sheet)], "image\\Character1.png", 1, 32,
                                      1, 0, 0, 0, 0, 0, 0),
              DD_OK_FILE);
  }
  void AddClass(int graphic, short hue, short value) {
    cClass c;
    c.m_nGraphic = graphic;
    c.m_nHue = hue;
    c.m_nBrightness = value;
    g_ClassTable.push_back(c);
  }
  std::filesystem::path previous_;
};

TEST_F(CharaTextureTest, EachClassGetsItsRecolouredRow) {
  LoadSheet(0);
  LoadSheet(2);
  AddClass(7, 0, 0);
  AddClass(47, 120, 0);  // sheet 2, row 7
  AddClass(7, 0, -255);  // every opaque pixel black
  BuildCharaTextures();
  ASSERT_EQ(g_CharaTextures.size(), 6u);
  ASSERT_EQ(g_CharaTextureEntries.size(), 6u);
  SurfaceDesc* sheet = &g_Surfaces[CharacterSheetSlot(2)];
  int opaque = 0;
  for (int y = 0; y < 48; y += 3)
    for (int x = 0; x < 384; x += 3) {
      const uint32_t p = Pixel(sheet, x, 336 + y);
      // Without a mask the whole row goes through the recolouring, even
      // with shifts of 0; transparent pixels keep their colour.
      const bool shown = (p >> 24) != 0;
      ASSERT_EQ(Pixel(&g_CharaTextures[0], x, y), shown ? ShiftHsvArgb(p, 0, 0, 0) : p) << x << "," << y;
      ASSERT_EQ(Pixel(&g_CharaTextures[2], x, y), shown ? ShiftHsvArgb(p, 120, 0, 0) : p) << x << "," << y;
      ASSERT_EQ(Pixel(&g_CharaTextures[4], x, y) & 0xFFFFFF, shown ? 0u : p & 0xFFFFFF) << x << "," << y;
      opaque += shown;
    }
  EXPECT_GT(opaque, 100);
  EXPECT_EQ(g_CharaTextures[0].nWidth, 384);
  EXPECT_EQ(g_CharaTextures[0].nHeight, 48);
  // The twin draws from the class's texture, mirrored by cells of 48.
  EXPECT_EQ(g_CharaTextures[3].lpAlias, &g_CharaTextures[2]);
  EXPECT_EQ(g_CharaTextures[3].nMirrorWidth, 48);
  EXPECT_EQ(g_CharaTextureEntries[3].nMirrorWidth, 48);
}

TEST_F(CharaTextureTest, AColourMaskRecoloursOnlyItsOpaquePixels) {
  LoadSheet(0);
  SurfaceDesc* mask = &g_Surfaces[CharacterColorSlot(0)];
  MakeBlank(mask, 384, 960);
  // Row 1 of the mask: pure red in columns 0..47, transparent elsewhere.
  Paint(mask, [](int x, int y) { return (y >= 48 && y < 96 && x < 48) ? 0xFFFF0000u : 0u; });
  AddClass(1, 120, 0);
  BuildCharaTextures();
  ASSERT_EQ(g_CharaTextures.size(), 2u);
  SurfaceDesc* sheet = &g_Surfaces[CharacterSheetSlot(0)];
  EXPECT_EQ(Pixel(&g_CharaTextures[0], 10, 10), 0xFF00FF00u);
  for (int x = 48; x < 384; x += 7) ASSERT_EQ(Pixel(&g_CharaTextures[0], x, 20), Pixel(sheet, x, 68)) << x;
}

// A colour mask the folder lacks: its optional slot is looked for and stays
// without a picture, and the rows are still painted from the sheet.
TEST_F(CharaTextureTest, AMissingColourMaskLeavesTheSheetsRow) {
  LoadSheet(0);
  const int slot[] = {CharacterColorSlot(0)};
  const ImageFileEntry saved = g_ImageTable[slot[0]];
  std::snprintf(g_ImageTable[slot[0]].szFileName, sizeof g_ImageTable[slot[0]].szFileName, "%s",
                "image\\NoColourMask.*");
  EXPECT_TRUE(DDLoadImage(g_Surfaces, slot, 1));
  g_ImageTable[slot[0]] = saved;
  AddClass(1, 0, 0);
  BuildCharaTextures();
  ASSERT_EQ(g_CharaTextures.size(), 2u);
  SurfaceDesc* sheet = &g_Surfaces[CharacterSheetSlot(0)];
  int shown = 0;
  for (int y = 0; y < 48; y += 2)
    for (int x = 0; x < 384; x += 2) {
      const uint32_t p = Pixel(sheet, x, 48 + y);
      if ((p >> 24) == 0) continue;
      ASSERT_EQ(Pixel(&g_CharaTextures[0], x, y), ShiftHsvArgb(p, 0, 0, 0)) << x << "," << y;
      ++shown;
    }
  EXPECT_GT(shown, 100);
}

// A texture whose content was lost is reported, and the rebuild paints its
// row again.
TEST_F(CharaTextureTest, LostTexturesAreReportedAndRepainted) {
  LoadSheet(0);
  AddClass(1, 0, 0);
  BuildCharaTextures();
  EXPECT_FALSE(CharaTexturesLost());
  g_CharaTextures[0].lpDT->bContentLost = 1;
  Paint(&g_CharaTextures[0], [](int, int) { return 0xFF123456u; });  // what a lost texture holds
  EXPECT_TRUE(CharaTexturesLost());
  BuildCharaTextures();
  EXPECT_FALSE(CharaTexturesLost());
  ASSERT_EQ(g_CharaTextures.size(), 2u);
  SurfaceDesc* sheet = &g_Surfaces[CharacterSheetSlot(0)];
  int shown = 0;
  for (int y = 0; y < 48; y += 3)
    for (int x = 0; x < 384; x += 3) {
      const uint32_t p = Pixel(sheet, x, 48 + y);
      if ((p >> 24) == 0) continue;
      ASSERT_EQ(Pixel(&g_CharaTextures[0], x, y), ShiftHsvArgb(p, 0, 0, 0)) << x << "," << y;
      ++shown;
    }
  EXPECT_GT(shown, 100);
}

}  // namespace
