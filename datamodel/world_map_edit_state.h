// The world-map editor's working state (editor only, never stored) and its
// undo history.
#pragma once

#include <cstdint>

#include "datamodel/palette_mode_state.h"
#include "datamodel/snapshot_history.h"
#include "datamodel/world_map.h"

using WorldCellSnapshots = LIST_CLASS<VECTOR_CLASS<int>>;
using WorldEventSnapshots = LIST_CLASS<VECTOR_CLASS<cWorldEvent>>;
// The world map's history: cells and placed events.
using WorldSnapshotHistory = SnapshotHistory<VECTOR_CLASS<int>, VECTOR_CLASS<cWorldEvent>>;

struct WorldMapEditState {
  // The state right after start (chip mode, pen, chip 0, no clipboard).
  WorldMapEditState();

  int m_nMode = 0;  // 0 world chips, 1 world events
  int m_nTool = 0;
  int m_nToolState = 0;
  int m_aChipPattern[kMaxWorldHeight][kMaxWorldWidth] = {};
  cWorldEvent m_SelEvent;
  cWorldEvent* m_lpCursorEvent = nullptr;
  int m_bClipboard = 0;
  cWorldEvent m_ClipEvent;
  int m_nSelEntry = 0;
  int m_nListSel = 0;
  int m_nDragX = -1;
  int m_nDragY = -1;
  int m_nPatternWidth = 1;
  int m_nPatternHeight = 1;
  int m_bDragging = 0;
  PaletteModeState m_aModeState[2];
  WorldCellSnapshots m_lUndoCells;
  WorldEventSnapshots m_lUndoEvents;
  WorldCellSnapshots m_lRedoCells;
  WorldEventSnapshots m_lRedoEvents;
};

// The world-map editor's one working state.
extern WorldMapEditState g_WorldMapEditState;

// Back to the starting state for the world map `map`: chip mode, pen,
// chip 0, no clipboard, no snapshots. The event mode starts on template 0
// (copied into m_SelEvent) when the map holds placed events and at least
// one template, else on none.
void ResetWorldMapEditState(WorldMapEditState& state, const cWorldMap& map);
// The same for g_WorldMapEditState against g_WorldMap.
void ResetWorldMapEditState();
// m_nTool := tool; tool 0 also clears the tool state.
void SetWorldTool(WorldMapEditState& state, int tool);
// As the stage editor's, for modes 0 and 1.
void SaveWorldModeState(WorldMapEditState& state, int mode);
void LoadWorldModeState(WorldMapEditState& state, int mode);
void SetWorldEditMode(WorldMapEditState& state, int mode);
// SetWorldEditMode with the other mode (0 after 1).
void NextWorldEditMode(WorldMapEditState& state);
// A page as new: defaults with variation variable 1.
void ResetWorldEventPage(cWorldEventPage& page);
// Picks up the chips of the rectangle between two cells (either order) of
// map into the pattern, cut to the map and the pattern; 0 when nothing of
// it lies on the map.
int PickUpWorldPattern(WorldMapEditState& state, cWorldMap& map, int x0, int y0, int x1, int y1);
// Empties the four snapshot lists.
void ClearWorldUndoHistory(WorldMapEditState& state);

// The world-map editor's undo history (at most three snapshots a list).
class WorldMapHistory {
 public:
  // The most steps a side keeps.
  static constexpr int kDepth = 3;
  // The history over state's four lists.
  static WorldSnapshotHistory Of(WorldMapEditState& state);
  // Appends a snapshot of cells and events to the two lists; when the free
  // physical memory is not above the estimate, ClearWorldUndoHistory and 0.
  static int Push(WorldMapEditState& state, WorldCellSnapshots& cellList, WorldEventSnapshots& eventList,
                  const VECTOR_CLASS<int>& cells, const VECTOR_CLASS<cWorldEvent>& events);
  // Restores the newest undo snapshot, pushing the present to the redo lists.
  static void Undo(WorldMapEditState& state, VECTOR_CLASS<int>& cells, VECTOR_CLASS<cWorldEvent>& events);
  // The mirror of Undo.
  static void Redo(WorldMapEditState& state, VECTOR_CLASS<int>& cells, VECTOR_CLASS<cWorldEvent>& events);
};
