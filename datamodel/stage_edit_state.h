// The stage editor's working state (editor only, never stored): the open
// stage, changed flags, palette mode, tool, stamp patterns, edit targets,
// the event clipboard and the undo and redo snapshots.
#pragma once

#include <cstdint>
#include <string>

#include "datamodel/event.h"
#include "datamodel/palette_mode_state.h"
#include "datamodel/put_enemy.h"
#include "datamodel/snapshot_history.h"

class cStage;

// The largest stamp pattern (the largest stage).
constexpr int kStagePatternSize = 64;

using CellSnapshots = LIST_CLASS<VECTOR_CLASS<int>>;
using EnemySnapshots = LIST_CLASS<VECTOR_CLASS<cPutEnemy>>;
using EventSnapshots = LIST_CLASS<VECTOR_CLASS<cEvent>>;
// The stage's history: chips, placed enemies and events.
using StageSnapshotHistory =
    SnapshotHistory<VECTOR_CLASS<int>, VECTOR_CLASS<cPutEnemy>, VECTOR_CLASS<cEvent>>;

struct StageEditState {
  // The state right after start (no stage open, chip mode, pen, chip 0).
  StageEditState();

  int m_bStageOpen = 0;
  std::string m_strStagePath;
  int m_bStageChanged = 0;
  int m_bPaletteChanged = 0;
  int m_bWorldMapChanged = 0;
  int m_nMode = 0;  // 0 chips, 1 placed enemies, 2 events
  int m_nTool = 0;  // 0 pen, 1 line, 2 rectangle, 3 fill
  int m_nToolState = 0;  // the cursor kind: the tool, or 5 while picking
  int m_aChipPattern[kStagePatternSize][kStagePatternSize] = {};
  // Indexes into g_Stage.m_vPutEnemy, -1 for none.
  int m_aEnemyPattern[kStagePatternSize][kStagePatternSize] = {};
  cPutEnemy* m_lpEditEnemy = nullptr;
  cEvent m_SelEvent;
  cEvent* m_lpEditEvent = nullptr;
  int m_bClipboard = 0;
  cEvent m_ClipEvent;
  int m_nSelEntry = 0;
  int m_nListSel = 0;
  int m_nDragX = -1;
  int m_nDragY = -1;
  int m_nPatternWidth = 1;
  int m_nPatternHeight = 1;
  int m_nLineX = 0;
  int m_nLineY = 0;
  int m_nRectX = 0;
  int m_nRectY = 0;
  int m_nRectW = 0;
  int m_nRectH = 0;
  PaletteModeState m_aModeState[3];
  // The position group the map shows (run time only, never stored).
  int m_nShowGroup = 0;
  CellSnapshots m_lUndoChips;
  EnemySnapshots m_lUndoEnemies;
  EventSnapshots m_lUndoEvents;
  CellSnapshots m_lRedoChips;
  EnemySnapshots m_lRedoEnemies;
  EventSnapshots m_lRedoEvents;
};

// The stage editor's one working state.
extern StageEditState g_StageEditState;

// Puts the editing state back for a newly shown stage (the path, patterns,
// anchors, list row, clipboard, selected event, chip mode's saved state
// and snapshots stay). The event mode starts on palette entry 0 when
// stageHasEvents, else on none.
void ResetStageEditState(StageEditState& state, int stageHasEvents);
// The same for g_StageEditState against g_Stage.
void ResetStageEditState();
// m_nTool := tool; a tool of 0-3 is also the tool state.
void SetTool(StageEditState& state, int tool);
// Copy the live tool, selection and pattern size into or out of the saved
// state of mode 0-2 (other modes: nothing).
void SaveModeState(StageEditState& state, int mode);
void LoadModeState(StageEditState& state, int mode);
// Switches the palette mode, saving the old mode's state and loading the
// new one's when it changes.
void SetEditMode(StageEditState& state, int mode);
// SetEditMode with the next mode (0 after 2).
void NextEditMode(StageEditState& state);

// Picks up the chips of the rectangle between two cells (either order) of
// stage into the chip pattern, and the placed enemies standing there into
// the enemy pattern. The rectangle is cut to the map and to the pattern
// size; gives 0 (nothing changed) when nothing of it lies on the map.
int PickUpStagePattern(StageEditState& state, cStage& stage, int x0, int y0, int x1, int y1);

// Undo depth of the editor configuration (3 unless set).
int UndoDepth();
void SetUndoDepth(int depth);
// Bytes one stage snapshot needs.
uint64_t EstimateSnapshotSize(const VECTOR_CLASS<int>& cells, const VECTOR_CLASS<cPutEnemy>& enemies,
                              const VECTOR_CLASS<cEvent>& events);
// Appends a snapshot of the three vectors to the three lists (dropping the
// oldest at the undo depth). When the free physical memory is not above
// the estimate, ClearUndoHistory and 0.
int PushUndo(StageEditState& state, CellSnapshots& chipList, EnemySnapshots& enemyList,
             EventSnapshots& eventList, const VECTOR_CLASS<int>& cells,
             const VECTOR_CLASS<cPutEnemy>& enemies, const VECTOR_CLASS<cEvent>& events);
// Restores the newest undo snapshot, pushing the present to the redo lists.
void Undo(StageEditState& state, VECTOR_CLASS<int>& cells, VECTOR_CLASS<cPutEnemy>& enemies,
          VECTOR_CLASS<cEvent>& events);
// The mirror of Undo.
void Redo(StageEditState& state, VECTOR_CLASS<int>& cells, VECTOR_CLASS<cPutEnemy>& enemies,
          VECTOR_CLASS<cEvent>& events);
// Empties the six snapshot lists.
void ClearUndoHistory(StageEditState& state);
// The history over state's six lists at the undo depth.
StageSnapshotHistory StageHistory(StageEditState& state);
// The editing paths' snapshot: stage's chips, placed enemies and events
// onto the undo lists, then the redo lists emptied (also when the push was
// refused). 1 when pushed.
int PushUndoSnapshot(StageEditState& state, const cStage& stage);
