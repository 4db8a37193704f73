/*
 * Draws the world-map editor's view into a DIB in layers: black, the optional background sheet,
 * terrain chips, event markers with stage numbers, the grid and the tool cursor. Each layer is
 * drawn over the earlier ones. Positions come from the viewport's first cell at 32 pixels per
 * cell.
 */
#include "editor/app/world_map_drawing.h"

#include <algorithm>
#include <cstdlib>

#include "editor/app/project_load.h"
#include "editor/app/stage_map_drawing.h"

namespace {

constexpr int kCell = 32;
constexpr int kChipsPerRow = 8;

// View pixel of a cell's edge; cells left of or above the view give negative values.
int PixelX(const MapViewport& view, int cellX) { return (cellX - view.nFirstX) * kCell; }
int PixelY(const MapViewport& view, int cellY) { return (cellY - view.nFirstY) * kCell; }

// The x offset of a stage number's text in its cell; -1: not written.
int NumberOffset(int number) {
  // Shorter numbers start further right; numbers of four digits or more are not written.
  if (number < 10) return 19;
  if (number < 100) return 15;
  if (number < 1000) return 7;
  return -1;
}

}  // namespace

void DrawWorldBack(DibImage& image, const cWorldMap& map, const MapViewport& view) {
  if (!map.m_bUseBackImage) return;
  // The sheet is read from the view's first cell onward, so it scrolls with the map.
  image.Blt(0, 0, view.nWidth, view.nHeight, g_aImageSheet[kWorldBackSheet], view.nFirstX * kCell,
            view.nFirstY * kCell);
}

void DrawWorldChips(DibImage& image, const cWorldMap& map, const MapViewport& view) {
  const DibImage& sheet = g_aImageSheet[kWorldChipSheet];
  // The <= covers a partly shown last row and column, so a 100-pixel-wide view draws k 0 .. 3.
  for (int i = 0; i <= view.nHeight / kCell; ++i) {
    for (int k = 0; k <= view.nWidth / kCell; ++k) {
      const int x = view.nFirstX + k, y = view.nFirstY + i;
      if (x < 0 || y < 0 || x >= map.m_nWidth || y >= map.m_nHeight) continue;
      const int chip = map.Cell(x, y);
      // Cells off the map or holding no known chip keep whatever the earlier layers drew.
      if (chip < 0 || chip >= static_cast<int>(map.m_vChip.size())) continue;
      const int g = map.m_vChip[chip].m_nGraphic;
      // Graphics sit 8 to a sheet row, so graphic 10 is read at (64, 32).
      image.Blt(k * kCell, i * kCell, kCell, kCell, sheet, (g % kChipsPerRow) * kCell, (g / kChipsPerRow) * kCell);
    }
  }
}

void DrawWorldEvents(DibImage& image, const cWorldMap& map, const MapViewport& view) {
  const DibImage& sheet = g_aImageSheet[kWorldEventSheet];
  // Without a pen nothing of this layer is drawn.
  if (!image.SetPen(PS_SOLID, 1, kEventFrameColour)) return;
  for (const cWorldEvent& e : map.m_vEvent) {
    if (e.m_vPage.empty()) continue;
    // Only the first page decides the marker.
    const cWorldEventPage& page = e.m_vPage[0];
    const int px = PixelX(view, e.m_nX), py = PixelY(view, e.m_nY);
    // Sheet column 0 is used for events with a stage number and column 1 for those without; the
    // marker is 16 x 16 in the cell's top-right part.
    const int sx = page.m_nStageNo != 0 ? 0 : kCell;
    image.StretchBlt(px + 15, py + 1, 16, 16, sheet, sx, page.m_nGraphic * kCell, kCell, kCell, 1);
    image.DrawRect(px + 15, py + 1, 16, 16);
    // Numbers are written only for type 0 pages with a stage.
    if (page.m_nType != 0 || page.m_nStageNo == 0) continue;
    const int offset = NumberOffset(page.m_nStageNo);
    if (offset >= 0) DibImage::TextPrintf(image, px + offset, py + 1, "%d", page.m_nStageNo);
  }
  image.ReleasePen();
}

void DrawWorldCursor(DibImage& image, const WorldMapEditState& s, const CursorEntry& cursor,
                     const MapViewport& view) {
  // State 0 outlines the pattern at the cursor; state 1 outlines the dragged pick from its anchor,
  // either way round.
  if (s.m_nToolState == 0) {
    if (!image.SetPen(PS_SOLID, 2, kToolCursorColour)) return;
    image.DrawRect(PixelX(view, cursor.nCellX), PixelY(view, cursor.nCellY), s.m_nPatternWidth * kCell,
                   s.m_nPatternHeight * kCell);
  } else if (s.m_nToolState == 1 && s.m_bDragging) {
    if (!image.SetPen(PS_SOLID, 2, kPickCursorColour)) return;
    const int x0 = std::min(s.m_nDragX, cursor.nCellX), y0 = std::min(s.m_nDragY, cursor.nCellY);
    image.DrawRect(PixelX(view, x0), PixelY(view, y0), (std::abs(cursor.nCellX - s.m_nDragX) + 1) * kCell,
                   (std::abs(cursor.nCellY - s.m_nDragY) + 1) * kCell);
  } else {
    // Other states draw nothing and need no pen release.
    return;
  }
  image.ReleasePen();
}

void DrawWorldMap(DibImage& image, const WorldMapEditState& state, const cWorldMap& map, const CursorEntry& cursor,
                  const MapViewport& view) {
  image.Clear(RGB(0, 0, 0));
  DrawWorldBack(image, map, view);
  DrawWorldChips(image, map, view);
  DrawWorldEvents(image, map, view);
  DrawGrid(image, view.nWidth, view.nHeight);
  DrawWorldCursor(image, state, cursor, view);
}
