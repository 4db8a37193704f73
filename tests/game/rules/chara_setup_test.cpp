// Setting characters up from their database records, the battle skill
// choice and the weapon effect draw.
#include "game/rules/chara_setup.h"

#include <gtest/gtest.h>

#include "datamodel/system.h"
#include "datamodel/tables.h"
#include "game/rules/chara_play_rules.h"
#include "game/rules/party.h"
#include "platform/core/crt.h"
#include "tests/datamodel/model_fixture.h"

namespace {

// Skills of list 0 by index.
enum { kSword = 1, kAxe = 2, kFire = 3, kHeal = 4, kSkillCount = 5 };

class CharaSetupTest : public ModelTest {
 protected:
  // List 0 uses four free slots. The sword and axe are weapons carrying effect, sound, hue and
  // brightness; fire and heal cost 10 SP each, but only fire is a battle skill. The class attack
  // skill is the sword. The party is reset here because the difficulty the tests set lives in it.
  void SetUp() override {
    ModelTest::SetUp();
    MakeWorld(1, kSkillCount);
    world_.skillLists[0].m_nSlotType = SLOT_TYPE_FREE;
    world_.skillLists[0].m_nSlotCount = 4;
    auto& skills = world_.skillLists[0].m_vSkill;
    for (cSkill* w : {&skills[kSword], &skills[kAxe]}) w->m_nKind = SKILL_KIND_WEAPON;
    skills[kSword].m_nEffect = 11;
    skills[kSword].m_nSound = 12;
    skills[kAxe].m_nEffect = 21;
    skills[kAxe].m_nHue = -30;
    skills[kAxe].m_nBrightness = 40;
    for (cSkill* s : {&skills[kFire], &skills[kHeal]}) {
      s->m_nKind = 1;
      s->m_nSpCost = 10;
    }
    skills[kFire].m_bBattleSkill = 1;
    world_.classes[1].m_nAttackList = 0;
    world_.classes[1].m_nAttackSkill = kSword;
    // Tests change single fields of g_System, so the whole copy is restored in TearDown.
    saved_system_ = g_System;
    g_Party.Reset();
  }
  void TearDown() override {
    g_System = saved_system_;
    g_EnemyTable.clear();
    g_Party.Reset();
    ModelTest::TearDown();
  }

  // Database enemy 0 of class 1 with HP maximum hp and the given AI entries.
  cEnemy& DatabaseEnemy(int hp, std::initializer_list<cBattleAI> ai) {
    cEnemy e;
    e.m_bEnemy = 1;
    e.m_nClass = 1;
    e.m_nMaxLevel = 10;
    e.m_aBaseStat[STAT_HP] = hp;
    e.m_aTopStat[STAT_HP] = hp;
    // SP 30 lets a set-up enemy pay fire's cost of 10.
    e.m_aBaseStat[STAT_SP] = 30;
    e.m_aTopStat[STAT_SP] = 30;
    e.m_aBattleAI.assign(ai.begin(), ai.end());
    e.m_aSense = {{1, 1}};
    e.SetupSkillSlots(1);
    // The table holds just this one record, so only id 0 finds a database entry; the returned
    // reference points into the table, which the next call replaces.
    g_EnemyTable.assign(1, e);
    return g_EnemyTable[0];
  }
  static cBattleAI Entry(int action, int skill) {
    cBattleAI ai;
    ai.m_nAction = action;
    ai.m_nSkill = skill;
    return ai;
  }
  // Slot of a skill in list 0 as FindSkillSlot reports it; an AI entry's m_nSpare is checked
  // against this.
  int HeldSlot(const cChara& c, int skill) { return FindSkillSlot(c, 0, skill); }

  cSystem saved_system_;
};

TEST_F(CharaSetupTest, EnemyLearnsItsBattleAISkillsAndDropsWhatItCannotHold) {
  // Fire is held, and its entry's m_nSpare records its slot. Heal needs sense 99, so its entry
  // loses the skill and gets spare -1. Skill 77 lies past the five skills and is zeroed, while
  // every entry keeps its action.
  world_.skillLists[0].m_vSkill[kHeal].m_nSense = 99;  // needs a sense the class lacks
  DatabaseEnemy(100, {Entry(0, 0), Entry(1, kFire), Entry(2, kHeal), Entry(1, 77)});
  cEnemy e = g_EnemyTable[0];
  SetupChara(e);
  ASSERT_EQ(e.m_aBattleAI.size(), 4u);
  EXPECT_GE(HeldSlot(e, kFire), 0);
  EXPECT_EQ(e.m_aBattleAI[1].m_nSkill, kFire);
  EXPECT_EQ(e.m_aBattleAI[1].m_nSpare, HeldSlot(e, kFire));
  EXPECT_EQ(e.m_aBattleAI[2].m_nSkill, 0);  // cannot be held
  EXPECT_EQ(e.m_aBattleAI[2].m_nSpare, -1);
  EXPECT_EQ(e.m_aBattleAI[3].m_nSkill, 0);  // past the list
  EXPECT_EQ(e.m_aBattleAI[0].m_nAction, 0);
  // In battle mode 0 nothing is selected.
  EXPECT_EQ(std::count_if(e.m_aEquipSkill[0].begin(), e.m_aEquipSkill[0].end(),
                          [](const cAcqSkill& s) { return s.m_bBattleSkill != 0; }),
            0);
}

TEST_F(CharaSetupTest, BattleModeOneSelectsTheFirstBattleSkillEntry) {
  // The heal entries come first, but heal is no battle skill, so the first entry whose skill is
  // one, fire, is selected.
  world_.outer.nBattleMode = 1;
  world_.skillLists[0].m_vSkill[kHeal].m_bBattleSkill = 0;
  DatabaseEnemy(100, {Entry(2, kHeal), Entry(1, kHeal), Entry(1, kFire)});
  cEnemy e = g_EnemyTable[0];
  SetupChara(e);
  const cAcqSkill* selected = GetEquippedBattleSkill(e);
  ASSERT_NE(selected, nullptr);
  EXPECT_EQ(selected->m_nSkill, kFire);  // kHeal is no battle-part skill
}

TEST_F(CharaSetupTest, DifficultyRaisesTheMaxima) {
  const struct {
    int percent, hp, result;
  } cases[] = {{1, 100, 120}, {0, 100, 120}, {1, 50, 60}, {0, 50, 70}};
  for (const auto& c : cases) {
    g_System.m_bDifficultyPercent = c.percent;
    // Every difficulty factor is cleared, so only HP changes.
    for (int& f : g_System.m_anDifficultyStat) f = 0;
    g_System.m_anDifficultyStat[STAT_HP] = 10;
    g_Party.SetDifficulty(2);
    ASSERT_EQ(g_Party.GetDifficultyVar(), 2);
    DatabaseEnemy(c.hp, {});
    cEnemy e = g_EnemyTable[0];
    e.m_nLevel = 1;
    SetupChara(e);
    EXPECT_EQ(e.m_aParam[STAT_HP].m_nValue, c.result) << c.percent << " " << c.hp;
    EXPECT_EQ(e.m_aParam[STAT_HP].m_nCurrent, c.result);
  }
}

TEST_F(CharaSetupTest, SetupKeepsLevelAndExperienceAndFillsHpAndSp) {
  DatabaseEnemy(100, {});
  cEnemy e = g_EnemyTable[0];
  e.m_nLevel = 4;
  e.m_nExp = 7;
  e.m_aParam[STAT_HP].m_nCurrent = 1;
  SetupChara(e);
  EXPECT_EQ(e.m_nLevel, 4);
  EXPECT_EQ(e.m_nExp, 7);
  EXPECT_EQ(e.m_aParam[STAT_HP].m_nCurrent, e.m_aParam[STAT_HP].m_nValue);
  EXPECT_EQ(e.m_aParam[STAT_SP].m_nCurrent, e.m_aParam[STAT_SP].m_nValue);
  // An id past the table keeps the character as it is, uses refilled.
  cEnemy stray = e;
  // Id 5 lies past the one-record table.
  stray.m_nId = 5;
  stray.m_aParam[STAT_HP].m_nCurrent = 1;
  SetupChara(stray);
  EXPECT_EQ(stray.m_aParam[STAT_HP].m_nValue, e.m_aParam[STAT_HP].m_nValue);
  EXPECT_EQ(stray.m_aParam[STAT_HP].m_nCurrent, e.m_aParam[STAT_HP].m_nValue);
}

TEST_F(CharaSetupTest, SelectBattleSkillFallsBackToTheClassAttack) {
  // The class attack skill costs nothing.
  world_.outer.nBattleMode = 1;
  world_.classes[1].m_nAttackSkill = kHeal;
  world_.skillLists[0].m_vSkill[kHeal].m_nSpCost = 0;
  DatabaseEnemy(100, {Entry(1, kFire)});
  cEnemy e = g_EnemyTable[0];
  SetupChara(e);
  // Heal is learnt by hand because the AI entries only bring fire.
  e.LearnSkill(0, kHeal, 1);
  // Enough SP: the AI entry's skill; too little: the class attack skill.
  EquipSkill(e, -1, -1);
  SelectBattleSkill(e);
  ASSERT_NE(GetEquippedBattleSkill(e), nullptr);
  EXPECT_EQ(GetEquippedBattleSkill(e)->m_nSkill, kFire);
  e.m_aParam[STAT_SP].m_nCurrent = 9;
  SelectBattleSkill(e);
  ASSERT_NE(GetEquippedBattleSkill(e), nullptr);
  EXPECT_EQ(GetEquippedBattleSkill(e)->m_nSkill, kHeal);

  // An ally keeps a usable choice and gives up an unusable one.
  cFriend ally;
  ally.m_nClass = 1;
  ally.m_aSense = {{1, 1}};
  ally.SetupSkillSlots(1);
  ally.LearnSkill(0, kFire, 1);
  ally.LearnSkill(0, kHeal, 1);
  ally.m_aParam[STAT_SP].m_nCurrent = 10;
  // The ally starts with fire selected; at SP 10 it stays, and at 9 the choice moves to heal.
  ASSERT_EQ(EquipSkill(ally, 0, HeldSlot(ally, kFire)), 1);
  SelectBattleSkill(ally);
  EXPECT_EQ(GetEquippedBattleSkill(ally)->m_nSkill, kFire);
  ally.m_aParam[STAT_SP].m_nCurrent = 9;
  SelectBattleSkill(ally);
  EXPECT_EQ(GetEquippedBattleSkill(ally)->m_nSkill, kHeal);
  // Battle mode 0 changes nothing.
  world_.outer.nBattleMode = 0;
  EquipSkill(ally, -1, -1);
  SelectBattleSkill(ally);
  for (const cAcqSkill& s : ally.m_aEquipSkill[0]) EXPECT_EQ(s.m_bBattleSkill, 0);
}

TEST_F(CharaSetupTest, RandomWeaponEffectDrawsOneEquippedWeapon) {
  cFriend c;
  c.m_nClass = 1;
  c.m_aSense = {{1, 1}};
  c.SetupSkillSlots(1);
  WeaponEffect out;
  // With no weapon held, the draw returns 0. The scripted draws 1 and then 0 pick the axe and then
  // the sword, so fire, learnt first, is not counted among the weapons drawn from.
  EXPECT_EQ(RandomWeaponEffect(c, &out), 0);
  c.LearnSkill(0, kFire, 1);
  c.LearnSkill(0, kSword, 1);
  c.LearnSkill(0, kAxe, 1);
  crt_test::ScriptRand({1, 0});
  ASSERT_EQ(RandomWeaponEffect(c, &out), 1);
  EXPECT_EQ(out.effect, 21);
  EXPECT_EQ(out.hue, -30);
  EXPECT_EQ(out.brightness, 40);
  ASSERT_EQ(RandomWeaponEffect(c, &out), 1);
  EXPECT_EQ(out.effect, 11);
  EXPECT_EQ(out.sound, 12);
}

TEST_F(CharaSetupTest, BattleSkillOneOverAsksTheMapScene) {
  cFriend c;
  c.m_nClass = 1;
  c.m_aSense = {{1, 1}};
  c.SetupSkillSlots(1);
  c.LearnSkill(0, kFire, 1);
  // The first test answers 1 only for a slot holding fire; the second always answers 0.
  auto holdsFire = [](const cChara&, const cAcqSkill& slot) { return slot.m_nSkill == kFire ? 1 : 0; };
  auto refuses = [](const cChara&, const cAcqSkill&) { return 0; };
  const struct {
    int battleMode;
    MapBattleSkillTest test;
    int result;
  } cases[] = {{0, refuses, 1}, {1, nullptr, 1}, {1, holdsFire, 1}, {1, refuses, 0}};
  for (const auto& k : cases) {
    world_.outer.nBattleMode = k.battleMode;
    SetMapBattleSkillTest(k.test);
    EXPECT_EQ(FindBattleSkill_OneOver(c), k.result) << k.battleMode;
  }
  // The map test is global state, so it is removed to keep later tests from running with it.
  SetMapBattleSkillTest(nullptr);
}

}  // namespace
