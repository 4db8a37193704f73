// The stage record: a new stage, Resize, stage files of older versions
// built byte by byte, the reference clamps and the refused geometries.
#include <gtest/gtest.h>

#include "datamodel/stage.h"
#include "tests/datamodel/stage_fixture.h"

namespace {

class StageFileTest : public StageTest {};

// A new stage is 20 by 15 with rows 32 cells apart (1 << 5), so it holds 32 * 15 = 480 cells, plus
// two group entries.
TEST_F(StageFileTest, NewStageIsTwentyByFifteen) {
  cStage s;
  EXPECT_EQ(s.m_nWidth, 20);
  EXPECT_EQ(s.m_nHeight, 15);
  EXPECT_EQ(s.m_nRowShift, 5);
  EXPECT_EQ(s.m_nRowStride, 32);
  EXPECT_EQ(s.m_vCells.size(), 480u);
  EXPECT_EQ(s.m_strName, "ステージ");
  ASSERT_EQ(s.m_vGroupPos.size(), 2u);
  EXPECT_TRUE(Equal(s.m_vGroupPos[0], cGroupPos()));
  EXPECT_TRUE(s.m_vPutEnemy.empty() && s.m_vEvent.empty());
  EXPECT_TRUE(s.m_vWinCond.empty() && s.m_vLoseCond.empty() && s.m_vOtherCond.empty());
  // The expected values are in the same order as the fields in actual below; a mismatch is
  // reported by its index.
  const int expected[] = {1, 0, 0, 1, 50, 100, 50, 100, 50, 1, 0, 1, 1, 1};
  const int actual[] = {s.m_nRewardVal,        s.m_nReward,      s.m_nRewardDec,     s.m_bRewardDecPercent,
                        s.m_nRepeatRate,       s.m_nExRate,      s.m_nExRateCleared, s.m_nMoneyRate,
                        s.m_nMoneyRateCleared, s.m_nBack,        s.m_nBgm,           s.m_bAllGroupsAtStart,
                        s.m_bShowClear,        s.m_bShowGameOver};
  for (size_t i = 0; i < std::size(expected); ++i) EXPECT_EQ(actual[i], expected[i]) << "value " << i;
}

// Rows are padded to the smallest power of two above the width: 10 gives 16, 16 gives 32, 1 gives
// 2 and 64 gives 128. The cell count is stride times height.
TEST_F(StageFileTest, ResizeKeepsTheOverlap) {
  struct Case {
    int fromW, fromH, toW, toH, stride;
  };
  const Case cases[] = {
      {20, 15, 10, 30, 16}, {20, 15, 16, 5, 32}, {20, 15, 1, 1, 2}, {5, 5, 64, 64, 128}, {64, 64, 20, 15, 32},
  };
  for (const Case& c : cases) {
    cStage s;
    s.Resize(c.fromW, c.fromH);
    for (int y = 0; y < c.fromH; ++y)
      for (int x = 0; x < c.fromW; ++x) s.Cell(x, y) = 1 + x + 100 * y;
    s.Resize(c.toW, c.toH);
    SCOPED_TRACE(testing::Message() << c.fromW << "x" << c.fromH << " -> " << c.toW << "x" << c.toH);
    EXPECT_EQ(s.m_nRowStride, c.stride);
    ASSERT_EQ(s.m_vCells.size(), static_cast<size_t>(c.stride * c.toH));
    int wrong = 0;
    for (int y = 0; y < c.toH; ++y) {
      for (int x = 0; x < c.stride; ++x) {
        // Inside both the old and the new size the old value must stay; every other cell, padding
        // columns included, must be 0.
        int want = x < c.toW && x < c.fromW && y < c.fromH ? 1 + x + 100 * y : 0;
        wrong += s.m_vCells[x + c.stride * y] != want;
      }
    }
    EXPECT_EQ(wrong, 0);
  }
}

// One stage of three groups, an enemy with a movement-AI goal, an event
// whose page names group 2 and an action with a cell outside the map, as
// each version stores it.
StageBytes Fixture(DWORD version) {
  StageBytes s;
  s.version = version;
  s.startGroup = 2;
  s.cells.assign(480, 0);
  // With a stride of 32, cell (3, 4) lies at 3 + 32 * 4 = 131.
  s.cells[3 + 32 * 4] = 2;
  s.groups = {GroupBytes(1, 1, "味方", {{0, 0}, {1, 0}}), GroupBytes(2, 2, "敵", {}),
              GroupBytes(3, 3, "宝", {})};
  s.enemies = {PutEnemyBytes(version, 1, 2, 3, 5, 2)};
  PageFields page;
  page.groupPos = 2;
  page.friendIndex = 1;
  // The third parameter, 40, lies past the 20-wide map, and the load brings it to 19.
  page.acts = {ActBytes(version, 4, {0, 2, 40, 3})};
  s.events = {EventBytes(4, 5, "宝箱", {PageBytes(version, page)}, 9)};
  // Files below 108 carry a second event list, which the load drops, as checked below.
  if (version < 108) s.oldEvents = {EventBytes(1, 1, "old", {PageBytes(version, PageFields())})};
  s.win = {EndCondBytes(3, 2, 5, 5, 1, "全滅させろ")};
  return s;
}

TEST_F(StageFileTest, OlderVersionsLoadWithTheirLayouts) {
  struct Case {
    DWORD version;
    int rewardVal, rewardDec, moneyRate, moneyCleared, back, allGroups, showClear;
  };
  // Fields a version lacks keep a new stage's values.
  const Case cases[] = {
      {46, 1, 0, 100, 50, 1, 1, 1}, {67, 1, 0, 100, 50, 2, 0, 1}, {86, 1, 0, 100, 50, 2, 0, 0},
      {107, 2, 0, 80, 20, 2, 0, 0}, {230, 2, 7, 80, 20, 2, 0, 0},
  };
  // Each case lists what a file of that version gives. Where a version stores nothing, the new
  // stage's value shows: version 46, for example, gives m_nBack 1 and m_bAllGroupsAtStart 1.
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "version " << c.version);
    g_Stage.Reset();
    // A version without this field must yield a new stage's 100, not this 7, so the load cannot
    // keep the current stage's values.
    g_Stage.m_nMoneyRate = 7;  // must not survive into an older file's stage
    WriteDataFile("test.stg2", c.version, Fixture(c.version).Build());
    ASSERT_EQ(g_Stage.LoadFile("test.stg2"), 1);
    const cStage& s = g_Stage;
    EXPECT_EQ(s.m_strName, "草原");
    EXPECT_EQ(s.m_nReward, 500);
    EXPECT_EQ(s.m_nRewardVal, c.rewardVal);
    EXPECT_EQ(s.m_nRewardDec, c.rewardDec);
    EXPECT_EQ(s.m_nMoneyRate, c.moneyRate);
    EXPECT_EQ(s.m_nMoneyRateCleared, c.moneyCleared);
    EXPECT_EQ(s.m_nBack, c.back);
    EXPECT_EQ(s.m_bAllGroupsAtStart, c.allGroups);
    EXPECT_EQ(s.m_bShowClear, c.showClear);
    EXPECT_EQ(s.m_nBgm, 3);
    EXPECT_EQ(s.m_nStartGroup, 2);
    EXPECT_EQ(s.Cell(3, 4), 2);
    ASSERT_EQ(s.m_vGroupPos.size(), 3u);
    EXPECT_EQ(s.m_vGroupPos[0].m_vPos.size(), 2u);
    ASSERT_EQ(s.m_vPutEnemy.size(), 1u);
    const cPutEnemy& e = s.m_vPutEnemy[0];
    EXPECT_EQ(e.m_nEnemy, 1);
    EXPECT_EQ(e.m_nX, 2);
    EXPECT_EQ(e.m_bGroup, 1);
    ASSERT_EQ(e.m_vMoveAI.size(), 1u);
    EXPECT_EQ(e.m_vMoveAI[0].m_nGoal, 2);  // this stage's groups, whatever the list order
    ASSERT_EQ(s.m_vEvent.size(), 1u);      // the old second list is dropped
    const cEvent& ev = s.m_vEvent[0];
    EXPECT_EQ(ev.m_nReserved, 9);
    ASSERT_EQ(ev.m_vPage.size(), 1u);
    EXPECT_EQ(ev.m_vPage[0].m_nGroupPos, 2);
    // Below 42 a page stores no friend index, so the index loads as 0.
    EXPECT_EQ(ev.m_vPage[0].m_nFriend, c.version >= 42 ? 1 : 0);
    ASSERT_EQ(ev.m_vPage[0].m_vAct.size(), 1u);
    EXPECT_EQ(ev.m_vPage[0].m_vAct[0].m_vInt, (ActInts{0, 2, 19, 3}));
    ASSERT_EQ(s.m_vWinCond.size(), 1u);
    EXPECT_EQ(s.m_vWinCond[0].m_strText, "全滅させろ");

    // Saved at 230 in the current order, and read back the same.
    cStage saved(g_Stage);
    // Whatever the source version, the stage is saved at the current version and must load back
    // equal to the copy taken before the save.
    ASSERT_EQ(g_Stage.SaveFile("out.stg2"), 1);
    std::string file = TempFolder::Read("out.stg2");
    EXPECT_EQ(file.substr(0, 4), std::string("\xE6\0\0\0", 4));
    g_Stage.Reset();
    ASSERT_EQ(g_Stage.LoadFile("out.stg2"), 1);
    EXPECT_TRUE(Equal(g_Stage, saved));
  }
}

TEST_F(StageFileTest, CurrentFileMatchesTheWriter) {
  // Loading and then saving the current fixture must reproduce it byte for byte after the version.
  // The only difference is the action parameter, which the load clamped from 40 to 19.
  WriteDataFile("a.stg2", 230, Fixture(230).Build());
  ASSERT_EQ(g_Stage.LoadFile("a.stg2"), 1);
  ASSERT_EQ(g_Stage.SaveFile("b.stg2"), 1);
  // Only the clamped action parameter differs from the fixture.
  StageBytes expected = Fixture(230);
  PageFields page;
  page.groupPos = 2;
  page.friendIndex = 1;
  page.acts = {ActBytes(230, 4, {0, 2, 19, 3})};
  expected.events = {EventBytes(4, 5, "宝箱", {PageBytes(230, page)}, 9)};
  EXPECT_EQ(TempFolder::Read("b.stg2"), Bytes().U32(230).Raw(expected.Build()).str());
}

// Each damaged layout must make LoadFile return 0 and leave g_Stage unchanged. The cases are width
// 0 or above 64, height above 64 or negative, a stride too small for the width, a shift that does
// not give the stride, and a cell count other than stride times height (479 or 481 for 32 * 15).
TEST_F(StageFileTest, DamagedGeometryFailsTheLoadAndKeepsTheStage) {
  struct Case {
    const char* defect;
    int width, height, stride, shift, cells;
  };
  const Case cases[] = {
      {"zero_width", 0, 15, 1, 0, 15},
      {"width_past_64", 65, 15, 128, 7, 128 * 15},
      {"height_past_64", 20, 65, 32, 5, 32 * 65},
      {"negative_height", 20, -1, 32, 5, 0},
      {"stride_16_for_20", 20, 15, 16, 4, 16 * 15},
      {"shift_not_stride", 20, 15, 32, 4, 480},
      {"cells_short", 20, 15, 32, 5, 479},
      {"cells_long", 20, 15, 32, 5, 481},
  };
  // A non-default name makes any partial overwrite by a failed load visible.
  g_Stage.m_strName = "元";
  cStage before(g_Stage);
  for (const Case& c : cases) {
    StageBytes s;
    s.width = c.width;
    s.height = c.height;
    s.stride = c.stride;
    s.shift = c.shift;
    s.cells.assign(static_cast<size_t>(c.cells), 0);
    s.fillCells = false;
    WriteDataFile("bad.stg2", 230, s.Build());
    EXPECT_EQ(g_Stage.LoadFile("bad.stg2"), 0) << c.defect;
    EXPECT_TRUE(Equal(g_Stage, before)) << c.defect;
  }
  // The smallest and the largest maps load.
  for (int w : {1, 64}) {
    StageBytes s;
    s.width = w;
    s.height = w;
    // The shift comes from StageRowShift and the stride is 1 << shift, as the layout checks
    // demand; sizes 1 and 64 are the two ends of the accepted range.
    s.shift = StageRowShift(w);
    s.stride = 1 << s.shift;
    WriteDataFile("ok.stg2", 230, s.Build());
    EXPECT_EQ(g_Stage.LoadFile("ok.stg2"), 1) << w;
  }
}

// An index equal to its count is already out of range. An out-of-range background or reward
// variable falls back to 1, or to 0 when the table has only one entry; the BGM falls back to 0.
TEST_F(StageFileTest, NormaliseFitsIndexesToTheTables) {
  struct Case {
    const char* what;
    int backs, bgms, partyVars;
    int back, bgm, rewardVal;  // before
    int wantBack, wantBgm, wantRewardVal;
  };
  const Case cases[] = {
      {"in_range", 4, 4, 4, 3, 3, 3, 3, 3, 3},
      {"equal_to_count", 4, 4, 4, 4, 4, 4, 1, 0, 1},
      {"negative", 4, 4, 4, -1, -1, -1, 1, 0, 1},
      {"fallback_1_missing", 1, 1, 1, 5, 5, 5, 0, 0, 0},
  };
  for (const Case& c : cases) {
    world_.outer.nBacks = c.backs;
    world_.outer.nBgms = c.bgms;
    world_.outer.nPartyVars = c.partyVars;
    cStage s;
    s.m_nBack = c.back;
    s.m_nBgm = c.bgm;
    s.m_nRewardVal = c.rewardVal;
    s.Normalise();
    EXPECT_EQ(s.m_nBack, c.wantBack) << c.what;
    EXPECT_EQ(s.m_nBgm, c.wantBgm) << c.what;
    EXPECT_EQ(s.m_nRewardVal, c.wantRewardVal) << c.what;
  }
  cStage s;
  s.Cell(19, 14) = 3;  // the terrain count
  s.Cell(0, 0) = 2;
  s.m_nStartGroup = 2;  // the group count
  s.Normalise();
  // A cell equal to the terrain count becomes 0 while 2 stays, and a start group equal to the
  // group count becomes 0.
  EXPECT_EQ(s.Cell(19, 14), 0);
  EXPECT_EQ(s.Cell(0, 0), 2);
  EXPECT_EQ(s.m_nStartGroup, 0);
}

// A load says whether its Normalise changed the stage; the events it keeps
// come through whole and in order.
TEST_F(StageFileTest, LoadTellsWhetherNormaliseChangedTheStage) {
  // m_bLoadNormalised is 1 exactly when Normalise changed something. In these cases that means
  // removing a third event at x 25 on the 20-wide map, or setting cell value 3 to 0.
  struct Case {
    const char* what;
    int cell, outsideX;  // cell (0, 0); x of a third event (inside below 20)
    int changed;
  };
  const Case cases[] = {
      {"nothing_to_fit", 2, 7, 0},
      {"event_outside", 2, 25, 1},
      {"cell_past_terrain", 3, 7, 1},
  };
  PageFields page;
  // One action with a single int and one with 26 ints and a text check that bodies of different
  // shapes load intact.
  page.acts = {ActBytes(230, 3, {5}), ActBytes(230, 1, std::vector<int>(26, 0), {"台詞"})};
  for (const Case& c : cases) {
    StageBytes s;
    s.cells.assign(480, 0);
    s.cells[0] = c.cell;
    s.events = {EventBytes(1, 1, "一", {PageBytes(230, page)}), EventBytes(c.outsideX, 2, "三", {}),
                EventBytes(4, 5, "二", {PageBytes(230, page), PageBytes(230, PageFields())})};
    WriteDataFile("n.stg2", 230, s.Build());
    ASSERT_EQ(g_Stage.LoadFile("n.stg2"), 1) << c.what;
    EXPECT_EQ(g_Stage.m_bLoadNormalised, c.changed) << c.what;
    const cStage& st = g_Stage;
    // The event at x 25 is removed; the others keep their order, so "一" stays first and "二" last.
    ASSERT_EQ(st.m_vEvent.size(), c.outsideX < 20 ? 3u : 2u) << c.what;
    EXPECT_EQ(st.m_vEvent.front().m_strName, "一") << c.what;
    EXPECT_EQ(st.m_vEvent.back().m_strName, "二") << c.what;
    ASSERT_EQ(st.m_vEvent.back().m_vPage.size(), 2u) << c.what;
    ASSERT_EQ(st.m_vEvent.back().m_vPage[0].m_vAct.size(), 2u) << c.what;
    EXPECT_EQ(st.m_vEvent.back().m_vPage[0].m_vAct[0].m_vInt, (ActInts{5})) << c.what;
    const cEventAct& spoken = st.m_vEvent.back().m_vPage[0].m_vAct[1];
    EXPECT_EQ(spoken.m_vStr, (VECTOR_CLASS<std::string>{"台詞"})) << c.what;
    EXPECT_EQ(st.Cell(0, 0), c.cell < 3 ? c.cell : 0) << c.what;
  }
}

TEST_F(StageFileTest, ShrinkingUnplacesEnemiesAndRemovesEventsOutside) {
  cStage& s = g_Stage;
  auto enemyAt = [](int x, int y) {
    cPutEnemy e;
    e.m_nX = x;
    e.m_nY = y;
    return e;
  };
  // Against the new 10 by 10 size, only (9, 9) fits; (10, 2) is past it and the rest have a
  // negative coordinate.
  s.m_vPutEnemy = {enemyAt(9, 9), enemyAt(10, 2), enemyAt(-1, -1), enemyAt(-1, 3), enemyAt(2, -5)};
  cEvent ev;
  // Of these cells, only (9, 9) and (0, 0) lie inside the 10 by 10 map.
  for (GridPoint p : {GridPoint{9, 9}, GridPoint{3, 10}, GridPoint{-2, 0}, GridPoint{0, 0}}) {
    ev.m_strName = std::to_string(p.x) + "," + std::to_string(p.y);
    s.PutEventAt(ev, p.x, p.y);
  }
  s.m_vGroupPos[0].m_vPos = {{9, 9}, {10, 0}, {-1, 0}, {0, 9}};
  s.m_vGroupPos[0].m_nCenterX = 10;
  s.m_vGroupPos[0].m_nCenterY = -3;
  cEndCond cond;
  cond.m_nGroupPos = 2;
  cond.m_nX = 40;
  cond.m_nY = -4;
  cond.m_nShowGroupPosNum = 2;
  s.m_vLoseCond = {cond};
  // After Resize and SaveFile the stage must be fitted to 10 by 10, as checked below.
  s.Resize(10, 10);
  ASSERT_EQ(s.SaveFile("small.stg2"), 1);

  // Every enemy outside the map, even one outside in a single coordinate, is unplaced at (-1, -1).
  const GridPoint enemies[] = {{9, 9}, {-1, -1}, {-1, -1}, {-1, -1}, {-1, -1}};
  for (size_t i = 0; i < std::size(enemies); ++i) {
    EXPECT_EQ(s.m_vPutEnemy[i].m_nX, enemies[i].x) << i;
    EXPECT_EQ(s.m_vPutEnemy[i].m_nY, enemies[i].y) << i;
  }
  ASSERT_EQ(s.m_vEvent.size(), 2u);
  EXPECT_EQ(s.m_vEvent[0].m_strName, "9,9");
  EXPECT_EQ(s.m_vEvent[1].m_strName, "0,0");
  // Positions outside the map are dropped and the kept ones stay in order. The centre (10, -3)
  // lies outside and becomes (0, 0).
  EXPECT_EQ(s.m_vGroupPos[0].m_vPos, (VECTOR_CLASS<GridPoint>{{9, 9}, {0, 9}}));
  EXPECT_EQ(s.m_vGroupPos[0].m_nCenterX, 0);
  EXPECT_EQ(s.m_vGroupPos[0].m_nCenterY, 0);
  // Group 2 of two groups is out of range and falls back to 1. The cell (40, -4) is clamped into
  // the map as (9, 0), and m_nShowGroupPosNum 2 becomes 0.
  EXPECT_EQ(s.m_vLoseCond[0].m_nGroupPos, 1);
  EXPECT_EQ(s.m_vLoseCond[0].m_nX, 9);
  EXPECT_EQ(s.m_vLoseCond[0].m_nY, 0);
  EXPECT_EQ(s.m_vLoseCond[0].m_nShowGroupPosNum, 0);

  // With a single group, the fallback group 1 is itself outside: 0.
  s.m_vGroupPos.resize(1);
  s.m_vLoseCond[0].m_nGroupPos = 5;
  s.Normalise();
  EXPECT_EQ(s.m_vLoseCond[0].m_nGroupPos, 0);
}

// PutEventAt writes the cell into the event passed in, replaces any event already at that cell,
// and fits the stored copy to the stage: group 7 becomes 0 and parameter 60 becomes 19.
TEST_F(StageFileTest, PutEventAtReplacesAndClampsAgainstTheStage) {
  cStage& s = g_Stage;
  cEvent a;
  a.m_strName = "a";
  s.PutEventAt(a, 3, 4);
  cEvent b;
  b.m_strName = "b";
  b.m_vPage[0].m_nGroupPos = 7;  // a palette template keeps any group
  cEventAct act;
  act.m_nKind = 5;
  // NormaliseParams sizes m_vInt for kind 5, so index 1 exists before it is set.
  act.NormaliseParams();
  act.m_vInt[1] = 60;
  b.m_vPage[0].m_vAct = {act};
  s.PutEventAt(b, 3, 4);
  EXPECT_EQ(b.m_nX, 3);
  EXPECT_EQ(b.m_nY, 4);
  ASSERT_EQ(s.m_vEvent.size(), 1u);
  EXPECT_EQ(s.FindEventAt(3, 4)->m_strName, "b");
  EXPECT_EQ(s.m_vEvent[0].m_vPage[0].m_nGroupPos, 0);
  EXPECT_EQ(s.m_vEvent[0].m_vPage[0].m_vAct[0].m_vInt[1], 19);
  EXPECT_EQ(s.HasEventAt(3, 4), 1);
  EXPECT_EQ(s.HasEventAt(4, 3), 0);
  // b is not an element of m_vEvent, so removing it by address finds nothing and returns 0.
  // Removing the stored element returns 1, after which no event is left at (3, 4).
  EXPECT_EQ(s.RemoveEvent(&b), 0);
  EXPECT_EQ(s.RemoveEvent(&s.m_vEvent[0]), 1);
  EXPECT_EQ(s.RemoveEventsAt(3, 4), 0);
}

}  // namespace
