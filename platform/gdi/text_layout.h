// DrawText's arrangement of a text in a rectangle: prefixes, line breaks,
// word breaks and alignment. Shared by GDI and the game's Direct3D fonts.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/core/win32.h"
#include "platform/gdi/text_rasterizer.h"

// One line as it is drawn.
struct TextLine {
  std::string text;    // CP932, prefixes removed
  int x = 0, y = 0;    // top-left of the line's box
  int width = 0;       // advance width
  int underline = -1;  // byte offset of the prefixed character, -1 none
};

struct TextArrangement {
  std::vector<TextLine> lines;
  int lineHeight = 0;
  RECT extent{};   // DT_CALCRECT's result: left and top kept, right and bottom set
  int height = 0;  // DrawText's result
};

class TextLayout {
 public:
  // Arranges `text` in `rect` under DT_* `format` bits.
  static TextArrangement Arrange(const FontRequest& font, std::string_view text, const RECT& rect,
                                 UINT format);
};
