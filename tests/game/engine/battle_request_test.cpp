// Training battle requests: fighters in their places, the terrain drawn
// from every entry but the first, and a list too short to draw from.
#include "game/engine/battle_request.h"

#include <gtest/gtest.h>

#include <set>

#include "datamodel/chara.h"
#include "platform/core/crt.h"

namespace {

// Setup returns the terrain it drew. From {7, 8} that can only be 8, since the first entry is
// never taken. It also clears the pointer set earlier and the stored result.
TEST(BattleRequestTest, EachSetUpPlacesItsTwoFighters) {
  cFriend a, b;
  cEnemy e, f;
  VECTOR_CLASS<int> lands{7, 8};
  BattleRequest& r = g_BattleRequest;
  r.m_anResult[0] = 5;
  r.m_pAllyB = &b;
  EXPECT_EQ(r.Setup(&a, &e, &lands, 1, 3, 1), 8);
  EXPECT_EQ(r.m_pAllyA, &a);
  EXPECT_EQ(r.m_pEnemyB, &e);
  EXPECT_EQ(r.m_pAllyB, nullptr);
  EXPECT_EQ(r.m_pEnemyA, nullptr);
  EXPECT_EQ(r.m_bTraining, 1);
  EXPECT_EQ(r.m_anResult[0], 0);
  EXPECT_EQ(r.m_nSeries, 3);
  EXPECT_EQ(r.m_bAttackA, 1);
  // Each Setup variant fills its own pair of fighter pointers and sets the others to nullptr.
  r.SetupAllyAlly(&a, &b, &lands, 1, 1, 0);
  EXPECT_EQ(r.m_pAllyB, &b);
  EXPECT_EQ(r.m_pEnemyB, nullptr);
  r.SetupEnemyAlly(&e, &a, &lands, 1, 1, 0);
  EXPECT_EQ(r.m_pEnemyA, &e);
  EXPECT_EQ(r.m_pAllyB, &a);
  r.SetupEnemyEnemy(&e, &f, &lands, 0, 1, 0);
  EXPECT_EQ(r.m_pEnemyA, &e);
  EXPECT_EQ(r.m_pEnemyB, &f);
  EXPECT_EQ(r.m_pAllyA, nullptr);
}

// Seeding with crt_srand makes the 400 draws repeatable. Every entry after the first shows up, and
// 10 never does.
TEST(BattleRequestTest, RandomTerrainNeverTakesTheFirstEntry) {
  VECTOR_CLASS<int> lands{10, 11, 12, 13, 14};
  std::set<int> seen;
  crt_srand(1);
  for (int i = 0; i < 400; ++i) seen.insert(g_BattleRequest.Setup(nullptr, nullptr, &lands, 0, 1, 0));
  EXPECT_EQ(seen, (std::set<int>{11, 12, 13, 14}));
}

// A one-entry list returns that entry, and an empty list returns 0.
TEST(BattleRequestTest, ShortTerrainListFallsBackToItsFirstEntry) {
  VECTOR_CLASS<int> one{42};
  EXPECT_EQ(g_BattleRequest.Setup(nullptr, nullptr, &one, 0, 1, 0), 42);
  VECTOR_CLASS<int> none;
  EXPECT_EQ(g_BattleRequest.Setup(nullptr, nullptr, &none, 0, 1, 0), 0);
}

}  // namespace

namespace {

// A side's ally pointer wins over its enemy pointer when both are set.
TEST(BattleRequestTest, EachSideIsItsAllyOrElseItsEnemy) {
  cFriend ally;
  cEnemy e, f;
  BattleRequest r;
  r.m_pEnemyA = &e;
  r.m_pEnemyB = &f;
  EXPECT_EQ(r.FighterA(), &e);
  r.m_pAllyA = &ally;
  EXPECT_EQ(r.FighterA(), &ally);
  EXPECT_EQ(r.FighterB(), &f);
}

// In training NextRound draws a new terrain from the entries after the first (here 12) and keeps
// the results, so the series continues. Outside training m_nLand is left as it was.
TEST(BattleRequestTest, NextRoundDrawsTheTerrainAgainOnlyInTraining) {
  VECTOR_CLASS<int> lands{10, 11, 12};
  BattleRequest r;
  r.Setup(nullptr, nullptr, &lands, 2, 3, 1);
  r.m_anResult[0] = 1;
  r.NextRound(0);
  EXPECT_EQ(r.m_bAttackA, 0);
  EXPECT_EQ(r.m_nLand, 12);
  EXPECT_EQ(r.m_anResult[0], 1);  // the series goes on
  r.m_bTraining = 0;
  r.m_nLand = 5;
  r.NextRound(1);
  EXPECT_EQ(r.m_nLand, 5);
  EXPECT_EQ(r.m_bAttackA, 1);
}

}  // namespace
