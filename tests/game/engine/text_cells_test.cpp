/*
 * Tests the text-cell helpers. In these tests, "#P" or "#p" followed by digits is a picture tag
 * that takes one cell. Every character, half- or full-width, also takes one cell, and each newline
 * starts a row. CountTextCells, MeasureTextCells and LayOutTextCells all follow this grid.
 * BracketShift gives the nudge for bracket glyphs.
 */
#include "game/engine/text_cells.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// The length covers "#P", the digits and at most one following '.'. "#P12.x" gives 2+2+1 = 5, and
// "#P0.." gives 4. A tag with no digit is not a tag.
TEST(TextCellsTest, ParseIconTag) {
  struct Case {
    const char* text;
    bool tag;
    const char* digits;
    int length;
  };
  const Case cases[] = {
      {"#P12.x", true, "12", 5}, {"#p7", true, "7", 3},   {"#P3x", true, "3", 3},
      {"#Px", false, "", 0},     {"#Q1", false, "", 0},   {"P1", false, "", 0},
      {"#P", false, "", 0},      {"#P0..", true, "0", 4},
  };
  for (const Case& c : cases) {
    std::string digits;
    int length = 0;
    EXPECT_EQ(ParseIconTag(c.text, &digits, &length), c.tag) << c.text;
    if (!c.tag) continue;
    EXPECT_EQ(digits, c.digits) << c.text;
    EXPECT_EQ(length, c.length) << c.text;
  }
}

// Width is the widest line's cells times 16, and height is the line count times 16. For
// "ab\n\nabcd" that is 4 cells → 64 and 3 lines → 48. Empty text still measures one line high.
// "#Pz" is no tag, so it counts 3 cells.
TEST(TextCellsTest, CountAndMeasure) {
  struct Case {
    const char* text;
    int cells;          // of the first line
    int width, height;  // measured with 16 x 16 cells
  };
  const Case cases[] = {
      {"AB", 2, 32, 16},          {"あい", 2, 32, 16},      {"A\nB", 1, 16, 32},
      {"ABCDE\nあいう", 5, 80, 32}, {"#P12.x", 2, 32, 16},    {"　 a", 3, 48, 16},
      {"", 0, 0, 16},             {"ab\n\nabcd", 2, 64, 48}, {"#Pz", 3, 48, 16},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(CountTextCells(c.text), c.cells) << c.text;
    int w = -1, h = -1;
    MeasureTextCells(c.text, 16, 16, &w, &h);
    EXPECT_EQ(w, c.width) << c.text;
    EXPECT_EQ(h, c.height) << c.text;
  }
}

// A blank of either width moves x by a cell but adds no entry. That is why "あ" sits at 64 after
// "x" at 32, and "c" at 96. A picture has an empty glyph, and a character has picture -1.
TEST(TextCellsTest, LayOutPlacesCharactersAndPictures) {
  const auto cells = LayOutTextCells("A\nB#P12.x　あ c", 16, 16);
  struct Want {
    int x, y;
    const char* glyph;
    int picture;
  };
  const Want want[] = {{0, 0, "A", -1}, {0, 16, "B", -1}, {16, 16, "", 12},
                       {32, 16, "x", -1}, {64, 16, "あ", -1}, {96, 16, "c", -1}};
  ASSERT_EQ(cells.size(), std::size(want));
  for (size_t i = 0; i < cells.size(); ++i) {
    EXPECT_EQ(cells[i].x, want[i].x) << i;
    EXPECT_EQ(cells[i].y, want[i].y) << i;
    EXPECT_EQ(cells[i].glyph, want[i].glyph) << i;
    EXPECT_EQ(cells[i].picture, want[i].picture) << i;
  }
}

TEST(TextCellsTest, BracketShiftOnlyForTheProportionalFaceUncentred) {
  // Brackets shift only with this face and the third argument 0. The shift is 4 at size 16 and 2
  // at size 10. A nonzero third argument, another face or a non-bracket character gives 0.
  EXPECT_EQ(BracketShift("（", "ＭＳ Ｐゴシック", 0, 16), 4);
  EXPECT_EQ(BracketShift(")", "ＭＳ Ｐゴシック", 0, 16), 4);
  EXPECT_EQ(BracketShift("｝", "ＭＳ Ｐゴシック", 0, 10), 2);
  EXPECT_EQ(BracketShift("（", "ＭＳ Ｐゴシック", 1, 16), 0);
  EXPECT_EQ(BracketShift("（", "ＭＳ ゴシック", 0, 16), 0);
  EXPECT_EQ(BracketShift("A", "ＭＳ Ｐゴシック", 0, 16), 0);
}

}  // namespace
