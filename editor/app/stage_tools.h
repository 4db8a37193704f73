// The stage editor's mouse tools over a stage, without a window: the cell
// under the mouse, the right-button pattern pick, pen, line, rectangle and
// fill, and the placed-enemy edit on a right double click.
#pragma once

#include <functional>
#include <vector>

#include "datamodel/event.h"
#include "datamodel/stage.h"
#include "datamodel/stage_edit_state.h"
#include "framework/base/cursor_stack.h"
#include "platform/ui/winuser.h"

// The part of the map the view shows: first column and row, size in pixels.
struct MapViewport {
  int nFirstX = 0;
  int nFirstY = 0;
  int nWidth = 0;
  int nHeight = 0;
};

// Puts the cell under view point (px, py) and its pixel corner into entry.
// Inside the view a cell off the map leaves the entry as it was; outside
// the view the point is pulled to the view's edge and the cell into the map.
// 1 when the point lies on a cell of the map, else 0.
int MouseToCell(CursorEntry& entry, const cStage& stage, const MapViewport& view, int px, int py);

// Walks a line from cell (x0, y0) to (x1, y1) as the line tool does and
// calls stamp(x, y, column) per cell, column counting 0 .. width - 1 and
// round; at most 200 cells. The number of cells stamped.
int WalkStageLine(int x0, int y0, int x1, int y1, int width, const std::function<void(int, int, int)>& stamp);

// The cells strictly between cell (x0, y0) and (x1, y1), nearest the
// straight way, in order: a pen's moves come further apart than a cell (a
// quick hand, a busy program, the moves the X server merges while a window
// manager holds the press that activates the window), and its chips go on
// every cell on the way, as a move through each would have put them.
void WalkCellsBetween(int x0, int y0, int x1, int y1, const std::function<void(int, int)>& visit);

// The rectangle tool's stamp order: calls stamp(x, y, row, column) for each
// cell of the rectangle inside the map, the pattern counters running on
// from row to row.
void WalkStageRect(const cStage& stage, int x0, int y0, int width, int height, int patternWidth,
                   int patternHeight, const std::function<void(int, int, int, int)>& stamp);

// The mouse tools on one state, stage and map cursor.
class StageTools {
 public:
  StageTools(StageEditState& state, cStage& stage, CursorStack& cursor);

  // A mouse message over the map (after MouseToCell): with active set, a
  // left press marks the stage changed, the current tool runs, then a right
  // double click edits the picked enemy and other messages run the pick
  // (modes 0 and 1). For WM_MOUSEMOVE, wParam's MK_LBUTTON is the held left
  // button.
  void OnMapMouse(UINT message, WPARAM wParam, int active);

  // The four tools (the tool table's entries) and the pick.
  void Pen(UINT message);
  void Line(UINT message);
  void Rect(UINT message);
  void Fill(UINT message);
  void PickPattern(UINT message);
  // Opens the editor of the 1 x 1 picked enemy (mode 1 only).
  void EditPickedEnemy();

  // 1 when chip is a terrain number.
  static int IsChip(int chip);

  // What the window does for the tools; unset ones do nothing (an unset
  // snapshot takes the default one, an unset event editor cancels).
  std::function<void()> m_fnSnapshot;
  std::function<void()> m_fnRefreshPalette;
  std::function<void(int)> m_fnSelectEnemy;  // palette row, -1 none
  std::function<void(int)> m_fnEditEnemy;
  std::function<int(cEvent&)> m_fnEditEvent;  // 1 on OK

  // Held left button as of the last message.
  int m_bLeftHeld = 0;
  // The fill's recursion limit and work fields.
  int m_nFillDepthLimit = 5000;
  int m_nFillTarget = 0;
  std::vector<int> m_vFillMark;

 private:
  using ToolProc = void (StageTools::*)(UINT);
  static const ToolProc kToolTable[4];

  CursorEntry& Cursor() { return m_Cursor.Top(); }
  int PatternStartValid() const;
  void TakeSnapshot();
  void StampPen(int cellX, int cellY);
  void StampEnemy(int x, int y, int index);
  void StampEvent(int x, int y);
  void FillAt(int x, int y, int column, int row, int depth);

  StageEditState& m_State;
  cStage& m_Stage;
  CursorStack& m_Cursor;
  int m_bDragging = 0;
  int m_nPenX = 0, m_nPenY = 0;  // the cell the pen last stamped
  cEvent m_ScratchEvent;
};
