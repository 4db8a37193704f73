/*
 * Tests how event message windows are placed and drawn on a 640 x 480 screen of 32-pixel cells.
 * PlacementTopLeft turns a placement code, cell, offset, layer size and view into a top-left
 * pixel. LayerPlacement::Position adds screen-following and edge clamping on top of that.
 * EventMessage::Set expands the text, sizes the window and makes its surface, and Draw shows,
 * hides or rebuilds it. The fixture paints the window picture in one flat colour, creates font 2
 * and saves the party, because the text expands the party's string variables.
 */
#include "game/map/event_message.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "game/engine/dd_blit.h"
#include "game/engine/game_fonts.h"
#include "game/engine/image_table.h"
#include "game/rules/party.h"
#include "tests/game/engine/dd_test_support.h"
#include "tests/support/temp_folder.h"

namespace {

constexpr uint32_t kBackdrop = 0xFF102030;
constexpr uint32_t kWindowColour = 0x000080;

struct PlaceCase {
  int placement, cellX, cellY, offsetX, offsetY, viewX, viewY;
  int x, y;
};

// A 100 x 40 layer.
TEST(PlacementTopLeftTest, AnchorsCellsAndStageCells) {
  // Codes 0-8 centre the layer on x 320, 160 or 480 and y 240, 360 or 120, so code 0 gives (320 -
  // 50, 240 - 20) = (270, 220). Code 9 adds the offset to a screen cell, for example (3 * 32 + 4,
  // 2 * 32 + 6) = (100, 70). Code 10 subtracts the view first: ((3 - 1) * 32 + 4, 6) = (68, 6).
  const PlaceCase cases[] = {
      {0, 0, 0, 0, 0, 0, 0, 270, 220},  {1, 0, 0, 0, 0, 0, 0, 110, 220}, {2, 0, 0, 0, 0, 0, 0, 430, 220},
      {3, 0, 0, 5, -5, 0, 0, 275, 335}, {4, 0, 0, 0, 0, 0, 0, 110, 340}, {5, 0, 0, 0, 0, 0, 0, 430, 340},
      {6, 0, 0, 0, 0, 0, 0, 270, 100},  {7, 0, 0, 0, 0, 0, 0, 110, 100}, {8, 0, 0, 0, 0, 0, 0, 430, 100},
      {9, 3, 2, 4, 6, 5, 5, 100, 70},   {10, 3, 2, 4, 6, 1, 2, 68, 6},   {10, 3, 2, 0, 0, 5, 0, -64, 64},
  };
  for (const PlaceCase& c : cases) {
    int x = 0, y = 0;
    PlacementTopLeft(c.placement, c.cellX, c.cellY, c.offsetX, c.offsetY, 100, 40, c.viewX, c.viewY, &x, &y);
    EXPECT_EQ(x, c.x) << "placement " << c.placement;
    EXPECT_EQ(y, c.y) << "placement " << c.placement;
  }
}

TEST(PlacementTopLeftTest, OddSizesRoundTheHalvesDown) {
  int x = 0, y = 0;
  PlacementTopLeft(0, 0, 0, 0, 0, 51, 19, 0, 0, &x, &y);
  EXPECT_EQ(x, 320 - 25);
  EXPECT_EQ(y, 240 - 9);
}

struct ClampCase {
  int placement, cellX, cellY, w, h;
  int x, y;
};

// Cells beyond the 20 x 15 screen, and edges at 639 and 479.
TEST(LayerPlacementTest, KeepOnScreenClampsToTheEdges) {
  const ClampCase cases[] = {
      {9, 25, 3, 100, 40, 540, 96},  // right edge
      {9, -2, -1, 50, 20, 0, 0},     // left and top
      {9, 0, 14, 50, 32, 0, 448},    // 448 + 32 = 480 >= 479
      {9, 18, 0, 31, 10, 576, 0},    // 576 + 31 = 607 stays
      {9, 19, 0, 31, 10, 609, 0},    // 608 + 31 = 639 reaches the edge
  };
  for (const ClampCase& c : cases) {
    LayerPlacement p;
    p.nPlacement = c.placement;
    p.nCellX = c.cellX;
    p.nCellY = c.cellY;
    p.bFollowScreen = 1;
    int x = 0, y = 0;
    p.Position(c.w, c.h, 0, 0, &x, &y);
    EXPECT_EQ(x, c.x) << c.cellX;
    EXPECT_EQ(y, c.y) << c.cellY;
  }
}

// Without following, the first Position call fixes the layer to the stage. Later calls move it
// against the view by 32 pixels per cell.
TEST(LayerPlacementTest, WithoutFollowTheFirstPositionStaysOnTheStage) {
  LayerPlacement p;
  p.nPlacement = 0;
  int x = 0, y = 0;
  p.Position(100, 40, 2, 3, &x, &y);
  EXPECT_EQ(x, 270);
  EXPECT_EQ(y, 220);
  p.Position(100, 40, 4, 4, &x, &y);  // the view scrolled 2 right, 1 down
  EXPECT_EQ(x, 270 - 64);
  EXPECT_EQ(y, 220 - 32);
}

// When following the screen, a stage cell is converted once using the first view, giving (6 - 1) *
// 32 = 160 and (5 - 1) * 32 = 128. That pixel is kept when the view changes.
TEST(LayerPlacementTest, StageCellsFollowingTheScreenStayWhereTheyFirstWere) {
  LayerPlacement p;
  p.nPlacement = EVPLACE_STAGE;
  p.nCellX = 6;
  p.nCellY = 5;
  p.bFollowScreen = 1;
  int x = 0, y = 0;
  p.Position(40, 20, 1, 1, &x, &y);
  EXPECT_EQ(x, 160);
  EXPECT_EQ(y, 128);
  p.Position(40, 20, 3, 0, &x, &y);
  EXPECT_EQ(x, 160);
  EXPECT_EQ(y, 128);
}

// Without following, each call recomputes from the current view: at view (3, 0) the cell lands at
// ((6 - 3) * 32, 5 * 32) = (96, 160).
TEST(LayerPlacementTest, StageCellsWithoutFollowMoveWithTheView) {
  LayerPlacement p;
  p.nPlacement = EVPLACE_STAGE;
  p.nCellX = 6;
  p.nCellY = 5;
  int x = 0, y = 0;
  p.Position(40, 20, 1, 1, &x, &y);
  EXPECT_EQ(x, 160);
  p.Position(40, 20, 3, 0, &x, &y);
  EXPECT_EQ(x, 96);
  EXPECT_EQ(y, 160);
}

class EventMessageTest : public ddtest::DrawingFixture {
 protected:
  void SetUp() override {
    ddtest::DrawingFixture::SetUp();
    MakeBlank(&g_Surfaces[IMG_WINDOW], 640, 480);
    Paint(&g_Surfaces[IMG_WINDOW], [](int, int) { return 0xFF000000u | kWindowColour; });
    FontRecord records[kFontCount];
    MakeFontRecords("ＭＳ ゴシック", records);
    g_Fonts[2].Create(records[2]);
    DDFillRect(Screen(), 0, 0, 640, 480, kBackdrop);
    saved_party_ = g_Party;
    g_Party.EnsureStringVars();
  }
  void TearDown() override {
    g_Party = saved_party_;
    g_Fonts[2].Release();
    ddtest::DrawingFixture::TearDown();
  }
  // The message action's 26 ints with a placement on screen cells.
  static VECTOR_CLASS<int> Params(int placement, int x, int y) {
    VECTOR_CLASS<int> p;
    p.resize(26);
    p[0] = placement;
    p[1] = x;
    p[2] = y;
    p[6] = 1;  // follow the screen
    return p;
  }
  uint32_t At(int x, int y) { return ddtest::PixelAt(Screen(), x, y) & 0xFFFFFF; }

  TempFolder folder_;
  cParty saved_party_;
};

TEST_F(EventMessageTest, WindowSizeFitsTheTextOrIsFixed) {
  int w = 0, h = 0;
  // A fitted window is 16 pixels per character of the longest line and 16 per line, plus 2 for the
  // one-pixel frame on each side: 5 * 16 + 2 = 82 wide and 2 * 16 + 2 = 34 high.
  MeasureMessageWindow(0, "ABC\nDEFGH", &w, &h);
  EXPECT_EQ(w, 5 * 16 + 2);
  EXPECT_EQ(h, 2 * 16 + 2);
  MeasureMessageWindow(0, "あ#P3.い", &w, &h);  // a picture tag takes one cell
  EXPECT_EQ(w, 3 * 16 + 2);
  for (const char* text :
       {"", "A", "1\n2\n3\n4\n5\n6", "とても長いメッセージの行がここにあります。とても長い"}) {
    // Mode 1 ignores the text, even when it is empty or longer than the fixed size.
    MeasureMessageWindow(1, text, &w, &h);
    EXPECT_EQ(w, kMessageFixedWidth) << text;
    EXPECT_EQ(h, kMessageFixedHeight) << text;
  }
}

TEST_F(EventMessageTest, SetExpandsTheTextAndTheToggleOnlyStaysUntilStageEnd) {
  g_Party.m_vStrVar[0] = "ABCD";
  VECTOR_CLASS<int> p = Params(9, 1, 1);
  p[9] = 1;
  for (int mode : {EVDISP_UNTIL_KEY, EVDISP_UNTIL_STAGE_END, EVDISP_TIMED}) {
    p[7] = mode;
    EventMessage m;
    // Set keeps both the expanded text and the tagged source, and takes the timer from its third
    // argument.
    m.Set("#BEFORE.!", p, 7, 0);
    EXPECT_EQ(m.m_strText, "ABCD!");
    EXPECT_EQ(m.m_strSource, "#BEFORE.!");
    EXPECT_EQ(m.m_nWidth, 5 * 16 + 2);
    EXPECT_EQ(m.m_nTimer, 7);
    EXPECT_EQ(m.m_bHideWithToggle, mode == EVDISP_UNTIL_STAGE_END ? 1 : 0);
    EXPECT_EQ(m.m_Place.bKeepOnScreen, 1);
    EXPECT_NE(m.m_sdSurface.lpDT, nullptr);
  }
}

// The window's frame takes the surface's outer pixels; the window picture
// shows inside it.
TEST_F(EventMessageTest, DrawShowsTheWindowOverTheWholeSurface) {
  VECTOR_CLASS<int> p = Params(9, 2, 3);
  p[10] = 1;
  EventMessage m;
  m.Set("WWWW", p, 0, 0);
  m.Draw(Screen(), 0, 0, 1);
  // Cell (2, 3) puts the window at (64, 96). "WWWW" makes it 4 * 16 + 2 = 66 wide, so the frame
  // columns are x 64 and x 129.
  EXPECT_EQ(At(64, 96), 0xFAFAFAu);                       // frame
  EXPECT_EQ(At(65, 97), kWindowColour);                   // window picture
  EXPECT_EQ(At(64 + 65, 96 + 10), 0xFAFAFAu);             // right frame
  EXPECT_EQ(At(64 + 66, 96 + 10), kBackdrop & 0xFFFFFF);  // beyond the window
  EXPECT_EQ(At(63, 96), kBackdrop & 0xFFFFFF);

  DDFillRect(Screen(), 0, 0, 640, 480, kBackdrop);
  p[10] = 0;
  EventMessage plain;
  plain.Set("    ", p, 0, 0);  // spaces draw nothing
  plain.Draw(Screen(), 0, 0, 1);
  for (int x = 60; x < 140; x += 7) EXPECT_EQ(At(x, 100), kBackdrop & 0xFFFFFF) << x;
}

// A message without its window reads as any text drawn on the screen: its
// strokes cover what lies under them as fully, so that neither the map nor
// a unit on it shows through.
TEST_F(EventMessageTest, TextWithoutTheWindowCoversWhatLiesUnderIt) {
  const char* text = "仲間と共に村を守れ！";
  constexpr int kX = 64, kY = 96;
  // The reference is the same text drawn directly with font 2, one pixel in, where the window
  // frame would leave it. The 162 x 18 area is 10 characters * 16 + 2 wide and 16 + 2 high.
  g_Fonts[2].DrawText(Screen(), kX + 1, kY + 1, text);
  std::vector<uint32_t> wanted;
  uint32_t brightest = 0;
  for (int y = kY; y < kY + 18; ++y)
    for (int x = kX; x < kX + 162; ++x) {
      wanted.push_back(At(x, y));
      brightest = std::max(brightest, At(x, y) & 0xFF);
    }
  EXPECT_GE(brightest, 0xF0u);

  DDFillRect(Screen(), 0, 0, 640, 480, kBackdrop);
  EventMessage m;
  m.Set(text, Params(9, 2, 3), 0, 0);
  m.Draw(Screen(), 0, 0, 1);
  std::vector<uint32_t> drawn;
  for (int y = kY; y < kY + 18; ++y)
    for (int x = kX; x < kX + 162; ++x) drawn.push_back(At(x, y));
  EXPECT_TRUE(drawn == wanted);
  int faint = 0;
  // Counts pixels whose blue channel falls more than 0x20 below the reference, so a failure shows
  // how many strokes came out faint.
  for (size_t i = 0; i < drawn.size(); ++i) faint += (drawn[i] & 0xFF) + 0x20 < (wanted[i] & 0xFF);
  EXPECT_EQ(faint, 0);
}

TEST_F(EventMessageTest, TheInfoToggleHidesOnlyFlaggedMessages) {
  VECTOR_CLASS<int> p = Params(9, 0, 0);
  p[7] = EVDISP_UNTIL_STAGE_END;
  p[9] = 1;
  p[10] = 1;
  EventMessage m;
  m.Set("AB", p, 0, 0);
  // The last Draw argument is the info toggle. Off hides this flagged message; on shows its frame
  // at (0, 0).
  m.Draw(Screen(), 0, 0, 0);
  EXPECT_EQ(At(0, 0), kBackdrop & 0xFFFFFF);
  m.Draw(Screen(), 0, 0, 1);
  EXPECT_EQ(At(0, 0), 0xFAFAFAu);
}

TEST_F(EventMessageTest, AutoUpdateRemakesTheWindowWhenTheVariableChanges) {
  g_Party.m_vStrVar[0] = "AB";
  VECTOR_CLASS<int> p = Params(9, 0, 0);
  p[12] = 1;
  EventMessage m;
  m.Set("#BEFORE.", p, 0, 0);
  EXPECT_EQ(m.m_nWidth, 2 * 16 + 2);
  g_Party.m_vStrVar[0] = "ABCDEF";
  // Draw sees the changed variable and re-expands the source, resizing both the width and the
  // surface to 6 * 16 + 2 = 98.
  m.Draw(Screen(), 0, 0, 1);
  EXPECT_EQ(m.m_strText, "ABCDEF");
  EXPECT_EQ(m.m_nWidth, 6 * 16 + 2);
  EXPECT_EQ(m.m_sdSurface.nWidth, 6 * 16 + 2);

  p[12] = 0;
  EventMessage fixed;
  fixed.Set("#BEFORE.", p, 0, 0);
  g_Party.m_vStrVar[0] = "X";
  fixed.Draw(Screen(), 0, 0, 1);
  EXPECT_EQ(fixed.m_strText, "ABCDEF");
}

}  // namespace
