/*
 * Checks cParty on the shared g_Party and g_Roster of the RulesWorld fixture. The tests cover what
 * Reset leaves, how party variables stay within bounds and report their units, the switchable
 * linked variable, the leader text, the world-position check, roster slots and revival, and the
 * scout candidate list. Each test sets the globals it needs, calls party methods and reads the
 * fields back.
 */
#include "game/rules/party.h"

#include <gtest/gtest.h>

#include "datamodel/tables.h"
#include "datamodel/world_map.h"
#include "game/rules/chara_play_rules.h"
#include "tests/game/rules/rules_world.h"

namespace {

using PartyTest = RulesWorld;

TEST_F(PartyTest, ResetGivesTheEmptyParty) {
  g_Party.m_vCommon[5] = 9;
  g_Party.m_vStrVar.clear();
  g_Party.m_nWindowAlpha = 3;
  g_Party.Reset();
  EXPECT_EQ(g_Party.m_vCleared.size(), 1000u);
  EXPECT_EQ(g_Party.m_vCleared[0], 1);
  EXPECT_EQ(g_Party.m_vCleared[1], 0);
  EXPECT_EQ(g_Party.m_vCommon.size(), 1000u);
  EXPECT_EQ(g_Party.m_vCommon[5], 0);
  EXPECT_EQ(g_Party.m_vStrVar.size(), 11u);
  EXPECT_EQ(g_Party.m_vGoods.size(), 3u);
  EXPECT_EQ(g_Party.m_vBgm.size(), 5u);
  EXPECT_EQ(g_Party.m_bDisplayToggle, 1);
  EXPECT_EQ(g_Party.m_bSkillIcon, 1);
  EXPECT_EQ(g_Party.m_bHpBar, 0);
  EXPECT_EQ(g_Party.m_nWindowAlpha, 160);
  EXPECT_EQ(g_Party.m_nWorldEvent, -1);
}

TEST_F(PartyTest, PartyVariablesClampIntoTheirBounds) {
  struct Case {
    int start, delta, expected;
  } cases[] = {{90, 20, 100}, {10, -30, 0}, {40, 5, 45}};
  for (const Case& c : cases) {
    g_Party.m_vCommon[3] = c.start;
    // Party variable 1 is the money, kept in common variable 3 within 0 to 100: 90 + 20 ends at
    // 100, and 10 - 30 ends at 0.
    EXPECT_EQ(g_Party.AddPartyVar(1, c.delta), c.expected);
    EXPECT_EQ(g_Party.GetMoney(), c.expected);
  }
  EXPECT_EQ(g_Party.GetPartyVarUnit(1), "G");
  // Variable 7 has no unit and reads 0; variable -1 is rejected with 0.
  EXPECT_EQ(g_Party.GetPartyVarUnit(7), "");
  EXPECT_EQ(g_Party.GetPartyVar(7), 0);
  EXPECT_EQ(g_Party.AddPartyVar(-1, 5), 0);
}

TEST_F(PartyTest, ScoutPowerReadsZeroWhileSwitchedOff) {
  g_Party.m_vCommon[4] = 30;
  g_System.m_bScoutPower = 0;
  EXPECT_EQ(g_Party.GetLinkedVar(), 0);
  // While the switch is off, an add leaves common variable 4 untouched.
  g_Party.AddToLinkedVar(5);
  EXPECT_EQ(g_Party.m_vCommon[4], 30);
  g_System.m_bScoutPower = 1;
  EXPECT_EQ(g_Party.GetLinkedVar(), 30);
  // Adding 100 to 30 stops at 50.
  g_Party.AddToLinkedVar(100);
  EXPECT_EQ(g_Party.GetLinkedVar(), 50);
}

TEST_F(PartyTest, LeaderTextEmptiesEveryStringVariableFirst) {
  g_Party.m_vStrVar[STRVAR_SKILL] = "old";
  g_Roster[4].m_nClass = 2;
  g_Roster[4].m_strName = "アルス";
  g_Party.SetLeader(4);
  EXPECT_EQ(g_Party.m_vStrVar[STRVAR_LEADER], "アルス");
  EXPECT_EQ(g_Roster[4].m_bLeader, 1);
  // UpdateLeaderText empties every string variable, then fills in the turn and leader texts.
  g_Party.UpdateLeaderText();
  EXPECT_EQ(g_Party.m_vStrVar[STRVAR_SKILL], "");
  EXPECT_EQ(g_Party.m_vStrVar[STRVAR_TURN], "1");
  EXPECT_EQ(g_Party.m_vStrVar[STRVAR_LEADER], "アルス");
  // A leader whose slot is free does not count.
  g_Roster[4].m_nClass = 0;
  g_Party.UpdateLeaderText();
  EXPECT_EQ(g_Party.m_vStrVar[STRVAR_LEADER], "");
  EXPECT_EQ(g_Party.m_vStrVar[STRVAR_TURN], "1");
}

TEST_F(PartyTest, NormalizeMovesAPositionOutsideTheWorldMapToItsStart) {
  g_WorldMap.m_nStartX = 2;
  g_WorldMap.m_nStartY = 3;
  struct Case {
    int x, y, ex, ey;
  } cases[] = {{20, 0, 2, 0}, {0, 15, 0, 3}, {19, 14, 19, 14}, {-1, -4, -1, -4}};
  // Each axis is checked on its own: 20 and 15 send that coordinate to the start, while 19 and 14
  // stay.
  for (const Case& c : cases) {
    g_Party.m_nWorldX = c.x;
    g_Party.m_nWorldY = c.y;
    g_Party.Normalize();
    EXPECT_EQ(g_Party.m_nWorldX, c.ex);
    EXPECT_EQ(g_Party.m_nWorldY, c.ey);
  }
}

TEST_F(PartyTest, RosterSlotsInUseByClassNumber) {
  cFriend c;
  c.m_nClass = 1;
  c.m_strName = "A";
  std::string name;
  // A slot counts as used when its class is nonzero; each of the kRosterSize adds succeeds and
  // writes the name through the pointer.
  for (int i = 0; i < kRosterSize; ++i) ASSERT_EQ(AddFriendToRoster(c, &name), 1);
  EXPECT_EQ(name, "A");
  EXPECT_EQ(CountUsedRosterSlots(g_Roster), kRosterSize);
  EXPECT_EQ(AddFriendToRoster(c), 0);
  EXPECT_EQ(g_Party.ReviveChara(&c), 0);
  // Freeing slot 10 by setting its class to 0 gives the revived character a place; the character
  // leaves the fallen list and is no longer dead.
  g_Roster[10].m_nClass = 0;
  c.m_aPlay[kPlayDead] = 1;
  g_Party.m_vFallen.push_back(c);
  EXPECT_EQ(g_Party.ReviveChara(&g_Party.m_vFallen[0]), 1);
  EXPECT_TRUE(g_Party.m_vFallen.empty());
  EXPECT_EQ(g_Roster[10].m_nClass, 1);
  EXPECT_EQ(g_Roster[10].m_aPlay[kPlayDead], 0);  // alive again
}

TEST_F(PartyTest, StageClearRemakesOnlyTheCandidatesThatAskForIt) {
  cFriend a, b;
  a.m_nClass = b.m_nClass = 1;
  a.m_strName = "A";
  b.m_strName = "B";
  a.m_nId = 0;
  b.m_nId = 1;
  a.m_bRegenerate = 1;
  b.m_bRegenerate = 0;
  a.m_bRandomName = b.m_bRandomName = 0;
  g_FriendTable = {a, b};
  ASSERT_EQ(g_Party.AddScoutCandidate(a), 1);
  ASSERT_EQ(g_Party.AddScoutCandidate(b), 1);
  // Marks both candidates so that a remade one can be told apart.
  for (cFriend& c : g_Party.m_vScout) c.m_strName += "'";
  g_Party.RefreshScoutCandidates();
  ASSERT_EQ(g_Party.m_vScout.size(), 2u);
  EXPECT_EQ(g_Party.m_vScout[0].m_strName, "A");  // a fresh copy, in its place
  EXPECT_EQ(g_Party.m_vScout[1].m_strName, "B'");
  g_FriendTable.clear();
}

TEST_F(PartyTest, HiringARepeatableCandidateKeepsTheList) {
  cFriend c;
  c.m_nClass = 1;
  c.m_bHireAgain = 1;
  EXPECT_EQ(g_Party.AddScoutCandidate(c), 1);
  EXPECT_EQ(g_Party.AddScoutCandidate(c), 1);  // not offered twice
  ASSERT_EQ(g_Party.m_vScout.size(), 1u);
  // Hiring a hire-again candidate keeps it on the list; once the flag is cleared, the hire removes
  // it.
  EXPECT_EQ(g_Party.ScoutChara(&g_Party.m_vScout[0]), 1);
  EXPECT_EQ(g_Party.m_vScout.size(), 1u);
  g_Party.m_vScout[0].m_bHireAgain = 0;
  EXPECT_EQ(g_Party.ScoutChara(&g_Party.m_vScout[0]), 1);
  EXPECT_TRUE(g_Party.m_vScout.empty());
  // Each of the two hires took a roster slot.
  EXPECT_EQ(CountUsedRosterSlots(g_Roster), 2);
  cFriend none;
  none.m_nClass = 0;
  EXPECT_EQ(g_Party.AddScoutCandidate(none), 0);
  EXPECT_EQ(g_Party.ScoutChara(nullptr), 0);
}

TEST_F(PartyTest, NextCycleClearsTheStages) {
  g_Party.m_vCleared[7] = 1;
  g_Party.m_vCleared[0] = 0;
  // Starting the next cycle counts it and clears the stages, leaving stage 0 marked cleared.
  g_Party.StartNextCycle();
  EXPECT_EQ(g_Party.m_nCycle, 1);
  EXPECT_EQ(g_Party.m_vCleared[7], 0);
  EXPECT_EQ(g_Party.m_vCleared[0], 1);
}

}  // namespace
