// The command window: enabled labels only, one per line, over a box sized
// to the widest of them.
#include "game/engine/command_window.h"

#include <vector>

#include "game/engine/dd_surface.h"
#include "game/engine/game_fonts.h"
#include "tests/game/engine/dd_test_support.h"

namespace {

constexpr uint32_t kWindowColor = 0xFF203040;
constexpr uint32_t kBorder = 0xFFFAFAFA;
constexpr uint32_t kBlack = 0xFF000000;

// The window picture is painted in one colour, so the inside of any box drawn from it reads as
// kWindowColor. Font slot 2 is created for the labels, and the screen starts black.
class CommandWindowTest : public ddtest::DrawingFixture {
 protected:
  void SetUp() override {
    ddtest::DrawingFixture::SetUp();
    MakeBlank(&g_Surfaces[IMG_WINDOW], 640, 480);
    Paint(&g_Surfaces[IMG_WINDOW], [](int, int) { return kWindowColor; });
    FontRecord records[kFontCount];
    MakeFontRecords("ＭＳ ゴシック", records);
    g_Fonts[2].Create(records[2]);
    Clear();
  }
  void TearDown() override {
    g_Fonts[2].Release();
    ddtest::DrawingFixture::TearDown();
  }

  void Clear() { DDFillRect(Screen(), 0, 0, 640, 480, kBlack); }
  // Captures the 240 × 160 top-left region, which holds every box and label these tests draw at
  // (40, 40).
  std::vector<uint32_t> Grab() {
    std::vector<uint32_t> pixels;
    for (int y = 0; y < 160; ++y)
      for (int x = 0; x < 240; ++x) pixels.push_back(Pixel(Screen(), x, y));
    return pixels;
  }

  static VECTOR_CLASS<cCmd> List(std::initializer_list<std::pair<const char*, int>> entries) {
    VECTOR_CLASS<cCmd> list;
    for (const auto& e : entries) {
      cCmd c(e.first);
      c.m_bEnabled = e.second;
      list.push_back(c);
    }
    return list;
  }
};

// An empty list, a list with only disabled commands, and an enabled command with an empty label
// each leave the region exactly as it was.
TEST_F(CommandWindowTest, ListsWithoutTextDrawNothing) {
  const std::vector<uint32_t> blank = Grab();
  for (const VECTOR_CLASS<cCmd>& list : {List({}), List({{"はい", 0}}), List({{"", 1}})}) {
    DrawCommandWindow(Screen(), 40, 40, list, 1);
    EXPECT_EQ(Grab(), blank);
  }
}

TEST_F(CommandWindowTest, BoxFitsTheEnabledLabels) {
  // Widest enabled label 3 characters, two enabled: a 64 x 32 box at (40, 40).
  DrawCommandWindow(Screen(), 40, 40, List({{"はい", 1}, {"とても長い名前", 0}, {"いいえ", 1}}), 1);
  // These points are inside the box at its top-left and bottom-right pixels: 40 + 64 - 1 = 103 and
  // 40 + 32 - 1 = 71. The box is four 16-pixel cells wide for three characters and two lines high.
  EXPECT_EQ(Pixel(Screen(), 40, 41), kWindowColor);
  EXPECT_EQ(Pixel(Screen(), 103, 71), kWindowColor);
  // The border is one pixel just outside the box on each side, so the next column, 105, is still
  // black.
  EXPECT_EQ(Pixel(Screen(), 39, 56), kBorder);
  EXPECT_EQ(Pixel(Screen(), 104, 56), kBorder);
  EXPECT_EQ(Pixel(Screen(), 72, 72), kBorder);
  EXPECT_EQ(Pixel(Screen(), 105, 56), kBlack);
}

TEST_F(CommandWindowTest, LabelsTakeOneLineEachSkippingDisabledOnes) {
  // The reference draws the enabled labels one cell in from the left at 56, one 16-pixel line
  // apart. The disabled label takes no line.
  g_Fonts[2].DrawText(Screen(), 56, 40, "はい");
  g_Fonts[2].DrawText(Screen(), 56, 56, "いいえ");
  const std::vector<uint32_t> expected = Grab();
  Clear();
  // With a last argument of 0 the region matches the labels drawn alone, so no box pixels appear.
  DrawCommandWindow(Screen(), 40, 40, List({{"はい", 1}, {"とても長い名前", 0}, {"いいえ", 1}}), 0);
  EXPECT_EQ(Grab(), expected);
  // This guards against both captures being blank, which would make the equality above prove
  // nothing.
  EXPECT_NE(Grab(), std::vector<uint32_t>(240 * 160, kBlack));
}

}  // namespace
