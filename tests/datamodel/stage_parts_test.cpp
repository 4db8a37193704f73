// Terrain and placed enemies: defaults, older layouts and clamps.
#include <gtest/gtest.h>

#include <filesystem>

#include "tests/datamodel/stage_fixture.h"

namespace {

// Reuses StageTest, whose SetUp sets two elements and three terrain, enemy and ally entries, and
// puts the stage, terrain, enemy and world-map globals back in TearDown.
class StagePartsTest : public StageTest {};

// A terrain as a file of `version` stores it.
std::string LandBytes(DWORD version, int moveCost, const std::vector<int>& elemRates) {
  Bytes b;
  // Five ints with the move cost second, then nine ints 0 to 8; the element rates follow with
  // their count only from version 94 on.
  b.I32(0).I32(moveCost).I32(0).I32(5).I32(0);
  for (int i = 0; i < 9; ++i) b.I32(i);
  if (version >= 94) {
    b.I32(static_cast<int>(elemRates.size()));
    for (int r : elemRates) b.I32(r);
  }
  // The middle int, 150, is what the tests read back as m_nEffectValue, and the second text is the
  // help text.
  b.I32(1).I32(150).I32(1).Text("草").Text("説明");
  // From version 66 the battle background is an index (2 here); older files hold a file name, and
  // such a terrain loads with background 1.
  if (version >= 66) {
    b.I32(2);
  } else {
    b.Text("back.bmp");
  }
  return b.str();
}

TEST_F(StagePartsTest, NewTerrain) {
  cLand land;
  EXPECT_EQ(land.m_nMoveCost, 1);
  EXPECT_EQ(land.m_bNoEntry, 0);
  EXPECT_EQ(land.m_bTraining, 1);
  EXPECT_EQ(land.m_nBattleBack, 1);
  // One rate of 100 for each of the fixture's two elements.
  EXPECT_EQ(land.m_vElemRate, VECTOR_CLASS<int>(2, 100));  // two elements
}

TEST_F(StagePartsTest, TerrainLayoutsAndElementCorrections) {
  struct Case {
    DWORD version;
    int elements;
    std::vector<int> stored;
    VECTOR_CLASS<int> want;
    int battleBack;
  };
  // Files before 94 store no rates, so each of the two elements gets 100. At 230 the stored list
  // is padded with 100 for three elements, cut to {80} for one, and emptied for none.
  const Case cases[] = {
      {65, 2, {}, {100, 100}, 1},           {93, 2, {}, {100, 100}, 2},  {94, 2, {80, 90}, {80, 90}, 2},
      {230, 3, {80, 90}, {80, 90, 100}, 2}, {230, 1, {80, 90}, {80}, 2}, {230, 0, {80}, {}, 2},
  };
  for (const Case& c : cases) {
    world_.outer.nElements = c.elements;
    cLand land;
    ASSERT_TRUE(LoadBody(land, LandBytes(c.version, 4, c.stored), c.version)) << c.version;
    EXPECT_EQ(land.m_vElemRate, c.want) << c.version;
    EXPECT_EQ(land.m_nBattleBack, c.battleBack) << c.version;
    EXPECT_EQ(land.m_nEffectValue, 150) << c.version;
    EXPECT_EQ(land.m_strHelp, "説明") << c.version;
  }
}

TEST_F(StagePartsTest, TerrainMoveCostAtLeastOne) {
  // Costs of 0 and -3 come out as 1 after loading, and SaveBody also raises the in-memory field to
  // 1.
  for (int cost : {0, -3}) {
    cLand land;
    ASSERT_TRUE(LoadBody(land, LandBytes(230, cost, {100, 100})));
    EXPECT_EQ(land.m_nMoveCost, 1) << cost;
    land.m_nMoveCost = cost;
    SaveBody(land);
    EXPECT_EQ(land.m_nMoveCost, 1) << cost;
  }
}

TEST_F(StagePartsTest, TerrainTableOfNoEntriesGivesOneTerrain) {
  std::filesystem::create_directories("data/database");
  // A version header of 230 followed by a count of zero.
  WriteDataFile("data/database/Land.dat", 230, Bytes().I32(0).str());
  VECTOR_CLASS<cLand> table(4);
  // Loading returns 1 and replaces the four-entry table with one default terrain; a missing file
  // returns 0 and leaves the table as it was.
  ASSERT_EQ(LoadLandTable(table, "data\\database\\Land.dat"), 1);
  ASSERT_EQ(table.size(), 1u);
  EXPECT_TRUE(Equal(table[0], cLand()));
  EXPECT_EQ(LoadLandTable(table, "data\\database\\Missing.dat"), 0);
  EXPECT_EQ(table.size(), 1u);
}

TEST_F(StagePartsTest, PlacedEnemyGroupFlagAndEnemyIndex) {
  struct Case {
    DWORD version;
    int enemy, group;
    int wantEnemy, wantFlag;
  };
  // Before 46 no flag is stored, so it follows group != 0. At 230, enemy indices 3 and -1 both
  // load as 0 with the three-entry enemy table.
  const Case cases[] = {
      {45, 1, 5, 1, 1}, {45, 1, 0, 1, 0}, {46, 2, 5, 2, 1}, {230, 3, 0, 0, 0}, {230, -1, 0, 0, 0},
  };
  for (const Case& c : cases) {
    cPutEnemy e;
    ASSERT_TRUE(LoadBody(e, PutEnemyBytes(c.version, c.enemy, 4, 4, c.group), c.version));
    EXPECT_EQ(e.m_nEnemy, c.wantEnemy) << c.version << "/" << c.enemy;
    EXPECT_EQ(e.m_bGroup, c.wantFlag) << c.version << "/" << c.group;
    EXPECT_EQ(e.m_nGroup, c.group);
  }
  // ResetUnplaced moves the enemy to (-1, -1), sets enemy 0 and drops its movement AI, so IsPlaced
  // returns 0.
  cPutEnemy e;
  e.m_nEnemy = 2;
  e.m_nX = 3;
  e.m_vMoveAI.resize(2);
  e.ResetUnplaced();
  EXPECT_EQ(e.m_nX, -1);
  EXPECT_EQ(e.m_nY, -1);
  EXPECT_EQ(e.m_nEnemy, 0);
  EXPECT_TRUE(e.m_vMoveAI.empty());
  EXPECT_EQ(e.IsPlaced(), 0);
}

TEST_F(StagePartsTest, MovementAIGoalFollowsTheStageInForce) {
  cPutEnemy e;
  e.m_vMoveAI.resize(1);
  e.m_vMoveAI[0].m_nGoal = 2;
  // A goal of 2 is out of range for two groups and becomes 0; once the stage has three groups, 2
  // is kept.
  e.ClampRefs();  // g_Stage has two groups
  EXPECT_EQ(e.m_vMoveAI[0].m_nGoal, 0);
  g_Stage.m_vGroupPos.resize(3);
  e.m_vMoveAI[0].m_nGoal = 2;
  e.ClampRefs();
  EXPECT_EQ(e.m_vMoveAI[0].m_nGoal, 2);
  // ClampRefs sets the stage-group limit only while it runs, and it is 0 again afterwards.
  EXPECT_EQ(Limits().Outer().nStageGroups, 0);  // the scope is gone
}

}  // namespace
