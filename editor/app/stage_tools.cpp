/*
 * Turns mouse messages over the stage map into edits of the stage's terrain cells, placed enemies
 * and events. OnMapMouse tracks the left button, runs one of four tools through a member-function
 * table indexed by the current tool, then runs the right-button pattern pick or the enemy edit.
 * Each tool reads its cell from the top of the cursor stack, which MouseToCell fills for the
 * message. A left press takes an undo snapshot, and the pattern held in the shared edit state is
 * then stamped. The free Walk functions give the cell orders that the pen, line and rectangle use,
 * and the window supplies snapshots, palette refresh and editors through optional callbacks.
 */
#include "editor/app/stage_tools.h"

#include <algorithm>
#include <cstdlib>
#include <new>

#include "datamodel/edit_config.h"
#include "datamodel/land.h"
#include "datamodel/stage.h"
#include "framework/base/chance.h"
#include "reportlog/report_log.h"

namespace {

// Side of one map cell in view pixels; MouseToCell divides by it and rounds down to it.
constexpr int kCell = 32;
// Cap on the cells one line stamps; it also ends the walk if a step never reports the end cell as
// reached.
constexpr int kLineStepLimit = 200;
// Tool state set by a right press; only a right release in this state completes the pick.
constexpr int kPickCursor = 5;

// Steps a pattern counter by one and wraps it into 0 .. count - 1, so -1 becomes count - 1 and
// count becomes 0. It handles only one step past either end, which is all its callers make. A
// count of zero or less pins the counter at 0.
int Wrap(int value, int count) {
  if (count <= 0) return 0;
  if (value < 0) return count - 1;
  return value >= count ? 0 : value;
}

// Pattern width or height limited to what the pattern arrays hold.
int PatternSide(int size) { return std::clamp(size, 0, kStagePatternSize); }

}  // namespace

// Inside the view, with nFirstX 4 and px 70, the cell is 4 + 70 / 32 = 6 and the pixel corner is
// 64.
int MouseToCell(CursorEntry& entry, const cStage& stage, const MapViewport& view, int px, int py) {
  int cellX = 0, cellY = 0, onCell = 0;
  if (px >= 0 && px < view.nWidth && py >= 0 && py < view.nHeight) {
    cellX = view.nFirstX + px / kCell;
    cellY = view.nFirstY + py / kCell;
    // An inside point past the map's right or bottom edge returns before the entry is written.
    if (cellX >= stage.m_nWidth || cellY >= stage.m_nHeight) return 0;
    onCell = 1;
  } else {
    // The max with 0 keeps the clamp's range valid for a view of zero size.
    px = std::clamp(px, 0, std::max(view.nWidth - 1, 0));
    py = std::clamp(py, 0, std::max(view.nHeight - 1, 0));
    // The min pulls the cell onto the map's last column or row.
    cellX = std::min(view.nFirstX + px / kCell, stage.m_nWidth - 1);
    cellY = std::min(view.nFirstY + py / kCell, stage.m_nHeight - 1);
  }
  entry.nCellX = cellX;
  entry.nCellY = cellY;
  // Pixel corner of the cell within the view, px rounded down to a multiple of 32; after a clamp
  // it is the clamped point's corner.
  entry.nPixelX = px / kCell * kCell;
  entry.nPixelY = py / kCell * kCell;
  return onCell;
}

int WalkStageLine(int x0, int y0, int x1, int y1, int width,
                  const std::function<void(int, int, int)>& stamp) {
  // Starts at the cell's centre, so truncating the coordinates gives the cell stepped into.
  double fx = x0 + 0.5, fy = y0 + 0.5;
  int column = 0, stamped = 0, reached = 0;
  for (int steps = 0;;) {
    stamp(static_cast<int>(fx), static_cast<int>(fy), column);
    ++stamped;
    // The end cell is stamped once, after the step that reached it.
    if (reached) break;
    reached = StepLineToward(&fx, &fy, x1, y1, 1.0);
    // The column advances once per step, so the pattern row repeats along the line; with width 0
    // or less it stays 0.
    column = Wrap(column + 1, width);
    // At most kLineStepLimit cells are stamped, and the return value is then 200.
    if (++steps >= kLineStepLimit) break;
  }
  return stamped;
}

void WalkStageRect(const cStage& stage, int x0, int y0, int width, int height, int patternWidth,
                   int patternHeight, const std::function<void(int, int, int, int)>& stamp) {
  int row = 0, column = 0;
  // Clipped at the map's bottom and right edges.
  for (int i = 0; i < height && y0 + i < stage.m_nHeight; ++i) {
    // The column counter runs on from the row before.
    for (int k = 0; k < width && x0 + k < stage.m_nWidth; ++k) {
      stamp(x0 + k, y0 + i, row, column);
      // With width 3 and patternWidth 2, the first row gets columns 0 1 0 and the second row gets
      // 1 0 1.
      column = Wrap(column + 1, patternWidth);
    }
    row = Wrap(row + 1, patternHeight);
  }
}

void WalkCellsBetween(int x0, int y0, int x1, int y1, const std::function<void(int, int)>& visit) {
  const int dx = x1 - x0, dy = y1 - y0;
  // steps is the longer of the two distances, and the loop visits steps - 1 cells. Same or
  // adjacent cells visit none, which also keeps the division by 2 * steps from running with steps
  // 0.
  const int steps = std::max(std::abs(dx), std::abs(dy));
  // Rounded half away from the start.
  auto along = [&](int d, int step) { return (2 * d * step + (d < 0 ? -steps : steps)) / (2 * steps); };
  for (int step = 1; step < steps; ++step) visit(x0 + along(dx, step), y0 + along(dy, step));
}

// Indexed by m_nTool: 0 pen, 1 line, 2 rectangle, 3 fill.
const StageTools::ToolProc StageTools::kToolTable[4] = {&StageTools::Pen, &StageTools::Line,
                                                        &StageTools::Rect, &StageTools::Fill};

StageTools::StageTools(StageEditState& state, cStage& stage, CursorStack& cursor)
    : m_State(state), m_Stage(stage), m_Cursor(cursor) {}

// Chips are indices into g_LandTable; any other pattern value is skipped when stamping, so the
// cell keeps what it had.
int StageTools::IsChip(int chip) { return chip >= 0 && chip < static_cast<int>(g_LandTable.size()) ? 1 : 0; }

void StageTools::OnMapMouse(UINT message, WPARAM wParam, int active) {
  // The held-button flag is updated for every message, even when the rest is ignored.
  if (message == WM_LBUTTONDOWN) m_bLeftHeld = 1;
  if (message == WM_LBUTTONUP) m_bLeftHeld = 0;
  if (message == WM_MOUSEMOVE) m_bLeftHeld = (wParam & MK_LBUTTON) ? 1 : 0;
  if (!m_State.m_bStageOpen || !active) return;
  // Every click on the map counts as a change, painted or not.
  if (message == WM_LBUTTONDOWN) m_State.m_bStageChanged = 1;
  const int tool = m_State.m_nTool;
  // The tool sees the message before the pick; an m_nTool outside 0 .. 3 runs no tool.
  if (tool >= 0 && tool < 4) (this->*kToolTable[tool])(message);
  if (message == WM_RBUTTONDBLCLK) {
    EditPickedEnemy();
  } else if (m_State.m_nMode == 0 || m_State.m_nMode == 1) {
    PickPattern(message);
  }
}

// Left presses in mode 0 are refused when the pattern's top-left entry is not a chip.
int StageTools::PatternStartValid() const { return IsChip(m_State.m_aChipPattern[0][0]); }

void StageTools::TakeSnapshot() {
  // The window's snapshot callback replaces PushUndoSnapshot rather than adding to it.
  if (m_fnSnapshot) {
    m_fnSnapshot();
  } else {
    PushUndoSnapshot(m_State, m_Stage);
  }
}

void StageTools::Pen(UINT message) {
  StageEditState& s = m_State;
  if (message == WM_LBUTTONDOWN) {
    m_bDragging = 0;
    if (s.m_nMode == 0 && !PatternStartValid()) return;
    if (s.m_nMode == 2) {
      // Without a selected event the press does nothing, not even start a drag.
      if (s.m_nSelEntry == -1) return;
      const CursorEntry& c = Cursor();
      // No snapshot is taken when the press will open the editor of an event already under the
      // cursor, or when every put goes through the editor first. The press still starts the drag
      // and stamps.
      const bool editsPlaced = g_EditConfig.m_bEditPlaced && m_Stage.HasEventAt(c.nCellX, c.nCellY);
      if (!editsPlaced && !g_EditConfig.m_bEditBeforePut) TakeSnapshot();
    } else {
      TakeSnapshot();
    }
    m_bDragging = 1;
  } else if (message == WM_MOUSEMOVE) {
    // A move without the left button ends the drag.
    if (!m_bLeftHeld) m_bDragging = 0;
    if (!m_bDragging) return;
    // In mode 0 the cells skipped between the last stamped cell and this one get the pattern
    // first, so a fast drag leaves no gaps; enemies and events are stamped only at the cursor.
    if (s.m_nMode == 0)
      WalkCellsBetween(m_nPenX, m_nPenY, Cursor().nCellX, Cursor().nCellY,
                       [&](int x, int y) { StampPen(x, y); });
  } else {
    if (message == WM_LBUTTONUP) m_bDragging = 0;
    return;
  }
  // Reached by a press that started a drag and by each dragging move.
  StampPen(Cursor().nCellX, Cursor().nCellY);
  // Kept as the start of the next move's gap fill.
  m_nPenX = Cursor().nCellX;
  m_nPenY = Cursor().nCellY;
  if (m_fnRefreshPalette) m_fnRefreshPalette();
}

void StageTools::StampPen(int cellX, int cellY) {
  StageEditState& s = m_State;
  if (s.m_nMode == 2 && s.m_nSelEntry == -1) return;
  // The pattern's top-left entry goes on the cell, and the pattern is clipped at the map's right
  // and bottom edges.
  const int width = PatternSide(s.m_nPatternWidth), height = PatternSide(s.m_nPatternHeight);
  for (int i = 0; i < height && cellY + i < m_Stage.m_nHeight; ++i) {
    for (int j = 0; j < width && cellX + j < m_Stage.m_nWidth; ++j) {
      const int x = cellX + j, y = cellY + i;
      if (s.m_nMode == 0) {
        if (IsChip(s.m_aChipPattern[i][j])) m_Stage.Cell(x, y) = s.m_aChipPattern[i][j];
      } else if (s.m_nMode == 1) {
        StampEnemy(x, y, s.m_aEnemyPattern[i][j]);
      } else if (s.m_nMode == 2) {
        // Mode 2 puts one event on each cell of the pattern area.
        StampEvent(x, y);
      }
    }
  }
}

void StageTools::StampEnemy(int x, int y, int index) {
  VECTOR_CLASS<cPutEnemy>& enemies = m_Stage.m_vPutEnemy;
  for (cPutEnemy& e : enemies) {
    // Any enemy already on the cell is moved off the map to (-1, -1), so afterwards the cell holds
    // at most this one. An index of -1 or out of range only clears the cell.
    if (e.m_nX == x && e.m_nY == y) e.m_nX = e.m_nY = -1;
  }
  if (index < 0 || index >= static_cast<int>(enemies.size())) return;
  // Moved, not copied: stamping the same enemy again moves it on.
  enemies[index].m_nX = x;
  enemies[index].m_nY = y;
}

void StageTools::StampEvent(int x, int y) {
  // With placed-event editing on, an event already on the cell is edited in place and nothing new
  // is put.
  if (g_EditConfig.m_bEditPlaced) {
    if (cEvent* placed = m_Stage.FindEventAt(x, y)) {
      if (m_fnEditEvent) m_fnEditEvent(*placed);
      return;
    }
  }
  // The editor works on a copy, so the selected event itself stays as it was.
  m_ScratchEvent = m_State.m_SelEvent;
  // With edit-before-put on, the copy is put only when the editor returns nonzero, and an unset
  // editor cancels the put.
  if (g_EditConfig.m_bEditBeforePut && !(m_fnEditEvent && m_fnEditEvent(m_ScratchEvent))) return;
  m_Stage.PutEventAt(m_ScratchEvent, x, y);
}

void StageTools::Line(UINT message) {
  StageEditState& s = m_State;
  if (message == WM_LBUTTONDOWN) {
    m_bDragging = 0;
    if (s.m_nMode == 0 && !PatternStartValid()) return;
    // The start cell stays in the shared state until the release.
    s.m_nLineX = Cursor().nCellX;
    s.m_nLineY = Cursor().nCellY;
    TakeSnapshot();
    m_bDragging = 1;
    return;
  }
  // Only the release of a drag begun here draws; moves draw nothing.
  if (message != WM_LBUTTONUP || !m_bDragging) return;
  m_bDragging = 0;
  WalkStageLine(s.m_nLineX, s.m_nLineY, Cursor().nCellX, Cursor().nCellY, s.m_nPatternWidth,
                [&](int x, int y, int column) {
                  // Only mode 0 changes cells, so in the other modes a line only takes the
                  // snapshot; cells off the map are skipped.
                  if (s.m_nMode != 0 || x < 0 || y < 0 || x >= m_Stage.m_nWidth || y >= m_Stage.m_nHeight)
                    return;
                  // Only the first pattern row is used, its column counter running along the line.
                  if (IsChip(s.m_aChipPattern[0][column])) m_Stage.Cell(x, y) = s.m_aChipPattern[0][column];
                });
  if (m_fnRefreshPalette) m_fnRefreshPalette();
}

void StageTools::Rect(UINT message) {
  StageEditState& s = m_State;
  const CursorEntry& c = Cursor();
  if (message == WM_LBUTTONDOWN) {
    m_bDragging = 0;
    if (s.m_nMode == 0 && !PatternStartValid()) return;
    s.m_nRectX = c.nCellX;
    s.m_nRectY = c.nCellY;
    TakeSnapshot();
    m_bDragging = 1;
  }
  if (!m_bDragging) return;
  // The press falls through here too, giving a 1 x 1 size; held moves keep the size current while
  // dragging.
  if (message == WM_LBUTTONDOWN || (message == WM_MOUSEMOVE && m_bLeftHeld)) {
    s.m_nRectW = std::abs(c.nCellX - s.m_nRectX) + 1;
    s.m_nRectH = std::abs(c.nCellY - s.m_nRectY) + 1;
    return;
  }
  if (message != WM_LBUTTONUP) return;
  m_bDragging = 0;
  s.m_nRectW = std::abs(c.nCellX - s.m_nRectX) + 1;
  s.m_nRectH = std::abs(c.nCellY - s.m_nRectY) + 1;
  // The anchor becomes the top-left corner: anchor (5, 2) and release at (3, 4) give W 3, H 3, X
  // 3, Y 2.
  s.m_nRectX = std::min(s.m_nRectX, c.nCellX);
  s.m_nRectY = std::min(s.m_nRectY, c.nCellY);
  WalkStageRect(m_Stage, s.m_nRectX, s.m_nRectY, s.m_nRectW, s.m_nRectH, s.m_nPatternWidth,
                s.m_nPatternHeight, [&](int x, int y, int row, int column) {
                  if (s.m_nMode == 0 && IsChip(s.m_aChipPattern[row][column]))
                    m_Stage.Cell(x, y) = s.m_aChipPattern[row][column];
                });
  if (m_fnRefreshPalette) m_fnRefreshPalette();
}

void StageTools::Fill(UINT message) {
  // Acts on the press only, in mode 0 with a valid pattern start.
  if (message != WM_LBUTTONDOWN || m_State.m_nMode != 0 || !PatternStartValid()) return;
  TakeSnapshot();
  const CursorEntry& c = Cursor();
  // Every cell joined to the clicked one through cells of this same value gets filled.
  m_nFillTarget = m_Stage.Cell(c.nCellX, c.nCellY);
  try {
    // One mark per cell at x + (y << m_nRowShift); a failed allocation ends through
    // OutOfMemoryExit.
    m_vFillMark.assign(static_cast<size_t>(m_Stage.m_nHeight) << m_Stage.m_nRowShift, 0);
  } catch (const std::bad_alloc&) {
    OutOfMemoryExit();
    return;
  }
  FillAt(c.nCellX, c.nCellY, 0, 0, 0);
  // Swapping with an empty vector frees the marks between fills.
  std::vector<int>().swap(m_vFillMark);
  if (m_fnRefreshPalette) m_fnRefreshPalette();
}

void StageTools::FillAt(int x, int y, int column, int row, int depth) {
  // Each recursion level is one cell along the path, so a branch stops on reaching
  // m_nFillDepthLimit. Cells that the depth-first walk reaches only past the limit keep their
  // value.
  if (depth >= m_nFillDepthLimit) return;
  int& mark = m_vFillMark[x + (static_cast<size_t>(y) << m_Stage.m_nRowShift)];
  int& cell = m_Stage.Cell(x, y);
  // The mark stops revisits even when the new chip equals the target or the entry is not a chip,
  // because such a cell keeps the target value.
  if (mark || cell != m_nFillTarget) return;
  // The pattern lies relative to the clicked cell.
  const int chip = m_State.m_aChipPattern[row][column];
  if (IsChip(chip)) cell = chip;
  mark = 1;
  const int width = m_State.m_nPatternWidth, height = m_State.m_nPatternHeight;
  // The pattern counters move by one with wrapping, so with positive sizes a cell dx columns and
  // dy rows from the click gets entry [dy mod height][dx mod width], whatever path reaches it.
  if (x > 0) FillAt(x - 1, y, Wrap(column - 1, width), row, depth + 1);
  if (x + 1 < m_Stage.m_nWidth) FillAt(x + 1, y, Wrap(column + 1, width), row, depth + 1);
  if (y > 0) FillAt(x, y - 1, column, Wrap(row - 1, height), depth + 1);
  if (y + 1 < m_Stage.m_nHeight) FillAt(x, y + 1, column, Wrap(row + 1, height), depth + 1);
}

void StageTools::PickPattern(UINT message) {
  StageEditState& s = m_State;
  const CursorEntry& c = Cursor();
  if (message == WM_RBUTTONDOWN) {
    s.m_nDragX = c.nCellX;
    s.m_nDragY = c.nCellY;
    s.m_nToolState = kPickCursor;
    // The selection is cleared on the press, before the release.
    s.m_nSelEntry = -1;
    return;
  }
  // A release without the press's state, or any other message, does nothing.
  if (message != WM_RBUTTONUP || s.m_nToolState != kPickCursor) return;
  const int x0 = std::min(s.m_nDragX, c.nCellX), y0 = std::min(s.m_nDragY, c.nCellY);
  // Sizes are clamped to the pattern arrays; the anchor and the release may lie either way round.
  s.m_nPatternWidth = PatternSide(std::abs(c.nCellX - s.m_nDragX) + 1);
  s.m_nPatternHeight = PatternSide(std::abs(c.nCellY - s.m_nDragY) + 1);
  const VECTOR_CLASS<cPutEnemy>& enemies = m_Stage.m_vPutEnemy;
  // Cells past the map's right or bottom edge are not read, so those entries keep their earlier
  // values.
  for (int i = 0; i < s.m_nPatternHeight && y0 + i < m_Stage.m_nHeight; ++i) {
    for (int j = 0; j < s.m_nPatternWidth && x0 + j < m_Stage.m_nWidth; ++j) {
      const int x = x0 + j, y = y0 + i;
      if (s.m_nMode == 0) s.m_aChipPattern[i][j] = m_Stage.Cell(x, y);
      // With no placed enemies the enemy pattern is left unchanged.
      if (s.m_nMode != 1 || enemies.empty()) continue;
      auto found = std::find_if(enemies.begin(), enemies.end(),
                                [&](const cPutEnemy& e) { return e.m_nX == x && e.m_nY == y; });
      // The first enemy in vector order on the cell gives the index, or -1 when there is none.
      s.m_aEnemyPattern[i][j] = found == enemies.end() ? -1 : static_cast<int>(found - enemies.begin());
    }
  }
  if (s.m_nMode == 1 && m_fnSelectEnemy) {
    // Only a 1 x 1 pick of a cell holding an enemy selects it in the palette; any other pick
    // clears the palette selection.
    const bool single = s.m_nPatternWidth == 1 && s.m_nPatternHeight == 1 && s.m_aEnemyPattern[0][0] != -1;
    m_fnSelectEnemy(single ? s.m_aEnemyPattern[0][0] : -1);
  }
  SetTool(s, s.m_nTool);
}

void StageTools::EditPickedEnemy() {
  const StageEditState& s = m_State;
  const CursorEntry& c = Cursor();
  // Works on the picked 1 x 1 index, not on the enemy under the cursor; the cursor check only
  // requires the cursor to be on the map.
  if (s.m_nMode != 1 || c.nCellX >= m_Stage.m_nWidth || c.nCellY >= m_Stage.m_nHeight) return;
  if (s.m_nPatternWidth != 1 || s.m_nPatternHeight != 1) return;
  const int index = s.m_aEnemyPattern[0][0];
  if (index < 0 || index >= static_cast<int>(m_Stage.m_vPutEnemy.size())) return;
  if (m_fnSelectEnemy) m_fnSelectEnemy(index);
  if (m_fnEditEnemy) m_fnEditEnemy(index);
}
