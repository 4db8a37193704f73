/*
 * Tests the map scene's clear and game-over phases: the stage reward arithmetic, its payment into
 * a party common variable capped at that variable's maximum, guests joining the roster, and
 * whether the pictures wait for a key before fading to the world map or title. SetUp wires reward
 * variable 1 to common variable 20 and fills the stage's reward data. Each test reaches the player
 * turn, forces a phase with SetPhase, then drives it with Frame and Press. Loops call
 * DeleteAllScenes so each pass starts from a new scene.
 */
#include <gtest/gtest.h>

#include <vector>

#include "datamodel/database.h"
#include "game/rules/party.h"
#include "game/rules/roster.h"
#include "tests/game/map/play_world.h"

namespace {

using playworld::ScriptedScene;

// Index into g_Database.m_vPtVal; that entry's m_nGVal names the common variable kRewardCommon
// that receives the payment.
constexpr int kRewardVar = 1;
constexpr int kRewardCommon = 20;

class MapClearTest : public PlayWorld {
 protected:
  void SetUp() override {
    PlayWorld::SetUp();
    // Two entries, so that index kRewardVar (1) exists.
    g_Database.m_vPtVal.resize(2);
    cPtVal& gold = g_Database.m_vPtVal[kRewardVar];
    gold.m_strName = "ゴールド";
    gold.m_nGVal = kRewardCommon;
    gold.m_nMin = 0;
    gold.m_nMax = 99999;
    // Starting at 500, a clear on turn 4 pays 100 - 3 × 10 = 70, giving the 570 checked below.
    g_Party.m_vCommon[kRewardCommon] = 500;
    g_Stage.m_nRewardVal = kRewardVar;
    g_Stage.m_nReward = 100;
    g_Stage.m_nRewardDec = 10;
    g_Stage.m_bRewardDecPercent = 0;
    g_Stage.m_nRepeatRate = 50;
    g_Stage.m_bShowClear = 1;
    g_Stage.m_bShowGameOver = 1;
    // The clear test expects this entry to become 1 when no new cycle starts.
    g_Party.m_vCleared[4] = 0;
  }
  // A guest of the scene's guest list with its unit.
  static void AddGuest(ScriptedScene* s, const char* name, int joins, int fell) {
    cFriend& guest = s->m_lGuest.emplace_back();
    guest.m_nClass = 1;
    guest.m_strName = name;
    // The unit points at its guest through m_lpChara; joins sets m_bJoinAfterClear and fell sets
    // m_bDefeated, and only the guest with joins set and not fallen is expected to reach the
    // roster.
    MapUnit& unit = s->m_lUnitStore.emplace_back();
    unit.m_lpChara = &guest;
    unit.m_bOnMap = 1;
    unit.m_bJoinAfterClear = joins;
    unit.m_bDefeated = fell;
  }
  static int RosterCount() { return CountUsedRosterSlots(g_Roster); }
};

TEST_F(MapClearTest, TheRewardFollowsTheTurnsAndTheRepeatRate) {
  // Worked case: 15 % of 50 is 7.5, rounded to 8 per turn, and two turns give 50 - 16 = 34. The
  // overflow case gives 2e9 + 2 × 2e9 = 6e9, which needs the long long result.
  const struct {
    const char* what;
    int base, dec, percent, turn, clearedBefore;
    long long reward;
  } cases[] = {
      {"turn 4", 100, 10, 0, 4, 0, 70},
      {"never below 0", 100, 10, 0, 12, 0, 0},
      {"percent decrement rounds each turn's cost", 50, 15, 1, 3, 0, 34},
      {"repeat rate rounds half away from zero", 5, 0, 0, 1, 1, 3},
      {"repeat rate after the clamp", 10, 20, 0, 2, 1, 0},
      {"no 32-bit overflow", 2000000000, -2000000000, 0, 3, 0, 6000000000LL},
      {"a large decrease does not wrap", 100, 2000000000, 0, 3, 0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    cStage stage;
    stage.m_nReward = c.base;
    stage.m_nRewardDec = c.dec;
    stage.m_bRewardDecPercent = c.percent;
    stage.m_nRepeatRate = 50;
    EXPECT_EQ(cMapScene::CalcStageReward(stage, c.turn, c.clearedBefore), c.reward);
  }
  // 99000 plus 6e9 must stop at the variable's m_nMax of 99999.
  g_Party.m_vCommon[kRewardCommon] = 99000;
  cMapScene::AddStageReward(g_Stage, 6000000000LL);
  EXPECT_EQ(g_Party.m_vCommon[kRewardCommon], 99999);
}

// The clear pays the reward, lets the guests who may join in, shows the
// picture (decide skips the stripes), and on decide marks the stage and
// applies the page's after-clear option before going to the world map.
TEST_F(MapClearTest, AClearPaysJoinsAndReturnsToTheWorldMap) {
  for (int afterClear : {0, 1}) {
    SCOPED_TRACE(afterClear);
    // With the after-clear option set, the party starts a new cycle, so m_nCycle becomes 1 and the
    // cleared flag stays 0.
    g_WorldMap.m_vEvent[0].m_vPage[0].m_nGameClear = afterClear;
    g_Party.m_vCommon[kRewardCommon] = 500;
    g_Party.m_vCleared[4] = 0;
    g_Party.m_nCycle = 0;
    // The roster is rebuilt on each pass so that its count starts at 2 again.
    ResetRoster();
    MakeTables();
    ScriptedScene* s = AtPlayerTurn();
    AddGuest(s, "ゲスト", 1, 0);
    AddGuest(s, "倒れた", 1, 1);
    AddGuest(s, "通りすがり", 0, 0);
    s->m_nTurn = 4;
    Sounds().clear();
    s->SetPhase(MAP_STAGE_CLEAR);
    Frame();
    EXPECT_EQ(s->triggers, std::vector<int>{TRIG_STAGE_CLEAR});
    EXPECT_EQ(Sounds(), std::vector<int>{17});
    EXPECT_EQ(g_Party.m_vCommon[kRewardCommon], 570);
    EXPECT_EQ(RosterCount(), 3);
    EXPECT_EQ(g_Roster[2].m_strName, "ゲスト");
    // Step 1 shows the picture; frames alone keep it there, and decide moves on to step 2.
    EXPECT_EQ(s->m_nStep, 1);
    Frame();
    EXPECT_EQ(s->m_nStep, 1);  // the stripes run
    Press(MAPBTN_DECIDE);
    EXPECT_EQ(s->m_nStep, 2);
    Frame();
    EXPECT_EQ(s->m_nPhase, MAP_STAGE_CLEAR);
    Press(MAPBTN_DECIDE);
    EXPECT_EQ(s->m_nPhase, MAP_FADEOUT);
    EXPECT_EQ(g_SceneManager.m_nNext, SCENE_WORLDMAP);
    EXPECT_EQ(g_Party.m_vCleared[4], afterClear ? 0 : 1);  // a new cycle starts uncleared
    EXPECT_EQ(g_Party.m_nCycle, afterClear);
    EXPECT_EQ(g_Party.m_vCommon[kRewardCommon], 570);  // paid once
    EXPECT_EQ(g_Party.m_vStrVar[STRVAR_TURN], "1");
    DeleteAllScenes();
  }
}

TEST_F(MapClearTest, AGameOverBeforeTheClearCancelsIt) {
  ScriptedScene* s = AtPlayerTurn();
  AddGuest(s, "ゲスト", 1, 0);
  // The clear trigger's events end in a game over, so neither the reward nor the joining takes
  // place.
  s->results[TRIG_STAGE_CLEAR] = EVRES_GAME_OVER;
  s->SetPhase(MAP_STAGE_CLEAR);
  Frame();
  EXPECT_EQ(s->m_nPhase, MAP_GAME_OVER);
  EXPECT_EQ(g_Party.m_vCommon[kRewardCommon], 500);
  EXPECT_EQ(RosterCount(), 2);
}

// Without their pictures the clear and the game over pass without a key;
// with its picture the game over waits for decide after the wave.
TEST_F(MapClearTest, ThePicturesWaitForAKeyOnlyWhenShown) {
  // With both pictures off, a single frame reaches the fade-out.
  g_Stage.m_bShowClear = g_Stage.m_bShowGameOver = 0;
  for (int phase : {MAP_STAGE_CLEAR, MAP_GAME_OVER}) {
    SCOPED_TRACE(phase);
    ScriptedScene* s = AtPlayerTurn();
    Sounds().clear();
    s->SetPhase(phase);
    Frame();
    EXPECT_EQ(s->m_nPhase, MAP_FADEOUT);
    EXPECT_EQ(g_SceneManager.m_nNext, phase == MAP_STAGE_CLEAR ? SCENE_WORLDMAP : SCENE_TITLE);
    DeleteAllScenes();
  }
  g_Stage.m_bShowGameOver = 1;
  ScriptedScene* s = AtPlayerTurn();
  s->SetPhase(MAP_GAME_OVER);
  // Even after 150 frames the shown game over waits at step 2 until decide is pressed.
  for (int i = 0; i < 150; ++i) Frame();
  EXPECT_EQ(s->m_nPhase, MAP_GAME_OVER);
  EXPECT_EQ(s->m_nStep, 2);
  Press(MAPBTN_DECIDE);
  EXPECT_EQ(s->m_nPhase, MAP_FADEOUT);
  EXPECT_EQ(g_SceneManager.m_nNext, SCENE_TITLE);
}

}  // namespace
