/*
 * Keeps the stage editor's single working state. It resets that state for a newly shown stage and
 * switches tools and palette modes, saving each mode's state. It picks a map rectangle into stamp
 * patterns and runs undo and redo. Each undo call builds a temporary StageSnapshotHistory over the
 * state's six lists, at the current undo depth, guarded by EstimateSnapshotSize. A depth change
 * therefore applies from the next call. A process reset restores a new state and depth 3.
 */
#include "datamodel/stage_edit_state.h"

#include <algorithm>
#include <tuple>

#include "datamodel/stage.h"
#include "platform/core/process_reset.h"
#include "reportlog/report_log.h"

StageEditState g_StageEditState;

namespace {

// Read each time StageHistory builds a history.
constinit int g_nUndoDepth = 3;

// The two rectangle corners ordered and cut to [0, limit).
bool CutSpan(int a, int b, int limit, int* from, int* to) {
  *from = std::max(std::min(a, b), 0);
  *to = std::min(std::max(a, b), limit - 1);
  return *from <= *to;
}

}  // namespace

StageEditState::StageEditState() {
  // g_Stage is built after this holder: the event mode starts on none.
  ResetStageEditState(*this, 0);
}

void ResetStageEditState(StageEditState& s, int stageHasEvents) {
  s.m_bStageOpen = 0;
  s.m_bStageChanged = 0;
  s.m_bPaletteChanged = 0;
  s.m_bWorldMapChanged = 0;
  s.m_nMode = 0;
  s.m_nTool = 0;
  s.m_nToolState = 0;
  s.m_nSelEntry = 0;
  s.m_nPatternWidth = 1;
  s.m_nPatternHeight = 1;
  s.m_nDragX = -1;
  s.m_nDragY = -1;
  s.m_nShowGroup = 0;
  s.m_lpEditEnemy = nullptr;
  s.m_lpEditEvent = nullptr;
  PaletteModeState& enemy = s.m_aModeState[1];
  enemy.nSelEntry = -1;
  enemy.nListSel = -1;
  enemy.nPatternWidth = 0;
  enemy.nPatternHeight = 0;
  PaletteModeState& event = s.m_aModeState[2];
  event.nListSel = 0;
  // Only the event mode's saved state depends on whether the stage has events.
  event.nSelEntry = stageHasEvents ? 0 : -1;
  event.nPatternWidth = stageHasEvents ? 1 : 0;
  event.nPatternHeight = stageHasEvents ? 1 : 0;
}

void ResetStageEditState() {
  // GlobalStageReady keeps g_Stage from being read before its constructor has run.
  int hasEvents = GlobalStageReady() && !g_Stage.m_vEvent.empty() ? 1 : 0;
  ResetStageEditState(g_StageEditState, hasEvents);
}

void SetTool(StageEditState& s, int tool) {
  s.m_nTool = tool;
  // A tool outside 0 to 3 leaves the tool state as it was.
  if (tool >= 0 && tool <= 3) s.m_nToolState = tool;
}

void SaveModeState(StageEditState& s, int mode) {
  if (mode < 0 || mode > 2) return;
  s.m_aModeState[mode] = CaptureModeState(s);
}

void LoadModeState(StageEditState& s, int mode) {
  if (mode < 0 || mode > 2) return;
  RestoreModeState(s, s.m_aModeState[mode]);
}

void SetEditMode(StageEditState& s, int mode) {
  // Saving and loading happen only on a real change; setting the same mode leaves the live state
  // alone.
  if (mode != s.m_nMode) {
    SaveModeState(s, s.m_nMode);
    LoadModeState(s, mode);
  }
  s.m_nMode = mode;
}

// Cycles 0, 1, 2, 0; any mode of 2 or more goes to 0.
void NextEditMode(StageEditState& s) { SetEditMode(s, s.m_nMode >= 2 ? 0 : s.m_nMode + 1); }

int PickUpStagePattern(StageEditState& s, cStage& stage, int x0, int y0, int x1, int y1) {
  int left = 0, right = 0, top = 0, bottom = 0;
  // The limit is the smaller of the map size and 64, so right - left stays below the pattern size
  // and the arrays stay in bounds.
  if (!CutSpan(x0, x1, std::min(stage.m_nWidth, kStagePatternSize), &left, &right)) return 0;
  if (!CutSpan(y0, y1, std::min(stage.m_nHeight, kStagePatternSize), &top, &bottom)) return 0;
  for (int y = top; y <= bottom; ++y) {
    for (int x = left; x <= right; ++x) {
      s.m_aChipPattern[y - top][x - left] = stage.Cell(x, y);
      // Every covered enemy cell is cleared to -1 before the enemies are marked.
      s.m_aEnemyPattern[y - top][x - left] = -1;
    }
  }
  // Enemies are stored by their index in m_vPutEnemy. An unplaced enemy at -1 is never inside,
  // since left and top are at least 0. When two enemies share a cell, the later index wins.
  for (size_t i = 0; i < stage.m_vPutEnemy.size(); ++i) {
    const cPutEnemy& e = stage.m_vPutEnemy[i];
    if (e.m_nX >= left && e.m_nX <= right && e.m_nY >= top && e.m_nY <= bottom)
      s.m_aEnemyPattern[e.m_nY - top][e.m_nX - left] = static_cast<int>(i);
  }
  s.m_nPatternWidth = right - left + 1;
  s.m_nPatternHeight = bottom - top + 1;
  return 1;
}

int UndoDepth() { return g_nUndoDepth; }

void SetUndoDepth(int depth) { g_nUndoDepth = depth; }

uint64_t EstimateSnapshotSize(const VECTOR_CLASS<int>& cells, const VECTOR_CLASS<cPutEnemy>& enemies,
                              const VECTOR_CLASS<cEvent>& events) {
  // Sums a per-cell cost and a per-entry cost plus a per-AI-step or per-page cost. Example: 480
  // cells give 1920 bytes before any enemy or event.
  uint64_t bytes = 4ull * cells.size();
  for (const cPutEnemy& e : enemies) bytes += 56 + 24ull * e.m_vMoveAI.size();
  for (const cEvent& e : events) bytes += 80 + 24ull * e.m_vPage.size();
  return bytes;
}

int PushUndo(StageEditState& s, CellSnapshots& chipList, EnemySnapshots& enemyList, EventSnapshots& eventList,
             const VECTOR_CLASS<int>& cells, const VECTOR_CLASS<cPutEnemy>& enemies,
             const VECTOR_CLASS<cEvent>& events) {
  // The caller's lists are the target side. A refused push empties the state's own six lists, not
  // necessarily the ones passed.
  return StageHistory(s).Push(std::tie(chipList, enemyList, eventList), cells, enemies, events);
}

void Undo(StageEditState& s, VECTOR_CLASS<int>& cells, VECTOR_CLASS<cPutEnemy>& enemies,
          VECTOR_CLASS<cEvent>& events) {
  StageHistory(s).Undo(cells, enemies, events);
}

void Redo(StageEditState& s, VECTOR_CLASS<int>& cells, VECTOR_CLASS<cPutEnemy>& enemies,
          VECTOR_CLASS<cEvent>& events) {
  StageHistory(s).Redo(cells, enemies, events);
}

void ClearUndoHistory(StageEditState& s) { StageHistory(s).Clear(); }

StageSnapshotHistory StageHistory(StageEditState& s) {
  return StageSnapshotHistory(std::tie(s.m_lUndoChips, s.m_lUndoEnemies, s.m_lUndoEvents),
                              std::tie(s.m_lRedoChips, s.m_lRedoEnemies, s.m_lRedoEvents), UndoDepth(),
                              EstimateSnapshotSize);
}

int PushUndoSnapshot(StageEditState& s, const cStage& stage) {
  // Record pushes onto the undo lists and always empties the redo lists.
  return StageHistory(s).Record(stage.m_vCells, stage.m_vPutEnemy, stage.m_vEvent);
}

namespace {
const ProcessResetPart kResetStageEdit(RESET_DATAMODEL, [] {
  // The fresh state's constructor runs ResetStageEditState with no events; the depth is set back
  // separately.
  g_StageEditState = StageEditState();
  g_nUndoDepth = 3;
});
}  // namespace
