// The stage editor's mouse tools on small stages without a window: the
// chip tools, the pick, the enemy pen, the event pen's template check and
// the undo snapshots the tools take.
#include "editor/app/stage_tools.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "datamodel/edit_config.h"
#include "datamodel/land.h"
#include "platform/core/sysinfo.h"

namespace {

// SetUp sizes the terrain table to six entries (chips 0 to 5), so 99 lies past its end and the
// tools must treat it as no chip.
constexpr int kInvalid = 99;  // '9' in the pattern rows below

class StageToolsTest : public ::testing::Test {
 protected:
  // Every test starts on a 5 x 3 stage of chip 0 with the stage marked open; tests that need
  // another size resize it themselves.
  void SetUp() override {
    g_LandTable.resize(6);
    stage_.Resize(5, 3);
    state_->m_bStageOpen = 1;
  }
  // Drops any memory figures a test installed, so later tests see the unmodified figures again.
  void TearDown() override { SetMemoryFactsForTest(nullptr); }

  // Rows of digits; '9' is a chip outside the terrain table.
  void SetPattern(const std::vector<std::string>& rows) {
    // The pattern is indexed [row][column]; its width comes from the first row alone, so rows must
    // be non-empty and of equal length.
    for (size_t i = 0; i < rows.size(); ++i)
      for (size_t j = 0; j < rows[i].size(); ++j)
        state_->m_aChipPattern[i][j] = rows[i][j] == '9' ? kInvalid : rows[i][j] - '0';
    state_->m_nPatternHeight = static_cast<int>(rows.size());
    state_->m_nPatternWidth = static_cast<int>(rows[0].size());
  }
  // Needs at least as many rows and columns as the stage; each digit becomes that chip number.
  void SetMap(const std::vector<std::string>& rows) {
    for (int y = 0; y < stage_.m_nHeight; ++y)
      for (int x = 0; x < stage_.m_nWidth; ++x) stage_.Cell(x, y) = rows[y][x] - '0';
  }
  // Renders each stage row as a string of digits, so whole maps compare in one EXPECT.
  std::vector<std::string> Map() const {
    std::vector<std::string> rows;
    for (int y = 0; y < stage_.m_nHeight; ++y) {
      std::string row;
      for (int x = 0; x < stage_.m_nWidth; ++x) row += static_cast<char>('0' + stage_.Cell(x, y));
      rows.push_back(row);
    }
    return rows;
  }
  // Moves the cursor stack's top entry onto the cell first, because the tools read the cell from
  // there rather than from the message.
  void At(UINT message, int x, int y, WPARAM keys = 0) {
    cursor_.Top().nCellX = x;
    cursor_.Top().nCellY = y;
    tools_.OnMapMouse(message, keys, 1);
  }
  // A single move jumps straight from start to end, so the pen cases below check the cells filled
  // in between rather than one move per cell.
  void Drag(int x0, int y0, int x1, int y1) {
    At(WM_LBUTTONDOWN, x0, y0);
    At(WM_MOUSEMOVE, x1, y1, MK_LBUTTON);
    At(WM_LBUTTONUP, x1, y1);
  }

  std::unique_ptr<StageEditState> state_ = std::make_unique<StageEditState>();
  cStage stage_;
  CursorStack cursor_;
  StageTools tools_{*state_, stage_, cursor_};
};

// Worked numbers: the rectangle keeps one column counter running across its rows, so on the 3 x 3
// case row 1 counts 3, 4, 5, which is mod 2 gives columns 1, 0, 1 and "434"; the edge cut counts
// only clipped cells (row 2 gets 2, 3, so "31"). The fill is laid relative to the click at x = 1,
// so x = 0 takes column 1 and "323".
TEST_F(StageToolsTest, ChipToolsStampTheirPatterns) {
  const struct {
    const char* name;
    int tool;
    std::vector<std::string> pattern;
    std::vector<std::string> before;
    int x0, y0, x1, y1;
    std::vector<std::string> after;
    size_t snapshots;
  } cases[] = {
      {"line (0,0) to (2,0)",
       1,
       {"12"},
       {"00000", "00000", "00000"},
       0,
       0,
       2,
       0,
       {"12100", "00000", "00000"},
       1},
      {"line ending on its start",
       1,
       {"12"},
       {"00000", "00000", "00000"},
       1,
       1,
       1,
       1,
       {"00000", "02000", "00000"},
       1},
      {"rectangle", 2, {"12", "34"}, {"00000", "00000", "00000"}, 0, 0, 2, 2, {"12100", "43400", "12100"}, 1},
      {"rectangle dragged up-left",
       2,
       {"12", "34"},
       {"00000", "00000", "00000"},
       2,
       2,
       0,
       0,
       {"12100", "43400", "12100"},
       1},
      {"rectangle cut at the map's edge",
       2,
       {"123"},
       {"00000", "00000", "00000"},
       3,
       1,
       6,
       5,
       {"00000", "00012", "00031"},
       1},
      {"fill laid from the click",
       3,
       {"23", "45"},
       {"11100", "11100", "00000"},
       1,
       0,
       1,
       0,
       {"32300", "54500", "00000"},
       1},
      // A move further than a cell puts chips on the cells on the way too.
      {"pen drag", 0, {"5"}, {"00000", "00000", "00000"}, 0, 2, 4, 2, {"00000", "00000", "55555"}, 1},
      {"pen drag across rows",
       0,
       {"5"},
       {"00000", "00000", "00000"},
       0,
       0,
       4,
       2,
       {"50000", "05500", "00055"},
       1},
      {"pen drag up-left", 0, {"5"}, {"00000", "00000", "00000"}, 4, 2, 0, 1, {"00000", "55500", "00055"}, 1},
      {"pen skips an invalid chip",
       0,
       {"19"},
       {"00000", "00000", "00000"},
       3,
       1,
       3,
       1,
       {"00000", "00010", "00000"},
       1},
      {"pen with an invalid first chip",
       0,
       {"91"},
       {"00000", "00000", "00000"},
       0,
       0,
       0,
       0,
       {"00000", "00000", "00000"},
       0},
      {"fill with an invalid first chip",
       3,
       {"9"},
       {"00000", "00000", "00000"},
       0,
       0,
       0,
       0,
       {"00000", "00000", "00000"},
       0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Clearing history and the changed flag per case makes the snapshot count and the flag belong
    // to this drag alone.
    ClearUndoHistory(*state_);
    state_->m_bStageChanged = 0;
    SetTool(*state_, c.tool);
    SetPattern(c.pattern);
    SetMap(c.before);
    Drag(c.x0, c.y0, c.x1, c.y1);
    EXPECT_EQ(Map(), c.after);
    EXPECT_EQ(state_->m_lUndoChips.size(), c.snapshots);
    EXPECT_EQ(state_->m_bStageChanged, 1);  // every click counts
  }
}

// A 251-cell line is cut at 200 cells (x 0 to 199); the column argument counts along the walk
// modulo the width, so the fifth cell with width 3 gets 4 mod 3 = 1. A vertical line from y 0 to 3
// includes both ends, giving 4.
TEST_F(StageToolsTest, LineStopsAfterTwoHundredCells) {
  std::vector<int> columns;
  int lastX = -1;
  EXPECT_EQ(WalkStageLine(0, 0, 250, 0, 3,
                          [&](int x, int, int column) {
                            columns.push_back(column);
                            lastX = x;
                          }),
            200);
  EXPECT_EQ(lastX, 199);
  EXPECT_EQ(columns[0], 0);
  EXPECT_EQ(columns[4], 1);
  EXPECT_EQ(WalkStageLine(0, 0, 0, 3, 1, [](int, int, int) {}), 4);
}

// Filling from the far corner must reach all 4096 cells of a 64 x 64 map, and the fill's mark
// buffer must be left empty afterwards.
TEST_F(StageToolsTest, FillCoversAWholeLargestMap) {
  stage_.Resize(64, 64);
  SetTool(*state_, 3);
  SetPattern({"4"});
  At(WM_LBUTTONDOWN, 63, 63);
  for (int y = 0; y < 64; ++y)
    for (int x = 0; x < 64; ++x) ASSERT_EQ(stage_.Cell(x, y), 4) << x << "," << y;
  EXPECT_TRUE(tools_.m_vFillMark.empty());
}

// With the depth limit lowered to 10, a fill down a 1 x 20 column sets cells 0 to 9 and leaves 10
// to 19 at 0.
TEST_F(StageToolsTest, FillStopsAtItsDepthLimit) {
  stage_.Resize(1, 20);
  tools_.m_nFillDepthLimit = 10;
  SetTool(*state_, 3);
  SetPattern({"2"});
  At(WM_LBUTTONDOWN, 0, 0);
  for (int y = 0; y < 20; ++y) EXPECT_EQ(stage_.Cell(0, y), y < 10 ? 2 : 0) << y;
}

// Right-button down enters pick state 5 and clears the palette entry; release at (1,0) makes the
// rectangle x 1 to 3, y 0 to 1 whatever the drag direction, so width 3, height 2, pattern[0][0] =
// cell (1,0) = 1 and pattern[1][2] = cell (3,1) = 4. Afterwards the state returns to the rectangle
// tool.
TEST_F(StageToolsTest, RightDragPicksChipsAndPutsTheCursorBack) {
  SetMap({"01234", "12345", "00000"});
  SetTool(*state_, 2);
  At(WM_RBUTTONDOWN, 3, 1);
  EXPECT_EQ(state_->m_nToolState, 5);
  EXPECT_EQ(state_->m_nSelEntry, -1);
  At(WM_RBUTTONUP, 1, 0);
  EXPECT_EQ(state_->m_nPatternWidth, 3);
  EXPECT_EQ(state_->m_nPatternHeight, 2);
  EXPECT_EQ(state_->m_aChipPattern[0][0], 1);
  EXPECT_EQ(state_->m_aChipPattern[1][2], 4);
  EXPECT_EQ(state_->m_nToolState, 2);
}

// In edit mode 1, a right click on enemy 1's cell reports row 1 to the select callback and a right
// double-click reports it to the edit callback; the left stamps then move that picked enemy.
TEST_F(StageToolsTest, PenInEnemyModeMovesThePickedEnemy) {
  stage_.m_vPutEnemy.resize(2);
  stage_.m_vPutEnemy[0].m_nX = 0, stage_.m_vPutEnemy[0].m_nY = 0;
  stage_.m_vPutEnemy[1].m_nX = 1, stage_.m_vPutEnemy[1].m_nY = 1;
  std::vector<int> selected, edited;
  tools_.m_fnSelectEnemy = [&](int row) { selected.push_back(row); };
  tools_.m_fnEditEnemy = [&](int row) { edited.push_back(row); };
  SetEditMode(*state_, 1);
  At(WM_RBUTTONDOWN, 1, 1);
  At(WM_RBUTTONUP, 1, 1);
  EXPECT_EQ(selected, std::vector<int>{1});
  At(WM_RBUTTONDBLCLK, 1, 1);
  EXPECT_EQ(edited, std::vector<int>{1});

  // The drag stamps at (3,2) then (4,2); the move without MK_LBUTTON stamps nothing, so enemy 1
  // ends at (4,2).
  At(WM_LBUTTONDOWN, 3, 2);
  At(WM_MOUSEMOVE, 4, 2, MK_LBUTTON);
  At(WM_MOUSEMOVE, 0, 2);  // released outside: no more stamps
  At(WM_LBUTTONUP, 0, 2);
  EXPECT_EQ(stage_.m_vPutEnemy[1].m_nX, 4);
  EXPECT_EQ(stage_.m_vPutEnemy[1].m_nY, 2);
  EXPECT_EQ(stage_.m_vPutEnemy[0].m_nX, 0);
  // Stamping the picked enemy onto another one's cell takes that one off.
  At(WM_LBUTTONDOWN, 0, 0);
  EXPECT_FALSE(stage_.m_vPutEnemy[0].IsPlaced());
  EXPECT_EQ(stage_.m_vPutEnemy[1].m_nX, 0);
}

// Both edit settings are off at first, so placing opens no editor; with no palette entry (-1) a
// click adds no event and takes no snapshot.
TEST_F(StageToolsTest, EventPenPlacesOnlyWithAChosenTemplate) {
  g_EditConfig.m_bEditPlaced = 0;
  g_EditConfig.m_bEditBeforePut = 0;
  SetEditMode(*state_, 2);
  state_->m_nPatternWidth = state_->m_nPatternHeight = 1;
  state_->m_nSelEntry = -1;
  At(WM_LBUTTONDOWN, 2, 1);
  EXPECT_TRUE(stage_.m_vEvent.empty());
  EXPECT_TRUE(state_->m_lUndoChips.empty());
  // Choosing entry 0 places a copy of m_SelEvent, checked by its name, and takes one snapshot.
  state_->m_nSelEntry = 0;
  state_->m_SelEvent.m_strName = "宝箱";
  At(WM_LBUTTONDOWN, 2, 1);
  ASSERT_EQ(stage_.m_vEvent.size(), 1u);
  EXPECT_EQ(stage_.m_vEvent[0].m_strName, "宝箱");
  EXPECT_EQ(state_->m_lUndoChips.size(), 1u);
  // "配置直前に編集" with the editor cancelled places nothing.
  g_EditConfig.m_bEditBeforePut = 1;
  // The edit callback returning 0 stands for the editor being cancelled.
  tools_.m_fnEditEvent = [](cEvent&) { return 0; };
  At(WM_LBUTTONDOWN, 3, 1);
  EXPECT_EQ(stage_.m_vEvent.size(), 1u);
  // g_EditConfig is global, so its defaults are restored for the tests that follow.
  g_EditConfig.SetDefault();
}

// Each stamp at (0,0) sets chips 1 to 4. Undos give 3, 2, 1 and then 1 again, so only three
// snapshots remain and the state before the first stamp (chip 0) is gone.
TEST_F(StageToolsTest, FourEditsLeaveThreeUndos) {
  SetTool(*state_, 0);
  for (int chip = 1; chip <= 4; ++chip) {
    SetPattern({std::string(1, static_cast<char>('0' + chip))});
    At(WM_LBUTTONDOWN, 0, 0);
  }
  EXPECT_EQ(stage_.Cell(0, 0), 4);
  for (int expected : {3, 2, 1, 1}) {
    Undo(*state_, stage_.m_vCells, stage_.m_vPutEnemy, stage_.m_vEvent);
    EXPECT_EQ(stage_.Cell(0, 0), expected);
  }
  // One redo returns to chip 2; the new stamp at (1,0) then empties all three redo lists, so the
  // last redo changes nothing and the map stays "25000".
  Redo(*state_, stage_.m_vCells, stage_.m_vPutEnemy, stage_.m_vEvent);
  EXPECT_EQ(stage_.Cell(0, 0), 2);
  // A new edit empties the redo side.
  SetPattern({"5"});
  At(WM_LBUTTONDOWN, 1, 0);
  EXPECT_TRUE(state_->m_lRedoChips.empty() && state_->m_lRedoEnemies.empty() &&
              state_->m_lRedoEvents.empty());
  Redo(*state_, stage_.m_vCells, stage_.m_vPutEnemy, stage_.m_vEvent);
  EXPECT_EQ(Map(), (std::vector<std::string>{"25000", "00000", "00000"}));
}

// Two stamps and one undo leave one redo entry, so the later check proves the low-memory edit
// cleared an existing list.
TEST_F(StageToolsTest, ShortMemoryDropsTheHistoryButNotTheEdit) {
  SetTool(*state_, 0);
  SetPattern({"1"});
  At(WM_LBUTTONDOWN, 0, 0);
  At(WM_LBUTTONDOWN, 1, 0);
  Undo(*state_, stage_.m_vCells, stage_.m_vPutEnemy, stage_.m_vEvent);
  ASSERT_EQ(state_->m_lRedoChips.size(), 1u);
  MemoryFacts facts;
  facts.availPhys = 16;  // below any snapshot of this stage
  facts.totalPhys = 32;
  SetMemoryFactsForTest(&facts);
  SetPattern({"3"});
  // The chip is still written, but both histories are emptied, and the Undo and Redo after it
  // leave the map as edited.
  At(WM_LBUTTONDOWN, 4, 2);
  EXPECT_EQ(stage_.Cell(4, 2), 3);
  EXPECT_TRUE(state_->m_lUndoChips.empty() && state_->m_lRedoChips.empty());
  const std::vector<std::string> edited = Map();
  Undo(*state_, stage_.m_vCells, stage_.m_vPutEnemy, stage_.m_vEvent);
  Redo(*state_, stage_.m_vCells, stage_.m_vPutEnemy, stage_.m_vEvent);
  EXPECT_EQ(Map(), edited);
}

// Worked case: pixel (70,40) is cell (70/32, 40/32) = (2,1) in the view, plus the view origin
// (2,1) gives cell (4,2) at view pixel (64,32). Points outside the view clamp to the nearest
// visible cell and return 0, while (127,95), the last pixel inside, returns 1.
TEST_F(StageToolsTest, MouseToCellClampsOutsideTheView) {
  stage_.Resize(10, 10);
  const MapViewport view{2, 1, 128, 96};  // 4 x 3 cells from (2, 1)
  const struct {
    int px, py;
    int cellX, cellY, pixelX, pixelY, onCell;
  } cases[] = {
      {0, 0, 2, 1, 0, 0, 1},       {70, 40, 4, 2, 64, 32, 1},  {-50, 20, 2, 1, 0, 0, 0},
      {500, 500, 5, 3, 96, 64, 0}, {127, 95, 5, 3, 96, 64, 1},
  };
  for (const auto& c : cases) {
    CursorEntry entry;
    EXPECT_EQ(MouseToCell(entry, stage_, view, c.px, c.py), c.onCell) << c.px << "," << c.py;
    EXPECT_EQ(std::vector<int>({entry.nCellX, entry.nCellY, entry.nPixelX, entry.nPixelY}),
              std::vector<int>({c.cellX, c.cellY, c.pixelX, c.pixelY}))
        << c.px << "," << c.py;
  }
  // Inside the view but right of the map: the entry stays, on no cell.
  stage_.Resize(3, 10);
  // With the map 3 wide, x 40 falls on view column 1, map column 3, which lies past the map: the
  // entry keeps its 7s. Pixel x 500 lies outside the view and clamps to the map's last column, 2.
  CursorEntry entry{7, 7, 7, 7};
  EXPECT_EQ(MouseToCell(entry, stage_, view, 40, 0), 0);
  EXPECT_EQ(entry.nCellX, 7);
  EXPECT_EQ(MouseToCell(entry, stage_, view, 500, 0), 0);
  EXPECT_EQ(entry.nCellX, 2);
}

}  // namespace
