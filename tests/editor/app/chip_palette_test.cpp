// The palettes' cell arithmetic: eight 32-pixel chips to a row, counted
// from the row scrolled to the top.
#include "editor/app/chip_palette.h"

#include <gtest/gtest.h>

namespace {

TEST(ChipPaletteTest, ChipUnderAPoint) {
  const struct {
    int x, y, topRow, chip;
  } cases[] = {
      {0, 0, 0, 0},  {31, 31, 0, 0}, {32, 0, 0, 1},   {255, 0, 0, 7},
      {0, 32, 0, 8}, {0, 0, 3, 24},  {33, 65, 2, 33},
  };
  for (const auto& c : cases) EXPECT_EQ(ChipAtPalettePoint(c.x, c.y, c.topRow), c.chip) << c.x << "," << c.y;
}

TEST(ChipPaletteTest, RowsOfATable) {
  const struct { int count, rows; } cases[] = {{0, 1}, {1, 1}, {8, 1}, {9, 2}, {16, 2}, {17, 3}};
  for (const auto& c : cases) EXPECT_EQ(ChipPaletteRows(c.count), c.rows) << c.count;
}

}  // namespace
