// The game's rules of play over characters.
#include "game/rules/chara_play_rules.h"

#include <gtest/gtest.h>

#include "datamodel/system.h"
#include "tests/datamodel/model_fixture.h"

namespace {

// Skills of list 0 by index.
enum { kSword = 1, kSpear = 2, kShield = 3, kFire = 4, kPotion = 5, kSkillCount = 6 };

class CharaPlayRulesTest : public ModelTest {
 protected:
  // The world has one list of six skills: a sword (hit 80, critical 5, type 3, element 2), a spear
  // (61, 7, 0, 2), a shield of element 2 with value 30, a fire battle skill costing 10 SP and a
  // potion with three uses. Class 1 resists element 2 at 90 and uses fire as its attack skill; the
  // character is class 1 at level 5 with four slots in list 0.
  void SetUp() override {
    ModelTest::SetUp();
    MakeWorld(1, kSkillCount);
    auto& skills = world_.skillLists[0].m_vSkill;
    Weapon(skills[kSword], 80, 5, 3, 2);
    Weapon(skills[kSpear], 61, 7, 0, 2);
    skills[kShield].m_nKind = SKILL_KIND_ARMOUR;
    skills[kShield].m_nElement = 2;
    skills[kShield].m_nElementValue = 30;
    skills[kFire].m_nKind = 1;
    skills[kFire].m_bBattleSkill = 1;
    skills[kFire].m_nSpCost = 10;
    skills[kPotion].m_nKind = 2;
    skills[kPotion].m_nCostType = 1;
    skills[kPotion].m_nUseLimit = 3;
    world_.classes[1].m_nExpRate = 100;
    world_.classes[1].m_aElemResist = {100, 100, 90, 100};
    world_.classes[1].m_nAttackList = 0;
    world_.classes[1].m_nAttackSkill = kFire;
    chara_.m_nClass = 1;
    chara_.m_nLevel = 5;
    chara_.m_aEquipSkill.resize(1);
    chara_.m_aEquipSkill[0].resize(4);
  }
  static void Weapon(cSkill& s, int hit, int crit, int type, int element) {
    s.m_nKind = SKILL_KIND_WEAPON;
    s.m_nHitRate = hit;
    s.m_nCritRate = crit;
    s.m_nCompatiType = type;
    s.m_nElement = element;
  }
  // Every slot's skill is cleared first so nothing from an earlier call remains; the skills fill
  // slots from 0, so at most four fit.
  void Hold(std::initializer_list<int> skills) {
    for (cAcqSkill& entry : chara_.m_aEquipSkill[0]) entry.m_nSkill = 0;
    int slot = 0;
    for (int s : skills) {
      chara_.m_aEquipSkill[0][slot].m_nList = 0;
      chara_.m_aEquipSkill[0][slot++].m_nSkill = s;
    }
  }
  cSkill& Skill(int s) { return world_.skillLists[0].m_vSkill[s]; }

  cFriend chara_;
};

TEST_F(CharaPlayRulesTest, WeaponValues) {
  // With both weapons, hit is the mean (80 + 61) / 2 = 70.5 cut to 70, and critical is the sum 5 +
  // 7 = 12. The shield and the fire skill are not weapons and change nothing.
  const struct {
    std::initializer_list<int> held;
    int hit, crit, type, element;
  } cases[] = {
      {{}, 0, 0, 0, 0},
      {{kSword}, 80, 5, 3, 2},
      {{kSword, kSpear}, 70, 12, 3, 2},  // types 3 and 0 give 3; the mean is truncated
      {{kSword, kShield, kFire}, 80, 5, 3, 2},
  };
  for (const auto& c : cases) {
    Hold(c.held);
    EXPECT_EQ(AverageWeaponHit(chara_), c.hit);
    EXPECT_EQ(SumWeaponCrit(chara_), c.crit);
    EXPECT_EQ(WeaponCompatiType(chara_), c.type);
    EXPECT_EQ(WeaponElement(chara_), c.element);
  }
  // Type 4 and element 5 on the spear now disagree with the sword's 3 and 2, so both results drop
  // to 0.
  Skill(kSpear).m_nCompatiType = 4;
  Skill(kSpear).m_nElement = 5;
  Hold({kSword, kSpear});
  EXPECT_EQ(WeaponCompatiType(chara_), 0);  // 3 and 4 disagree
  EXPECT_EQ(WeaponElement(chara_), 0);
}

// Without the flags, each base is the skill's own value. With them, hit takes the weapon mean of
// 70, critical adds the weapons' 12 to 4 for 16, and the element becomes the weapons' shared 2.
TEST_F(CharaPlayRulesTest, SkillBasesFollowTheWeaponsWhenAsked) {
  Hold({kSword, kSpear});
  cSkill s;
  s.m_nHitRate = 95;
  s.m_nCritRate = 4;
  s.m_nElement = 1;
  EXPECT_EQ(HitBase(chara_, s), 95);
  EXPECT_EQ(CritBase(chara_, s), 4);
  EXPECT_EQ(AttackElement(chara_, s), 1);
  s.m_bFollowWeaponHit = 1;
  s.m_bAddWeaponCrit = 1;
  s.m_bFollowWeaponElement = 1;
  EXPECT_EQ(HitBase(chara_, s), 70);
  EXPECT_EQ(CritBase(chara_, s), 16);
  EXPECT_EQ(AttackElement(chara_, s), 2);
}

// Without armour, the class value of 90 stands. The shield adds its value only for element 2, 90 +
// 30 = 120, and the sum is clamped to 0..999. Elements 0 and 3 stay at 100 whatever the shield's
// value.
TEST_F(CharaPlayRulesTest, ElementResistAddsArmourAndClamps) {
  EXPECT_EQ(ElementResist(chara_, 2), 90);
  Hold({kShield});
  const struct {
    int element, armourValue, resist;
  } cases[] = {{0, 30, 100}, {2, 30, 120}, {2, -500, 0}, {2, 5000, 999}, {3, 30, 100}, {0, -500, 100}};
  for (const auto& c : cases) {
    Skill(kShield).m_nElementValue = c.armourValue;
    EXPECT_EQ(ElementResist(chara_, c.element), c.resist) << c.element << " " << c.armourValue;
  }
}

// Fire needs at least 10 SP. Hold never sets m_nUses, so the potion starts with no uses. Paying
// takes SP from 15 to 5 and then to 0, not -5. The potion's uses stop at 0, and once unlimited it
// is usable with 0 uses and no longer counts down.
TEST_F(CharaPlayRulesTest, SlotUseAndPayment) {
  Hold({kFire, kPotion});
  cAcqSkill& fire = chara_.m_aEquipSkill[0][0];
  cAcqSkill& potion = chara_.m_aEquipSkill[0][1];
  EXPECT_EQ(IsSlotUsable(fire, 9), 0);
  EXPECT_EQ(IsSlotUsable(fire, 10), 1);
  EXPECT_EQ(IsSlotUsable(potion, 0), 0);                        // no uses left
  EXPECT_EQ(IsSlotUsable(chara_.m_aEquipSkill[0][2], 999), 0);  // empty slot
  cParam sp;
  sp.m_nValue = 50;
  sp.m_nCurrent = 15;
  ConsumeSlotResource(fire, sp);
  EXPECT_EQ(sp.m_nCurrent, 5);
  ConsumeSlotResource(fire, sp);
  EXPECT_EQ(sp.m_nCurrent, 0);
  potion.m_nUses = 1;
  EXPECT_EQ(IsSlotUsable(potion, 0), 1);
  ConsumeSlotResource(potion, sp);
  EXPECT_EQ(potion.m_nUses, 0);
  ConsumeSlotResource(potion, sp);
  EXPECT_EQ(potion.m_nUses, 0);
  Skill(kPotion).m_bUnlimited = 1;
  EXPECT_EQ(IsSlotUsable(potion, 0), 1);
  ConsumeSlotResource(potion, sp);
  EXPECT_EQ(potion.m_nUses, 0);
}

TEST_F(CharaPlayRulesTest, GreyedByMenuContextAndTargetModes) {
  cSkill s;
  s.m_bMapStock = 1;
  s.m_bBattleSkill = 0;
  s.m_bBattleQuick = 1;
  // Expected results for contexts 0..7 with a skill that has the map-stock and battle-quick flags
  // set and the battle-skill flag clear.
  const int greyed[] = {0, 1, 1, 0, 1, 0, 1, 0};  // contexts 0..7
  for (int ctx = 0; ctx < 8; ++ctx) EXPECT_EQ(IsGreyedIn(s, ctx), greyed[ctx]) << ctx;
  // Mode 0 matches side 1 only and mode 1 matches side 0 only, modes 2 and 3 return the mode
  // itself, and mode 4 returns 0.
  const struct {
    int mode, side, result;
  } cases[] = {{0, 1, 1}, {0, 0, 0}, {1, 1, 0}, {1, 0, 1}, {2, 0, 2}, {3, 1, 3}, {4, 1, 0}};
  for (const auto& c : cases) {
    s.m_nSubject = c.mode;
    EXPECT_EQ(MatchesTarget(s, c.side), c.result) << c.mode << " " << c.side;
  }
}

TEST_F(CharaPlayRulesTest, SelectedBattleSkill) {
  // In battle mode 1 nothing is selected at first, and the position reads -1, -1. Slot 0 holds the
  // sword, which EquipSkill refuses, so the class attack skill picks fire in slot 1. List -1
  // clears the selection.
  world_.outer.nBattleMode = 1;
  Hold({kSword, kFire});
  int list = 9, slot = 9;
  GetBattleSkillPos(chara_, &list, &slot);
  EXPECT_EQ(list, -1);
  EXPECT_EQ(slot, -1);
  EXPECT_EQ(GetEquippedBattleSkill(chara_), nullptr);
  EXPECT_EQ(EquipSkill(chara_, 0, 0), 0);  // a weapon is never a battle skill
  EXPECT_EQ(EquipClassAttackSkill(chara_), 1);
  GetBattleSkillPos(chara_, &list, &slot);
  EXPECT_EQ(slot, 1);
  EXPECT_EQ(GetEquippedBattleSkill(chara_), &chara_.m_aEquipSkill[0][1]);
  EXPECT_EQ(EquipSkill(chara_, -1, 0), 1);
  EXPECT_EQ(GetEquippedBattleSkill(chara_), nullptr);

  // In battle mode 0 the position reads 0, 0 even with nothing selected.
  world_.outer.nBattleMode = 0;
  GetBattleSkillPos(chara_, &list, &slot);
  EXPECT_EQ(list, 0);
  EXPECT_EQ(slot, 0);
}

// Fire is selected first. Switching the class attack skill to the potion, which is not held,
// clears that selection rather than keeping fire, and m_bNoAttack makes the call return 0.
TEST_F(CharaPlayRulesTest, ClassAttackSkillNotHeldLeavesNoneSelected) {
  world_.outer.nBattleMode = 1;
  Hold({kFire});
  ASSERT_EQ(EquipSkill(chara_, 0, 0), 1);
  world_.classes[1].m_nAttackSkill = kPotion;
  EquipClassAttackSkill(chara_);
  EXPECT_EQ(GetEquippedBattleSkill(chara_), nullptr);
  world_.classes[1].m_bNoAttack = 1;
  EXPECT_EQ(EquipClassAttackSkill(chara_), 0);
}

TEST_F(CharaPlayRulesTest, StageResets) {
  // The stage reset refills HP and SP, and restores the potion's uses to its limit of 3 because
  // the list sets m_bRestoreUses. Of the play states, only 0, 1 and 4 are cleared; kPlayDead stays
  // set until m_bReviveAfterClear is on.
  world_.skillLists[0].m_bRestoreUses = 1;
  Hold({kPotion, kFire});
  chara_.m_aEquipSkill[0][0].m_nUses = 0;
  chara_.m_aParam[STAT_HP] = cParam();
  chara_.m_aParam[STAT_HP].m_nValue = 40;
  chara_.m_aParam[STAT_SP].m_nValue = 12;
  for (int& p : chara_.m_aPlay) p = 7;
  ResetForStage(chara_);
  EXPECT_EQ(chara_.m_aParam[STAT_HP].m_nCurrent, 40);
  EXPECT_EQ(chara_.m_aParam[STAT_SP].m_nCurrent, 12);
  EXPECT_EQ(chara_.m_aEquipSkill[0][0].m_nUses, 3);
  const int afterStage[kPlayStateCount] = {0, 0, 7, 7, 0, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7};
  EXPECT_TRUE(std::equal(std::begin(afterStage), std::end(afterStage), chara_.m_aPlay));
  g_System.m_bReviveAfterClear = 1;
  ResetForStage(chara_);
  EXPECT_EQ(chara_.m_aPlay[kPlayDead], 0);

  // The battle-mode reset clears the dead and placed states even though the selected fire skill
  // cannot be paid for, and both held skills still count as learnt.
  world_.outer.nBattleMode = 1;
  chara_.m_aPlay[kPlayDead] = 1;
  chara_.m_aPlay[kPlayPlaced] = 1;
  ASSERT_EQ(EquipSkill(chara_, 0, 1), 1);
  chara_.m_aParam[STAT_SP].m_nCurrent = 0;  // the fire skill cannot be paid for
  world_.classes[1].m_nAttackSkill = kFire;
  world_.classes[1].m_bNoAttack = 0;
  ResetForBattleMode(chara_);
  EXPECT_EQ(chara_.m_aPlay[kPlayDead], 0);
  EXPECT_EQ(chara_.m_aPlay[kPlayPlaced], 0);
  EXPECT_EQ(CountLearntSkills(chara_), 2);
}

TEST_F(CharaPlayRulesTest, ExperienceGain) {
  // Against level 5, enemy level 8 gives 3 x 1.5 + 10 = 14.5. Difficulty 2 doubles that to 29
  // before any cut, where truncating 14.5 first would give 28. Finishing makes 43.5, cut to 43,
  // and a class rate of 50 gives 21. Level -50 gives -72.5, raised to the minimum of 1; level 99
  // gives 151, held at 100. A fixed 20 takes the class rate, 20 x 150 % = 30, but not the
  // finishing rate, and a fixed 500 is held at 100.
  g_System.m_nExpBase = 10;
  g_System.m_dExpLevelRate = 1.5;
  g_System.m_dExpDifficultyRate = 0.5;
  g_System.m_dExpFinishRate = 1.5;
  g_System.m_nExpMin = 1;
  g_System.m_nExpMax = 100;
  const struct {
    int enemyLevel, finishing, fixed, fixedValue, difficulty, classRate, gain;
  } cases[] = {
      {5, 0, 0, 0, 0, 100, 10},                             // same level: the base
      {8, 0, 0, 0, 0, 100, 14},                             // 3 x 1.5 + 10 = 14.5
      {8, 0, 0, 0, 2, 100, 29},                             // x 2.0
      {8, 1, 0, 0, 2, 100, 43},                             // 29 x 1.5 = 43.5
      {8, 1, 0, 0, 2, 50, 21},    {1, 0, 0, 0, 0, 100, 4},  // -4 x 1.5 + 10
      {-50, 0, 0, 0, 0, 100, 1},                            // the minimum
      {99, 0, 0, 0, 0, 100, 100},                           // the maximum
      {99, 0, 1, 20, 3, 150, 30},  // fixed: levels and difficulty ignored, class rate applied
      {99, 1, 1, 20, 3, 100, 30}, {99, 0, 1, 500, 0, 100, 100},
  };
  for (const auto& c : cases) {
    world_.classes[1].m_nExpRate = c.classRate;
    EXPECT_EQ(CalcExperienceGain(chara_, c.enemyLevel, c.finishing, c.fixed, c.fixedValue, c.difficulty),
              c.gain)
        << c.enemyLevel << " " << c.finishing << " " << c.fixed << " " << c.difficulty;
  }
}

TEST_F(CharaPlayRulesTest, PricesByLevel) {
  // At level 5: hire 100 + 30 x 5 = 250, revive 50 + 20 x 5 = 150, release 10 + 5 x 5 = 35. Class
  // 0 gives 0 for hire and revive, and selling at 75 x 50 % = 37.5 expects 38.
  g_System.m_nHireCostBase = 100;
  g_System.m_nHireCostPerLv = 30;
  g_System.m_nReviveCostBase = 50;
  g_System.m_nReviveCostPerLv = 20;
  g_System.m_nReleasePriceBase = 10;
  g_System.m_nReleasePricePerLv = 5;
  g_System.m_nSkillSellRate = 50;
  EXPECT_EQ(GetHirePrice(chara_), 250);
  EXPECT_EQ(GetRevivePrice(chara_), 150);
  EXPECT_EQ(GetReleaseValue(chara_), 35);
  chara_.m_bNoRelease = 1;
  EXPECT_EQ(GetReleaseValue(chara_), 0);
  chara_.m_nClass = 0;
  EXPECT_EQ(GetHirePrice(chara_), 0);
  EXPECT_EQ(GetRevivePrice(chara_), 0);
  cSkill s;
  s.m_nPrice = 75;
  EXPECT_EQ(GetSellPrice(s), 38);
}

}  // namespace
