// Cursors and marks, icons, event symbols, world points and the editor's
// tool-bar strips.
#include <cmath>

#include "tools/gamegen/figure_painter.h"
#include "tools/gamegen/pictures.h"

namespace {

// Draws a right-pointing arrowhead in a 16 x 16 cell: an outer polygon in ink, then a smaller one
// in the fill colour on top, so an ink border stays round it; the fourth vertex of each lies
// inside the tip, which notches the back.
void Arrow(Canvas& c, int x, int y, Rgb fill) {
  c.FillPolygon({x + 2.0, y + 2.0, x + 14.0, y + 8.0, x + 2.0, y + 14.0, x + 5.0, y + 8.0}, kInk);
  c.FillPolygon({x + 3.5, y + 4.0, x + 11.5, y + 8.0, x + 3.5, y + 12.0, x + 6.0, y + 8.0}, fill);
}

// Draws only the four corner brackets of a size x size square, each arm len pixels long and two
// thick, and leaves the middle untouched; with size 32 and len 9 the right-hand arms start at x +
// 23 and the bottom arms at y + 23.
void Corners(Canvas& c, int x, int y, int size, Rgb col, int len) {
  c.FillRect(x, y, len, 2, col), c.FillRect(x, y, 2, len, col);
  c.FillRect(x + size - len, y, len, 2, col), c.FillRect(x + size - 2, y, 2, len, col);
  c.FillRect(x, y + size - 2, len, 2, col), c.FillRect(x, y + size - len, 2, len, col);
  c.FillRect(x + size - len, y + size - 2, len, 2, col),
      c.FillRect(x + size - 2, y + size - len, 2, len, col);
}

// A dithered tile that reads as a translucent wash on the map.
void Wash(Canvas& c, int x, int y, Rgb col, int phase) {
  // Sets only pixels where i + j + phase is even, a checkerboard; phase 1 fills the other half, so
  // the blink frames at phase 0 and 1 cover complementary pixels. The border is col mixed with
  // white by MixRgb at 0.4.
  for (int j = 0; j < 32; ++j)
    for (int i = 0; i < 32; ++i)
      if ((i + j + phase) % 2 == 0) c.Set(x + i, y + j, col);
  c.FrameRect(x, y, 32, 32, MixRgb(col, 0xFFFFFF, 0.4));
}

// Builds ten vertices that alternate between radius r and 0.45 r at 36-degree steps from straight
// up (-pi/2), giving a five-pointed star with one point at the top; for r = 7 the inner vertices
// lie 3.15 from the centre.
void Star(Canvas& c, double cx, double cy, double r, Rgb col) {
  std::vector<double> xy;
  for (int k = 0; k < 10; ++k) {
    double a = -1.5707963 + k * 3.14159265 / 5, rr = k % 2 ? r * 0.45 : r;
    xy.push_back(cx + std::cos(a) * rr), xy.push_back(cy + std::sin(a) * rr);
  }
  c.FillPolygon(xy, col);
}

// Draws in a 32 x 32 cell, shadow first so the body covers it. Frame 1 lowers body and head by one
// pixel and moves the foot block from x + 17 to x + 11, so the two frames step. Facing up covers
// the face with the hair ellipse, and values outside 0 .. 3 draw no eyes.
void WorldWalker(Canvas& c, int x, int y, int facing, int frame) {
  // facing: 0 down, 1 up, 2 right, 3 left.
  int bob = frame ? 1 : 0;
  c.FillEllipse(x + 16, y + 29, 9, 2.5, 0x203020);
  c.FillRect(x + 11, y + 14 + bob, 10, 12, 0x3060C0);
  c.FillRect(x + 11 + (frame ? 0 : 6), y + 25, 4, 4, 0x283848);
  c.FillEllipse(x + 16, y + 10 + bob, 6, 6, 0xF0C8A0);
  c.FillEllipse(x + 16, y + 7 + bob, 6, 3.5, 0xC08030);
  if (facing == 0) c.FillRect(x + 13, y + 10 + bob, 2, 2, kInk), c.FillRect(x + 18, y + 10 + bob, 2, 2, kInk);
  if (facing == 1) c.FillEllipse(x + 16, y + 10 + bob, 6, 5, 0xC08030);
  if (facing == 2) c.FillRect(x + 19, y + 10 + bob, 2, 2, kInk);
  if (facing == 3) c.FillRect(x + 11, y + 10 + bob, 2, 2, kInk);
}

// Bold text with smoothing off, for crisp marks and glyphs.
TextStyle Hard(int height, Rgb colour, int outline) {
  TextStyle s;
  s.height = height, s.colour = colour, s.outline = outline, s.smooth = false, s.bold = true;
  return s;
}

// Draws one icon into a 16 x 16 cell at (x, y); an index outside the SymbolIcon cases leaves the
// cell empty.
void Icon(Canvas& c, int icon, int x, int y) {
  switch (icon) {
    case kIconSword:
      c.Line(x + 3, y + 12, x + 12, y + 3, 0xE0E8F0, 2);
      c.Line(x + 2, y + 9, x + 6, y + 13, 0xC09030, 2);
      break;
    case kIconSpear:
      c.Line(x + 2, y + 14, x + 12, y + 4, 0x906040, 1);
      c.FillPolygon({x + 10.0, y + 2.0, x + 15.0, y + 1.0, x + 14.0, y + 6.0}, 0xE0E8F0);
      break;
    case kIconBow:
      c.Ring(x + 4, y + 8, 9, 1.6, 0x905020);
      c.Line(x + 6, y + 1, x + 6, y + 14, 0xE0E0E0);
      break;
    case kIconAxe:
      c.Line(x + 3, y + 14, x + 11, y + 4, 0x906040, 2);
      c.FillEllipse(x + 11, y + 5, 4, 4, 0xC8D0D8);
      break;
    case kIconStaff:
      c.Line(x + 4, y + 14, x + 11, y + 5, 0x906040, 2);
      c.FillCircle(x + 12, y + 4, 3, 0x60E0FF);
      break;
    case kIconFire:
      c.FillPolygon({x + 8.0, y + 1.0, x + 13.0, y + 10.0, x + 8.0, y + 15.0, x + 3.0, y + 10.0}, 0xF06020);
      c.FillEllipse(x + 8, y + 11, 2.5, 3, 0xF8E040);
      break;
    case kIconIce:
      c.FillPolygon({x + 8.0, y + 1.0, x + 13.0, y + 8.0, x + 8.0, y + 15.0, x + 3.0, y + 8.0}, 0x90D8F8);
      c.Line(x + 8, y + 3, x + 8, y + 13, 0xFFFFFF);
      break;
    case kIconThunder:
      c.FillPolygon({x + 9.0, y + 1.0, x + 4.0, y + 9.0, x + 8.0, y + 9.0, x + 6.0, y + 15.0, x + 12.0,
                     y + 6.0, x + 8.0, y + 6.0},
                    0xF8E040);
      break;
    case kIconHeal:
      c.FillRect(x + 6, y + 2, 4, 12, 0x50E070);
      c.FillRect(x + 2, y + 6, 12, 4, 0x50E070);
      break;
    case kIconShield:
      c.FillPolygon(
          {x + 3.0, y + 2.0, x + 13.0, y + 2.0, x + 13.0, y + 8.0, x + 8.0, y + 15.0, x + 3.0, y + 8.0},
          0x3050A0);
      c.FillRect(x + 7, y + 3, 2, 10, 0xE0C040);
      break;
    case kIconArmour:
      c.FillPolygon({x + 3.0, y + 3.0, x + 13.0, y + 3.0, x + 12.0, y + 14.0, x + 4.0, y + 14.0}, 0xA0A8B8);
      c.FillRect(x + 6, y + 3, 4, 3, kInk + 0x101010);
      break;
    case kIconPotion:
      c.FillCircle(x + 8, y + 10, 5, 0xE04060);
      c.FillRect(x + 6, y + 2, 4, 4, 0xC0C0D0);
      break;
    case kIconStar:
      Star(c, x + 8, y + 8, 7, 0xF8D040);
      break;
    case kIconHeart:
      c.FillCircle(x + 5.5, y + 6, 3.5, 0xE03050);
      c.FillCircle(x + 10.5, y + 6, 3.5, 0xE03050);
      c.FillPolygon({x + 2.0, y + 7.0, x + 14.0, y + 7.0, x + 8.0, y + 14.0}, 0xE03050);
      break;
    case kIconCoin:
      c.FillCircle(x + 8, y + 8, 6, 0xE0B030);
      c.FillCircle(x + 8, y + 8, 4, 0xF8D860);
      break;
    case kIconBook:
      c.FillRect(x + 3, y + 2, 10, 12, 0x8040A0);
      c.FillRect(x + 4, y + 3, 8, 1, 0xF0E0C0);
      c.FillRect(x + 4, y + 12, 8, 1, 0xF0E0C0);
      break;
    default:
      break;
  }
}

// Draws event graphic g into a 32 x 32 cell; frame (0 or 1) doubles as a pixel offset, so frame 1
// lifts the chest lid, drops the flag tip two pixels, raises and lightens the crystal, grows the
// star from radius 10 to 12, lowers the marks one pixel and the flame tip three. kEventNone and
// unknown numbers draw nothing.
void EventSymbol(Canvas& c, int g, int x, int y, int frame) {
  const int bob = frame;
  switch (g) {
    case kEventChest:
      c.FillRect(x + 6, y + 12, 20, 14, 0xA06030), c.FillRect(x + 6, y + 10 - bob, 20, 5, 0xC07838);
      c.FillRect(x + 6, y + 17, 20, 2, 0xE0C040), c.FillRect(x + 14, y + 15, 4, 5, 0xE0C040);
      break;
    case kEventSign:
      c.FillRect(x + 15, y + 14, 3, 16, 0x805028);
      c.FillRect(x + 5, y + 5, 22, 12, 0xC09858);
      c.FillRect(x + 8, y + 9, 16, 1, 0x604020);
      c.FillRect(x + 8, y + 12, 12, 1, 0x604020);
      break;
    case kEventFlag:
      c.FillRect(x + 9, y + 4, 2, 26, 0x806040);
      c.FillPolygon({x + 11.0, y + 4.0, x + 26.0, y + 8.0 + bob * 2, x + 11.0, y + 14.0}, 0xE03030);
      break;
    case kEventCrystal:
      c.FillPolygon({x + 16.0, y + 3.0 - bob, x + 24.0, y + 15.0 - bob, x + 16.0, y + 29.0 - bob, x + 8.0,
                     y + 15.0 - bob},
                    frame ? 0x80F0FF : 0x40C0F0);
      c.FillPolygon({x + 16.0, y + 3.0 - bob, x + 24.0, y + 15.0 - bob, x + 16.0, y + 15.0 - bob}, 0xD0FFFF);
      break;
    case kEventDoor:
      c.FillRect(x + 6, y + 4, 20, 26, 0x706860);
      c.FillRect(x + 9, y + 7, 14, 23, 0x804820);
      c.FillRect(x + 19, y + 17, 2, 2, 0xE0C040);
      break;
    case kEventStar:
      Star(c, x + 16, y + 16, frame ? 12 : 10, 0xF8E050);
      break;
    case kEventExclaim:
      c.FillCircle(x + 16, y + 14, 11, 0xF8F0E0);
      c.FillRect(x + 14, y + 6 + bob, 4, 10, 0xE03030);
      c.FillRect(x + 14, y + 19 + bob, 4, 3, 0xE03030);
      break;
    case kEventQuestion:
      c.FillCircle(x + 16, y + 14, 11, 0xF8F0E0);
      c.TextCentred(x, y + 1 + bob, 32, 26, "?", Hard(18, 0x3050C0, 0));
      break;
    case kEventFire:
      c.FillPolygon({x + 16.0, y + 4.0 + bob * 3, x + 24.0, y + 20.0, x + 16.0, y + 28.0, x + 8.0, y + 20.0},
                    0xF06020);
      c.FillEllipse(x + 16, y + 21, 4, 5, 0xF8E040);
      break;
    case kEventGate:
      c.FillRect(x + 3, y + 6, 6, 24, 0x808088), c.FillRect(x + 23, y + 6, 6, 24, 0x808088),
          c.FillRect(x + 3, y + 4, 26, 5, 0x606068);
      // Bars at x + 10, 14, 18 and 22 are drawn only in frame 0, so frame 1 shows the posts and
      // lintel alone.
      if (!frame)
        for (int k = 10; k < 23; k += 4) c.FillRect(x + k, y + 9, 2, 21, 0x404048);
      break;
    default:
      break;
  }
}

// Draws world point g in a 32 x 32 cell; cleared turns roofs from red to blue and the camp tent
// from tan to blue, and the cave, having no roof, gets a roof-coloured flag only when cleared.
// Every cleared point, whatever g, also gets a yellow dot at the top right.
void WorldPoint(Canvas& c, int g, int x, int y, bool cleared) {
  Rgb roof = cleared ? 0x3080F0 : 0xD04030;
  switch (g) {
    case kPointTown:
      c.FillRect(x + 6, y + 14, 9, 10, 0xE0D0B0),
          c.FillPolygon({x + 4.0, y + 15.0, x + 10.5, y + 8.0, x + 17.0, y + 15.0}, roof);
      c.FillRect(x + 17, y + 17, 9, 8, 0xE0D0B0),
          c.FillPolygon({x + 15.0, y + 18.0, x + 21.5, y + 11.0, x + 28.0, y + 18.0}, roof);
      break;
    case kPointCastle:
      c.FillRect(x + 6, y + 12, 20, 16, 0xA0A0B0);
      // Three towers 9 pixels apart at x + 5, x + 14 and x + 23, each 5 wide with its pointed
      // roof's apex centred on it.
      for (int k = 0; k < 3; ++k)
        c.FillRect(x + 5 + k * 9, y + 6, 5, 8, 0xA0A0B0),
            c.FillPolygon({x + 4.0 + k * 9, y + 7.0, x + 7.5 + k * 9, y + 1.0, x + 11.0 + k * 9, y + 7.0},
                          roof);
      c.FillRect(x + 13, y + 20, 6, 8, 0x403028);
      break;
    case kPointCave:
      c.FillEllipse(x + 16, y + 20, 13, 10, 0x807060);
      c.FillEllipse(x + 16, y + 23, 7, 7, 0x201818);
      if (cleared) c.FillRect(x + 12, y + 2, 8, 6, roof);
      break;
    case kPointTower:
      c.FillRect(x + 11, y + 6, 10, 22, 0xB0A890);
      c.FillPolygon({x + 9.0, y + 7.0, x + 16.0, y + 0.0, x + 23.0, y + 7.0}, roof);
      c.FillRect(x + 14, y + 12, 4, 5, 0x403028);
      break;
    case kPointCamp:
      c.FillPolygon({x + 4.0, y + 26.0, x + 16.0, y + 8.0, x + 28.0, y + 26.0},
                    cleared ? 0x5090E0 : 0xC0A060);
      c.FillPolygon({x + 13.0, y + 26.0, x + 16.0, y + 17.0, x + 19.0, y + 26.0}, 0x403028);
      break;
    default:
      break;
  }
  if (cleared) c.FillCircle(x + 27, y + 5, 4, 0xF8E040);
}

// Tool-bar buttons sit on the button face colour.
constexpr Rgb kFace = 0xC0C0C0;

}  // namespace

// Places each accessory at the fixed pixel position noted in the trailing comments, on a 256 x 288
// sheet that starts filled with kKey.
Canvas MakeAccessorySheet() {
  Canvas c(256, 288, kKey);
  Corners(c, 0, 0, 32, 0xF8E040, 9);    // selection cursor
  Arrow(c, 64, 0, 0xF8F0A0);            // menu cursor
  Arrow(c, 80, 0, 0x909098);            // cursor of an inactive menu level
  Star(c, 104, 8, 7, 0xF8D040);         // leader mark (96, 0)
  c.FillRect(128, 0, 32, 2, 0x302828);  // HP bar: background (128, 0)
  c.FillRect(128, 4, 32, 2, 0xE04030);  // low (128, 4)
  c.FillRect(128, 8, 32, 2, 0x40D060);  // high (128, 8)
  c.FillPolygon({81.0, 30.0, 86.0, 18.0, 95.0, 17.0, 89.0, 24.0, 94.0, 26.0, 86.0, 30.0},
                0xE0F0FF);                   // flying mark (80, 16)
  Corners(c, 0, 32, 32, 0xFFFFFF, 10);       // map cursor
  c.FrameRect(33, 33, 30, 30, 0x60E0F0, 2);  // remembered cell
  Wash(c, 0, 64, 0x4070F0, 0);               // range tiles, two blink frames
  Wash(c, 32, 64, 0x6090FF, 1);
  // Eight green 2 x 2 dots every 4 pixels along each edge of the 32 x 32 cell at (64, 64); the
  // right and bottom rows start at 94 so their dots end on the cell's last pixel.
  for (int k = 0; k < 32; k += 4)
    c.FillRect(64 + k, 64, 2, 2, 0x40F060), c.FillRect(64 + k, 94, 2, 2, 0x40F060),
        c.FillRect(64, 64 + k, 2, 2, 0x40F060), c.FillRect(94, 64 + k, 2, 2, 0x40F060);
  c.FillPolygon({6.0, 98.0, 26.0, 98.0, 16.0, 124.0}, 0xF04040);  // target marker
  c.FillPolygon({10.0, 101.0, 22.0, 101.0, 16.0, 116.0}, 0xFFA0A0);
  c.TextCentred(64, 112, 16, 16, "E", Hard(12, 0xF8E040, 1));  // equipped mark
  // The walker of facing k, frame f goes to (facing[k][0] + 32 f, facing[k][1]); facing 1 (up),
  // frame 1 lands at (96, 128). Each row holds two facings of two frames.
  const int facing[4][2] = {{0, 128}, {64, 128}, {0, 160}, {64, 160}};
  const int order[4] = {0, 1, 2, 3};
  for (int k : order)
    for (int frame = 0; frame < 2; ++frame) WorldWalker(c, facing[k][0] + 32 * frame, facing[k][1], k, frame);
  // Side 0 draws blue, side 1 red: in each 64-pixel pair the left ring is plain and the right ring
  // carries a star, all centred on y = 208.
  for (int side = 0; side < 2; ++side) {
    Rgb col = side ? 0xF06060 : 0x6090F0;
    c.Ring(side * 64 + 16, 208, 12, 2, col);
    c.Ring(side * 64 + 48, 208, 12, 2, col);
    Star(c, side * 64 + 48, 208, 10, 0xF8D040);
  }
  // Resets a 60 x 60 area to kKey before two 40-pixel glyphs with a 2-pixel outline are centred in
  // the 64 x 64 cells at (0, 224) and (64, 224).
  c.FillRect(2, 226, 60, 60, kKey);
  c.TextCentred(0, 224, 64, 64, "攻", Hard(40, 0xF06040, 2));
  c.TextCentred(64, 224, 64, 64, "守", Hard(40, 0x4080F0, 2));
  return c;
}

Canvas MakeSymbolSheet() {
  Canvas c(512, 128, kKey);
  // Icon i goes to column i % 32 and row i / 32 of 16-pixel cells; the 16 icons fill the first
  // half of row 0, kIconBook at x 240.
  for (int i = 0; i < kSymbolIconCount; ++i) Icon(c, i, (i % 32) * 16, (i / 32) * 16);
  return c;
}

Canvas MakeEventSheet() {
  // Graphic h: column h / 32 (64 pixels wide, two frames), row h % 32.
  Canvas c(1024, 1024, kKey);
  // Starts at 1 because 0 means no graphic. Graphic 3 puts its frames at (0, 96) and (32, 96);
  // graphic 33 would move to the next column pair at x 64.
  for (int g = 1; g < kEventGraphicCount; ++g)
    for (int frame = 0; frame < 2; ++frame)
      EventSymbol(c, g, (g / 32) * 64 + frame * 32, (g % 32) * 32, frame);
  return c;
}

Canvas MakeWorldEventSheet() {
  // Column 0 a point not cleared, column 1 cleared; one row per graphic.
  Canvas c(64, 32 * 16, kKey);
  // Row 0 stays empty for kPointNone; graphic g sits at y = 32 g, so kPointCamp (5) is at y 160
  // with its cleared frame at x 32.
  for (int g = 1; g < kPointGraphicCount; ++g)
    for (int cleared = 0; cleared < 2; ++cleared) WorldPoint(c, g, cleared * 32, g * 32, cleared != 0);
  return c;
}

Canvas MakeToolBarPen() {
  // Four 16-pixel buttons on the face colour: pen, line, rectangle and fill, in that order from x
  // 0.
  Canvas c(64, 15, kFace);
  c.Line(3, 12, 11, 4, 0x303030, 2), c.FillRect(2, 12, 2, 2, 0x2040C0);  // pen
  c.Line(18, 12, 29, 2, 0x2040C0, 1);                                    // line
  c.FrameRect(35, 3, 11, 9, 0x2040C0);                                   // rectangle
  c.FillPolygon({51.0, 8.0, 56.0, 3.0, 61.0, 8.0, 56.0, 13.0}, 0x808080),
      c.FillRect(58, 9, 3, 4, 0x2040C0);  // fill
  return c;
}

Canvas MakeToolBarPalette() {
  // Three buttons: four terrain colours, a figure and a chest.
  Canvas c(48, 15, kFace);
  c.FillRect(2, 2, 6, 5, 0x58A848), c.FillRect(8, 2, 6, 5, 0x2860A8), c.FillRect(2, 7, 6, 6, 0x8A7A6A),
      c.FillRect(8, 7, 6, 6, 0xE0C888);
  c.FillCircle(24, 5, 3, 0xF0C8A0), c.FillRect(20, 8, 8, 6, 0xC03030);
  c.FillRect(35, 6, 10, 7, 0xA06030), c.FillRect(35, 3, 10, 4, 0xC07838), c.FillRect(39, 6, 2, 3, 0xE0C040);
  return c;
}

Canvas MakeToolBarTestPlay() {
  // One button: a green play triangle.
  Canvas c(16, 15, kFace);
  c.FillPolygon({4.0, 2.0, 13.0, 7.5, 4.0, 13.0}, 0x20A040);
  return c;
}

Canvas MakeToolBarWorldPalette() {
  // Two buttons: terrain colours and a castle with a red roof.
  Canvas c(32, 15, kFace);
  c.FillRect(2, 2, 6, 5, 0x70B050), c.FillRect(8, 2, 6, 5, 0x3070B8), c.FillRect(2, 7, 12, 6, 0x60A048);
  c.FillRect(20, 6, 9, 7, 0xA0A0B0), c.FillPolygon({19.0, 7.0, 24.5, 2.0, 30.0, 7.0}, 0xD04030);
  return c;
}
