// Character generation: the growth plan to the digit, the order of the
// draws, the settings that used to hang or divide by zero, and the game's
// rebuilding of party characters.
#include "datamodel/chara_gen.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>

#include "datamodel/chara.h"
#include "reportlog/report_log.h"
#include "tests/datamodel/model_fixture.h"

namespace {

// Zero-fills cap entries and lets BuildGrowthPlan write them; entry level - 1 holds the growth for
// that level, and entry 0 stays 0 in every example below.
VECTOR_CLASS<int> Plan(int cap, int timing, int base, int top) {
  VECTOR_CLASS<int> plan(cap, 0);
  BuildGrowthPlan(cap, timing, base, top, plan);
  return plan;
}

TEST(GrowthPlanTest, ExamplesToTheDigit) {
  // Values are hundredths: 4 points over four level-ups give 99 each, not 100, as a result just
  // under a whole is truncated; the timing of -10 in the next plan leans 11 points to the early
  // levels, 200 falling to 19, and truncation leaves the sum at 1093 of 1100.
  EXPECT_EQ(Plan(5, 0, 10, 14), (VECTOR_CLASS<int>{0, 99, 99, 99, 99}));
  EXPECT_EQ(Plan(12, -10, 0, 11), (VECTOR_CLASS<int>{0, 200, 179, 160, 140, 119, 99, 79, 59, 39, 19, 0}));
  EXPECT_EQ(Plan(2, 0, 10, 50), (VECTOR_CLASS<int>{0, 0}));
  VECTOR_CLASS<int> even = Plan(100, 0, 10, 109);
  for (int level = 2; level <= 100; ++level) EXPECT_EQ(even[level - 1], 100) << level;
  EXPECT_EQ(Plan(1, 0, 10, 50), (VECTOR_CLASS<int>{0}));
}

// Truncates toward zero; out-of-range values and NaN give INT_MIN, where a plain cast to int would
// be undefined.
TEST(GrowthPlanTest, TruncationIsDefined) {
  EXPECT_EQ(TruncToInt(179.99999), 179);
  EXPECT_EQ(TruncToInt(-1.5), -1);
  EXPECT_EQ(TruncToInt(1e300), INT_MIN);
  EXPECT_EQ(TruncToInt(std::nan("")), INT_MIN);
}

class CharaGenTest : public ModelTest {
 protected:
  // One skill learnable at level 3 or 4 with rate 100, equal minimum and maximum for the growth
  // and sense totals so those draws are pinned, and class 1 capped at 5 with each stat going from
  // 10 to 14.
  void SetUp() override {
    ModelTest::SetUp();
    MakeWorld(1, 3);
    cSkill& skill = world_.skillLists[0].m_vSkill[1];
    skill.m_nCateg = 1;
    skill.m_nLearnRate = 100;
    skill.m_nLearnLvMin = 3;
    skill.m_nLearnLvMax = 4;
    GenerationSettings& g = world_.outer.gen;
    g.m_nGrowTimeMin = -2;
    g.m_nGrowTimeMax = 2;
    g.m_nRandGrowMin = g.m_nRandGrowMax = 1;
    g.m_nRandSenseMin = g.m_nRandSenseMax = 1;
    g.m_adStatRate[2] = 0.01;
    world_.classes[1].m_nMaxLevel = 5;
    std::fill(std::begin(world_.classes[1].m_aInitStat), std::end(world_.classes[1].m_aInitStat), 10);
    std::fill(std::begin(world_.classes[1].m_aLastStat), std::end(world_.classes[1].m_aLastStat), 14);
    tmpl_.m_bRandomSense = 1;
    tmpl_.ApplyClassStats(0);
  }
  cFriend tmpl_;
};

TEST_F(CharaGenTest, DrawsInTheOrderOfTheRules) {
  crt_test::ScriptRand({7,                          // timing: 7 % 5 - 2 = 0
                        0, 1, 2, 3, 4, 5, 6, 7, 8,  // growth remainders
                        0,                          // bonus total 1
                        2,                          // the hundredth goes to 攻撃
                        3,                          // at level 3 % 4 + 1 = 4
                        0,                          // sense total 1
                        0, 1,                       // list 0, category 1
                        0,                          // the learning chance
                        1});                        // level 1 % 2 + 3
  cFriend c = tmpl_;
  c.Generate(1, 0, 0, 0, tmpl_);
  // One draw per scripted value: 1 timing, 9 remainders, 4 for the bonus and sense, 2 for list and
  // category, 1 chance and 1 level.
  EXPECT_EQ(crt_test::RandDraws(), 18u);
  EXPECT_EQ(c.m_nGrowthTiming, 0);
  // The ninth scripted remainder lands in stat 8 unchanged.
  EXPECT_EQ(c.m_aGrowthStart[8], 8);
  EXPECT_EQ(c.m_aGrowthSpread[2], (VECTOR_CLASS<int>{0, 0, 0, 0, 1}));
  EXPECT_EQ(c.m_aSense[0], (VECTOR_CLASS<int>{0, 1}));
  ASSERT_EQ(c.m_aLearnSkill.size(), 1u);
  EXPECT_EQ(c.m_aLearnSkill[0].m_nSkill, 1);
  EXPECT_EQ(c.m_aLearnSkill[0].m_nLevel, 4);
  // Stat 2's plan equals the first example plan, so the bonus hundredth stays in the spread and is
  // not folded into the plan.
  EXPECT_EQ(c.m_aGrowthPlan[2], (VECTOR_CLASS<int>{0, 99, 99, 99, 99}));
}

TEST_F(CharaGenTest, AveragedCharacterDrawsNothing) {
  cFriend c = tmpl_;
  // With the third argument set nothing is drawn: timing falls to 0 and stat 0's fraction starts
  // at 50.
  c.Generate(1, 0, 1, 0, tmpl_);
  EXPECT_EQ(crt_test::RandDraws(), 0u);
  EXPECT_EQ(c.m_nGrowthTiming, 0);
  EXPECT_EQ(c.m_aGrowthFrac[0], 50);
}

// Settings the editor accepts that used to divide by zero or never end.
TEST_F(CharaGenTest, UnusableSettingsEndAndDrawBoundedly) {
  struct Case {
    const char* what;
    void (*apply)(GenerationSettings&, VECTOR_CLASS<cSkillList>&);
  } cases[] = {
      {"minimum above maximum",
       [](GenerationSettings& g, VECTOR_CLASS<cSkillList>&) {
         g.m_nRandGrowMin = 5;
         g.m_nRandGrowMax = 1;
         g.m_nRandSenseMin = 4;
         g.m_nRandSenseMax = 0;
         g.m_nGrowTimeMin = 3;
         g.m_nGrowTimeMax = -3;
       }},
      {"every rate 0.0",
       [](GenerationSettings& g, VECTOR_CLASS<cSkillList>&) {
         for (double& rate : g.m_adStatRate) rate = 0.0;
         g.m_bRandChange = 1;
         g.m_nRandChangeCount = 3;
         g.m_nRandChangeValue = 1;
       }},
      {"units of 0 and below",
       [](GenerationSettings& g, VECTOR_CLASS<cSkillList>&) {
         g.m_nGrowDistUnit = 0;
         g.m_nSenseDistUnit = -1;
       }},
      {"a list without categories",
       [](GenerationSettings&, VECTOR_CLASS<cSkillList>& lists) {
         cSkillList empty;
         empty.m_vCateg.clear();
         // Put at the front so list 0 has no categories; the fixture's list moves to index 1.
         lists.insert(lists.begin(), empty);
       }},
      {"no category with a rate",
       [](GenerationSettings&, VECTOR_CLASS<cSkillList>& lists) {
         for (cCateg& c : lists[0].m_vCateg) c.m_dRate = 0.0;
       }},
  };
  for (const Case& k : cases) {
    // TEST_F runs SetUp once, so each case rebuilds the world and tears it down itself; under 1000
    // draws shows generation ended, and level 1 that a character came out.
    SetUp();
    k.apply(world_.outer.gen, world_.skillLists);
    cFriend c = tmpl_;
    c.Generate(1, 0, 0, 0, tmpl_);
    EXPECT_LT(crt_test::RandDraws(), 1000u) << k.what;
    EXPECT_EQ(c.m_nLevel, 1) << k.what;
    TearDown();
  }
}

TEST_F(CharaGenTest, RandomLearningLevelIsAtLeastTwo) {
  cSkill& skill = world_.skillLists[0].m_vSkill[1];
  skill.m_nLearnLvMin = 0;
  skill.m_nLearnLvMax = 0;
  skill.m_dLearnLvSense = 50.0;
  // With both level bounds 0 and m_dLearnLvSense set, the learnt level is not one of the bounds;
  // the test only asks it to be at least 2.
  world_.outer.gen.m_nRandSenseMin = world_.outer.gen.m_nRandSenseMax = 3;
  cFriend c = tmpl_;
  c.Generate(1, 0, 0, 0, tmpl_);
  ASSERT_EQ(c.m_aLearnSkill.size(), 1u);  // the one skill of rate 100 is always learned
  EXPECT_EQ(c.m_aLearnSkill[0].m_nSkill, 1);
  EXPECT_GE(c.m_aLearnSkill[0].m_nLevel, 2);
}

TEST_F(CharaGenTest, GamePartyCharacterWithUnknownAllyIsKeptAndLogged) {
  ASSERT_TRUE(CreateLogFile("Report.txt"));
  SetProgramKind(PROGRAM_GAME);
  g_FriendTable = {tmpl_, tmpl_};
  // Entry 0 is cleared to class 0; entry 1 keeps the template's class.
  PrepareAllyTableForGame();
  EXPECT_EQ(g_FriendTable[0].m_nClass, 0);  // entry 0 is not in use
  EXPECT_EQ(g_FriendTable[1].m_nClass, tmpl_.m_nClass);
  cFriend saved = tmpl_;
  saved.m_nLevel = 3;
  saved.m_aParam[2].m_nValue = 77;
  // Id 1 has a table entry, so the load rebuilds the character and stat 2 no longer reads 77; ids
  // 5 and -1 have none, so the saved values stay and the id goes to the report.
  for (int id : {1, 5, -1}) {
    saved.m_nId = id;
    std::string body = SaveBody(saved);
    cFriend loaded;
    ASSERT_TRUE(LoadBody(loaded, body));
    EXPECT_EQ(loaded.m_nLevel, 3) << id;
    EXPECT_EQ(loaded.m_aParam[2].m_nValue == 77, id != 1) << id;
  }
  std::string log = TempFolder::Read("Report.txt");
  EXPECT_NE(log.find(" 5 "), std::string::npos);
  EXPECT_NE(log.find(" -1 "), std::string::npos);
}

TEST_F(CharaGenTest, EditorDoesNotRebuildPartyCharacters) {
  // The editor rebuilds nothing even with the ally table marked ready, so 77 survives the load.
  g_FriendTable = {tmpl_};
  PlayState().bAllyTableReady = 1;
  cFriend saved = tmpl_;
  saved.m_aParam[2].m_nValue = 77;
  cFriend loaded;
  ASSERT_TRUE(LoadBody(loaded, SaveBody(saved)));
  EXPECT_EQ(loaded.m_aParam[2].m_nValue, 77);
}

}  // namespace
