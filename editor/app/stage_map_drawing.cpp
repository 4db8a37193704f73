/*
 * Paints one view of a stage onto an image, taking its pictures from the editor's loaded sheets.
 * DrawStageMap clears the image to black and then paints layers back to front: chips, enemies,
 * events, the shown group's markers, the grid and the tool cursor, so each later layer covers the
 * earlier ones. Cell positions become pixels through the viewport's first visible cell and a
 * 32-pixel cell. Each table lookup goes through Entry, which gives null for an index out of range,
 * so broken references are skipped rather than drawn. The framed layers set a pen, draw and
 * release it, and draw nothing when the pen cannot be set.
 */
#include "editor/app/stage_map_drawing.h"

#include <algorithm>
#include <cstdlib>

#include "datamodel/land.h"
#include "datamodel/stage.h"
#include "datamodel/tables.h"
#include "editor/app/project_load.h"

namespace {

constexpr int kCell = 32;
constexpr int kMapChipSheet = 0;
constexpr int kMapCharaSheet = 1;
constexpr int kEventSheet = 18;
constexpr int kAccessorySheet = 31;
constexpr int kPickCursor = 5;

// With nFirstX 10, cell 12 lands at pixel 64, and cells left of the view give negative pixels.
int PixelX(const MapViewport& view, int cellX) { return (cellX - view.nFirstX) * kCell; }
int PixelY(const MapViewport& view, int cellY) { return (cellY - view.nFirstY) * kCell; }

template <class T>
const T* Entry(const VECTOR_CLASS<T>& table, int index) {
  // Negative indices and indices at or past the size give nullptr.
  return index >= 0 && index < static_cast<int>(table.size()) ? &table[index] : nullptr;
}

// The map graphic of a placed enemy's class; -1 when the chain breaks.
int EnemyGraphic(int enemyNumber) {
  const cEnemy* enemy = Entry(g_EnemyTable, enemyNumber);
  const cClass* cls = enemy ? Entry(g_ClassTable, enemy->m_nClass) : nullptr;
  return cls ? cls->m_nGraphic : -1;
}

void DrawBox(DibImage& image, const MapViewport& view, int cellX, int cellY, int width, int height) {
  image.DrawRect(PixelX(view, cellX), PixelY(view, cellY), width * kCell, height * kCell);
}

void DrawChip(DibImage& image, int px, int py, int chip) {
  const cLand* land = Entry(g_LandTable, chip);
  if (!land) return;
  // The chip sheet is read as 8 chips per row, so graphic 19 comes from column 3, row 2, at pixel
  // (96, 64).
  const int g = land->m_nGraphic;
  image.Blt(px, py, kCell, kCell, g_aImageSheet[kMapChipSheet], (g % 8) * kCell, (g / 8) * kCell);
}

void LinePreview(DibImage& image, const StageEditState& s, const CursorEntry& cursor, const MapViewport& view) {
  WalkStageLine(s.m_nLineX, s.m_nLineY, cursor.nCellX, cursor.nCellY, s.m_nPatternWidth,
                [&](int x, int y, int column) {
                  // Only mode 0 shows chips in the preview, from the pattern's first row at the
                  // column the walk passes; other modes show only the cell frames.
                  if (s.m_nMode == 0) DrawChip(image, PixelX(view, x), PixelY(view, y), s.m_aChipPattern[0][column]);
                  DrawBox(image, view, x, y, 1, 1);
                });
}

void RectPreview(DibImage& image, const StageEditState& s, const cStage& stage, const CursorEntry& cursor,
                 const MapViewport& view) {
  // The rectangle is normalised whichever way the drag went: anchor (5, 2) and cursor (3, 4) give
  // x0 3, y0 2, width 3 and height 3.
  const int x0 = std::min(s.m_nRectX, cursor.nCellX), y0 = std::min(s.m_nRectY, cursor.nCellY);
  const int width = std::abs(cursor.nCellX - s.m_nRectX) + 1, height = std::abs(cursor.nCellY - s.m_nRectY) + 1;
  if (s.m_nMode == 0) {
    WalkStageRect(stage, x0, y0, width, height, s.m_nPatternWidth, s.m_nPatternHeight,
                  [&](int x, int y, int row, int column) {
                    DrawChip(image, PixelX(view, x), PixelY(view, y), s.m_aChipPattern[row][column]);
                  });
  }
  DrawBox(image, view, x0, y0, width, height);
}

}  // namespace

void DrawMapChips(DibImage& image, const cStage& stage, const MapViewport& view) {
  // The <= bounds draw one row and one column more than fit whole, so a cell cut by the view's
  // edge is still drawn; cells outside the stage are skipped.
  for (int i = 0; i <= view.nHeight / kCell; ++i) {
    for (int k = 0; k <= view.nWidth / kCell; ++k) {
      const int x = view.nFirstX + k, y = view.nFirstY + i;
      if (x < 0 || y < 0 || x >= stage.m_nWidth || y >= stage.m_nHeight) continue;
      DrawChip(image, k * kCell, i * kCell, stage.Cell(x, y));
    }
  }
}

void DrawPlacedEnemies(DibImage& image, const cStage& stage, const MapViewport& view) {
  for (const cPutEnemy& e : stage.m_vPutEnemy) {
    // Entries with enemy number 0, entries not placed and enemies whose class cannot be found are
    // all skipped.
    if (e.m_nEnemy == 0 || !e.IsPlaced()) continue;
    const int g = EnemyGraphic(e.m_nEnemy);
    if (g < 0) continue;
    // The character sheet is read in columns of 20 graphics, each column 64 wide, taking its right
    // 32-pixel half: graphic 45 comes from x = 2 * 64 + 32 = 160, y = 5 * 32 = 160.
    image.Blt(PixelX(view, e.m_nX), PixelY(view, e.m_nY), kCell, kCell, g_aImageSheet[kMapCharaSheet],
              (g / 20) * 64 + kCell, (g % 20) * kCell);
  }
}

void DrawStageEvents(DibImage& image, const cStage& stage, const MapViewport& view) {
  const DibImage& sheet = g_aImageSheet[kEventSheet];
  if (!image.SetPen(PS_SOLID, 1, kEventFrameColour)) return;
  for (const cEvent& e : stage.m_vEvent) {
    if (e.m_vPage.empty()) continue;
    // The 16 x 16 symbol sits at offset (15, 1) inside its cell.
    const int px = PixelX(view, e.m_nX) + 15, py = PixelY(view, e.m_nY) + 1;
    const int g = e.m_vPage[0].m_nGraphic;
    // Graphic 0 gets only the frame. Others are shrunk from a 32 x 32 source read in columns of 32
    // graphics, 64 pixels apart; graphic 40 comes from (64, 256).
    if (g != 0) image.StretchBlt(px, py, 16, 16, sheet, (g / 32) * 64, (g % 32) * kCell, kCell, kCell);
    image.DrawRect(px, py, 16, 16);
  }
  image.ReleasePen();
}

void DrawGroupCells(DibImage& image, const cStage& stage, const MapViewport& view, int group) {
  const cGroupPos* shown = Entry(stage.m_vGroupPos, group);
  if (!shown) return;
  for (const GridPoint& p : shown->m_vPos)
    image.Blt(PixelX(view, p.x), PixelY(view, p.y), kCell, kCell, g_aImageSheet[kAccessorySheet], 0, 64);
}

void DrawToolCursor(DibImage& image, const StageEditState& s, const cStage& stage, const CursorEntry& cursor,
                    const MapViewport& view, int leftHeld) {
  const int kind = s.m_nToolState;
  // The pick cursor gets its own colour, and every other kind uses the tool colour.
  if (!image.SetPen(PS_SOLID, 2, kind == kPickCursor ? kPickCursorColour : kToolCursorColour)) return;
  switch (kind) {
    case 0:
      // Kind 0 frames the whole pattern's footprint, starting at the cursor cell.
      DrawBox(image, view, cursor.nCellX, cursor.nCellY, s.m_nPatternWidth, s.m_nPatternHeight);
      break;
    case 1:
      if (leftHeld) LinePreview(image, s, cursor, view);
      break;
    case 2:
      if (leftHeld) RectPreview(image, s, stage, cursor, view);
      break;
    case kPickCursor: {
      // Picking frames the area between the drag anchor and the cursor, normalised like the
      // rectangle preview.
      const int x0 = std::min(s.m_nDragX, cursor.nCellX), y0 = std::min(s.m_nDragY, cursor.nCellY);
      DrawBox(image, view, x0, y0, std::abs(cursor.nCellX - s.m_nDragX) + 1, std::abs(cursor.nCellY - s.m_nDragY) + 1);
      break;
    }
    default:
      break;
  }
  // Whatever the kind, the cursor's own cell is framed last, over any preview.
  DrawBox(image, view, cursor.nCellX, cursor.nCellY, 1, 1);
  image.ReleasePen();
}

void DrawStageMap(DibImage& image, const StageEditState& state, const cStage& stage, const CursorEntry& cursor,
                  const MapViewport& view, int leftHeld) {
  image.Clear(RGB(0, 0, 0));
  DrawMapChips(image, stage, view);
  DrawPlacedEnemies(image, stage, view);
  DrawStageEvents(image, stage, view);
  // An out-of-range m_nShowGroup draws no markers.
  DrawGroupCells(image, stage, view, state.m_nShowGroup);
  DrawGrid(image, view.nWidth, view.nHeight);
  DrawToolCursor(image, state, stage, cursor, view, leftHeld);
}
