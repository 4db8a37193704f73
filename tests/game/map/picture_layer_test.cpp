/*
 * Tests the picture layer the map draws over the screen, plus the rounding of ScaledSize. The
 * fixture writes a 40 x 20 test picture and registers it as entry 1 of the database's picture
 * table; entry 2 names a file that is never written. It also creates font slot 2 and fills the
 * screen with a backdrop colour. Each test builds a PictureParams and passes it to
 * cPictureLayer::SetPicture. It then checks the size and flags SetPicture derived, or calls
 * DrawPicture and reads pixels back. The message tests place the picture beside an EventMessage
 * and read the result through GetPosition.
 */
#include "game/map/picture_layer.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>

#include "datamodel/database.h"
#include "game/engine/dd_blit.h"
#include "game/engine/game_fonts.h"
#include "game/engine/image_table.h"
#include "platform/core/services.h"
#include "platform/gdi/png_writer.h"
#include "tests/game/engine/dd_test_support.h"
#include "tests/support/temp_folder.h"

namespace {

// Every test starts from this colour, so a pixel that still has it was not drawn by the layer.
constexpr uint32_t kBackdrop = 0x102030;
// The picture: 40 x 20, left half red, right half green, bottom row blue.
uint32_t PictureColour(int x, int y) { return y == 19 ? 0x0000F0u : x < 20 ? 0xF00000u : 0x00F000u; }

// The cases follow size * scale / 100 with halves rounded away from zero. 5 at 50 is 2.5 and gives
// 3, 3 at 50 gives 2, and 5 at 30 gives 2. 7 at 250 is 17.5 and gives 18, 5 at -50 is -2.5 and
// gives -3, and a scale of 0 gives 0.
TEST(ScaledSizeTest, RoundsHalvesAwayFromZero) {
  struct Case {
    int size, scale, result;
  } cases[] = {{40, 100, 40}, {40, 50, 20}, {5, 50, 3},   {5, 30, 2},
               {3, 50, 2},    {40, 0, 0},   {7, 250, 18}, {5, -50, -3}};
  // The streamed size and scale name the case that failed.
  for (const Case& c : cases) EXPECT_EQ(ScaledSize(c.size, c.scale), c.result) << c.size << " " << c.scale;
}

class PictureLayerTest : public ddtest::DrawingFixture {
 protected:
  // The picture file is written before the table points at it. The table is saved before it is
  // resized so TearDown can put it back, and font slot 2 is built from the records MakeFontRecords
  // fills.
  void SetUp() override {
    ddtest::DrawingFixture::SetUp();
    std::filesystem::create_directories("picture");
    ddtest::WritePng("picture/Face.png", 40, 20, PictureColour);
    saved_pictures_ = g_Database.m_vPicture;
    g_Database.m_vPicture.resize(3);
    // Entry 1 is the written picture; entry 2 is only used by the missing-file test.
    g_Database.m_vPicture[1].m_strPath = "picture\\Face.png";
    g_Database.m_vPicture[2].m_strPath = "picture\\Missing.png";
    FontRecord records[kFontCount];
    MakeFontRecords("ＭＳ ゴシック", records);
    g_Fonts[2].Create(records[2]);
    // Every test starts on a screen that is all opaque backdrop.
    Clear();
  }
  void TearDown() override {
    g_Fonts[2].Release();
    g_Database.m_vPicture = saved_pictures_;
    ddtest::DrawingFixture::TearDown();
  }
  void Clear() { DDFillRect(Screen(), 0, 0, 640, 480, 0xFF000000u | kBackdrop); }
  // The alpha byte is masked off, so comparisons see only the colour.
  uint32_t At(int x, int y) { return ddtest::PixelAt(Screen(), x, y) & 0xFFFFFF; }
  // Screen placement where the offsets are the picture's top-left, with bFollowScreen set; the
  // tests change fields from here.
  static PictureParams OnScreen(int x, int y) {
    PictureParams p;
    p.nPicture = 1;
    p.nPlacement = EVPLACE_SCREEN;
    p.nOffsetX = x;
    p.nOffsetY = y;
    p.bFollowScreen = 1;
    return p;
  }
  // Writes the screen to a file in the temporary folder so it can be looked at; only a failed
  // write affects the test.
  void SaveScreen(const std::string& name) {
    std::vector<uint32_t> pixels(640 * 480);
    for (int y = 0; y < 480; ++y)
      for (int x = 0; x < 640; ++x) pixels[static_cast<size_t>(y) * 640 + x] = At(x, y);
    ASSERT_TRUE(WriteRgbPng(folder_.File(name), 640, 480, pixels.data(), 640));
  }

  TempFolder folder_;
  VECTOR_CLASS<cEdPicture> saved_pictures_;
};

// With no flip or scale the drawn size is the file's size and no transform is used. (100, 50) is
// the red first pixel, (139, 50) the green last column and (100, 69) the blue bottom row; one
// pixel past each edge is still backdrop.
TEST_F(PictureLayerTest, PlainPictureIsBlittedAtItsPlace) {
  cPictureLayer layer;
  layer.SetPicture(OnScreen(100, 50), nullptr, 0, 0);
  EXPECT_EQ(layer.m_nDrawnW, 40);
  EXPECT_EQ(layer.m_nDrawnH, 20);
  EXPECT_EQ(layer.m_bTransformed, 0);
  layer.DrawPicture(Screen(), 0, 0, 1);
  SaveScreen("picture_plain.png");
  EXPECT_EQ(At(100, 50), 0xF00000u);
  EXPECT_EQ(At(139, 50), 0x00F000u);
  EXPECT_EQ(At(100, 69), 0x0000F0u);
  EXPECT_EQ(At(99, 50), kBackdrop);
  EXPECT_EQ(At(140, 50), kBackdrop);
  EXPECT_EQ(At(100, 70), kBackdrop);
}

// Scale 200 doubles 40 x 20 to 80 x 40 through ScaledSize, and any flip or scale sets
// m_bTransformed. The horizontal flip puts green at x 205 and red at 275. The vertical flip moves
// the doubled blue row to y 100 and 101. x 280 and y 140 are just past the 80 x 40 box.
TEST_F(PictureLayerTest, FlipsAndScaleGoThroughTheTexturedDraw) {
  PictureParams p = OnScreen(200, 100);
  p.bFlipH = 1;
  p.bFlipV = 1;
  p.nScale = 200;
  cPictureLayer layer;
  layer.SetPicture(p, nullptr, 0, 0);
  EXPECT_EQ(layer.m_bTransformed, 1);
  EXPECT_EQ(layer.m_nDrawnW, 80);
  EXPECT_EQ(layer.m_nDrawnH, 40);
  layer.DrawPicture(Screen(), 0, 0, 1);
  SaveScreen("picture_flipped.png");
  EXPECT_EQ(At(205, 110), 0x00F000u);  // green now on the left
  EXPECT_EQ(At(275, 110), 0xF00000u);
  EXPECT_EQ(At(240, 100), 0x0000F0u);  // the blue row on top, two pixels high
  EXPECT_EQ(At(240, 101), 0x0000F0u);
  EXPECT_EQ(At(280, 110), kBackdrop);
  EXPECT_EQ(At(240, 140), kBackdrop);
}

// Alpha 128 over black scales the red channel to about 240 * 128 / 255 = 120, allowed to be off by
// 2. Green and blue stay 0 because the left half of the picture has only red.
TEST_F(PictureLayerTest, AlphaBlendsWithTheMap) {
  PictureParams p = OnScreen(0, 0);
  p.nAlpha = 128;
  cPictureLayer layer;
  layer.SetPicture(p, nullptr, 0, 0);
  // Black replaces the backdrop so the blend is only the scaled red.
  DDFillRect(Screen(), 0, 0, 640, 480, 0xFF000000);
  layer.DrawPicture(Screen(), 0, 0, 1);
  const uint32_t red = (At(5, 5) >> 16) & 0xFF;
  EXPECT_NEAR(static_cast<int>(red), 0xF0 * 128 / 255, 2);
  EXPECT_EQ(At(5, 5) & 0xFFFF, 0u);
}

// Drawing with the last argument 0 leaves a hide-with-toggle picture in until-stage-end mode
// undrawn. In timed mode SetPicture clears m_bHideWithToggle, so the same call draws the red
// pixel.
TEST_F(PictureLayerTest, HiddenWithTheToggleOnlyUntilStageEnd) {
  PictureParams p = OnScreen(0, 0);
  p.bHideWithToggle = 1;
  p.nDisplayMode = EVDISP_UNTIL_STAGE_END;
  cPictureLayer hidden;
  hidden.SetPicture(p, nullptr, 0, 0);
  hidden.DrawPicture(Screen(), 0, 0, 0);
  EXPECT_EQ(At(5, 5), kBackdrop);
  p.nDisplayMode = EVDISP_TIMED;
  cPictureLayer timed;
  timed.SetPicture(p, nullptr, 0, 0);
  EXPECT_EQ(timed.m_bHideWithToggle, 0);
  timed.DrawPicture(Screen(), 0, 0, 0);
  EXPECT_EQ(At(5, 5), 0xF00000u);
}

// The count is taken first so message boxes shown earlier do not matter. The missing file must add
// exactly one box whose text has the path, and the later draw must leave the screen untouched.
TEST_F(PictureLayerTest, AMissingFileIsReportedAndLeavesNoImage) {
  const size_t before = headless::MessageBoxCalls().size();
  PictureParams p = OnScreen(0, 0);
  p.nPicture = 2;
  cPictureLayer layer;
  layer.SetPicture(p, nullptr, 0, 0);
  const auto boxes = headless::MessageBoxCalls();
  ASSERT_EQ(boxes.size(), before + 1);
  EXPECT_NE(boxes.back().text.find("picture\\Missing.png 読み込み失敗！"), std::string::npos);
  layer.DrawPicture(Screen(), 0, 0, 1);
  EXPECT_EQ(At(5, 5), kBackdrop);
}

// A 402 x 66 message at (100, 200): left 100, top 200, centre 301.
TEST_F(PictureLayerTest, BesideAMessageByPosition) {
  // mp[3] and mp[4] put the message's top-left at (100, 200) on the screen.
  VECTOR_CLASS<int> mp;
  mp.resize(26);
  mp[0] = EVPLACE_SCREEN;
  mp[3] = 100;
  mp[4] = 200;
  mp[6] = 1;
  mp[11] = 0;
  EventMessage message;
  // Twenty-five characters and three line breaks give 402 x 66, asserted so the cases below rest
  // on that size.
  message.Set(std::string(25, 'M') + "\n\n\n", mp, 0, 0);
  ASSERT_EQ(message.m_nWidth, 402);
  ASSERT_EQ(message.m_nHeight, 66);
  // The picture is 40 x 20. Above: y = 200 - 20 = 180, and centred x = 301 - 20 = 281. Below: y =
  // 200 + 66 = 266. Left: x = 100 - 40 = 60, with y = 200 + 33 - 10 = 223 centred on the side.
  // Right: x = 100 + 402 = 502. Beside value 8 leaves the position at (0, 0).
  struct Case {
    int beside, x, y;
  } cases[] = {
      {0, 281, 180},                                              // centred above
      {1, 180, 180},                                              // 100 + 100 - 20
      {2, 380, 180},                                              // 100 + 3 * 100 - 20
      {3, 281, 266}, {4, 180, 266}, {5, 380, 266}, {6, 60, 223},  // 200 + 33 - 10
      {7, 502, 223}, {8, 0, 0},
  };
  for (const Case& c : cases) {
    PictureParams p;
    p.nPicture = 1;
    p.nBeside = c.beside;
    cPictureLayer layer;
    layer.SetPicture(p, &message, 0, 0);
    int x = 0, y = 0;
    layer.GetPosition(3, 2, &x, &y);  // fixed on the screen whatever the view
    EXPECT_EQ(x, c.x) << c.beside;
    EXPECT_EQ(y, c.y) << c.beside;
  }
}

// Narrow messages: the corner positions are pulled back to the centre.
TEST_F(PictureLayerTest, CornerPositionsStayOverANarrowMessage) {
  VECTOR_CLASS<int> mp;
  mp.resize(26);
  mp[0] = EVPLACE_SCREEN;
  mp[3] = 300;
  mp[4] = 300;
  mp[6] = 1;
  EventMessage message;
  message.Set("AB", mp, 0, 0);  // 34 x 18, centre 317
  // For beside values 1 and 2 the x starts from the centre 317 minus half the picture's width, 20,
  // and then nOffsetX adds 3, giving 300. The y is the top, 300, minus the picture's height,
  // giving 280.
  for (int beside : {1, 2}) {
    PictureParams p;
    p.nPicture = 1;
    p.nBeside = beside;
    p.nOffsetX = 3;
    cPictureLayer layer;
    layer.SetPicture(p, &message, 0, 0);
    int x = 0, y = 0;
    layer.GetPosition(0, 0, &x, &y);
    EXPECT_EQ(x, 317 - 20 + 3) << beside;
    EXPECT_EQ(y, 300 - 20) << beside;
  }
}

}  // namespace
