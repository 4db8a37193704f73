#include <gtest/gtest.h>

#include <vector>

#include "datamodel/database.h"
#include "game/engine/command_list.h"
#include "game/engine/shell_state.h"
#include "game/rules/party.h"
#include "tests/game/map/play_world.h"

namespace {

using playworld::ScriptedScene;

class MapTestMenuTest : public PlayWorld {
 protected:
  void SetUp() override {
    PlayWorld::SetUp();
    g_bTestPlay = 1;
  }
  void TearDown() override {
    g_bTestPlay = 0;
    PlayWorld::TearDown();
  }
  // From the free cursor into test command `row` of the menu.
  static void OpenTest(int row) {
    Press(MAPBTN_TEST);
    MenuRow(row);
    Press(MAPBTN_DECIDE);
  }
};

TEST_F(MapTestMenuTest, NormalPlayOffersOnlyRetryAndGameEnd) {
  for (int testPlay : {0, 1}) {
    SCOPED_TRACE(testPlay);
    g_bTestPlay = testPlay;
    ScriptedScene* s = AtPlayerTurn();
    Press(MAPBTN_TEST);
    ASSERT_EQ(s->m_nPhase, MAP_TEST_MENU);
    EXPECT_EQ(CmdList::CountEnabled(s->m_vTestCmd), testPlay ? 5 : 2);
    EXPECT_EQ(CmdList::GetCmdNum(1, s->m_vTestCmd), testPlay ? 1 : TESTCMD_GAME_END);
    Press(MAPBTN_CANCEL);
    EXPECT_EQ(s->m_nPhase, MAP_PLAYER_TURN);
    EXPECT_EQ(g_System.m_vTestCmd[1].m_bEnabled, 1);  // the system's list stays
    DeleteAllScenes();
  }
}

// The turn number moves by 1 and 10 between the current turn and 999,
// only the number and "TURN" change, and cancel puts it back; on turn 999
// the menu comes back at once.
TEST_F(MapTestMenuTest, TurnSkipStaysBetweenTheTurnAnd999) {
  ScriptedScene* s = AtPlayerTurn();
  s->m_nTurn = 5;
  OpenTest(2);
  ASSERT_EQ(s->m_nPhase, MAP_TEST_TURN_SKIP);
  const struct {
    uint16_t dir;
    int turn;
  } steps[] = {{kDirDown, 5}, {kDirRight, 15}, {kDirUp, 16}, {kDirLeft, 6}, {kDirLeft, 5}};
  for (const auto& st : steps) {
    Step(st.dir);
    EXPECT_EQ(s->m_nTurn, st.turn);
  }
  Step(kDirRight);
  Press(MAPBTN_DECIDE);
  EXPECT_EQ(s->m_nPhase, MAP_TEST_MENU);
  EXPECT_EQ(s->m_nTurn, 15);
  EXPECT_EQ(g_Party.m_vStrVar[STRVAR_TURN], "15");

  Press(MAPBTN_DECIDE);
  for (int i = 0; i < 120; ++i) Step(kDirRight);
  EXPECT_EQ(s->m_nTurn, 999);
  Press(MAPBTN_CANCEL);
  EXPECT_EQ(s->m_nTurn, 15);
  EXPECT_EQ(g_Party.m_vStrVar[STRVAR_TURN], "15");
  EXPECT_TRUE(s->triggers.empty());

  s->m_nTurn = 999;
  Press(MAPBTN_DECIDE);
  EXPECT_EQ(s->m_nPhase, MAP_TEST_MENU);
  EXPECT_EQ(g_Cursor.Count(), 2);
}

// Values are edited by 1 and 10; cancel of one edit restores it; leaving
// with cancel keeps the edits but clamps the party variables; the C button
// drops every change since the editor opened. The cursor stops at the
// last variable.
TEST_F(MapTestMenuTest, TheCommonVariableEditor) {
  g_Database.m_vPtVal.resize(1);
  g_Database.m_vPtVal[0].m_nGVal = 1;
  g_Database.m_vPtVal[0].m_nMin = 0;
  g_Database.m_vPtVal[0].m_nMax = 5;
  ScriptedScene* s = AtPlayerTurn();
  g_Party.m_vCommon.assign(4, 0);
  g_Party.m_vCommon[2] = 7;
  OpenTest(3);
  ASSERT_EQ(s->m_nPhase, MAP_COMMON_VAR_EDITOR);

  Press(MAPBTN_DECIDE);  // variable 1
  for (uint16_t dir : {kDirUp, kDirUp, kDirRight}) Step(dir);
  Press(MAPBTN_DECIDE);
  EXPECT_EQ(g_Party.m_vCommon[1], 12);
  Step(kDirDown);
  Press(MAPBTN_DECIDE);  // variable 2
  Step(kDirLeft);
  EXPECT_EQ(g_Party.m_vCommon[2], -3);
  Press(MAPBTN_CANCEL);
  EXPECT_EQ(g_Party.m_vCommon[2], 7);
  EXPECT_EQ(s->m_nStep, 1);

  Press(MAPBTN_FAST);
  EXPECT_EQ(s->m_nPhase, MAP_TEST_MENU);
  EXPECT_EQ(g_Party.m_vCommon, (VECTOR_CLASS<int>{0, 0, 7, 0}));

  Press(MAPBTN_DECIDE);
  for (int i = 0; i < 5; ++i) Step(kDirDown);
  EXPECT_EQ(g_Cursor.Top().nCellY, 2);  // variable 3, the last
  Step(kDirUp);
  Step(kDirUp);
  Press(MAPBTN_DECIDE);
  for (int i = 0; i < 3; ++i) Step(kDirRight);
  Press(MAPBTN_DECIDE);
  Press(MAPBTN_CANCEL);
  EXPECT_EQ(s->m_nPhase, MAP_TEST_MENU);
  EXPECT_EQ(g_Party.m_vCommon[1], 5);  // kept, within the party variable's range
}

// Retry makes the scene anew from the stage file and the party as they
// were when the stage began; clear goes to the clear with its trigger;
// game end leaves for the title.
TEST_F(MapTestMenuTest, RetryClearAndGameEnd) {
  g_Stage.SaveFile("stage\\Test.stg2");
  ScriptedScene* s = AtPlayerTurn();
  const int before = g_Party.m_vCommon[30];
  g_Party.m_vCommon[30] = before + 9;
  s->m_nTurn = 7;
  OpenTest(0);
  Frame();
  Press(MAPBTN_DECIDE);  // "やっぱりやめる"
  EXPECT_EQ(s->m_nPhase, MAP_TEST_MENU);
  Press(MAPBTN_DECIDE);
  Frame();
  Step(kDirUp);
  Press(MAPBTN_DECIDE);
  EXPECT_EQ(s->m_nPhase, MAP_FADEOUT);
  EXPECT_EQ(g_SceneManager.m_nNext, SCENE_MAP);
  ASSERT_TRUE(RunUntilPhase(MAP_PREP_MENU));  // only a new scene gets there
  ScriptedScene* again = Scene();
  EXPECT_EQ(again->triggers, std::vector<int>{TRIG_STAGE_START});
  EXPECT_EQ(g_Party.m_vCommon[30], before);
  EXPECT_EQ(again->m_nTurn, 1);
  DeleteAllScenes();

  for (int row : {1, 4}) {
    SCOPED_TRACE(row);
    s = AtPlayerTurn();
    OpenTest(row);
    Frame();
    Step(kDirUp);
    Press(MAPBTN_DECIDE);
    if (row == 1) {
      EXPECT_EQ(s->triggers, std::vector<int>{TRIG_STAGE_CLEAR});
      EXPECT_EQ(s->m_nPhase, MAP_STAGE_CLEAR);
    } else {
      EXPECT_EQ(s->m_nPhase, MAP_FADEOUT);
      EXPECT_EQ(g_SceneManager.m_nNext, SCENE_TITLE);
    }
    DeleteAllScenes();
  }
}

}  // namespace
