// Whole-screen and text pictures: window, title, menu words, digits, the
// clear and game-over words, the action-order bar.
#include "tools/gamegen/pictures.h"

const char* const kGameName = "蒼き剣の伝承";

namespace {

TextStyle Style(int height, Rgb colour, int outline = 0, bool bold = false) {
  TextStyle s;
  s.height = height;
  s.colour = colour;
  s.outline = outline;
  s.bold = bold;
  return s;
}

// Text on a keyed sheet: hard edges, so no pixel mixes with the key colour.
TextStyle KeyedStyle(int height, Rgb colour, int outline, bool bold = true) {
  TextStyle s = Style(height, colour, outline, bold);
  s.smooth = false;
  return s;
}

void Digits(Canvas& c, int y, int cellW, int cellH, int height, Rgb colour) {
  for (int d = 0; d < 10; ++d) {
    std::string text(1, static_cast<char>('0' + d));
    c.TextCentred(d * cellW, y, cellW, cellH, text, KeyedStyle(height, colour, 1));
  }
}

}  // namespace

Canvas MakeWindowPicture() {
  // Only the top-left part as large as a window box is drawn, so the
  // picture covers the whole screen.
  Canvas c(640, 480, 0);
  c.GradientRect(0, 0, 640, 480, 0x28306E, 0x101838);
  for (int y = 0; y < 480; y += 4) c.FillRect(0, y, 640, 1, 0x222A60);
  return c;
}

Canvas MakeTitlePicture() {
  Canvas c(640, 480, 0);
  // The sky reaches below the lowest point of the mountain ridge (y 330).
  c.GradientRect(0, 0, 640, 340, 0x182858, 0xE09060);
  for (int k = 0; k < 60; ++k)
    c.Set(static_cast<int>(Hash01(k, 0, 61) * 640), static_cast<int>(Hash01(k, 1, 61) * 150), 0xF0F0FF);
  c.FillPolygon({0, 330, 120, 220, 230, 320, 340, 200, 470, 310, 560, 240, 640, 300, 640, 480, 0, 480},
                0x283048);
  c.FillPolygon({0, 380, 200, 330, 400, 370, 640, 340, 640, 480, 0, 480}, 0x1C3828);
  // A castle on the hill.
  c.FillRect(420, 290, 90, 50, 0x303848);
  for (int k = 0; k < 3; ++k)
    c.FillRect(415 + k * 40, 262, 20, 40, 0x303848),
        c.FillPolygon({413.0 + k * 40, 262, 425.0 + k * 40, 240, 437.0 + k * 40, 262}, 0x502030);
  c.FillRect(458, 312, 14, 28, 0xF0C060);
  // The sword of the name.
  c.FillPolygon({316, 40, 324, 40, 324, 140, 320, 152, 316, 140}, 0xD8E4F0);
  c.FillRect(300, 136, 40, 6, 0xC09030);
  c.FillRect(317, 142, 6, 22, 0x604020);
  c.FillCircle(320, 166, 4, 0xC09030);
  TextStyle name = Style(48, 0xF0F4FF, 3, true);
  name.outlineColour = 0x102050;
  c.TextCentred(0, 180, 640, 70, kGameName, name);
  c.TextCentred(0, 448, 640, 24, "Corvane2 サンプルゲーム", Style(14, 0xE0E0E0));
  return c;
}

Canvas MakeGameModePicture() {
  // One 32-pixel strip per title command, in command order.
  Canvas c(256, 128, kKey);
  const char* words[] = {"はじめから", "つづきから", "オプション", "ゲーム終了"};
  for (int k = 0; k < 4; ++k) c.Text(8, k * 32 + 4, words[k], KeyedStyle(24, 0xF0F0FF, 2));
  return c;
}

Canvas MakeNumberPicture() {
  // Row 0: the miss picture (48 x 32); rows 1 to 3: damage, critical and
  // recovery digits of 16 x 32.
  Canvas c(160, 128, kKey);
  c.TextCentred(0, 0, 48, 32, "MISS", KeyedStyle(16, 0xD0D0D0, 1));
  Digits(c, 32, 16, 32, 24, 0xFFFFFF);
  Digits(c, 64, 16, 32, 24, 0xFFD040);
  Digits(c, 96, 16, 32, 24, 0x60F080);
  return c;
}

Canvas MakeSmallNumberPicture() {
  // Small digits, 8 x 16, digit d at x 8 d, in the same row order.
  Canvas c(80, 64, kKey);
  for (int row = 0; row < 4; ++row) {
    const Rgb colours[] = {0xF0F0F0, 0xFFFFFF, 0xFFD040, 0x60F080};
    Digits(c, row * 16, 8, 16, 12, colours[row]);
  }
  return c;
}

Canvas MakeWordPicture() {
  // The clear picture at (0, 0) and the game-over picture at (0, 128),
  // 320 x 128 each.
  Canvas c(320, 256, kKey);
  TextStyle clear = KeyedStyle(44, 0xFFE060, 3);
  clear.outlineColour = 0x804010;
  c.TextCentred(0, 0, 320, 128, "STAGE CLEAR", clear);
  TextStyle over = KeyedStyle(44, 0xE04040, 3);
  over.outlineColour = 0x301010;
  c.TextCentred(0, 128, 320, 128, "GAME OVER", over);
  return c;
}

Canvas MakeTimePicture() {
  // The order bar (500 x 32) and the 4 x 32 markers from x 512.
  Canvas c(576, 32, kKey);
  c.FillRect(0, 10, 500, 12, 0x404860);
  c.GradientRect(1, 11, 498, 10, 0x8090B0, 0x505870);
  for (int x = 0; x < 500; x += 50) c.FillRect(x, 8, 1, 16, 0xD0D8E8);
  const struct {
    int x;
    Rgb colour;
  } markers[] = {{512, 0xFFFFFF}, {516, 0xFFE040}, {528, 0x6080F0},
                 {536, 0x304080}, {544, 0xF06060}, {552, 0x803030}};
  for (const auto& m : markers) c.FillRect(m.x, 0, 4, 32, m.colour);
  return c;
}

Canvas MakeDebugPicture() {
  Canvas c(128, 32, kKey);
  c.Text(4, 4, "DEBUG", KeyedStyle(20, 0xF0F040, 1));
  return c;
}

Canvas MakePalettePicture() {
  Canvas c(256, 256, 0);
  for (int k = 0; k < 256; ++k)
    c.FillRect((k % 16) * 16, (k / 16) * 16, 16, 16, HsvRgb(k * 360.0 / 16, (k / 16) / 15.0, 1.0));
  return c;
}

Canvas MakeFacePicture() {
  Canvas c(96, 96, 0);
  c.GradientRect(0, 0, 96, 96, 0x405890, 0x203050);
  c.FillEllipse(48, 110, 40, 34, 0x3060C0);
  c.FillEllipse(48, 48, 24, 28, 0xF0C8A0);
  c.FillEllipse(52, 26, 28, 16, 0xC08030);
  c.FillRect(36, 46, 5, 5, 0x202030);
  c.FillRect(56, 46, 5, 5, 0x202030);
  c.FillRect(42, 64, 12, 2, 0xB06050);
  return c;
}

Canvas MakeBannerPicture() {
  Canvas c(320, 64, 0);
  c.GradientRect(0, 0, 320, 64, 0x703020, 0x301008);
  c.FrameRect(0, 0, 320, 64, 0xE0B040, 2);
  c.TextCentred(0, 0, 320, 64, "出撃！", Style(32, 0xFFF0C0, 2, true));
  return c;
}
