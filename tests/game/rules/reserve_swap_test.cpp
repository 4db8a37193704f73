/*
 * Checks swapping skills between a friend's equip slots and reserve entries. SwapSlotWithReserve
 * and SwapReserveEntries exchange the held skill and its uses, while each place keeps its own slot
 * definition. They return 0 and change nothing when a skill does not fit the category of the place
 * it would move to, or when an index is out of range. The fixture builds one friend whose list 0
 * has a place for any category and one for category 0, both among the equips and in the reserve.
 */
#include "game/rules/reserve_swap.h"

#include <gtest/gtest.h>

#include "tests/game/rules/rules_world.h"

namespace {

// List 0 of the world with two categories: skills 1 and 3 of category 0,
// skill 2 of category 1. Slots: one taking every category, one taking
// category 0; reserve: one of each kind.
class ReserveSwapTest : public RulesWorld {
 protected:
  void SetUp() override {
    RulesWorld::SetUp();
    cSkillList& list = limits_.skillLists[0];
    list.m_vCateg.resize(2);
    for (cSkill& s : list.m_vSkill) s.m_nLearnClass = 0;
    list.m_vSkill[2].m_nCateg = 1;
    chara_.m_nClass = 1;
    chara_.m_aSense = {VECTOR_CLASS<int>{5, 5}, VECTOR_CLASS<int>{5}};
    cAcqSkill any;
    any.m_Slot.m_bAllClassCateg = 1;
    cAcqSkill categ0;
    categ0.m_Slot.m_bAllClassCateg = 0;
    categ0.m_Slot.m_vCateg.resize(1);
    chara_.m_aEquipSkill = {VECTOR_CLASS<cAcqSkill>{any, categ0}, VECTOR_CLASS<cAcqSkill>{}};
    chara_.m_aReserveSkill = {VECTOR_CLASS<cAcqSkill>{any, categ0}, VECTOR_CLASS<cAcqSkill>{}};
  }
  cAcqSkill& Slot(int k) { return chara_.m_aEquipSkill[0][k]; }
  cAcqSkill& Spare(int k) { return chara_.m_aReserveSkill[0][k]; }

  cFriend chara_;
};

TEST_F(ReserveSwapTest, ASlotAndAReserveEntryExchangeContentsAndKeepTheirDefinitions) {
  Slot(1).m_nSkill = 3;
  Slot(1).m_nUses = 2;
  Spare(0).m_nSkill = 1;
  // Skill 1 fits the category-0 slot and skill 3 fits the any-category entry, so the swap succeeds
  // and the uses move with the skill.
  EXPECT_EQ(SwapSlotWithReserve(chara_, 0, 1, 0), 1);
  EXPECT_EQ(Slot(1).m_nSkill, 1);
  EXPECT_EQ(Spare(0).m_nSkill, 3);
  EXPECT_EQ(Spare(0).m_nUses, 2);
  EXPECT_EQ(Slot(1).m_Slot.m_bAllClassCateg, 0);
  EXPECT_EQ(Spare(0).m_Slot.m_bAllClassCateg, 1);
}

TEST_F(ReserveSwapTest, WhatDoesNotFitOrIsOutOfRangeChangesNothing) {
  const struct {
    int slotSkill, spareSkill, slot, spare;
  } cases[] = {
      {0, 2, 1, 0},  // category 1 into the category-0 slot
      {2, 0, 0, 1},  // and into the category-0 reserve entry
      {1, 1, 0, 2},
      {1, 1, -1, 0},
  };
  for (const auto& c : cases) {
    Slot(0).m_nSkill = Slot(1).m_nSkill = c.slotSkill;
    Spare(0).m_nSkill = Spare(1).m_nSkill = c.spareSkill;
    EXPECT_EQ(SwapSlotWithReserve(chara_, 0, c.slot, c.spare), 0) << c.slot << "/" << c.spare;
    EXPECT_EQ(Slot(0).m_nSkill, c.slotSkill);
    EXPECT_EQ(Spare(0).m_nSkill, c.spareSkill);
  }
  EXPECT_EQ(SwapSlotWithReserve(chara_, 1, 0, 0), 0);  // a list without entries
}

TEST_F(ReserveSwapTest, TwoReserveEntriesExchangeWhenEachFitsTheOther) {
  Spare(0).m_nSkill = 2;
  Spare(1).m_nSkill = 1;
  // Skill 2 is in category 1 and cannot enter the category-0 entry 1, so nothing moves; once skill
  // 3 takes its place, both skills fit.
  EXPECT_EQ(SwapReserveEntries(chara_, 0, 0, 1), 0);
  EXPECT_EQ(Spare(0).m_nSkill, 2);
  Spare(0).m_nSkill = 3;
  EXPECT_EQ(SwapReserveEntries(chara_, 0, 0, 1), 1);
  EXPECT_EQ(Spare(0).m_nSkill, 1);
  EXPECT_EQ(Spare(1).m_nSkill, 3);
}

}  // namespace
