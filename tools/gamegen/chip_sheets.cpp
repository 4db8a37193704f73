// Terrain chips, the world map, and the scene backgrounds.
#include <cmath>

#include "tools/gamegen/pictures.h"

namespace {

// Speckled ground: base colour with small brightness noise.
void Ground(Canvas& c, int x, int y, int w, int h, Rgb base, double amount, int seed) {
  // Each pixel gets brightness factor 1 + amount × (h − 0.5), with h hashed from its offset inside
  // the block. The same seed therefore gives the same speckle wherever the block is placed. For
  // example, amount 0.16 and h = 0 give 0.92.
  for (int j = 0; j < h; ++j)
    for (int i = 0; i < w; ++i)
      c.Set(x + i, y + j, ShadeRgb(base, 1.0 + amount * (Hash01(i, j, seed) - 0.5)));
}

void Tree(Canvas& c, double x, double y, double r) {
  c.FillRect(static_cast<int>(x - 1), static_cast<int>(y + r * 0.6), 3, static_cast<int>(r * 0.8), 0x6A4020);
  c.FillCircle(x, y, r, 0x1E6A2A);
  c.FillCircle(x - r * 0.3, y - r * 0.3, r * 0.5, 0x2E8A3A);
}

// The base runs along y and the apex sits h above it. The right-hand sliver is redrawn at 75%
// brightness as a shaded face. The snow cap fills the top third, so for h = 24 it spans y − 24 to
// y − 16.
void Peak(Canvas& c, double x, double y, double w, double h, Rgb rock, bool snow) {
  c.FillPolygon({x - w / 2, y, x, y - h, x + w / 2, y}, rock);
  c.FillPolygon({x, y - h, x + w / 2, y, x + w / 6, y}, ShadeRgb(rock, 0.75));
  if (snow) c.FillPolygon({x - w / 6, y - h * 2 / 3, x, y - h, x + w / 6, y - h * 2 / 3}, 0xF0F4F8);
}

// Always a full 32 × 32 tile. Three 8-wide chevrons sit at rows +6, +16 and +26, alternating
// between x + 4 and x + 16, in the base colour mixed 45% toward white.
void Waves(Canvas& c, int x, int y, Rgb base, int seed) {
  Ground(c, x, y, 32, 32, base, 0.1, seed);
  for (int k = 0; k < 3; ++k) {
    int wy = y + 6 + k * 10, wx = x + 4 + (k % 2) * 12;
    c.Line(wx, wy, wx + 4, wy - 2, MixRgb(base, 0xFFFFFF, 0.45));
    c.Line(wx + 4, wy - 2, wx + 8, wy, MixRgb(base, 0xFFFFFF, 0.45));
  }
}

// The roof overhangs the 12-pixel wall by 2 on each side and rises 7 above it. The door fills the
// bottom 5 rows.
void House(Canvas& c, int x, int y, Rgb roof) {
  c.FillRect(x, y, 12, 9, 0xE0D0B0);
  c.FillPolygon({x - 2.0, y + 1.0, x + 6.0, y - 6.0, x + 14.0, y + 1.0}, roof);
  c.FillRect(x + 5, y + 4, 3, 5, 0x604020);
}

// Paints chip number index as a 32 × 32 tile at (x, y). An unknown index leaves the cell at the
// canvas colour. Grass, flowers, road, village and fort share base 0x58A848 and seed 1, so their
// grass matches pixel for pixel along tile edges.
void PaintChip(Canvas& c, int index, int x, int y) {
  switch (index) {
    case kChipGrass:
      Ground(c, x, y, 32, 32, 0x58A848, 0.16, 1);
      break;
    case kChipFlowers:
      Ground(c, x, y, 32, 32, 0x58A848, 0.16, 1);
      for (int k = 0; k < 7; ++k)
        c.FillRect(x + 2 + static_cast<int>(Hash01(k, 0, 7) * 27),
                   y + 2 + static_cast<int>(Hash01(k, 1, 7) * 27), 2, 2, k % 2 ? 0xF0E060 : 0xF080A0);
      break;
    case kChipForest:
      Ground(c, x, y, 32, 32, 0x4A9040, 0.16, 2);
      Tree(c, x + 9, y + 10, 7);
      Tree(c, x + 23, y + 14, 7);
      Tree(c, x + 12, y + 24, 6);
      break;
    case kChipHill:
      Ground(c, x, y, 32, 32, 0x68A848, 0.16, 3);
      c.FillEllipse(x + 16, y + 22, 14, 9, 0x88B050);
      c.FillEllipse(x + 13, y + 19, 8, 4, 0xA0C868);
      break;
    case kChipMountain:
      Ground(c, x, y, 32, 32, 0x8A9060, 0.16, 4);
      Peak(c, x + 12, y + 30, 22, 24, 0x8A7A6A, true);
      Peak(c, x + 23, y + 30, 16, 16, 0x7A6A5A, false);
      break;
    case kChipShallow:
      Waves(c, x, y, 0x58A8D8, 5);
      break;
    case kChipSea:
      Waves(c, x, y, 0x2860A8, 6);
      break;
    case kChipSand:
      Ground(c, x, y, 32, 32, 0xE0C888, 0.14, 8);
      break;
    case kChipRoad:
      Ground(c, x, y, 32, 32, 0x58A848, 0.16, 1);
      // The road is a vertical 16-pixel strip in the middle, so it joins only with road tiles
      // above and below.
      Ground(c, x + 8, y, 16, 32, 0xC8A870, 0.14, 9);
      break;
    case kChipBridge:
      Waves(c, x, y, 0x58A8D8, 5);
      c.FillRect(x + 6, y, 20, 32, 0xA07040);
      // Plank seams at rows 0, 6, 12, 18, 24 and 30.
      for (int k = 0; k < 32; k += 6) c.FillRect(x + 6, y + k, 20, 1, 0x704820);
      c.FillRect(x + 5, y, 2, 32, 0x604020);
      c.FillRect(x + 25, y, 2, 32, 0x604020);
      break;
    case kChipVillage:
      Ground(c, x, y, 32, 32, 0x58A848, 0.16, 1);
      House(c, x + 3, y + 8, 0xC04830);
      House(c, x + 17, y + 19, 0x3058B0);
      break;
    case kChipWall:
      c.FillRect(x, y, 32, 32, 0x707078);
      // Four courses of 8 rows. Even courses have joints at 0 and 16, odd ones at 8 and 24, which
      // staggers the bricks.
      for (int row = 0; row < 4; ++row) {
        c.FillRect(x, y + row * 8, 32, 1, 0x484850);
        for (int k = (row % 2) * 8; k < 32; k += 16) c.FillRect(x + k, y + row * 8, 1, 8, 0x484850);
      }
      break;
    case kChipFloor:
      Ground(c, x, y, 32, 32, 0xB0A890, 0.08, 12);
      c.FrameRect(x, y, 16, 16, 0x908870);
      c.FrameRect(x + 16, y + 16, 16, 16, 0x908870);
      break;
    case kChipSwamp:
      Ground(c, x, y, 32, 32, 0x506838, 0.2, 13);
      c.FillEllipse(x + 11, y + 12, 7, 4, 0x384830);
      c.FillEllipse(x + 22, y + 23, 6, 3, 0x384830);
      break;
    case kChipSnow:
      Ground(c, x, y, 32, 32, 0xE8F0F8, 0.06, 14);
      break;
    case kChipFort:
      Ground(c, x, y, 32, 32, 0x58A848, 0.16, 1);
      c.FillRect(x + 5, y + 10, 22, 18, 0x908880);
      // Four merlons at x + 5, 11, 17 and 23 sit just above the wall top at y + 10.
      for (int k = 0; k < 4; ++k) c.FillRect(x + 5 + k * 6, y + 6, 4, 4, 0x908880);
      c.FillRect(x + 13, y + 19, 6, 9, 0x403028);
      c.FillRect(x + 15, y + 1, 1, 8, 0x503010);
      c.FillRect(x + 16, y + 1, 6, 4, 0xD03030);
      break;
    default:
      break;
  }
}

// The world chips use their own seeds (21 to 27). Grass, road and town share seed 21 so their
// grass lines up.
void PaintWorldChip(Canvas& c, int index, int x, int y) {
  switch (index) {
    case kWorldGrass:
      Ground(c, x, y, 32, 32, 0x70B050, 0.12, 21);
      break;
    case kWorldSea:
      Waves(c, x, y, 0x3070B8, 22);
      break;
    case kWorldForest:
      Ground(c, x, y, 32, 32, 0x60A048, 0.12, 23);
      Tree(c, x + 10, y + 12, 7);
      Tree(c, x + 22, y + 20, 7);
      break;
    case kWorldMountain:
      Ground(c, x, y, 32, 32, 0x90A060, 0.12, 24);
      Peak(c, x + 16, y + 30, 28, 26, 0x8A7A6A, true);
      break;
    case kWorldRoad:
      Ground(c, x, y, 32, 32, 0x70B050, 0.12, 21);
      c.FillRect(x, y + 12, 32, 8, 0xC8A870);
      break;
    case kWorldSand:
      Ground(c, x, y, 32, 32, 0xE0C888, 0.14, 26);
      break;
    case kWorldSnow:
      Ground(c, x, y, 32, 32, 0xE8F0F8, 0.06, 27);
      break;
    case kWorldTown:
      Ground(c, x, y, 32, 32, 0x70B050, 0.12, 21);
      House(c, x + 4, y + 10, 0xC04830);
      House(c, x + 16, y + 18, 0x3058B0);
      break;
    default:
      break;
  }
}

}  // namespace

// The sheet is 8 chips wide. Chip i goes to column i % 8 and row i / 8, so chip 13 lands at (160,
// 32). Cells beyond kMapChipCount keep the key colour.
Canvas MakeMapChipSheet() {
  Canvas c(256, 1024, kKey);
  for (int i = 0; i < kMapChipCount; ++i) PaintChip(c, i, (i % 8) * 32, (i / 8) * 32);
  return c;
}

// Same 8-per-row layout on an 8 × 8 grid.
Canvas MakeWorldMapChipSheet() {
  Canvas c(256, 256, kKey);
  for (int i = 0; i < kWorldChipCount; ++i) PaintWorldChip(c, i, (i % 8) * 32, (i / 8) * 32);
  return c;
}

Canvas MakeWorldBack() {
  Canvas c(640, 480, 0x3070B8);
  Ground(c, 0, 0, 640, 480, 0x3070B8, 0.06, 31);
  // One continent of overlapping blobs, a lake and a mountain range.
  const double blobs[][3] = {
      {220, 240, 150}, {380, 200, 140}, {470, 320, 110}, {300, 340, 120}, {160, 150, 80}};
  // All sand discs are drawn before any grass disc. A blob's 6-pixel sand rim therefore survives
  // only where no other blob's grass covers it, giving one beach around the outer coast.
  for (const auto& b : blobs) c.FillCircle(b[0], b[1], b[2] + 6, 0xE0D098);
  for (const auto& b : blobs) c.FillCircle(b[0], b[1], b[2], 0x70B050);
  c.FillEllipse(330, 260, 40, 22, 0x3878C0);
  // Peaks step 22 pixels right from x = 380, with bases alternating between y 150 and 158.
  for (int k = 0; k < 6; ++k) Peak(c, 380 + k * 22, 150 + (k % 2) * 8, 36, 34, 0x8A7A6A, true);
  // Three rows of four trees. Each row sits 16 lower and 6 further right than the one above.
  for (int k = 0; k < 12; ++k) Tree(c, 150 + (k % 4) * 18 + (k / 4) * 6, 260 + (k / 4) * 16, 7);
  return c;
}

Canvas MakeBackGrass() {
  Canvas c(640, 480, 0);
  // Order matters here. Sky, then clouds, then hills centred on y 262, then the ground gradient
  // from 260. The ground hides the hills' lower halves, leaving a hilly horizon.
  c.GradientRect(0, 0, 640, 260, 0x6090D8, 0xC0E0F8);
  c.FillEllipse(120, 80, 60, 18, 0xF8F8FF);
  c.FillEllipse(470, 110, 80, 20, 0xF0F4FF);
  for (int k = 0; k < 5; ++k) c.FillEllipse(60 + k * 140, 262, 110, 40, 0x4A9040);
  c.GradientRect(0, 260, 640, 220, 0x60B050, 0x387830);
  // 300 tufts placed by hash at x 0 to 639 and y from 270, so they never touch the horizon.
  for (int k = 0; k < 300; ++k)
    c.FillRect(static_cast<int>(Hash01(k, 0, 41) * 640), 270 + static_cast<int>(Hash01(k, 1, 41) * 205), 2, 4,
               0x4C9838);
  return c;
}

// A small 128-pixel tile rather than a full screen.
Canvas MakeBackSky() {
  Canvas c(128, 128, 0);
  // A deep sky with dim clouds: white names stay readable over it.
  c.GradientRect(0, 0, 128, 128, 0x1C3464, 0x385C90);
  c.FillEllipse(40, 40, 28, 9, 0x4C6C9C);
  c.FillEllipse(96, 96, 22, 7, 0x486898);
  return c;
}

Canvas MakeBackStone() {
  Canvas c(64, 64, 0);
  for (int j = 0; j < 64; j += 32)
    for (int i = 0; i < 64; i += 32) PaintChip(c, kChipWall, i, j);
  return c;
}

namespace {

// A screen-sized gradient with faint horizontal bands; no pixel is the
// key colour, so the whole picture shows.
Canvas ScreenBack(Rgb top, Rgb bottom, Rgb band) {
  Canvas c(640, 480, 0);
  c.GradientRect(0, 0, 640, 480, top, bottom);
  // One band line every 8 rows, 60 in all.
  for (int y = 0; y < 480; y += 8) c.FillRect(0, y, 640, 1, band);
  return c;
}

}  // namespace

// Each screen back differs only in its two gradient ends and its band colour.
Canvas MakeWorldMapScreenBack() { return ScreenBack(0x18386C, 0x2C5C8C, 0x20446E); }
Canvas MakeWorldMenuScreenBack() { return ScreenBack(0x28306E, 0x101838, 0x222A60); }
Canvas MakeStageMapScreenBack() { return ScreenBack(0x1C3020, 0x2C4C2C, 0x243C24); }
Canvas MakeBattleScreenBack() { return ScreenBack(0x302448, 0x684838, 0x3C2C48); }
