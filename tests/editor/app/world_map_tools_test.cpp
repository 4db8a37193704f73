// The world-map editor's mouse tools on small maps without a window: the
// stamp cut at the map's edges, the pick beyond the map, event placing that
// replaces, automatic stage numbers and the snapshots the tools ask for.
#include "editor/app/world_map_tools.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// Each test gets a 4 x 3 map with an eight-chip table and one cursor stack; the tools' snapshot
// and option hooks lead to a counter and a field that the tests read and set.
class WorldMapToolsTest : public ::testing::Test {
 protected:
  // Eight chips make 0..7 the valid stamp values. The options hook reads options_ on every call,
  // so a test sets it before clicking.
  void SetUp() override {
    map_.m_vChip.resize(8);
    map_.Resize(4, 3);
    map_.m_vEvent.clear();
    tools_.m_fnSnapshot = [this] { ++snapshots_; };
    tools_.m_fnOptions = [this] { return options_; };
  }
  // Rows of digits, one chip per cell.
  void SetMap(const std::vector<std::string>& rows) {
    // Each character's digit value becomes the chip, so rows needs m_nHeight strings of at least
    // m_nWidth digits.
    for (int y = 0; y < map_.m_nHeight; ++y)
      for (int x = 0; x < map_.m_nWidth; ++x) map_.Cell(x, y) = rows[y][x] - '0';
  }
  std::vector<std::string> Map() const {
    std::vector<std::string> rows;
    for (int y = 0; y < map_.m_nHeight; ++y) {
      std::string row;
      for (int x = 0; x < map_.m_nWidth; ++x) row += static_cast<char>('0' + map_.Cell(x, y));
      rows.push_back(row);
    }
    return rows;
  }
  // The tools read the cell from the cursor stack's top entry, so a mouse message is simulated by
  // moving that entry first; keys carries MK_LBUTTON for a held drag.
  void At(UINT message, int x, int y, WPARAM keys = 0) {
    cursor_.Top().nCellX = x;
    cursor_.Top().nCellY = y;
    tools_.OnMapMouse(message, keys, 1);
  }
  // A template whose first page is a stage point numbered stage.
  static cWorldEvent StagePoint(const char* name, int stage) {
    cWorldEvent event;
    event.m_strName = name;
    event.m_vPage[0].m_nStageNo = stage;
    return event;
  }
  // Mode 1, with entry 0 holding chosen and a 1 x 1 pattern, is the state in which these tests
  // click to place events.
  void EventMode(const cWorldEvent& chosen) {
    state_->m_nMode = 1;
    state_->m_nSelEntry = 0;
    state_->m_SelEvent = chosen;
    state_->m_nPatternWidth = state_->m_nPatternHeight = 1;
  }

  // Members are built in declaration order, so the state, map and cursor exist before tools_ takes
  // references to them.
  std::unique_ptr<WorldMapEditState> state_ = std::make_unique<WorldMapEditState>();
  cWorldMap map_;
  CursorStack cursor_;
  WorldMapTools tools_{*state_, map_, cursor_};
  WorldPlaceOptions options_{0, 0, 0};
  int snapshots_ = 0;
};

// The pattern's top-left goes under the cursor, and cells past the right or bottom edge are
// dropped: at (2,1) the 3 x 2 pattern spans x 2..4, so column 4, holding 3 and 6, falls off.
TEST_F(WorldMapToolsTest, StampPaintsOnlyCellsInsideTheMap) {
  const struct {
    const char* name;
    int x, y;
    std::vector<std::string> after;
  } cases[] = {
      {"3 x 2 at the bottom-right corner", 3, 2, {"0000", "0000", "0001"}},
      {"3 x 2 one cell in from the corner", 2, 1, {"0000", "0012", "0045"}},
      {"beyond the right edge", 4, 0, {"0000", "0000", "0000"}},
      {"beyond the bottom edge", 0, 3, {"0000", "0000", "0000"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    SetMap({"0000", "0000", "0000"});
    state_->m_nPatternWidth = 3;
    state_->m_nPatternHeight = 2;
    const int pattern[2][3] = {{1, 2, 3}, {4, 5, 6}};
    for (int r = 0; r < 2; ++r)
      for (int k = 0; k < 3; ++k) state_->m_aChipPattern[r][k] = pattern[r][k];
    snapshots_ = 0;
    At(WM_LBUTTONDOWN, c.x, c.y);
    EXPECT_EQ(Map(), c.after);
    // A press takes one snapshot even when no cell changes.
    EXPECT_EQ(snapshots_, 1);
  }
}

// The 99 lies past the eight chips, so each stamp paints only its 7: at (0,0) on the press and at
// (1,1) on the held move.
TEST_F(WorldMapToolsTest, DragPaintsEveryCellPassedAndSkipsChipsOutsideTheTable) {
  SetMap({"0000", "0000", "0000"});
  state_->m_nPatternWidth = 2;
  state_->m_nPatternHeight = 1;
  state_->m_aChipPattern[0][0] = 7;
  state_->m_aChipPattern[0][1] = 99;  // not a world chip
  At(WM_LBUTTONDOWN, 0, 0);
  At(WM_MOUSEMOVE, 1, 1, MK_LBUTTON);
  At(WM_MOUSEMOVE, 3, 1);  // button up: nothing
  // Neither the unheld move nor the release paints, and the whole drag costs one snapshot.
  At(WM_LBUTTONUP, 2, 2);
  EXPECT_EQ(Map(), (std::vector<std::string>{"7000", "0700", "0000"}));
  EXPECT_EQ(snapshots_, 1);
}

// Moves further apart than a cell (a quick hand, moves merged on the way)
// put chips on every cell between them, as moves through each would.
TEST_F(WorldMapToolsTest, DragWhoseMovesSkipCellsPaintsTheCellsOnTheWay) {
  SetMap({"0000", "0000", "0000"});
  state_->m_nPatternWidth = state_->m_nPatternHeight = 1;
  state_->m_aChipPattern[0][0] = 7;
  At(WM_LBUTTONDOWN, 0, 0);
  // One move spans 3 columns and 2 rows, and the expected map puts a 7 in each column between,
  // rounding y along the line: x 1 has y 2/3, so row 1, and x 2 has y 4/3, so row 1 again.
  At(WM_MOUSEMOVE, 3, 2, MK_LBUTTON);
  At(WM_LBUTTONUP, 3, 2);
  EXPECT_EQ(Map(), (std::vector<std::string>{"7000", "0770", "0007"}));
}

// The last chip of the table paints; the number one past it does not.
TEST_F(WorldMapToolsTest, AStampValueMustBeBelowTheChipCount) {
  SetMap({"0000", "0000", "0000"});
  state_->m_nPatternWidth = 3;
  state_->m_nPatternHeight = 1;
  state_->m_aChipPattern[0][0] = 7;  // the last of the eight chips
  state_->m_aChipPattern[0][1] = 8;  // the chip count itself
  state_->m_aChipPattern[0][2] = -1;
  At(WM_LBUTTONDOWN, 0, 1);
  EXPECT_EQ(Map(), (std::vector<std::string>{"0000", "7000", "0000"}));
}

TEST_F(WorldMapToolsTest, PickBeyondTheMapKeepsOldStampValuesAndCountsTheSize) {
  SetMap({"1234", "5670", "1234"});
  for (int r = 0; r < 4; ++r)
    for (int k = 0; k < 4; ++k) state_->m_aChipPattern[r][k] = 9;
  // A right press clears the template choice and starts a drag, even outside the map.
  At(WM_RBUTTONDOWN, 5, 3);  // beyond both edges
  EXPECT_EQ(state_->m_nSelEntry, -1);
  EXPECT_EQ(state_->m_bDragging, 1);
  // The press and release corners give x 2..5 and y 1..3, so 4 x 3, counting cells past the map.
  // Only (2,1), (3,1), (2,2) and (3,2) lie inside, and their 7, 0, 3 and 4 are copied.
  At(WM_RBUTTONUP, 2, 1);
  EXPECT_EQ(state_->m_nPatternWidth, 4);
  EXPECT_EQ(state_->m_nPatternHeight, 3);
  const int expected[3][4] = {{7, 0, 9, 9}, {3, 4, 9, 9}, {9, 9, 9, 9}};
  for (int r = 0; r < 3; ++r)
    for (int k = 0; k < 4; ++k) EXPECT_EQ(state_->m_aChipPattern[r][k], expected[r][k]) << r << "," << k;
  EXPECT_EQ(state_->m_bDragging, 0);
  EXPECT_EQ(state_->m_nToolState, 0);
}

// Clicking (1,1) swaps its event for a copy of the template; the count stays 2 and (2,1) keeps its
// own.
TEST_F(WorldMapToolsTest, PlacingAnEventReplacesTheOneThere) {
  cWorldEvent old = StagePoint("古い", 4);
  map_.PutEventAt(old, 1, 1);
  cWorldEvent other = StagePoint("隣", 5);
  map_.PutEventAt(other, 2, 1);
  EventMode(StagePoint("新しい", 0));
  At(WM_LBUTTONDOWN, 1, 1);
  ASSERT_EQ(map_.m_vEvent.size(), 2u);
  ASSERT_NE(map_.FindEventAt(1, 1), nullptr);
  EXPECT_EQ(map_.FindEventAt(1, 1)->m_strName, "新しい");
  EXPECT_EQ(map_.FindEventAt(2, 1)->m_strName, "隣");
  EXPECT_EQ(snapshots_, 1);

  state_->m_nSelEntry = -1;  // no template: nothing placed, still a snapshot
  At(WM_LBUTTONDOWN, 0, 0);
  EXPECT_EQ(map_.HasEventAt(0, 0), 0);
  EXPECT_EQ(snapshots_, 2);
}

TEST_F(WorldMapToolsTest, AutomaticNumberingTakesTheLowestFreeStageNumber) {
  for (int stage : {1, 2, 4}) {
    cWorldEvent placed = StagePoint("既存", stage);
    map_.PutEventAt(placed, stage - 1, 0);
  }
  cWorldEvent road = StagePoint("道", 3);
  road.m_vPage[0].m_nType = 1;  // a road's number does not count
  map_.PutEventAt(road, 3, 0);
  cWorldEvent chosen = StagePoint("二頁", 0);
  chosen.m_vPage.emplace_back();
  EventMode(chosen);
  options_.bAutoNumber = 1;
  // 1 and 2 are taken and the road's 3 is ignored, so 3 is the lowest free number, and every page
  // of the placed copy gets it, the added page included.
  At(WM_LBUTTONDOWN, 0, 2);
  const cWorldEvent* put = map_.FindEventAt(0, 2);
  ASSERT_NE(put, nullptr);
  for (const cWorldEventPage& page : put->m_vPage) EXPECT_EQ(page.m_nStageNo, 3);

  // Replacing the event holding 2 frees its number for the new one.
  At(WM_LBUTTONDOWN, 1, 0);
  // The event at (1,0) held 2; once it is replaced, only 1 and the new 3 remain, so 2 is the
  // lowest free.
  EXPECT_EQ(map_.FindEventAt(1, 0)->m_vPage[0].m_nStageNo, 2);
}

TEST_F(WorldMapToolsTest, EditOptionsOpenTheEditorAndLeaveTheSnapshotToIt) {
  cWorldEvent placed = StagePoint("既存", 1);
  map_.PutEventAt(placed, 1, 1);
  EventMode(StagePoint("新", 0));
  int edits = 0, answer = 0;
  // The hook renames the event it is given and returns answer, read by reference at call time; 0
  // acts as cancel and 1 as OK.
  tools_.m_fnEditEvent = [&](cWorldEvent& event) {
    ++edits;
    event.m_strName = "編集済み";
    return answer;
  };
  const struct {
    const char* name;
    WorldPlaceOptions options;
    int x, y, answer;
    const char* nameAfter;  // at (x, y); null: no event
    int snapshots;
  } cases[] = {
      {"edit placed", {1, 0, 0}, 1, 1, 0, "編集済み", 0},
      {"edit before put, cancelled", {0, 1, 0}, 2, 2, 0, nullptr, 0},
      {"edit before put, OK", {0, 1, 0}, 2, 2, 1, "編集済み", 0},
      {"edit placed on an empty cell without the other", {1, 0, 0}, 0, 0, 1, "新", 1},
  };
  // Cases share one map in order, so the second leaves (2,2) empty for the third. No snapshot is
  // counted except on the empty (0,0), where the template's name stays and one snapshot is taken.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    options_ = c.options;
    answer = c.answer;
    edits = snapshots_ = 0;
    At(WM_LBUTTONDOWN, c.x, c.y);
    const cWorldEvent* at = map_.FindEventAt(c.x, c.y);
    if (c.nameAfter) {
      ASSERT_NE(at, nullptr);
      EXPECT_EQ(at->m_strName, c.nameAfter);
    } else {
      EXPECT_EQ(at, nullptr);
    }
    EXPECT_EQ(snapshots_, c.snapshots);
  }
}

TEST(WorldMouseToCellTest, CellIsNotPulledIntoTheMap) {
  // Pixel (0,0) maps to cell (2,1), so the first two fields offset the cell numbers.
  const MapViewport view{2, 1, 100, 70};
  const struct {
    int px, py, cellX, cellY, pixelX, pixelY;
  } cases[] = {
      {0, 0, 2, 1, 0, 0},
      {99, 69, 5, 3, 96, 64},
      {-40, 500, 2, 3, 0, 64},
      {33, 31, 3, 1, 32, 0},
  };
  // Cells are 32 pixels: 99 / 32 = 3 gives cell 2 + 3 = 5 at pixel 96, and 69 gives 1 + 2 = 3 at
  // 64. -40 acts as 0, and 500 lands on 69's row rather than beyond it.
  for (const auto& c : cases) {
    CursorEntry entry;
    MouseToWorldCell(entry, view, c.px, c.py);
    EXPECT_EQ(entry.nCellX, c.cellX) << c.px;
    EXPECT_EQ(entry.nCellY, c.cellY) << c.py;
    EXPECT_EQ(entry.nPixelX, c.pixelX);
    EXPECT_EQ(entry.nPixelY, c.pixelY);
  }
}

}  // namespace
