// Character rules: growth, levels, equipment bonuses and skill slots.
#include <gtest/gtest.h>

#include "datamodel/chara.h"
#include "tests/datamodel/model_fixture.h"

namespace {

class CharaRulesTest : public ModelTest {
 protected:
  void SetUp() override {
    ModelTest::SetUp();
    MakeWorld(1, 3);
  }
  // An ally of class 1 with a cap of `cap`, every stat 10 to 14.
  cFriend Ally(int cap) {
    world_.classes[1].m_nMaxLevel = cap;
    std::fill(std::begin(world_.classes[1].m_aInitStat), std::end(world_.classes[1].m_aInitStat), 10);
    std::fill(std::begin(world_.classes[1].m_aLastStat), std::end(world_.classes[1].m_aLastStat), 14);
    cFriend c;
    c.ApplyClassStats(0);
    return c;
  }
};

TEST_F(CharaRulesTest, GainLevelsAtTheCapOnlyClearsExperience) {
  cFriend c = Ally(3);
  c.m_nLevel = 3;
  c.m_nExp = 500;
  c.GainLevels(1);
  EXPECT_EQ(c.m_nLevel, 3);
  EXPECT_EQ(c.m_nExp, 0);
  EXPECT_EQ(c.m_aParam[2].m_nValue, 10);
}

TEST_F(CharaRulesTest, GrowthOfOneLevel) {
  struct Case {
    int plan, frac;
    int wantPoints, wantFrac;
  } cases[] = {{120, 50, 1, 70}, {-200, 50, -2, 50}, {-150, 0, -2, 50}, {-100, 0, -2, 100}, {99, 0, 0, 99}};
  // Plan and carried fraction add: 170 gives 1 point and carries 70, -150 gives -2 and carries 50,
  // -100 gives -2 and 100 rather than -1 and 0, and 99 gives nothing and carries 99.
  for (const Case& k : cases) {
    cFriend c = Ally(5);
    c.m_bRandomGrowth = 1;
    c.m_aGrowthPlan[4][1] = k.plan;
    c.m_aGrowthFrac[4] = k.frac;
    c.m_nExp = 100;
    c.GainLevels(1);
    EXPECT_EQ(c.m_nLevel, 2);
    EXPECT_EQ(c.m_aParam[4].m_nValue, 10 + k.wantPoints) << k.plan;
    EXPECT_EQ(c.m_aGrowthFrac[4], k.wantFrac) << k.plan;
  }
}

TEST_F(CharaRulesTest, ReachingTheCapWithoutRandomGrowthGivesTheFinalValues) {
  cFriend c = Ally(4);
  c.m_bRandomGrowth = 0;
  // 900 experience runs past the cap of 4: the level stops there, experience is zeroed and,
  // without random growth, each stat takes its final 14.
  c.m_nExp = 900;
  c.GainLevels(1);
  EXPECT_EQ(c.m_nLevel, 4);
  EXPECT_EQ(c.m_nExp, 0);
  for (int i = 0; i < kStatCount; ++i) EXPECT_EQ(c.m_aParam[i].m_nValue, 14);
}

TEST_F(CharaRulesTest, SetLevelAboveTheCapStopsAtTheCap) {
  cFriend c = Ally(5);
  c.m_bRandomGrowth = 0;
  // Level 10 stops at the cap of 5, and stat 0's current value reaches the final 14.
  c.SetLevel(10, 30, 1, 0);
  EXPECT_EQ(c.m_nLevel, 5);
  EXPECT_EQ(c.m_nExp, 0);
  EXPECT_EQ(c.m_aParam[0].m_nCurrent, 14);
}

TEST_F(CharaRulesTest, HpThatEndsAtZeroBecomesOne) {
  cFriend c = Ally(5);
  c.m_aParam[0].m_nValue = 1;
  // A plan of -500 takes 5 points from a value of 1; the result is raised back to 1.
  c.m_aGrowthPlan[0][1] = -500;
  c.m_nExp = 100;
  c.GainLevels(1);
  EXPECT_EQ(c.m_aParam[0].m_nValue, 1);
}

TEST_F(CharaRulesTest, GrowthRatesDrawOnlyWhenAsked) {
  cFriend c = Ally(5);
  c.m_bRandomGrowth = 1;
  c.m_aGrowthStart[3] = 33;
  // With the second argument 1 the stored starts are copied into the fractions and nothing is
  // drawn; with 0 one value is drawn per stat, and the scripted 91 + 8 must still give 8.
  c.InitGrowthRates(0, 1);
  EXPECT_EQ(crt_test::RandDraws(), 0u);
  EXPECT_EQ(c.m_aGrowthFrac[3], 33);
  crt_test::ScriptRand({0, 1, 2, 3, 4, 5, 6, 7, 91 + 8});
  c.InitGrowthRates(0, 0);
  EXPECT_EQ(crt_test::RandDraws(), 9u);
  for (int i = 0; i < kStatCount; ++i) EXPECT_EQ(c.m_aGrowthStart[i], i);
  // An enemy gets the fixed fraction 50, not its drawn start.
  c.m_bEnemy = 1;
  c.InitGrowthRates(0, 0);
  EXPECT_EQ(c.m_aGrowthFrac[0], 50);
}

TEST_F(CharaRulesTest, GameTestPlayTurnsRandomGrowthOff) {
  SetProgramKind(PROGRAM_GAME);
  PlayState().bTestPlay = 1;
  TestPlaySettings().m_bNoRandomGrowth = 1;
  cFriend c = Ally(5);
  c.m_bRandomGrowth = 1;
  c.InitGrowthRates(0, 0);
  EXPECT_EQ(crt_test::RandDraws(), 0u);
  EXPECT_EQ(c.m_aGrowthFrac[0], 50);
}

TEST_F(CharaRulesTest, WeaponBonus) {
  cSkill& weapon = world_.skillLists[0].m_vSkill[1];
  weapon.m_nKind = SKILL_KIND_WEAPON;
  weapon.m_nEffectValue = 30;
  weapon.m_aSubA[2] = 10;
  cFriend c = Ally(5);
  c.m_aParam[2].m_nValue = 200;
  c.m_aEquipSkill[0][0].m_nSkill = 1;
  // Trace: 200 plus the effect value 30 plus sub-A 10 is 240; as a percent sub-A adds 10% of 200
  // instead, 250; unequipping returns 200.
  c.RecalcEquipBonus();
  EXPECT_EQ(c.m_aParam[2].m_nCurrent, 240);
  weapon.m_bSubAPercent = 1;
  c.RecalcEquipBonus();
  EXPECT_EQ(c.m_aParam[2].m_nCurrent, 250);
  c.m_aEquipSkill[0][0].m_nSkill = 0;
  c.RecalcEquipBonus();
  EXPECT_EQ(c.m_aParam[2].m_nCurrent, 200);
}

TEST_F(CharaRulesTest, BattleSkillMarkCountsInBattleModeOneOnly) {
  cSkill& skill = world_.skillLists[0].m_vSkill[1];
  skill.m_aSubB[3] = 5;
  cFriend c = Ally(5);
  c.m_aEquipSkill[0][0].m_nSkill = 1;
  c.m_aEquipSkill[0][0].m_bBattleSkill = 1;
  c.RecalcEquipBonus();
  EXPECT_EQ(c.m_aParam[3].m_nCurrent, 10);
  // The slot's mark adds sub-B's 5 to stat 3 only in battle mode 1.
  world_.outer.nBattleMode = 1;
  c.RecalcEquipBonus();
  EXPECT_EQ(c.m_aParam[3].m_nCurrent, 15);
  skill.m_bBattleSkill = 0;  // no longer a command skill: the mark goes
  c.RecalcEquipBonus();
  EXPECT_EQ(c.m_aEquipSkill[0][0].m_bBattleSkill, 0);
}

TEST_F(CharaRulesTest, SlotTypesBuildTheirSlots) {
  struct Case {
    int slotType;
    size_t wantSlots;
  } cases[] = {{SLOT_TYPE_NONE, 1}, {SLOT_TYPE_FREE, 2}, {SLOT_TYPE_LIMITED, 1}};
  for (const Case& k : cases) {
    // NONE leaves one empty slot with the all-categories flag set, FREE keeps two slots and the
    // skill, LIMITED one slot with the list slot's cleared flag; each gets one reserve slot.
    world_.skillLists[0].m_nSlotType = k.slotType;
    world_.skillLists[0].m_vSlot[0].m_bAllClassCateg = 0;
    cFriend c = Ally(5);
    c.m_aEquipSkill[0].resize(3);
    c.m_aEquipSkill[0][0].m_nSkill = 2;
    c.SetupSkillSlots(0);
    ASSERT_EQ(c.m_aEquipSkill[0].size(), k.wantSlots) << k.slotType;
    EXPECT_EQ(c.m_aEquipSkill[0][0].m_nSkill, k.slotType == SLOT_TYPE_NONE ? 0 : 2);
    EXPECT_EQ(c.m_aEquipSkill[0][0].m_Slot.m_bAllClassCateg, k.slotType == SLOT_TYPE_LIMITED ? 0 : 1);
    EXPECT_EQ(c.m_aReserveSkill[0].size(), 1u);
  }
}

TEST_F(CharaRulesTest, LearningByLevel) {
  world_.skillLists[0].m_bSeveralOfKind = 0;
  cFriend c = Ally(5);
  c.m_aSense[0] = {5, 5};
  c.m_aEquipSkill[0][0].m_nSkill = 1;
  cLearnSkill dup, later, none;
  dup.m_nSkill = 1;
  dup.m_nLevel = 1;
  later.m_nSkill = 2;
  later.m_nLevel = 3;
  none.m_nSkill = 0;
  none.m_nLevel = 9;
  // At level 2 the entry for skill 1, already equipped with several-of-kind off, and the skill-0
  // entry are dropped unlearnt; the level-3 entry waits until level 3 equips skill 2 in the second
  // slot.
  c.m_aLearnSkill = {dup, none, later};
  c.LearnSkillsByLevel(2);
  ASSERT_EQ(c.m_aLearnSkill.size(), 1u);
  EXPECT_EQ(c.m_aLearnSkill[0].m_nSkill, 2);
  EXPECT_EQ(c.m_aEquipSkill[0][1].m_nSkill, 0);  // the duplicate was not learnt
  c.LearnSkillsByLevel(3);
  EXPECT_TRUE(c.m_aLearnSkill.empty());
  EXPECT_EQ(c.m_aEquipSkill[0][1].m_nSkill, 2);
}

TEST_F(CharaRulesTest, LoadRepairsReferences) {
  cFriend c = Ally(5);
  c.m_nClass = 9;
  c.m_nLevel = 99;
  c.m_aEquipSkill[0][0].m_nSkill = 7;
  c.m_aSkillCursor[0] = 4;
  c.m_aSkillCursor[1] = 9;
  cLearnSkill bad;
  bad.m_nList = 3;
  c.m_aLearnSkill = {bad};
  // The bytes are not used: saving repairs c in place, pulling class 9 to 1, level 99 to the cap
  // 5, skill 7 and both cursors to 0, and dropping the entry of list 3.
  SaveBody(c);
  EXPECT_EQ(c.m_nClass, 1);
  EXPECT_EQ(c.m_nLevel, 5);
  EXPECT_EQ(c.m_aEquipSkill[0][0].m_nSkill, 0);
  EXPECT_EQ(c.m_aSkillCursor[0], 0);
  EXPECT_EQ(c.m_aSkillCursor[1], 0);
  EXPECT_TRUE(c.m_aLearnSkill.empty());
}

TEST_F(CharaRulesTest, NewEnemyBattleAIFollowsBattleMode) {
  // A new enemy starts with one battle AI entry, and with none once battle mode is 1.
  EXPECT_EQ(cEnemy().m_aBattleAI.size(), 1u);
  world_.outer.nBattleMode = 1;
  EXPECT_TRUE(cEnemy().m_aBattleAI.empty());
}

}  // namespace
