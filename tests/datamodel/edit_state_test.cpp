// The editors' working-state holders: the state after start, the resets,
// mode switching, pattern pick-ups and the undo histories.
#include <gtest/gtest.h>

#include <memory>

#include "datamodel/stage_edit_state.h"
#include "datamodel/world_map_edit_state.h"
#include "platform/core/sysinfo.h"
#include "tests/datamodel/stage_fixture.h"

namespace {

class EditStateTest : public StageTest {
 protected:
  void TearDown() override {
    // Memory facts and undo depth are reset here so that a small free-memory figure or depth set
    // by one test cannot refuse or cut another test's history.
    SetMemoryFactsForTest(nullptr);
    SetUndoDepth(3);
    StageTest::TearDown();
  }
  // Reports the given bytes as available, with twice that as total; the facts point at memory_,
  // which TearDown unhooks before the fixture goes away.
  void SetFreeMemory(uint64_t bytes) {
    memory_.availPhys = bytes;
    memory_.totalPhys = bytes * 2;
    SetMemoryFactsForTest(&memory_);
  }

  std::unique_ptr<StageEditState> stage_ = std::make_unique<StageEditState>();
  std::unique_ptr<WorldMapEditState> world_state_ = std::make_unique<WorldMapEditState>();

 private:
  MemoryFacts memory_;
};

// Flattens one saved mode slot in the order tool, tool state, selected entry, list selection,
// pattern width, pattern height, so a slot compares as one vector.
std::vector<int> ModeState(const PaletteModeState& m) {
  return {m.nTool, m.nToolState, m.nSelEntry, m.nListSel, m.nPatternWidth, m.nPatternHeight};
}

TEST_F(EditStateTest, StateRightAfterStart) {
  const StageEditState& s = *stage_;
  EXPECT_EQ(s.m_bStageOpen, 0);
  EXPECT_EQ(s.m_strStagePath, "");
  EXPECT_EQ(s.m_bStageChanged + s.m_bPaletteChanged + s.m_bWorldMapChanged, 0);
  EXPECT_EQ(s.m_nMode, 0);
  EXPECT_EQ(s.m_nTool, 0);
  EXPECT_EQ(s.m_nSelEntry, 0);
  EXPECT_EQ(s.m_nPatternWidth, 1);
  EXPECT_EQ(s.m_nPatternHeight, 1);
  EXPECT_EQ(s.m_nDragX, -1);
  EXPECT_EQ(s.m_nDragY, -1);
  EXPECT_EQ(s.m_lpEditEnemy, nullptr);
  EXPECT_EQ(s.m_lpEditEvent, nullptr);
  EXPECT_EQ(s.m_bClipboard, 0);
  EXPECT_EQ(s.m_ClipEvent.m_vPage.size(), 1u);
  EXPECT_EQ(s.m_SelEvent.m_vPage.size(), 1u);
  // Slot 0 starts with entry 0 and a 1 by 1 pattern; slot 1 with no entry or list selection and no
  // pattern; slot 2 with no entry but list row 0.
  EXPECT_EQ(ModeState(s.m_aModeState[0]), (std::vector<int>{0, 0, 0, 0, 1, 1}));
  EXPECT_EQ(ModeState(s.m_aModeState[1]), (std::vector<int>{0, 0, -1, -1, 0, 0}));
  EXPECT_EQ(ModeState(s.m_aModeState[2]), (std::vector<int>{0, 0, -1, 0, 0, 0}));
  EXPECT_TRUE(s.m_lUndoChips.empty() && s.m_lUndoEnemies.empty() && s.m_lUndoEvents.empty());
  EXPECT_TRUE(s.m_lRedoChips.empty() && s.m_lRedoEnemies.empty() && s.m_lRedoEvents.empty());

  const WorldMapEditState& w = *world_state_;
  EXPECT_EQ(w.m_nMode + w.m_nTool + w.m_nToolState + w.m_nSelEntry + w.m_bClipboard, 0);
  EXPECT_EQ(w.m_nDragX, -1);
  EXPECT_EQ(ModeState(w.m_aModeState[0]), (std::vector<int>{0, 0, 0, 0, 1, 1}));
  EXPECT_EQ(ModeState(w.m_aModeState[1]), (std::vector<int>{0, 0, -1, -1, 0, 0}));
  EXPECT_EQ(w.m_ClipEvent.m_vPage.size(), 1u);
  EXPECT_TRUE(w.m_lUndoCells.empty() && w.m_lRedoEvents.empty());
}

TEST_F(EditStateTest, StageResetKeepsPathClipboardAndPatterns) {
  StageEditState& s = *stage_;
  s.m_bStageOpen = 1;
  s.m_strStagePath = "data\\stg\\a.stg2";
  s.m_bClipboard = 1;
  s.m_ClipEvent.m_strName = "clip";
  s.m_aChipPattern[3][4] = 9;
  s.m_nListSel = 5;
  // Switching stores the live mode-0 values into slot 0 and loads slot 2, so the write to slot 0
  // just after reaches the stored slot directly.
  SetEditMode(s, 2);
  s.m_aModeState[0].nSelEntry = 7;
  s.m_nTool = 2;
  s.m_lUndoChips.emplace_back();
  s.m_lUndoEnemies.emplace_back();
  s.m_lUndoEvents.emplace_back();

  for (int events : {0, 1}) {
    // Reset clears the open flag, mode and tool but keeps the path, clipboard, patterns, slot 0
    // and undo lists; the second argument decides slot 2: entry 0 and a 1 by 1 pattern with
    // events, no entry without.
    ResetStageEditState(s, events);
    EXPECT_EQ(s.m_bStageOpen, 0);
    EXPECT_EQ(s.m_strStagePath, "data\\stg\\a.stg2");
    EXPECT_EQ(s.m_nMode, 0);
    EXPECT_EQ(s.m_nTool, 0);
    EXPECT_EQ(s.m_bClipboard, 1);
    EXPECT_EQ(s.m_ClipEvent.m_strName, "clip");
    EXPECT_EQ(s.m_aChipPattern[3][4], 9);
    EXPECT_EQ(s.m_aModeState[0].nSelEntry, 7);
    EXPECT_EQ(s.m_lUndoChips.size(), 1u);
    std::vector<int> event =
        events ? std::vector<int>{0, 0, 0, 0, 1, 1} : std::vector<int>{0, 0, -1, 0, 0, 0};
    EXPECT_EQ(ModeState(s.m_aModeState[2]), event) << events;
  }
  // The global form looks at g_Stage's events.
  cEvent e;
  g_Stage.PutEventAt(e, 1, 1);
  g_StageEditState.m_aModeState[2].nSelEntry = 5;
  // The argument-free form works on g_StageEditState and looks at g_Stage's events; g_Stage now
  // has one, so slot 2's entry goes from 5 to 0.
  ResetStageEditState();
  EXPECT_EQ(g_StageEditState.m_aModeState[2].nSelEntry, 0);
}

TEST_F(EditStateTest, ModeSwitchSavesAndLoadsTheModeState) {
  StageEditState& s = *stage_;
  SetTool(s, 2);
  EXPECT_EQ(s.m_nToolState, 2);
  // Tool 7 changes the tool but leaves the tool state at 2, while tools 1 and 2 set the tool state
  // to their own number.
  SetTool(s, 7);
  EXPECT_EQ(s.m_nTool, 7);
  EXPECT_EQ(s.m_nToolState, 2);
  SetTool(s, 1);
  s.m_nSelEntry = 4;
  s.m_nPatternWidth = 3;
  SetEditMode(s, 1);
  // Slot 0 gets tool 1, state 1, entry 4, list 0 and width 3; mode 1's slot then loads entry -1
  // and width 0.
  EXPECT_EQ(ModeState(s.m_aModeState[0]), (std::vector<int>{1, 1, 4, 0, 3, 1}));
  EXPECT_EQ(s.m_nSelEntry, -1);
  EXPECT_EQ(s.m_nPatternWidth, 0);
  EXPECT_EQ(s.m_nMode, 1);
  s.m_nSelEntry = 2;
  // Switching to the mode already active saves nothing, so slot 1 keeps -1 although the live entry
  // is 2.
  SetEditMode(s, 1);  // no change: nothing saved
  EXPECT_EQ(s.m_aModeState[1].nSelEntry, -1);
  // Leaving mode 1 stores its entry 2, and returning to mode 0 brings back entry 4.
  SetEditMode(s, 0);
  EXPECT_EQ(s.m_nSelEntry, 4);
  EXPECT_EQ(s.m_aModeState[1].nSelEntry, 2);

  WorldMapEditState& w = *world_state_;
  w.m_nToolState = 1;
  // In the world editor tool 3 leaves the tool state at 1, and tool 0 sets it to 0.
  SetWorldTool(w, 3);
  EXPECT_EQ(w.m_nToolState, 1);
  SetWorldTool(w, 0);
  EXPECT_EQ(w.m_nToolState, 0);
  w.m_nSelEntry = 6;
  SetWorldEditMode(w, 1);
  EXPECT_EQ(w.m_aModeState[0].nSelEntry, 6);
  EXPECT_EQ(w.m_nSelEntry, -1);
}

TEST_F(EditStateTest, WorldResetTakesTemplateZeroOnlyWhenThereIsOne) {
  WorldMapEditState& w = *world_state_;
  cWorldMap map;
  cWorldEvent placed;
  map.PutEventAt(placed, 0, 0);
  map.m_vEventTemplate[0].m_strName = "町";
  const struct {
    const char* what;
    bool events, templates;
    int selEntry;
    const char* selEvent;
  } cases[] = {
      {"events_and_templates", true, true, 0, "町"},
      {"no_events", false, true, -1, "前"},
      {"no_templates", true, false, -1, "前"},
  };
  for (const auto& c : cases) {
    // Each case edits its own copy, so clearing events or templates does not reach the next case.
    cWorldMap m(map);
    if (!c.events) m.m_vEvent.clear();
    if (!c.templates) m.m_vEventTemplate.clear();
    w.m_SelEvent.m_strName = "前";
    w.m_nMode = 1;
    w.m_bClipboard = 1;
    w.m_ClipEvent.m_strName = "clip";
    w.m_aChipPattern[149][199] = 3;
    w.m_lUndoCells.emplace_back();
    w.m_lUndoEvents.emplace_back();
    // Unlike the stage reset, this one drops the clipboard flag and empties the undo lists, yet
    // keeps the clip event and pattern; slot 1 and the selected event take template 0 only when
    // the map has both events and templates, else the entry is -1 and the selected event stays.
    ResetWorldMapEditState(w, m);
    EXPECT_EQ(w.m_nMode, 0) << c.what;
    EXPECT_EQ(w.m_bClipboard, 0) << c.what;
    EXPECT_EQ(w.m_ClipEvent.m_strName, "clip") << c.what;
    EXPECT_EQ(w.m_aChipPattern[149][199], 3) << c.what;
    EXPECT_TRUE(w.m_lUndoCells.empty() && w.m_lUndoEvents.empty()) << c.what;
    EXPECT_EQ(w.m_aModeState[1].nSelEntry, c.selEntry) << c.what;
    EXPECT_EQ(w.m_SelEvent.m_strName, c.selEvent) << c.what;
  }
}

TEST_F(EditStateTest, PickUpsAreCutToTheMapAndThePattern) {
  StageEditState& s = *stage_;
  cStage stage;
  stage.Resize(64, 64);
  for (int y = 0; y < 64; ++y)
    for (int x = 0; x < 64; ++x) stage.Cell(x, y) = x + y;
  cPutEnemy e;
  e.m_nX = 63;
  e.m_nY = 63;
  stage.m_vPutEnemy = {cPutEnemy(), e};
  // Corners may come in either order and are cut to the 64 by 64 map: (70,70) and (60,62) give
  // columns 60-63 and rows 62-63, width 4 and height 2, and chip [0][0] is 60 + 62.
  EXPECT_EQ(PickUpStagePattern(s, stage, 70, 70, 60, 62), 1);
  EXPECT_EQ(s.m_nPatternWidth, 4);
  EXPECT_EQ(s.m_nPatternHeight, 2);
  EXPECT_EQ(s.m_aChipPattern[0][0], 60 + 62);
  // Enemy cells hold the placed enemy's list index, row first: enemy 1 at (63,63) lands at [1][3],
  // and cells with no enemy hold -1.
  EXPECT_EQ(s.m_aEnemyPattern[1][3], 1);
  EXPECT_EQ(s.m_aEnemyPattern[0][0], -1);
  // A rectangle wholly off the map picks up nothing and returns 0, while one covering the map is
  // cut to all 64 columns.
  EXPECT_EQ(PickUpStagePattern(s, stage, -5, -5, -1, 3), 0);
  EXPECT_EQ(PickUpStagePattern(s, stage, -100, -100, 200, 200), 1);
  EXPECT_EQ(s.m_nPatternWidth, 64);

  WorldMapEditState& w = *world_state_;
  cWorldMap map;
  map.Resize(200, 150);
  map.Cell(199, 149) = 5;
  // The 200 by 150 world map is cut the same way, and its far cell lands at [149][199].
  EXPECT_EQ(PickUpWorldPattern(w, map, 0, 0, 500, 500), 1);
  EXPECT_EQ(w.m_nPatternWidth, 200);
  EXPECT_EQ(w.m_nPatternHeight, 150);
  EXPECT_EQ(w.m_aChipPattern[149][199], 5);
}

TEST_F(EditStateTest, UndoRedoKeepsAtMostTheDepth) {
  SetFreeMemory(1 << 30);
  StageEditState& s = *stage_;
  VECTOR_CLASS<int> cells = {0};
  VECTOR_CLASS<cPutEnemy> enemies;
  VECTOR_CLASS<cEvent> events;
  for (int step = 1; step <= 5; ++step) {
    // Each push stores the state from before the step: {0} through {4}, with enemy counts 0
    // through 4.
    ASSERT_EQ(PushUndo(s, s.m_lUndoChips, s.m_lUndoEnemies, s.m_lUndoEvents, cells, enemies, events), 1);
    cells = {step};
    enemies.resize(step);
  }
  EXPECT_EQ(s.m_lUndoChips.size(), 3u);
  // At depth 3 the oldest entries fall off the front, leaving {2}, {3} and {4}.
  EXPECT_EQ(s.m_lUndoChips.front(), VECTOR_CLASS<int>{2});
  // Undo pushes the present {5} onto the redo lists and restores the last snapshot, {4} with four
  // enemies.
  Undo(s, cells, enemies, events);
  EXPECT_EQ(cells, VECTOR_CLASS<int>{4});
  EXPECT_EQ(enemies.size(), 4u);
  Undo(s, cells, enemies, events);
  EXPECT_EQ(cells, VECTOR_CLASS<int>{3});
  EXPECT_EQ(s.m_lRedoChips.size(), 2u);
  // Redo pushes {3} back onto the undo lists and takes {4} from redo, so undo then holds two
  // entries and redo one.
  Redo(s, cells, enemies, events);
  EXPECT_EQ(cells, VECTOR_CLASS<int>{4});
  EXPECT_EQ(s.m_lUndoChips.size(), 2u);
  EXPECT_EQ(s.m_lUndoEvents.size(), 2u);
  EXPECT_EQ(s.m_lRedoEnemies.size(), 1u);
  ClearUndoHistory(s);
  Undo(s, cells, enemies, events);  // nothing to undo
  EXPECT_EQ(cells, VECTOR_CLASS<int>{4});

  SetUndoDepth(1);
  PushUndo(s, s.m_lUndoChips, s.m_lUndoEnemies, s.m_lUndoEvents, cells, enemies, events);
  PushUndo(s, s.m_lUndoChips, s.m_lUndoEnemies, s.m_lUndoEvents, cells, enemies, events);
  EXPECT_EQ(s.m_lUndoChips.size(), 1u);
}

TEST_F(EditStateTest, PushWithoutMemoryClearsEverything) {
  StageEditState& s = *stage_;
  VECTOR_CLASS<int> cells(100);
  VECTOR_CLASS<cPutEnemy> enemies(1);
  enemies[0].m_vMoveAI.resize(2);
  VECTOR_CLASS<cEvent> events(2);
  events[0].m_vPage.resize(1);
  events[1].m_vPage.resize(3);
  // Here 400 for the cells, 104 for the enemy, and 104 and 152 for the events: 760 in all.
  uint64_t estimate = EstimateSnapshotSize(cells, enemies, events);
  // 4 per cell; 56 per placed enemy and 24 per movement step; 80 per event and 24 per page.
  EXPECT_EQ(estimate, 4u * 100 + (56 + 24 * 2) + (80 + 24 * 1) + (80 + 24 * 3));
  SetFreeMemory(1 << 30);
  PushUndo(s, s.m_lUndoChips, s.m_lUndoEnemies, s.m_lUndoEvents, cells, enemies, events);
  PushUndo(s, s.m_lRedoChips, s.m_lRedoEnemies, s.m_lRedoEvents, cells, enemies, events);
  SetFreeMemory(estimate);  // not above the estimate
  // Free memory equal to the estimate is refused: the push returns 0 and empties the undo and redo
  // lists alike.
  EXPECT_EQ(PushUndo(s, s.m_lUndoChips, s.m_lUndoEnemies, s.m_lUndoEvents, cells, enemies, events), 0);
  EXPECT_TRUE(s.m_lUndoChips.empty() && s.m_lRedoChips.empty() && s.m_lRedoEvents.empty());
  SetFreeMemory(estimate + 1);
  EXPECT_EQ(PushUndo(s, s.m_lUndoChips, s.m_lUndoEnemies, s.m_lUndoEvents, cells, enemies, events), 1);

  // An undo whose push fails restores nothing.
  SetFreeMemory(estimate);
  cells[0] = 7;
  // Undo first pushes the present onto the redo lists; that push is refused, so the cells stay 7
  // and the history is left empty.
  Undo(s, cells, enemies, events);
  EXPECT_EQ(cells[0], 7);
  EXPECT_TRUE(s.m_lUndoChips.empty());
}

TEST_F(EditStateTest, WorldHistoryKeepsThreeSnapshots) {
  SetFreeMemory(1 << 30);
  WorldMapEditState& w = *world_state_;
  VECTOR_CLASS<int> cells = {0};
  VECTOR_CLASS<cWorldEvent> events;
  for (int step = 1; step <= 4; ++step) {
    // Pushes {0} to {3}; three survive: {1}, {2} and {3}.
    ASSERT_EQ(WorldMapHistory::Push(w, w.m_lUndoCells, w.m_lUndoEvents, cells, events), 1);
    cells = {step};
  }
  EXPECT_EQ(w.m_lUndoCells.size(), 3u);
  // The present {4} goes to redo and {3} comes back; redo then returns {4}.
  WorldMapHistory::Undo(w, cells, events);
  EXPECT_EQ(cells, VECTOR_CLASS<int>{3});
  WorldMapHistory::Redo(w, cells, events);
  EXPECT_EQ(cells, VECTOR_CLASS<int>{4});
  SetFreeMemory(4);
  // Four bytes of free memory is refused, and the refusal empties both the undo and redo cell
  // lists.
  EXPECT_EQ(WorldMapHistory::Push(w, w.m_lUndoCells, w.m_lUndoEvents, cells, events), 0);
  EXPECT_TRUE(w.m_lUndoCells.empty() && w.m_lRedoCells.empty());
}

// The world-map editor's way of taking a step: push onto the undo lists,
// then empty the redo lists.
void WorldEdit(WorldMapEditState& w, VECTOR_CLASS<int>& cells, VECTOR_CLASS<cWorldEvent>& events, int chip) {
  WorldMapHistory::Push(w, w.m_lUndoCells, w.m_lUndoEvents, cells, events);
  w.m_lRedoCells.clear();
  w.m_lRedoEvents.clear();
  // Events are resized to the chip, so the event count follows the cell value and both lists can
  // be checked to move together.
  cells = {chip};
  events.resize(chip);
}

TEST_F(EditStateTest, WorldHistoryEdgeCases) {
  SetFreeMemory(1 << 30);
  WorldMapEditState& w = *world_state_;
  VECTOR_CLASS<int> cells = {0};
  VECTOR_CLASS<cWorldEvent> events;

  // Four edits leave three steps: the first state is gone.
  for (int chip = 1; chip <= 4; ++chip) WorldEdit(w, cells, events, chip);
  // The undo lists hold {1}, {2} and {3}; three undos restore them, and the fourth finds the list
  // empty and leaves 1.
  for (int expected : {3, 2, 1, 1}) {
    WorldMapHistory::Undo(w, cells, events);
    EXPECT_EQ(cells, VECTOR_CLASS<int>{expected});
    EXPECT_EQ(events.size(), static_cast<size_t>(expected));
  }
  EXPECT_EQ(w.m_lRedoCells.size(), 3u);

  // Undo, then an edit: nothing left to redo.
  WorldEdit(w, cells, events, 9);
  WorldMapHistory::Redo(w, cells, events);
  EXPECT_EQ(cells, VECTOR_CLASS<int>{9});
  EXPECT_TRUE(w.m_lRedoCells.empty() && w.m_lRedoEvents.empty());
  EXPECT_EQ(w.m_lUndoCells.size(), w.m_lUndoEvents.size());

  // The guard cleared the history: undo and redo change nothing.
  SetFreeMemory(4);
  // The edit's push is refused and empties the history, but the edit itself still replaces the
  // cells with {5}.
  WorldEdit(w, cells, events, 5);
  EXPECT_TRUE(w.m_lUndoCells.empty() && w.m_lUndoEvents.empty());
  SetFreeMemory(1 << 30);
  WorldMapHistory::Undo(w, cells, events);
  WorldMapHistory::Redo(w, cells, events);
  EXPECT_EQ(cells, VECTOR_CLASS<int>{5});
  EXPECT_EQ(events.size(), 5u);
  EXPECT_TRUE(w.m_lUndoCells.empty() && w.m_lRedoCells.empty());
}

// An undo or redo whose own push is refused keeps the present and ends
// with an empty history, on both maps' histories.
TEST_F(EditStateTest, StepRefusedByTheGuardChangesNothing) {
  SetFreeMemory(1 << 30);
  WorldMapEditState& w = *world_state_;
  VECTOR_CLASS<int> cells = {0};
  VECTOR_CLASS<cWorldEvent> events;
  WorldEdit(w, cells, events, 1);
  WorldEdit(w, cells, events, 2);
  WorldMapHistory::Undo(w, cells, events);
  ASSERT_EQ(cells, VECTOR_CLASS<int>{1});
  SetFreeMemory(4);  // below one cell and one event
  // Redo must first push the present {1} onto undo; with 4 bytes free that is refused, so nothing
  // is redone and all lists end empty.
  WorldMapHistory::Redo(w, cells, events);
  EXPECT_EQ(cells, VECTOR_CLASS<int>{1});
  EXPECT_EQ(events.size(), 1u);
  EXPECT_TRUE(w.m_lUndoCells.empty() && w.m_lRedoCells.empty() && w.m_lRedoEvents.empty());

  StageEditState& s = *stage_;
  VECTOR_CLASS<int> chips = {0};
  VECTOR_CLASS<cPutEnemy> enemies;
  VECTOR_CLASS<cEvent> stageEvents;
  SetFreeMemory(1 << 30);
  PushUndo(s, s.m_lUndoChips, s.m_lUndoEnemies, s.m_lUndoEvents, chips, enemies, stageEvents);
  chips = {1};
  Undo(s, chips, enemies, stageEvents);
  ASSERT_EQ(chips, VECTOR_CLASS<int>{0});
  SetFreeMemory(EstimateSnapshotSize(chips, enemies, stageEvents));
  // The stage history behaves the same: redo's own push fails at exactly the estimate, the chips
  // stay {0} and every list is emptied.
  Redo(s, chips, enemies, stageEvents);
  EXPECT_EQ(chips, VECTOR_CLASS<int>{0});
  EXPECT_TRUE(s.m_lUndoChips.empty() && s.m_lRedoChips.empty() && s.m_lRedoEnemies.empty());
}

// The editing paths' snapshot empties the redo side, also when the guard
// refused it.
TEST_F(EditStateTest, SnapshotOfAnEditEmptiesRedo) {
  StageEditState& s = *stage_;
  cStage stage;
  stage.Resize(2, 2);
  for (uint64_t free : {uint64_t{1} << 30, uint64_t{1}}) {
    SCOPED_TRACE(free);
    s.m_lRedoChips.emplace_back();
    s.m_lRedoEnemies.emplace_back();
    s.m_lRedoEvents.emplace_back();
    SetFreeMemory(free);
    const int pushed = free > 1 ? 1 : 0;
    // The snapshot is taken of the 2 by 2 stage; it returns 1 when accepted and 0 when a single
    // free byte is refused.
    EXPECT_EQ(PushUndoSnapshot(s, stage), pushed);
    EXPECT_TRUE(s.m_lRedoChips.empty() && s.m_lRedoEnemies.empty() && s.m_lRedoEvents.empty());
    EXPECT_EQ(StageHistory(s).CanUndo(), pushed);
    EXPECT_EQ(StageHistory(s).CanRedo(), 0);
    // Empties the undo side so the next round starts with no history.
    ClearUndoHistory(s);
  }
}

}  // namespace

namespace {

TEST_F(EditStateTest, NextModeCyclesThroughTheModes) {
  StageEditState& s = *stage_;
  std::vector<int> stageModes;
  for (int i = 0; i < 4; ++i) {
    NextEditMode(s);
    stageModes.push_back(s.m_nMode);
  }
  // Stage modes run 0, 1, 2 and wrap to 0; the world editor has two modes, 0 and 1.
  EXPECT_EQ(stageModes, (std::vector<int>{1, 2, 0, 1}));
  WorldMapEditState& w = *world_state_;
  NextWorldEditMode(w);
  EXPECT_EQ(w.m_nMode, 1);
  NextWorldEditMode(w);
  EXPECT_EQ(w.m_nMode, 0);
  cWorldEventPage page;
  page.m_nVarGVal = 7;
  page.m_nStageNo = 3;
  ResetWorldEventPage(page);
  EXPECT_EQ(page.m_nVarGVal, 1);
  EXPECT_EQ(page.m_nStageNo, 0);
}

}  // namespace
