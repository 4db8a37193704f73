/*
 * Checks StartNewGame, which resets the party and roster, copies start values from the world map
 * and system data, and then runs the actions of the start event's first page through a table
 * indexed by action kind. CountingAction counts its calls per kind in g_calls and returns 1 only
 * for kind 1, so the result can be compared with the number of actions that returned nonzero.
 */
#include "game/rules/new_game.h"

#include <gtest/gtest.h>

#include "datamodel/event.h"
#include "datamodel/system.h"
#include "datamodel/tables.h"
#include "datamodel/world_map.h"
#include "tests/game/rules/rules_world.h"

namespace {

using NewGameTest = RulesWorld;

int g_calls[4];

int CountingAction(cEventAct& action) {
  ++g_calls[action.m_nKind];
  return action.m_nKind == 1 ? 1 : 0;
}

TEST_F(NewGameTest, LeavesAFreshPartyAndRunsEachInitialActionOnce) {
  g_Roster[3].m_nClass = 2;
  g_Party.m_vCommon[3] = 70;
  g_Party.m_vCleared[9] = 1;
  g_WorldMap.m_nStartX = 4;
  g_WorldMap.m_nStartY = 5;
  g_System.m_nDifficultyVal = 2;
  g_System.m_nDifficultyInit = 7;
  g_System.m_vSceneBgm = {1, 2, 3, 4, 5};
  g_EnemyTable.resize(3);
  cEventAct a;
  a.m_nKind = 1;
  cEventAct b;
  b.m_nKind = 2;
  cEventAct c;
  c.m_nKind = 3;  // no executor: skipped
  g_StartEvent.m_vPage.resize(1);
  g_StartEvent.m_vPage[0].m_vAct = {a, b, c, a};
  const WorldActionExecutor table[4] = {nullptr, CountingAction, CountingAction, nullptr};
  g_calls[1] = g_calls[2] = g_calls[3] = 0;

  // The result of 2 counts the two kind-1 actions that returned 1; the kind-2 action returned 0
  // and kind 3 has no executor.
  EXPECT_EQ(StartNewGame(table, 4), 2);
  EXPECT_EQ(g_calls[1], 2);
  EXPECT_EQ(g_calls[2], 1);  // a zero result is not retried
  EXPECT_EQ(CountUsedRosterSlots(g_Roster), 0);
  EXPECT_EQ(g_Roster.size(), 64u);
  EXPECT_EQ(g_Party.GetMoney(), 0);
  EXPECT_EQ(g_Party.m_vCleared[0], 1);
  EXPECT_EQ(g_Party.m_vCleared[9], 0);
  EXPECT_EQ(g_Party.m_nWorldX, 4);
  EXPECT_EQ(g_Party.m_nWorldY, 5);
  // The difficulty variable comes from m_nDifficultyInit, which is 7, not from m_nDifficultyVal.
  EXPECT_EQ(g_Party.GetDifficultyVar(), 7);
  EXPECT_EQ(g_Party.m_vBgm[4], 5);
  EXPECT_EQ(g_Party.m_vDefeated.size(), 3u);
  EXPECT_EQ(g_Party.m_vStock.size(), 2u);
  EXPECT_EQ(g_Party.m_vStock[0].size(), 4u);
}

}  // namespace
