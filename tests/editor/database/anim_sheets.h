// Character and effect sheets for the animation page tests: every cell is
// filled with one colour that names its sheet, row and column.
#pragma once

#include "framework/image/dib_image.h"

namespace animsheets {

// The colour of cell (row, column) of sheet s (0-based).
inline COLORREF CellColour(int sheet, int row, int column) {
  return RGB(20 + sheet * 25, 5 + row * 12, 40 + column * 50);
}

// Fills image-table entries first .. first + 7 with sheets of rows x 4 cells.
inline void Make(int first, int cell, int rows) {
  for (int s = 0; s < 8; ++s) {
    DibImage& sheet = ImageTable(first + s);
    sheet.Create(cell * 4, cell * rows, 24, 0);
    for (int y = 0; y < cell * rows; ++y)
      for (int x = 0; x < cell * 4; ++x) {
        const COLORREF colour = CellColour(s, y / cell, x / cell);
        BYTE* pixel = sheet.PixelAt(x, y);
        pixel[0] = GetBValue(colour), pixel[1] = GetGValue(colour), pixel[2] = GetRValue(colour);
      }
  }
}

}  // namespace animsheets
