/*
 * Drives the map scene's enemy turn one Update at a time under a virtual clock. The fixture puts
 * the scene on side 0 in phase MAP_ENEMY_TURN_NEXT at step 0. Each test adds units and calls
 * Frame, which moves the clock before Update so the scene's step timers see the elapsed
 * milliseconds.
 */
#include <gtest/gtest.h>

#include "datamodel/land.h"
#include "game/engine/battle_request.h"
#include "game/engine/cursor_class.h"
#include "platform/core/clock.h"
#include "tests/game/map/ai_world.h"

namespace {

// Builds a one-entry move-AI rule with skill list 0 and skill aiworld::kHeal. The tests use (0, 1)
// for an attacker and (8, 2) for a healer.
cMoveAI Entry(int type, int action) {
  cMoveAI e;
  e.m_nTarget = type;
  e.m_nAction = action;
  e.m_nSkillList = 0;
  e.m_nSkill = aiworld::kHeal;
  return e;
}

class EnemyTurn : public ::testing::Test {
 protected:
  EnemyTurn() : w({"........", "..3.....", "........", "........", "........"}) {
    scene().m_nSide = 0;  // the enemies' turn
    scene().m_nPhase = MAP_ENEMY_TURN_NEXT;
    scene().m_nStep = 0;
  }
  cMapScene& scene() { return w.Scene(); }
  void Frame(DWORD ms = 0) {
    AdvanceVirtualClock(ms);
    scene().Update();
  }

  // Declared before w, so the virtual clock exists before the world and its scene are built.
  ScopedVirtualClock clock{1000};
  AiWorld w;
};

TEST_F(EnemyTurn, AnAttackerStepsEvery120MsThenStartsTheBattle) {
  MapUnit& e = w.AddEnemy(1, 2);
  MapUnit& p = w.AddAlly(1, 4);
  g_Stage.Cell(1, 4) = 3;
  AiWorld::Enemy(e).m_aMoveAI = {Entry(0, 1)};
  Frame();
  ASSERT_EQ(scene().m_nPhase, MAP_ENEMY_AI);
  EXPECT_EQ(scene().m_lpActor, &e);
  Frame();  // step 0 goes on into step 1 at once
  EXPECT_EQ(scene().m_nStep, 1);
  EXPECT_GT(scene().m_Grid.MoveGrid()[scene().m_Grid.GridIndex(1, 2)], 0);
  // 119 ms keeps step 1. The next 1 ms makes 120, and the enemy moves from (1, 2) to (1, 3), next
  // to the ally at (1, 4).
  Frame(119);
  EXPECT_EQ(scene().m_nStep, 1);
  EXPECT_EQ(e.m_nY, 2);
  Frame(1);
  EXPECT_EQ(scene().m_nStep, 2);
  EXPECT_EQ(e.m_nX, 1);
  EXPECT_EQ(e.m_nY, 3);
  EXPECT_EQ(scene().m_lpTarget, &p);
  Frame(120);
  EXPECT_EQ(scene().m_nStep, 3);
  EXPECT_EQ(g_Cursor.Top().nCellY, 4);
  EXPECT_EQ(scene().m_Grid.NearGrid()[scene().m_Grid.GridIndex(1, 4)], 2);
  Frame(120);
  EXPECT_EQ(scene().m_nStep, 4);
  // Step 4 also needs 120 ms in total (60 + 60) before the battle starts. The land value 3 set
  // under the ally reaches the request.
  Frame(60);
  EXPECT_EQ(scene().m_nStep, 4);
  Frame(60);
  EXPECT_EQ(scene().m_nPhase, MAP_BATTLE_START);
  EXPECT_EQ(g_BattleRequest.m_pAllyA, p.m_lpChara);
  EXPECT_EQ(g_BattleRequest.m_pEnemyB, e.m_lpChara);
  EXPECT_EQ(g_BattleRequest.m_nLand, 3);
  EXPECT_EQ(g_BattleRequest.m_bAttackA, 0);
}

TEST_F(EnemyTurn, AUnitWithoutAChoiceWaitsAndTheTurnPassesToThePlayer) {
  MapUnit& e = w.AddEnemy(6, 4);
  MapUnit& leader = w.AddAlly(2, 0);
  leader.m_bLeader = 1;
  scene().m_lpLeader = &leader;
  const int turn = scene().m_nTurn;
  int frames = 0;
  // The 20-frame cap makes a stuck turn fail instead of looping forever.
  while (scene().m_nPhase != MAP_PLAYER_TURN && frames < 20) {
    Frame(40);
    ++frames;
  }
  ASSERT_EQ(scene().m_nPhase, MAP_PLAYER_TURN);
  EXPECT_GE(frames, 12);  // four steps of 120 ms at 40 ms a frame
  EXPECT_EQ(e.m_nX, 6);
  EXPECT_EQ(e.m_nY, 4);
  EXPECT_EQ(e.m_bActed, 0);  // the turn end cleared it
  EXPECT_EQ(scene().m_nSide, 1);
  EXPECT_EQ(scene().m_nTurn, turn + 1);
  EXPECT_EQ(g_Cursor.Top().nCellX, 2);
  EXPECT_EQ(g_Cursor.Top().nCellY, 0);
}

TEST_F(EnemyTurn, AHealerHealsItsFellowAndTheNextEnemyFollows) {
  MapUnit& healer = w.AddEnemy(1, 2);
  MapUnit& hurt = w.AddEnemy(3, 2);
  AiWorld::Hp(hurt).m_nCurrent = 4;
  AiWorld::Enemy(healer).m_aMoveAI = {Entry(8, 2)};
  // Six 120 ms frames, then one frame with no time. The hurt enemy goes from 4 to 14 HP.
  for (int i = 0; i < 6; ++i) Frame(120);
  Frame();
  EXPECT_EQ(AiWorld::Hp(hurt).m_nCurrent, 14);
  EXPECT_EQ(AiWorld::Sp(healer).m_nCurrent, 7);
  EXPECT_EQ(healer.m_bActed, 1);
  EXPECT_EQ(scene().m_nPhase, MAP_ENEMY_AI);
  EXPECT_EQ(scene().m_lpActor, &hurt);
}

}  // namespace
