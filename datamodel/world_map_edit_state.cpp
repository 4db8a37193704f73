/*
 * Keeps the world-map editor's working state: mode, tool, the picked-up chip pattern, the selected
 * and clipboard events, palette state for each mode and four undo/redo snapshot lists.
 * ResetWorldMapEditState restores the start state against a given map and empties the history.
 * SetWorldEditMode saves the palette state of the mode being left into m_aModeState before loading
 * the state of the new mode. WorldMapHistory builds a SnapshotHistory view over the four lists on
 * each call, so the lists themselves carry the history between calls.
 */
#include "datamodel/world_map_edit_state.h"

#include <algorithm>
#include <tuple>

#include "platform/core/process_reset.h"
#include "reportlog/report_log.h"

WorldMapEditState g_WorldMapEditState;

namespace {

// Orders the two ends and cuts them to [0, limit - 1]. For example, with limit 20, (5, -3) gives 0
// to 5, while (25, 30) gives 25 to 19, which is empty, so false.
bool CutSpan(int a, int b, int limit, int* from, int* to) {
  *from = std::max(std::min(a, b), 0);
  *to = std::min(std::max(a, b), limit - 1);
  return *from <= *to;
}

// Step 1 and the undo history of the reset; the event mode is set by the
// caller.
void ResetCommon(WorldMapEditState& s) {
  s.m_lpCursorEvent = nullptr;
  s.m_nMode = 0;
  s.m_nTool = 0;
  s.m_nToolState = 0;
  s.m_nSelEntry = 0;
  s.m_nListSel = 0;
  s.m_nPatternWidth = 1;
  s.m_nPatternHeight = 1;
  s.m_nDragX = -1;
  s.m_nDragY = -1;
  s.m_bDragging = 0;
  s.m_bClipboard = 0;
}

void SetEventModeNone(WorldMapEditState& s) {
  PaletteModeState& m = s.m_aModeState[1];
  m.nSelEntry = -1;
  m.nListSel = -1;
  m.nPatternWidth = 0;
  m.nPatternHeight = 0;
}

}  // namespace

WorldMapEditState::WorldMapEditState() {
  // g_WorldMap is built after this holder: it holds no events yet.
  ResetCommon(*this);
  SetEventModeNone(*this);
  ClearWorldUndoHistory(*this);
}

void ResetWorldMapEditState(WorldMapEditState& s, const cWorldMap& map) {
  ResetCommon(s);
  // Both placed events and templates are needed. ResetCommon left m_nSelEntry at 0, so template 0
  // is copied.
  if (!map.m_vEvent.empty() && !map.m_vEventTemplate.empty()) {
    PaletteModeState& m = s.m_aModeState[1];
    m.nSelEntry = 0;
    m.nListSel = 0;
    m.nPatternWidth = 1;
    m.nPatternHeight = 1;
    s.m_SelEvent = map.m_vEventTemplate.At(s.m_nSelEntry);
  } else {
    SetEventModeNone(s);
  }
  ClearWorldUndoHistory(s);
}

void ResetWorldMapEditState() { ResetWorldMapEditState(g_WorldMapEditState, g_WorldMap); }

void SetWorldTool(WorldMapEditState& s, int tool) {
  s.m_nTool = tool;
  if (tool == 0) s.m_nToolState = 0;
}

void SaveWorldModeState(WorldMapEditState& s, int mode) {
  // Only modes 0 and 1 have a slot in m_aModeState; any other mode is ignored.
  if (mode < 0 || mode > 1) return;
  s.m_aModeState[mode] = CaptureModeState(s);
}

void LoadWorldModeState(WorldMapEditState& s, int mode) {
  if (mode < 0 || mode > 1) return;
  RestoreModeState(s, s.m_aModeState[mode]);
}

void SetWorldEditMode(WorldMapEditState& s, int mode) {
  // Setting the current mode again stores and loads nothing.
  if (mode != s.m_nMode) {
    SaveWorldModeState(s, s.m_nMode);
    LoadWorldModeState(s, mode);
  }
  s.m_nMode = mode;
}

// Mode 0 goes to 1, and 1 or higher goes to 0.
void NextWorldEditMode(WorldMapEditState& s) { SetWorldEditMode(s, s.m_nMode >= 1 ? 0 : s.m_nMode + 1); }

void ResetWorldEventPage(cWorldEventPage& page) {
  page.Reset();
  page.m_nVarGVal = 1;
}

int PickUpWorldPattern(WorldMapEditState& s, cWorldMap& map, int x0, int y0, int x1, int y1) {
  int left = 0, right = 0, top = 0, bottom = 0;
  // Each limit is the smaller of the map size and the pattern array's size, so the copy stays
  // inside m_aChipPattern. The pattern starts at the cut rectangle's top-left cell.
  if (!CutSpan(x0, x1, std::min(map.m_nWidth, kMaxWorldWidth), &left, &right)) return 0;
  if (!CutSpan(y0, y1, std::min(map.m_nHeight, kMaxWorldHeight), &top, &bottom)) return 0;
  for (int y = top; y <= bottom; ++y)
    for (int x = left; x <= right; ++x) s.m_aChipPattern[y - top][x - left] = map.Cell(x, y);
  s.m_nPatternWidth = right - left + 1;
  s.m_nPatternHeight = bottom - top + 1;
  return 1;
}

void ClearWorldUndoHistory(WorldMapEditState& s) { WorldMapHistory::Of(s).Clear(); }

// A new view over the four lists on each call, using kDepth as the depth and CalcWorldSnapshotSize
// as the memory estimate.
WorldSnapshotHistory WorldMapHistory::Of(WorldMapEditState& s) {
  return WorldSnapshotHistory(std::tie(s.m_lUndoCells, s.m_lUndoEvents),
                              std::tie(s.m_lRedoCells, s.m_lRedoEvents), kDepth, CalcWorldSnapshotSize);
}

int WorldMapHistory::Push(WorldMapEditState& s, WorldCellSnapshots& cellList, WorldEventSnapshots& eventList,
                          const VECTOR_CLASS<int>& cells, const VECTOR_CLASS<cWorldEvent>& events) {
  return Of(s).Push(std::tie(cellList, eventList), cells, events);
}

void WorldMapHistory::Undo(WorldMapEditState& s, VECTOR_CLASS<int>& cells,
                           VECTOR_CLASS<cWorldEvent>& events) {
  Of(s).Undo(cells, events);
}

void WorldMapHistory::Redo(WorldMapEditState& s, VECTOR_CLASS<int>& cells,
                           VECTOR_CLASS<cWorldEvent>& events) {
  Of(s).Redo(cells, events);
}

namespace {
// A data-model reset replaces the global state with a newly constructed one, which also empties
// its snapshot lists.
const ProcessResetPart kResetWorldMapEdit(RESET_DATAMODEL, [] { g_WorldMapEditState = WorldMapEditState(); });
}  // namespace
