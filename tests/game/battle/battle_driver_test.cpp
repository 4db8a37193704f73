// Whole fights run headless from a request: the result lines, what is
// written back to the characters and the party, and training series.
#include "game/battle/battle_driver.h"

#include <algorithm>

#include "game/rules/chara_play_rules.h"
#include "tests/game/battle/battle_world.h"

namespace {

using Lines = std::vector<std::string>;

int CountPrefix(const Lines& lines, const std::string& prefix) {
  return static_cast<int>(std::count_if(lines.begin(), lines.end(),
                                        [&](const std::string& l) { return l.rfind(prefix, 0) == 0; }));
}

class BattleDriverTest : public BattleWorld {};

TEST_F(BattleDriverTest, TheAllyBeatsTheEnemy) {
  // Hero hits for 20 - 10 = 10, Goblin for 12 - 5 = 7: three hits end it.
  BattleOutcome out = RunHeadlessBattle(MapBattle(), 1);
  EXPECT_EQ(CountPrefix(out.actions, "A attack hit 10"), 3);
  EXPECT_EQ(out.actions.back(), "A attack hit 10 (B 0)");
  int goblinTurns = CountPrefix(out.actions, "B attack hit 7");
  EXPECT_EQ(out.results, (Lines{"Goblinを倒した！", "EX + 30\nGold + 50"}));
  EXPECT_EQ(hero_.m_aParam[0].m_nCurrent, 30 - 7 * goblinTurns);
  EXPECT_EQ(hero_.m_nExp, 30);
  EXPECT_EQ(hero_.m_aPlay[kPlayDead], 0);
  EXPECT_EQ(goblin_.m_aPlay[kPlayDead], 1);
  EXPECT_EQ(g_Party.GetPartyVar(1), 50);
  EXPECT_EQ(g_Party.m_vDefeated[2], 1);
}

TEST_F(BattleDriverTest, AStageClearedBeforeUsesItsOwnPercentages) {
  // Experience 30 x 50 % and money 50 x 200 % (the variable stops at 100).
  g_Party.SetPartyVar(1, 30);
  BattleOutcome out = RunHeadlessBattle(MapBattle(), 7, 1);
  EXPECT_EQ(out.results, (Lines{"Goblinを倒した！", "EX + 15\nGold + 100"}));
  EXPECT_EQ(g_Party.GetPartyVar(1), 100);
}

TEST_F(BattleDriverTest, AnAllyAtItsMaximumLevelStillGetsTheMoney) {
  hero_.m_nLevel = hero_.m_nMaxLevel = 5;
  BattleOutcome out = RunHeadlessBattle(MapBattle(), 1);
  EXPECT_EQ(out.results, (Lines{"Goblinを倒した！", "\nGold + 50"}));
  EXPECT_EQ(hero_.m_nExp, 0);
}

TEST_F(BattleDriverTest, TimeOverGivesExperienceButNoMoney) {
  // Neither can hurt the other; the finishing-blow factor stays out.
  hero_.m_aParam[2].m_nValue = hero_.m_aParam[2].m_nCurrent = 5;
  goblin_.m_aParam[2].m_nValue = goblin_.m_aParam[2].m_nCurrent = 5;
  g_System.m_dExpFinishRate = 2.0;
  BattleOutcome out = RunHeadlessBattle(MapBattle(), 3);
  EXPECT_FALSE(out.actions.empty());
  EXPECT_EQ(out.results, (Lines{"EX + 30"}));
  EXPECT_EQ(g_Party.GetPartyVar(1), 0);
  EXPECT_EQ(g_Party.m_vDefeated[2], 0);
}

TEST_F(BattleDriverTest, AFallenAllyLeavesForTheFallenList) {
  hero_.m_aParam[0].m_nValue = hero_.m_aParam[0].m_nCurrent = 7;
  goblin_.m_aParam[0].m_nValue = goblin_.m_aParam[0].m_nCurrent = 99;
  BattleOutcome out = RunHeadlessBattle(MapBattle(), 1);
  EXPECT_EQ(out.results, (Lines{"Heroは死んでしまった……"}));
  EXPECT_EQ(hero_.m_aPlay[kPlayDead], 1);
  EXPECT_EQ(hero_.m_nClass, 0);
  ASSERT_EQ(g_Party.m_vFallen.size(), 1u);
  EXPECT_EQ(g_Party.m_vFallen[0].m_strName, "Hero");
  EXPECT_EQ(hero_.m_nExp, 0);
}

TEST_F(BattleDriverTest, WithRevivalAfterAClearTheFallenAllyStays) {
  g_System.m_bReviveAfterClear = 1;
  hero_.m_aParam[0].m_nValue = hero_.m_aParam[0].m_nCurrent = 7;
  goblin_.m_aParam[0].m_nValue = goblin_.m_aParam[0].m_nCurrent = 99;
  RunHeadlessBattle(MapBattle(), 1);
  EXPECT_EQ(hero_.m_nClass, 1);
  EXPECT_TRUE(g_Party.m_vFallen.empty());
}

TEST_F(BattleDriverTest, ALevelUpListsTheShownParameters) {
  // 250 experience is two levels; HP grows 2.5 a level (2, then 3), attack 1.
  g_System.m_nExpBase = 250;
  hero_.m_aGrowthPlan[0].assign(100, 250);
  hero_.m_aGrowthPlan[2].assign(100, 100);
  g_System.m_vParamInfo[2].m_strName = "攻撃力";
  BattleOutcome out = RunHeadlessBattle(MapBattle(), 1);
  ASSERT_EQ(out.results.size(), 3u);
  EXPECT_EQ(out.results[1], "EX + 250\nGold + 50");
  // Names pad to the longest name, three characters of two bytes each.
  EXPECT_EQ(out.results[2], "LV + 2\nHP  + 5\n攻撃力 + 2");
  EXPECT_EQ(hero_.m_nLevel, 3);
  EXPECT_EQ(hero_.m_aParam[0].m_nValue, 35);
  // The gain in the HP maximum reaches the current HP.
  int goblinTurns = CountPrefix(out.actions, "B attack hit 7");
  EXPECT_EQ(hero_.m_aParam[0].m_nCurrent, 35 - 7 * goblinTurns);
}

TEST_F(BattleDriverTest, ATrainingSeriesCountsWinsUntilItEnds) {
  cFriend rival = hero_;
  rival.m_strName = "Rival";
  rival.m_aParam[0].m_nValue = rival.m_aParam[0].m_nCurrent = 15;
  rival.m_aParam[3].m_nValue = rival.m_aParam[3].m_nCurrent = 10;
  VECTOR_CLASS<int> lands{0};
  BattleRequest& r = g_BattleRequest;
  r.SetupAllyAlly(&hero_, &rival, &lands, 0, 2, 1);
  BattleOutcome first = RunHeadlessBattle(r, 1);
  EXPECT_EQ(first.results, (Lines{"Hero 1勝目！"}));
  EXPECT_EQ(first.trainingEnded, 0);
  r.NextRound(1);
  BattleOutcome second = RunHeadlessBattle(r, 2);
  EXPECT_EQ(second.results, (Lines{"2 - 0 Heroの勝利！"}));
  EXPECT_EQ(second.trainingEnded, 1);
  // Training writes nothing back.
  EXPECT_EQ(hero_.m_nExp, 0);
  EXPECT_EQ(rival.m_aParam[0].m_nCurrent, 15);
}

TEST_F(BattleDriverTest, ASingleTrainingBattleNamesItsWinner) {
  // Orc (B) attacks first; both hit for 12 - 10 = 2, and Orc has 4 HP.
  cEnemy orc = goblin_;
  orc.m_strName = "Orc";
  orc.m_aParam[0].m_nValue = orc.m_aParam[0].m_nCurrent = 4;
  VECTOR_CLASS<int> lands{0};
  g_BattleRequest.SetupEnemyEnemy(&goblin_, &orc, &lands, 0, 0, 0);
  BattleOutcome out = RunHeadlessBattle(g_BattleRequest, 5);
  EXPECT_EQ(out.actions.front(), "B attack hit 2 (A 23)");
  EXPECT_EQ(out.results, (Lines{"Goblinの勝利！"}));
  EXPECT_EQ(out.trainingEnded, 0);
  EXPECT_EQ(g_BattleRequest.m_anResult[0], 0);
}

}  // namespace
