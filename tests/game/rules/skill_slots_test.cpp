/*
 * Tests the slot rules for one character on list 0 of the rules world: forgetting, setting,
 * swapping, moving to reserve, unequipping into the party stock, equipping from it, and handing
 * skills back on death. SetUp edits the fixture's skill lists in place, so the rules under test
 * read these category, use-limit, reserve and forget flags, and each test changes further flags as
 * it goes. g_Party is the world's party, reset for each test, and it serves as the stock the
 * skills move into and out of.
 */
#include "game/rules/skill_slots.h"

#include <gtest/gtest.h>

#include "game/rules/skill_list_use.h"
#include "tests/game/rules/rules_world.h"

namespace {

// List 0 of the world, with two categories: skill 1 (category 0, SP),
// skill 2 (category 1), skill 3 (category 0, three uses). The character has
// slot 0 taking every category, slot 1 only category 0, and one reserve
// entry.
class SkillSlotsTest : public RulesWorld {
 protected:
  void SetUp() override {
    RulesWorld::SetUp();
    // A reference into the fixture limits, so these changes are what the rules see.
    cSkillList& list = limits_.skillLists[0];
    list.m_vCateg.resize(2);
    for (cSkill& s : list.m_vSkill) {
      s.m_nCateg = 0;
      s.m_nLearnClass = 0;
      s.m_bMapSkill = 0;
    }
    list.m_vSkill[2].m_nCateg = 1;
    // Skill 3 has 3 uses; SetSlotSkill fills them, and CanForget checks them.
    list.m_vSkill[3].m_nCostType = 1;
    list.m_vSkill[3].m_nUseLimit = 3;
    list.m_bReserve = 1;
    list.m_bForgetToStock = 1;
    chara_.m_nClass = 1;
    chara_.m_aSense = {VECTOR_CLASS<int>{5, 5}, VECTOR_CLASS<int>{5}};
    cAcqSkill any;
    any.m_Slot.m_bAllClassCateg = 1;
    cAcqSkill categ0;
    categ0.m_Slot.m_bAllClassCateg = 0;
    categ0.m_Slot.m_vCateg.resize(1);
    // Slot 0 takes any category and slot 1 only category 0; list 1 has no slots.
    chara_.m_aEquipSkill = {VECTOR_CLASS<cAcqSkill>{any, categ0}, VECTOR_CLASS<cAcqSkill>{}};
    chara_.m_aReserveSkill = {VECTOR_CLASS<cAcqSkill>{any}, VECTOR_CLASS<cAcqSkill>{}};
  }
  // Equip slot k of list 0.
  cAcqSkill& Slot(int k) { return chara_.m_aEquipSkill[0][k]; }

  cFriend chara_;
};

TEST_F(SkillSlotsTest, ALimitedUseSkillIsForgottenOnlyWithFullUses) {
  struct Case {
    int skill, uses, check, expected;
  } cases[] = {{3, 2, 1, 0}, {3, 3, 1, 1}, {3, 2, 0, 1}, {1, 0, 1, 1}, {0, 0, 1, 1}};
  // Skill 3 with 2 of 3 uses left cannot be forgotten while check is 1; check 0, full uses, a
  // skill without a use limit, and an empty slot all pass.
  for (const Case& c : cases) {
    Slot(0).m_nSkill = c.skill;
    Slot(0).m_nUses = c.uses;
    EXPECT_EQ(CanForget(chara_, 0, 0, c.check), c.expected) << c.skill << "/" << c.uses;
  }
}

TEST_F(SkillSlotsTest, SetSlotSkillFillsUsesAndRefusesWhatDoesNotFit) {
  EXPECT_EQ(SetSlotSkill(chara_, 0, 0, 3, 1), 1);
  // Setting skill 3 fills its uses to its limit of 3.
  EXPECT_EQ(Slot(0).m_nUses, 3);
  EXPECT_EQ(SetSlotSkill(chara_, 0, 1, 3, 1), 0);  // a second copy refused
  EXPECT_EQ(SetSlotSkill(chara_, 0, 1, 2, 1), 0);  // category 1 in a category-0 slot
  // Skill 0 is refused as well, so slot 1 stays empty.
  EXPECT_EQ(SetSlotSkill(chara_, 0, 1, 0, 1), 0);
  EXPECT_EQ(Slot(1).m_nSkill, 0);
}

TEST_F(SkillSlotsTest, SwapNeedsEachSkillToFitTheOtherSlot) {
  Slot(0).m_nSkill = 2;
  Slot(1).m_nSkill = 1;
  // Skill 1 would fit slot 0, but skill 2 (category 1) cannot go into slot 1, so the whole swap is
  // refused and both slots stay as they were.
  EXPECT_EQ(SwapSkillSlots(chara_, 0, 0, 1), 0);
  EXPECT_EQ(Slot(0).m_nSkill, 2);
  EXPECT_EQ(Slot(1).m_nSkill, 1);
  Slot(0).m_nSkill = 3;
  Slot(0).m_nUses = 2;
  EXPECT_EQ(SwapSkillSlots(chara_, 0, 0, 1), 1);
  EXPECT_EQ(Slot(0).m_nSkill, 1);
  EXPECT_EQ(Slot(1).m_nSkill, 3);
  // The uses travel with the skill into the other slot.
  EXPECT_EQ(Slot(1).m_nUses, 2);
  EXPECT_EQ(Slot(1).m_Slot.m_bAllClassCateg, 0);  // definitions stay
}

TEST_F(SkillSlotsTest, MoveToReserveUntilItIsFull) {
  Slot(0).m_nSkill = 1;
  Slot(1).m_nSkill = 3;
  EXPECT_EQ(MoveToReserve(chara_, 0, 0), 1);
  EXPECT_EQ(Slot(0).m_nSkill, 0);
  EXPECT_EQ(chara_.m_aReserveSkill[0][0].m_nSkill, 1);
  // The one reserve entry already holds skill 1.
  EXPECT_EQ(MoveToReserve(chara_, 0, 1), 0);  // full
  EXPECT_EQ(MoveToReserve(chara_, 0, 0), 0);  // empty slot
  chara_.m_aReserveSkill[0][0].m_nSkill = 0;
  chara_.m_bEnemy = 1;
  // With the reserve empty again, an enemy is still refused.
  EXPECT_EQ(MoveToReserve(chara_, 0, 1), 0);
  chara_.m_bEnemy = 0;
  limits_.skillLists[0].m_bReserve = 0;
  // A list without a reserve refuses as well.
  EXPECT_EQ(MoveToReserve(chara_, 0, 1), 0);
}

TEST_F(SkillSlotsTest, UnequipResults) {
  Slot(0).m_nSkill = 1;
  // Without a party there is no stock to take the skill, so the result is a stock refusal.
  EXPECT_EQ(UnequipSkill(chara_, 0, 0, 1, nullptr), UNEQUIP_STOCK_REFUSED);
  limits_.skillLists[0].m_vSkill[1].m_bNoForget = 1;
  EXPECT_EQ(UnequipSkill(chara_, 0, 0, 1, &g_Party), UNEQUIP_KEPT);
  limits_.skillLists[0].m_vSkill[1].m_bNoForget = 0;
  // Skill 1 is held up to 3 in list 0, so the stock cannot take one more.
  g_Party.AddStockCount(0, 1, 3);  // at its maximum of 3
  EXPECT_EQ(UnequipSkill(chara_, 0, 0, 1, &g_Party), UNEQUIP_STOCK_REFUSED);
  EXPECT_EQ(Slot(0).m_nSkill, 1);
  g_Party.AddStockCount(0, 1, -1);
  EXPECT_EQ(UnequipSkill(chara_, 0, 0, 1, &g_Party), UNEQUIP_DONE);
  EXPECT_EQ(Slot(0).m_nSkill, 0);
  // From 2 back up to 3 by the unequipped copy.
  EXPECT_EQ(g_Party.GetStockCount(0, 1), 3);
}

TEST_F(SkillSlotsTest, EquipFromStock) {
  limits_.skillLists[0].m_bReserve = 0;
  g_Party.AddStockCount(0, 1, 1);
  // The slot's skill cannot be forgotten: nothing changes.
  Slot(0).m_nSkill = 3;
  limits_.skillLists[0].m_vSkill[3].m_bNoForget = 1;
  // Result 2: the slot's skill 3 cannot be forgotten, and neither the slot nor the stock changes.
  EXPECT_EQ(EquipSkillFromStock(chara_, 0, 0, 1, g_Party), 2);
  EXPECT_EQ(Slot(0).m_nSkill, 3);
  EXPECT_EQ(g_Party.GetStockCount(0, 1), 1);
  // A skill of another category does not fit slot 1.
  EXPECT_EQ(EquipSkillFromStock(chara_, 0, 1, 2, g_Party), 4);
  limits_.skillLists[0].m_vSkill[3].m_bNoForget = 0;
  EXPECT_EQ(EquipSkillFromStock(chara_, 0, 0, 1, g_Party), 0);
  EXPECT_EQ(Slot(0).m_nSkill, 1);
  EXPECT_EQ(g_Party.GetStockCount(0, 1), 0);
  // The skill taken out of the slot goes into the stock.
  EXPECT_EQ(g_Party.GetStockCount(0, 3), 1);
}

TEST_F(SkillSlotsTest, DeathReturnsSkillsOfTheListsThatSaySo) {
  Slot(0).m_nSkill = 1;
  // List 0 starts without the forget-on-death flag, so nothing is handed back.
  EXPECT_EQ(ReturnSkillsToStockOnDeath(chara_), 0);
  limits_.skillLists[0].m_bForgetOnDeath = 1;
  EXPECT_EQ(ReturnSkillsToStockOnDeath(chara_), 1);
  EXPECT_EQ(Slot(0).m_nSkill, 0);
  EXPECT_EQ(g_Party.GetStockCount(0, 1), 1);
  // Recording the fallen does the same first.
  Slot(0).m_nSkill = 1;
  ASSERT_EQ(g_Party.AddFallen(chara_), 1);
  EXPECT_EQ(Slot(0).m_nSkill, 0);
  EXPECT_EQ(g_Party.GetStockCount(0, 1), 2);
  ASSERT_EQ(g_Party.m_vFallen.size(), 1u);
  // The fallen copy is stored after its skills are handed back, so its slot is empty.
  EXPECT_EQ(g_Party.m_vFallen[0].m_aEquipSkill[0][0].m_nSkill, 0);
}

// The fallen are kept with full HP and SP and, where the list refills uses
// after a stage, full uses: a revived ally's limited skills can be used.
TEST_F(SkillSlotsTest, TheFallenAreKeptWithHpSpAndUsesRestored) {
  limits_.skillLists[0].m_bRestoreUses = 1;
  Slot(1).m_nSkill = 3;
  Slot(1).m_nUses = 0;
  chara_.m_aParam[STAT_HP].m_nValue = 30;
  chara_.m_aParam[STAT_HP].m_nCurrent = 0;
  chara_.m_aParam[STAT_SP].m_nValue = 12;
  chara_.m_aParam[STAT_SP].m_nCurrent = 2;
  ASSERT_EQ(g_Party.AddFallen(chara_), 1);
  ASSERT_EQ(g_Party.m_vFallen.size(), 1u);
  const cFriend& fallen = g_Party.m_vFallen[0];
  // Uses are refilled from 0 to skill 3's limit of 3 because the list restores uses.
  EXPECT_EQ(fallen.m_aEquipSkill[0][1].m_nUses, 3);
  EXPECT_EQ(fallen.m_aParam[STAT_HP].m_nCurrent, 30);
  EXPECT_EQ(fallen.m_aParam[STAT_SP].m_nCurrent, 12);
}

TEST_F(SkillSlotsTest, MapSkillCursorFallsBackWithoutPermission) {
  limits_.skillLists[1].m_vScene[USE_MAP_SKILL] = 1;
  Slot(1).m_nSkill = 1;
  chara_.m_aSkillCursor[0] = 0;
  chara_.m_aSkillCursor[1] = 1;
  limits_.skillLists[0].m_vScene[USE_MAP_SKILL] = 1;
  int list = -1, slot = -1;
  // Both lists allow map skills: the cursor comes back as list 0, slot 0.
  EXPECT_EQ(GetMapSkillCursor(chara_, &list, &slot), 1);
  EXPECT_EQ(list, 0);
  EXPECT_EQ(slot, 0);
  limits_.skillLists[0].m_vScene[USE_MAP_SKILL] = 0;
  // Without permission on list 0 the cursor moves to list 1.
  EXPECT_EQ(GetMapSkillCursor(chara_, &list, &slot), 1);
  EXPECT_EQ(list, 1);
  limits_.skillLists[0].m_vScene[USE_MAP_SKILL] = 1;
  limits_.skillLists[0].m_vSkill[1].m_bMapSkill = 1;
  // Once skill 1, which sits in slot 1, is a map skill, that slot is the one returned.
  EXPECT_EQ(GetMapSkillCursor(chara_, &list, &slot), 1);
  EXPECT_EQ(list, 0);
  EXPECT_EQ(slot, 1);
}

}  // namespace
