/*
 * Turns mouse messages on the map view into edits of a world map. MouseToWorldCell first writes
 * the cell under the mouse into the cursor stack's top entry, then OnMapMouse runs the place tool
 * and, in chip mode, the right-button pick. Placing stamps the state's pattern: chips in mode 0,
 * copies of the selected event otherwise. The pick copies a rectangle of map chips back into that
 * pattern. The window's callbacks take the undo snapshot, refresh the palette, edit events and
 * supply the options, while the tools themselves hold only the last pen cell and the placing
 * buffer.
 */
#include "editor/app/world_map_tools.h"

#include <algorithm>
#include <cstdlib>

#include "datamodel/edit_config.h"

namespace {

// Side of one cell in view pixels; mouse points are divided by it to find the cell.
constexpr int kCell = 32;

}  // namespace

void MouseToWorldCell(CursorEntry& entry, const MapViewport& view, int px, int py) {
  // The point is held inside the view, and the max with 0 keeps the clamp range valid when the
  // view has no width or height. For px 70 the cell is nFirstX + 2 and its pixel corner 64.
  px = std::clamp(px, 0, std::max(view.nWidth - 1, 0));
  py = std::clamp(py, 0, std::max(view.nHeight - 1, 0));
  entry.nCellX = view.nFirstX + px / kCell;
  entry.nCellY = view.nFirstY + py / kCell;
  entry.nPixelX = px / kCell * kCell;
  entry.nPixelY = py / kCell * kCell;
}

WorldPlaceOptions WorldPlaceOptionsFromConfig() {
  return WorldPlaceOptions{g_EditConfig.m_bWorldEditPlaced, g_EditConfig.m_bWorldEditBeforePut,
                           g_EditConfig.m_bWorldAutoNumber};
}

WorldMapTools::WorldMapTools(WorldMapEditState& state, cWorldMap& map, CursorStack& cursor)
    : m_State(state), m_Map(map), m_Cursor(cursor) {}

WorldPlaceOptions WorldMapTools::Options() const {
  // A set m_fnOptions wins over the editor settings.
  return m_fnOptions ? m_fnOptions() : WorldPlaceOptionsFromConfig();
}

void WorldMapTools::OnMapMouse(UINT message, WPARAM wParam, int active) {
  if (!active) return;
  Place(message, wParam);
  // The pick runs after placing and only in chip mode, so right-button messages do nothing in
  // event mode.
  if (m_State.m_nMode == 0) Pick(message);
}

// In event mode the event editor's OK takes the snapshot when it will open.
int WorldMapTools::EditsInsteadOfSnapshot(const WorldPlaceOptions& options) {
  // Gives 1 only in event mode, and only when the click will open the event editor: on a placed
  // event with bEditPlaced, or for every put with bEditBeforePut.
  if (m_State.m_nMode != 1) return 0;
  if (options.bEditPlaced && m_Map.HasEventAt(Cursor().nCellX, Cursor().nCellY)) return 1;
  return options.bEditBeforePut;
}

void WorldMapTools::Place(UINT message, WPARAM wParam) {
  const WorldPlaceOptions options = Options();
  // The snapshot is taken once per stroke, on the button press, before any cell changes.
  if (message == WM_LBUTTONDOWN && !EditsInsteadOfSnapshot(options) && m_fnSnapshot) m_fnSnapshot();
  const bool dragging = message == WM_MOUSEMOVE && (wParam & MK_LBUTTON);
  if (message != WM_LBUTTONDOWN && !dragging) return;
  // A fast drag can skip cells between two messages, so the stamp is also placed along the line
  // from the last pen cell to the new one.
  if (dragging && m_State.m_nMode == 0)
    WalkCellsBetween(m_nPenX, m_nPenY, Cursor().nCellX, Cursor().nCellY,
                     [&](int x, int y) { PlacePattern(x, y, options); });
  PlacePattern(Cursor().nCellX, Cursor().nCellY, options);
  m_nPenX = Cursor().nCellX;
  m_nPenY = Cursor().nCellY;
  if (m_fnRefreshPalette) m_fnRefreshPalette();
}

void WorldMapTools::PlacePattern(int left, int top, const WorldPlaceOptions& options) {
  // The pattern is cut to the stamp array's size and to the map's right and bottom edges, so a
  // cursor cell beyond the map places nothing.
  const int rows = std::min(m_State.m_nPatternHeight, kMaxWorldHeight);
  const int columns = std::min(m_State.m_nPatternWidth, kMaxWorldWidth);
  for (int r = 0; r < rows && top + r < m_Map.m_nHeight; ++r) {
    for (int c = 0; c < columns && left + c < m_Map.m_nWidth; ++c) {
      if (m_State.m_nMode == 0) {
        PlaceChip(left + c, top + r, m_State.m_aChipPattern[r][c]);
      } else if (m_State.m_nSelEntry != -1) {
        PlaceEvent(left + c, top + r, options);
      }
    }
  }
}

void WorldMapTools::PlaceChip(int x, int y, int value) {
  // A chip number outside the map's chip list leaves the cell as it was.
  if (value < 0 || value >= static_cast<int>(m_Map.m_vChip.size())) return;
  m_Map.Cell(x, y) = value;
}

void WorldMapTools::PlaceEvent(int x, int y, const WorldPlaceOptions& options) {
  // With bEditPlaced, a click on an existing event opens that event in the editor and nothing new
  // is put.
  if (cWorldEvent* placed = m_Map.FindEventAt(x, y); placed && options.bEditPlaced) {
    if (m_fnEditEvent) m_fnEditEvent(*placed);
    return;
  }
  m_PutEvent = m_State.m_SelEvent;
  if (options.bAutoNumber) NumberBuffer(x, y);
  // With bEditBeforePut the copy is put only on the editor's OK; an unset editor counts as a
  // cancel.
  if (options.bEditBeforePut && !(m_fnEditEvent && m_fnEditEvent(m_PutEvent))) return;
  m_Map.PutEventAt(m_PutEvent, x, y);
}

void WorldMapTools::NumberBuffer(int x, int y) {
  m_Map.NumberEventPages(m_PutEvent, m_Map.FindEventAt(x, y));
}

void WorldMapTools::PutCopy(const cWorldEvent& event, int x, int y) {
  m_PutEvent = event;
  if (Options().bAutoNumber) NumberBuffer(x, y);
  m_Map.PutEventAt(m_PutEvent, x, y);
}

void WorldMapTools::Pick(UINT message) {
  if (message == WM_RBUTTONDOWN) {
    // The press cell becomes the pick's anchor, and the selected entry is cleared while picking.
    m_State.m_nDragX = Cursor().nCellX;
    m_State.m_nDragY = Cursor().nCellY;
    m_State.m_nToolState = 1;
    m_State.m_nSelEntry = -1;
    m_State.m_bDragging = 1;
  } else if (message == WM_RBUTTONUP && m_State.m_bDragging) {
    FinishPick();
  }
}

void WorldMapTools::FinishPick() {
  const int x = Cursor().nCellX, y = Cursor().nCellY;
  // The size counts cells beyond the map; their stamp entries keep their values.
  const int columns = std::min(std::abs(x - m_State.m_nDragX) + 1, kMaxWorldWidth);
  const int rows = std::min(std::abs(y - m_State.m_nDragY) + 1, kMaxWorldHeight);
  // Example: anchor (5, 3) and cursor (2, 4) give 4 columns, 2 rows, left 2 and top 3.
  const int left = std::min(x, m_State.m_nDragX), top = std::min(y, m_State.m_nDragY);
  m_State.m_nPatternWidth = columns;
  m_State.m_nPatternHeight = rows;
  for (int r = 0; r < rows && top + r < m_Map.m_nHeight; ++r)
    for (int c = 0; c < columns && left + c < m_Map.m_nWidth; ++c)
      m_State.m_aChipPattern[r][c] = m_Map.Cell(left + c, top + r);
  if (m_fnPickDone) m_fnPickDone();
  // The tool is switched to 0 only after the done callback has seen the new stamp.
  SetWorldTool(m_State, 0);
  m_State.m_bDragging = 0;
}
