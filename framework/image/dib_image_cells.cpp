// Graphic cells of the character, effect and event sheets, and their
// recoloured copies.
#include <algorithm>

#include "framework/image/dib_image.h"
#include "framework/image/hsv.h"

namespace {

// Compares stored bytes B, G, R with the key's low, middle and high bytes, the 0x00RRGGBB order
// SetKeyColour takes.
bool IsKeyPixel(const BYTE* p) {
  DWORD key = GetKeyColour();
  return p[0] == (key & 0xFF) && p[1] == ((key >> 8) & 0xFF) && p[2] == ((key >> 16) & 0xFF);
}

// Turns the key into a COLORREF so Clear paints exactly the colour IsKeyPixel matches.
COLORREF KeyAsColorref() {
  DWORD key = GetKeyColour();
  return RGB(static_cast<BYTE>(key >> 16), static_cast<BYTE>(key >> 8), static_cast<BYTE>(key));
}

int Clamp255(int v) { return std::clamp(v, 0, 255); }

// Recolours the 24-bit pixels of one cell row of source into buffer.
void RecolourRows(DibImage& buffer, const DibImage& source, int top, int rows, int hueShift,
                  int saturationShift, int valueShift) {
  // Only 24-bit images are recoloured; at other depths the buffer keeps what Blt put there.
  if (source.Bits() != 24 || buffer.Bits() != 24) return;
  // Source rows top to top + rows - 1 land in buffer rows 0 to rows - 1; key pixels are skipped.
  for (int row = 0; row < rows && top + row < source.Height(); ++row) {
    for (int column = 0; column < source.Width(); ++column) {
      const BYTE* p = source.PixelAt(column, top + row);
      if (IsKeyPixel(p)) continue;
      int h, s, v;
      RgbToHsv(p[2], p[1], p[0], h, s, v);
      // Hue wraps once, e.g. 350 + 20 gives 370, then 10.
      h += hueShift;
      if (h < 0) h += 360;
      if (h > 359) h -= 360;
      s = Clamp255(s + saturationShift);
      v = Clamp255(v + valueShift);
      int r = 0, g = 0, b = 0;
      HsvToRgb(h, s, v, r, g, b);
      BYTE* out = buffer.PixelAt(column, row);
      if (!out) continue;
      out[0] = static_cast<BYTE>(b);
      out[1] = static_cast<BYTE>(g);
      out[2] = static_cast<BYTE>(r);
    }
  }
}

}  // namespace

// Twenty graphics per sheet, one per 48-pixel row, frames across: graphic 45, frame 3 reads sheet
// IMG_CHARACTER + 2 at (144, 240).
void DrawCharaCell48(DibImage& image, int x, int y, int graphic, int frame) {
  if (graphic == 0) return;
  const DibImage& sheet = ImageTable(IMG_CHARACTER + graphic / 20);
  image.Blt(x, y, 48, 48, sheet, frame * 48, (graphic % 20) * 48);
}

// Sixteen 64-pixel graphics per effect sheet: graphic 17 is row 1 of IMG_EFFECT + 1.
void DrawCharaCell64(DibImage& image, int x, int y, int graphic, int frame) {
  if (graphic == 0) return;
  const DibImage& sheet = ImageTable(IMG_EFFECT + graphic / 16);
  image.Blt(x, y, 64, 64, sheet, frame * 64, (graphic % 16) * 64);
}

// Cell 70 reads (128, 192): columns of 32 cells, 64 pixels apart. The small form shrinks it to 16
// x 16 without the mask.
void DrawEventCell32(DibImage& image, int x, int y, int cell, int small) {
  if (cell == 0) return;
  const DibImage& sheet = ImageTable(IMG_EVENT);
  int sx = (cell / 32) * 64;
  int sy = (cell % 32) * 32;
  if (small) {
    image.StretchBlt(x, y, 16, 16, sheet, sx, sy, 32, 32, 1);
  } else {
    image.Blt(x, y, 32, 32, sheet, sx, sy);
  }
}

int RecolourCell48(DibImage& buffer, int graphic, int hueShift, int saturationShift, int valueShift) {
  if (graphic == 0) return 0;
  const DibImage& sheet = ImageTable(IMG_CHARACTER + graphic / 20);
  const DibImage& companion = ImageTable(IMG_CHARACTER_COLOR + graphic / 20);
  int top = (graphic % 20) * 48;
  // The key-coloured background stays wherever the sheet's mask hides the sheet, so RecolourRows
  // skips those pixels.
  buffer.Clear(KeyAsColorref());
  buffer.Blt(0, 0, sheet.Width(), 48, sheet, 0, top);
  // Colours come from the companion sheet when it is loaded, otherwise from the sheet itself.
  RecolourRows(buffer, companion.Exists() ? companion : sheet, top, 48, hueShift, saturationShift,
               valueShift);
  return 1;
}

int RecolourCell64(DibImage& buffer, int graphic, int hueShift, int saturationShift, int valueShift) {
  if (graphic == 0) return 0;
  const DibImage& sheet = ImageTable(IMG_EFFECT + graphic / 16);
  int top = (graphic % 16) * 64;
  buffer.Clear(KeyAsColorref());
  buffer.Blt(0, 0, sheet.Width(), 64, sheet, 0, top);
  RecolourRows(buffer, sheet, top, 64, hueShift, saturationShift, valueShift);
  return 1;
}

void DrawRecoloured48(DibImage& image, int x, int y, int firstFrame, int frameCount) {
  const DibImage& buffer = ImageTable(IMG_RECOLOUR48);
  image.Blt(x, y, frameCount * 48, 48, buffer, firstFrame * 48, 0);
}

void DrawRecoloured64(DibImage& image, int x, int y, int frame) {
  image.Blt(x, y, 64, 64, ImageTable(IMG_RECOLOUR64), frame * 64, 0);
}

void DrawGrid(DibImage& image, int width, int height) {
  image.DrawGrid(0, 0, width, height, 32, 32, RGB(255, 255, 255));
}
