/*
 * Draws a scene's background over a 640 x 480 destination in the fill mode cEdBack gives. Mode 0
 * tiles map chips, or fills a colour when the chip sheet is missing, mode 1 repeats a picture, and
 * mode 2 fills one colour. The scroll offsets m_dX and m_dY live in the object across frames. Each
 * draw moves them by scroll speed times the scene manager's frame step and wraps them within the
 * picture or chip size. PictureTiles and ChipTiles turn the offsets into blits, which are drawn
 * inside one sorted batch.
 */
#include "game/engine/scene_background.h"

#include <cstdio>

#include "datamodel/land.h"
#include "game/engine/dd_batch.h"
#include "game/engine/dd_blit.h"
#include "game/engine/dd_image_file.h"
#include "game/engine/dd_surface.h"
#include "game/engine/image_table.h"
#include "game/engine/scene_manager.h"

namespace {

constexpr int kScreenWidth = 640;
constexpr int kScreenHeight = 480;
constexpr int kMaxTiles = 1000;

// Jumps to the other end when v leaves [lo, hi] (the overshoot is dropped).
double Wrap(double v, double lo, double hi) {
  if (v < lo) return hi;
  if (v > hi) return lo;
  return v;
}

int StartOffset(double offset, double speed, int size) {
  const int start = static_cast<int>(speed == 0.0 ? offset + 0.5 : offset) % size;
  return start < 0 ? start + size : start;
}

// Opaque alpha with the background's red, green and blue packed as ARGB.
void FillColour(SurfaceDesc* dest, const cEdBack& back) {
  DDFillRect(dest, 0, 0, kScreenWidth, kScreenHeight,
             0xFF000000u | back.m_cRed << 16 | back.m_cGreen << 8 | back.m_cBlue);
}

}  // namespace

// The slot's surface is always released, so a background that is not a picture leaves it empty.
// The file name is written into the live image table. Depth falls back to 32 without a display
// context, and any creation error is reported.
void SceneBackground::Load(int slot, const cEdBack& back) {
  SurfaceDesc* sd = &g_Surfaces[slot];
  DDReleaseSurface(sd);
  if (back.m_nFillMode != 1 || back.m_strImage.empty()) return;
  ImageFileEntry& e = g_ImageTable[slot];
  std::snprintf(e.szFileName, sizeof e.szFileName, "%s", back.m_strImage.c_str());
  const int depth = lpDTCon ? lpDTCon->nColorDepth : 32;
  DDSurfaceErrorMessage(DDCreateSurfaceFromFile(sd, e.szFileName, e.nColorKey, depth, e.nMemoryClass,
                                                e.nMemoryType, e.bAlias, e.bPalette, e.nMirrorWidth,
                                                e.nMirrorHeight, 0));
}

void SceneBackground::DrawDefault(SurfaceDesc* dest, SurfaceDesc* picture, const cEdBack& back) {
  Draw(dest, picture, back, 0);
}

void SceneBackground::Draw(SurfaceDesc* dest, SurfaceDesc* picture, const cEdBack& back, int terrain) {
  if (!dest || !dest->lpDT) return;
  // The first draw in any mode centres a chip larger than the screen. A chip 800 wide gives m_dX =
  // (800 - 640) / 2 = 80.
  if (!m_bStarted) {
    m_bStarted = 1;
    if (back.m_nChipWidth > kScreenWidth) m_dX = (back.m_nChipWidth - kScreenWidth) / 2;
    if (back.m_nChipHeight > kScreenHeight) m_dY = (back.m_nChipHeight - kScreenHeight) / 2;
  }
  switch (back.m_nFillMode) {
    case 0:
      if (g_Surfaces[IMG_MAPCHIP].lpDT)
        DrawChips(dest, back, terrain);
      else
        FillColour(dest, back);
      break;
    case 1:
      DrawPicture(dest, picture, back);
      break;
    case 2:
      FillColour(dest, back);
      break;
    default:
      break;
  }
}

void SceneBackground::DrawPicture(SurfaceDesc* dest, SurfaceDesc* picture, const cEdBack& back) {
  if (!picture || !picture->lpDT || picture->nWidth <= 0 || picture->nHeight <= 0) return;
  const int w = picture->nWidth, h = picture->nHeight;
  const double step = g_SceneManager.m_dStep;
  // Scrolling subtracts speed times step, and step is 60 / frame rate. At 30 frames a speed of 1.5
  // moves 3 pixels a frame, the same distance per second as at 60. Picture offsets wrap within
  // 0..w-1.
  m_dX = Wrap(m_dX - back.m_dScrollX * step, 0, w - 1);
  m_dY = Wrap(m_dY - back.m_dScrollY * step, 0, h - 1);
  DDBeginSortedBatch(0);
  for (const BltStrip& t : PictureTiles(m_dX, m_dY, back.m_dScrollX, back.m_dScrollY, w, h))
    DDBlt(dest, t.dx, t.dy, t.w, t.h, picture, t.sx, t.sy, 1);
  DDFlushSortedBatch();
}

void SceneBackground::DrawChips(SurfaceDesc* dest, const cEdBack& back, int terrain) {
  const int cw = back.m_nChipWidth, ch = back.m_nChipHeight;
  const double step = g_SceneManager.m_dStep;
  // Chip offsets wrap within 0..cw, not cw - 1.
  m_dX = Wrap(m_dX - back.m_dScrollX * step, 0, cw);
  m_dY = Wrap(m_dY - back.m_dScrollY * step, 0, ch);
  int chip = 0;
  // The terrain picks its land's graphic, and an out-of-range terrain uses chip 0. Chips sit in an
  // 8-column grid of 32-pixel cells, so chip 10 is at (64, 32).
  if (terrain >= 0 && terrain < static_cast<int>(g_LandTable.size())) chip = g_LandTable[terrain].m_nGraphic;
  const int sx = (chip % 8) * 32, sy = (chip / 8) * 32;
  DDBeginSortedBatch(0);
  for (const BltStrip& t : ChipTiles(m_dX, m_dY, cw, ch))
    DDDrawTexture(dest, t.dx, t.dy, t.w, t.h, &g_Surfaces[IMG_MAPCHIP], sx, sy, 32, 32, 0);
  DDFlushSortedBatch();
}

// The first row starts inside the picture at the offset and is h - sy0 high; later rows are full
// height. Columns work the same way. With w 300 and offset 100, the columns are 200, 300 and 300
// wide at lefts 0, 200 and 500, the last running past the screen edge. kMaxTiles caps rows and
// columns.
std::vector<BltStrip> SceneBackground::PictureTiles(double x, double y, double speedX, double speedY, int w,
                                                    int h) {
  std::vector<BltStrip> tiles;
  const int sx0 = StartOffset(x, speedX, w), sy0 = StartOffset(y, speedY, h);
  int rowHeight = h - sy0, sy = sy0;
  for (int top = 0, row = 0; top < kScreenHeight && row < kMaxTiles; ++row) {
    int tileWidth = w - sx0, sx = sx0;
    for (int left = 0, col = 0; left < kScreenWidth && col < kMaxTiles; ++col) {
      tiles.push_back({left, top, tileWidth, rowHeight, sx, sy});
      left += tileWidth;
      tileWidth = w;
      sx = 0;
    }
    top += rowHeight;
    rowHeight = h;
    sy = 0;
  }
  return tiles;
}

// Cell (i, j) sits at j * cw - x, i * ch - y, truncated, so the first cell may start off-screen.
// With cw 32 and x 10, the lefts run -10, 22, ... 630: 21 columns. Non-positive sizes give no
// cells.
std::vector<BltStrip> SceneBackground::ChipTiles(double x, double y, int cw, int ch) {
  std::vector<BltStrip> tiles;
  if (cw <= 0 || ch <= 0) return tiles;
  for (int i = 0; i < kMaxTiles; ++i) {
    const int top = static_cast<int>(i * ch - y);
    if (top >= kScreenHeight) break;
    for (int j = 0; j < kMaxTiles; ++j) {
      const int left = static_cast<int>(j * cw - x);
      if (left >= kScreenWidth) break;
      tiles.push_back({left, top, cw, ch, 0, 0});
    }
  }
  return tiles;
}
