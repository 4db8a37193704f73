/*
 * Checks how held-skill lists gain and lose counts, and how the party's stock and goods tables,
 * built from the world's skill lists, use them. AddHeldSkillCount is driven by a table of before
 * and after lists. The party tests then go through AddToStock, ShapeStock, SortStock, the
 * map-stock cursor, NextSkillListWith and ConsumeOne. Skill maximums, sort numbers and flags come
 * from limits_.skillLists of the RulesWorld fixture, which several tests edit before calling.
 */
#include "game/rules/has_skill.h"

#include <gtest/gtest.h>

#include "game/rules/skill_list_use.h"
#include "tests/game/rules/rules_world.h"

namespace {

using HeldSkillTest = RulesWorld;

// Each row holds the list before, the type, skill and count to add (a negative count removes), the
// expected return, and the list after; entries are written as type, skill, count.
struct AddCase {
  const char* name;
  HeldSkillList before;
  int type, skill, n;
  int result;
  HeldSkillList after;
};

TEST_F(HeldSkillTest, AddFollowsTheCountRules) {
  const cHasSkill empty;
  const AddCase cases[] = {
      {"clamped to the maximum", {empty, empty}, 0, 1, 5, 1, {{0, 1, 3}, empty}},
      {"already at the maximum", {{0, 1, 3}}, 0, 1, 1, 0, {{0, 1, 3}}},
      {"no empty entry left", {{0, 2, 1}}, 0, 1, 1, 0, {{0, 2, 1}}},
      {"type must match to add", {{1, 1, 1}, empty}, 0, 1, 1, 1, {{1, 1, 1}, {0, 1, 1}}},
      {"skill 0 changes nothing", {empty}, 0, 0, 1, 0, {empty}},
      {"n 0 changes nothing", {{0, 1, 2}}, 0, 1, 0, 1, {{0, 1, 2}}},
      {"removing more empties the entry", {{0, 1, 2}}, 0, 1, -5, 1, {{0, 0, 0}}},
      {"removal ignores the type", {{1, 2, 2}}, 0, 2, -1, 1, {{1, 2, 1}}},
      {"removing a missing skill", {{0, 2, 2}}, 0, 1, -1, 0, {{0, 2, 2}}},
      {"unlimited never drops", {{0, 1, kUnlimitedCount}}, 0, 1, -3, 1, {{0, 1, kUnlimitedCount}}},
      {"unlimited never grows", {{0, 2, kUnlimitedCount}}, 0, 2, 3, 0, {{0, 2, kUnlimitedCount}}},
  };
  for (const AddCase& c : cases) {
    // Each case works on its own copy of the before list.
    HeldSkillList list = c.before;
    EXPECT_EQ(AddHeldSkillCount(list, c.type, c.skill, c.n), c.result) << c.name;
    // No row changes the list's length: adding only fills an empty entry and removing only empties
    // one. The n 0 row still returns 1 though nothing changes.
    ASSERT_EQ(list.size(), c.after.size()) << c.name;
    for (size_t i = 0; i < list.size(); ++i) {
      EXPECT_EQ(list[i].m_nType, c.after[i].m_nType) << c.name << " entry " << i;
      EXPECT_EQ(list[i].m_nSkill, c.after[i].m_nSkill) << c.name << " entry " << i;
      EXPECT_EQ(list[i].m_nCount, c.after[i].m_nCount) << c.name << " entry " << i;
    }
  }
}

TEST_F(HeldSkillTest, GoodsKeepUnlimitedEntriesAndGrowPerSkill) {
  cParty& p = g_Party;
  // This adds to goods table 0 for skill 2, not to the fixed-size stock.
  p.AddToStock(cHasSkill(0, 2, 1), 2);
  EXPECT_EQ(GetHeldSkillCount(p.m_vGoods[0], 2), 2);
  p.AddToStock(cHasSkill(0, 2, 1), kUnlimitedCount);
  EXPECT_EQ(GetHeldSkillCount(p.m_vGoods[0], 2), kUnlimitedCount);
  // Once the entry is unlimited, adding or removing 3 leaves it unlimited.
  p.AddToStock(cHasSkill(0, 2, 1), 3);
  p.AddToStock(cHasSkill(0, 2, 1), -3);
  EXPECT_EQ(GetHeldSkillCount(p.m_vGoods[0], 2), kUnlimitedCount);
  p.AddToStock(cHasSkill(0, 3, 1), kUnlimitedCount);
  EXPECT_EQ(GetHeldSkillCount(p.m_vGoods[0], 3), kUnlimitedCount);
  // A second skill adds a second entry, so goods grow by one entry per skill.
  EXPECT_EQ(p.m_vGoods[0].size(), 2u);
}

TEST_F(HeldSkillTest, GoodsOfEveryListHaveATable) {
  // Three lists exist; a goods entry of list 2 and of list 3 (beyond the
  // three goods lists of a reset) must not reach a bad index.
  limits_.skillLists.resize(4, limits_.skillLists[1]);
  g_Party.Reset();
  g_Party.ShapeStock();
  g_Party.AddToStock(cHasSkill(3, 1, 1), 1);
  ASSERT_EQ(g_Party.m_vGoods.size(), 4u);
  EXPECT_EQ(GetHeldSkillCount(g_Party.m_vGoods[3], 1), 1);
  // Type 9 names no list, so no table is added and the count stays at four.
  g_Party.AddToStock(cHasSkill(9, 1, 1), 1);
  EXPECT_EQ(g_Party.m_vGoods.size(), 4u);
}

TEST_F(HeldSkillTest, SortOrdersGoodsBySortNumberOrId) {
  limits_.skillLists[0].m_vSkill = {MakeSkill(0, 9), MakeSkill(1, 9, 50), MakeSkill(2, 9),
                                    MakeSkill(3, 9, 1)};
  HeldSkillList& goods = g_Party.m_vGoods[0];
  // Skill 2 has no sort number, so its id 2 becomes its key, which places it between keys 1 and
  // 50.
  goods = {{0, 1, 1}, {0, 2, 1}, {0, 3, 1}};
  g_Party.SortStock();
  EXPECT_EQ(goods[0].m_nSkill, 3);  // key 1
  EXPECT_EQ(goods[1].m_nSkill, 2);  // key 2 (its id)
  EXPECT_EQ(goods[2].m_nSkill, 1);  // key 50
}

TEST_F(HeldSkillTest, StockIsShapedByTheSkillLists) {
  g_Party.m_vStock.clear();
  g_Party.ShapeStock();
  // There is one table per list and one entry per skill: four in list 0 and three in list 1.
  ASSERT_EQ(g_Party.m_vStock.size(), 2u);
  EXPECT_EQ(g_Party.m_vStock[0].size(), 4u);
  EXPECT_EQ(g_Party.m_vStock[1].size(), 3u);
  // Adding 7 of skill 2 in list 1 stops at 5 and reports 1; list 5 does not exist, so that add
  // reports 0.
  EXPECT_EQ(g_Party.AddStockCount(1, 2, 7), 1);
  EXPECT_EQ(g_Party.GetStockCount(1, 2), 5);
  EXPECT_EQ(g_Party.AddStockCount(5, 1, 1), 0);
}

TEST_F(HeldSkillTest, NextListWithFlagWrapsAndFailsWhenNoneHasIt) {
  limits_.skillLists.resize(3, limits_.skillLists[0]);
  struct Case {
    int flagged[3];
    int start, result, end;
  } cases[] = {
      {{0, 0, 0}, 1, 0, 1},  // no list: unchanged
      {{1, 0, 0}, 1, 1, 0},  // wraps past the last
      {{0, 1, 0}, 1, 1, 1},  // only the start list: found after a full turn
      {{0, 0, 1}, 0, 1, 2},
  };
  for (const Case& c : cases) {
    // The search starts after the start list, wraps past the last list and reaches the start list
    // last. With no flagged list it returns 0 and leaves list as it was. Example: starting at 1
    // with only list 0 flagged, it checks list 2, then wraps to list 0.
    for (int i = 0; i < 3; ++i) limits_.skillLists[i].m_vScene[USE_MAP_STOCK] = c.flagged[i];
    int list = c.start;
    EXPECT_EQ(NextSkillListWith(&list, USE_MAP_STOCK), c.result);
    EXPECT_EQ(list, c.end);
  }
}

TEST_F(HeldSkillTest, StockCursorWithoutPermissionFallsBackToAFlaggedList) {
  limits_.skillLists[1].m_vScene[USE_MAP_STOCK] = 1;
  g_Party.AddStockCount(1, 2, 1);
  g_Party.m_anMapStockCursor[0] = 1;
  g_Party.m_anMapStockCursor[1] = 0;  // entry 0 holds skill 2, no map-stock permission
  int list = -1, entry = -1;
  // The call fills list and entry through its pointers and reports 1; it lands on list 1 both
  // before and after the permission is granted.
  EXPECT_EQ(g_Party.GetMapStockCursor(&list, &entry), 1);
  EXPECT_EQ(list, 1);
  EXPECT_EQ(entry, 0);
  limits_.skillLists[1].m_vSkill[2].m_bMapStock = 1;
  list = entry = -1;
  EXPECT_EQ(g_Party.GetMapStockCursor(&list, &entry), 1);
  EXPECT_EQ(list, 1);
}

TEST_F(HeldSkillTest, ConsumeOneTakesOnlyVanishingSkills) {
  g_Party.AddStockCount(0, 2, 2);
  cHasSkill used(0, 2, 2);
  limits_.skillLists[0].m_vSkill[2].m_bVanish = 0;
  // With vanish off, ConsumeOne returns 0; once vanish is on, it takes one of the two held.
  EXPECT_EQ(used.ConsumeOne(g_Party.m_vStock), 0);
  limits_.skillLists[0].m_vSkill[2].m_bVanish = 1;
  EXPECT_EQ(used.ConsumeOne(g_Party.m_vStock), 1);
  EXPECT_EQ(g_Party.GetStockCount(0, 2), 1);
}

}  // namespace
