// Action increments and both rules of the action-time lists.
#include "game/rules/act_time_order.h"

#include <gtest/gtest.h>

#include "datamodel/land.h"
#include "datamodel/system.h"

namespace {

using List = std::vector<cActTimeInfo>;

// Expected entries at these ticks.
List At(std::initializer_list<int> ticks, int acted = 0) {
  // Every entry built here gets the same acted flag, so a list that mixes flags has to be written
  // out as pairs, as the history test does.
  List l;
  for (int t : ticks) l.push_back({t, acted});
  return l;
}

// Each test starts from the same fighters: agility 20 each, base 10 and both rates 100, which the
// increment table expects to give 100 a tick. The expected lists below fit one entry for each 1000
// of accumulated value.
class ActTimeOrderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Turn mode 0 selects the time rule; SimpleRule switches to mode 1.
    g_System.m_nTurnMode = 0;
    g_System.m_nBattleTime = 27;
    g_System.m_anAgiRate[0] = g_System.m_anAgiRate[1] = 100;
    // With this flag set, the defender's list only starts after the attacker's first entry.
    g_System.m_bWaitAttackerFirst = 1;
    g_System.m_nAgiBase = 10;
    g_System.m_anBaseActCount[0] = g_System.m_anBaseActCount[1] = 1;
    g_System.m_anAgiPerAct[0] = g_System.m_anAgiPerAct[1] = 10;
    g_System.m_anActCountMax[0] = g_System.m_anActCountMax[1] = 99;
    // Starting values of 600 and 500 leave 400 and 500 to reach 1000 at 100 a tick, so the first
    // entries fall at ticks 4 and 5.
    att_.attacker = 1;
    att_.actionValue = 600;
    def_.side = FighterSide::kB;
    def_.actionValue = 500;
    att_.agility = def_.agility = 20;
  }
  // g_System and g_LandTable are globals shared by every test, so both are reset here to keep one
  // test's settings out of the next.
  void TearDown() override {
    g_System = cSystem();
    g_LandTable.clear();
  }
  // Wraps BuildActTimeList with a start tick, a terrain index and the drop flag, and returns the
  // end tick the call writes. The -1 is returned unchanged if the call leaves it alone.
  int Build(int start = 0, int land = -1, int dropCurrent = 0) {
    int end = -1;
    BuildActTimeList(att_, def_, start, &end, land, dropCurrent);
    return end;
  }

  ActTimeFighter att_;
  ActTimeFighter def_;
};

TEST_F(ActTimeOrderTest, ActionIncrement) {
  // The rows fit 200 x own / (own + opponent), where each side is its agility plus the base,
  // scaled by its rate. For example, 50 + 10 = 60 against 10 + 10 = 20 gives 200 x 60 / 80 = 150.
  // At rate 150 the attacker has 30 x 1.5 = 45 against 30, giving 120; the defender applies 150 to
  // its opponent instead, giving 200 x 30 / 75 = 80. The later rows expect 0 or 200 when only one
  // side is above 0, and 100 for a sum of 0.
  const struct {
    int agility, opponent, base, ownRate, oppRate, attacker, increment;
  } cases[] = {
      {20, 20, 10, 100, 100, 1, 100}, {50, 10, 10, 100, 100, 1, 150},  // 60 / 80
      {10, 50, 10, 100, 100, 0, 50},  {20, 20, 10, 150, 100, 1, 120},  // 45 / 75
      {20, 20, 10, 150, 100, 0, 80},                                   // the defender takes the other rate
      {0, 5, 0, 100, 100, 1, 0},      {5, 0, 0, 100, 100, 1, 200},
      {0, 0, 0, 100, 100, 1, 100},    {-10, 10, 0, 100, 100, 1, 0},   // own <= 0, opp > 0
      {5, -5, 0, 100, 100, 1, 200},   {-5, -5, 0, 100, 100, 1, 100},  // both negative: sum 0 rule fails
  };
  // Base and rates are written into the global system on every row, so each row is independent of
  // the ones before it.
  for (const auto& c : cases) {
    g_System.m_nAgiBase = c.base;
    g_System.m_anAgiRate[0] = c.ownRate;
    g_System.m_anAgiRate[1] = c.oppRate;
    ActTimeFighter f;
    f.agility = c.agility;
    f.attacker = c.attacker;
    EXPECT_EQ(ActionIncrement(f, c.opponent), c.increment) << c.agility << " vs " << c.opponent;
  }
}

// 600 plus 100 a tick reaches 1000 at tick 4, then again every 10 ticks; tick 34 is past 27. The
// defender's 500 counts from tick 4 and reaches 1000 five ticks later, at 9.
TEST_F(ActTimeOrderTest, TimeRuleWithTheDefaults) {
  EXPECT_EQ(Build(), 27);
  EXPECT_EQ(att_.list, At({4, 14, 24}));
  EXPECT_EQ(def_.list, At({9, 19}));  // waits for the attacker's first entry at tick 4
  EXPECT_EQ(att_.actionValue, 600);   // the fighters' own values stay
  EXPECT_EQ(def_.actionValue, 500);
}

// Without the wait, the defender's 500 reaches 1000 at tick 5, then at 15 and 25.
TEST_F(ActTimeOrderTest, TimeRuleWithoutTheWait) {
  g_System.m_bWaitAttackerFirst = 0;
  Build();
  EXPECT_EQ(def_.list, At({5, 15, 25}));
}

// Base 0 and agility 0 give the attacker an increment of 0, and its value of 0 never grows. After
// that, 500 + 3 x 200 = 1100 at tick 3 keeps 100, which reaches 1100 again five ticks later at
// tick 8.
TEST_F(ActTimeOrderTest, NoIncrementMeansNoAction) {
  g_System.m_nAgiBase = 0;
  att_.agility = 0;
  def_.agility = 7;
  att_.actionValue = 0;
  Build();
  EXPECT_TRUE(att_.list.empty());
  EXPECT_TRUE(def_.list.empty());  // waits for an attacker that never acts
  g_System.m_bWaitAttackerFirst = 0;
  Build();
  EXPECT_EQ(def_.list, At({3, 8, 13, 18, 23}));  // 200 a tick from 500
}

// 2500 covers two entries at tick 0.
TEST_F(ActTimeOrderTest, SeveralActionsAtOneTick) {
  att_.actionValue = 2500;
  Build();
  EXPECT_EQ(att_.list, At({0, 0, 5, 15, 25}));  // remainder 500, then 100 a tick
}

// Both fighters hold 500 at 100 a tick and meet at tick 5, where the defender's entry moves one
// tick on. With 6 ticks it lands on 6, which is not below the end, so it is dropped; with 8 ticks
// it stays.
TEST_F(ActTimeOrderTest, TheDefenderMovesPastTheAttackersTick) {
  g_System.m_bWaitAttackerFirst = 0;
  g_System.m_nBattleTime = 6;
  att_.actionValue = 500;
  Build();
  EXPECT_EQ(att_.list, At({5}));
  EXPECT_TRUE(def_.list.empty());  // its tick 5 moves to 6, past the end
  g_System.m_nBattleTime = 8;
  att_.list.clear();
  Build();
  EXPECT_EQ(def_.list, At({6}));
}

// Effect 1 with value 50 halves the 27 ticks, and only tick 4 of the attacker's 4, 14 and 24 stays
// below 14. Effect 0 leaves the full 27.
TEST_F(ActTimeOrderTest, TerrainScalesTheBattleTime) {
  g_LandTable.resize(1);
  g_LandTable[0].m_nEffect = 1;
  g_LandTable[0].m_nEffectValue = 50;
  EXPECT_EQ(Build(0, 0), 14);  // 13.5 rounds away from zero
  EXPECT_EQ(att_.list, At({4}));
  g_LandTable[0].m_nEffect = 0;
  EXPECT_EQ(Build(0, 0), 27);
}

// Start 4 with dropCurrent 1 keeps the acted history before and at tick 4 but removes the last
// acted entry at 4 and the unacted one at 6. Value 0 then counts from tick 4 and reaches 1000 at
// 14 and 24. The PruneActTimeList call afterwards leaves only the two acted entries.
TEST_F(ActTimeOrderTest, RebuildingKeepsTheHistory) {
  att_.list = {{2, 1}, {4, 1}, {4, 1}, {6, 0}};
  att_.hasActed = 1;
  att_.actionValue = 0;
  Build(4, -1, 1);  // drops the last acted entry at tick 4
  EXPECT_EQ(att_.list, (List{{2, 1}, {4, 1}, {14, 0}, {24, 0}}));
  PruneActTimeList(att_, 2, 0);
  EXPECT_EQ(att_.list, (List{{2, 1}, {4, 1}}));
}

// Under turn mode 1 the entries take consecutive ticks from 1, and the returned end is one past
// the last tick. Order 0 interleaves the fighters (attacker 1, defender 2, attacker 3), while
// order 1 gives the attacker all its actions first. Agility 210 against 10 gives the attacker 21
// actions, and a cap of 3 in m_anActCountMax[0] cuts that to 3.
TEST_F(ActTimeOrderTest, SimpleRule) {
  g_System.m_nTurnMode = 1;
  const struct {
    int attAgi, defAgi, order, perAct, cap;
    List att, def;
    int end;
  } cases[] = {
      {25, 10, 0, 10, 99, At({1, 3}), At({2}), 4},
      {25, 10, 1, 10, 99, At({1, 2}), At({3}), 4},
      {10, 35, 0, 10, 99, At({1}), At({2, 3, 4}), 5},
      {10, 10, 0, 10, 99, At({1}), At({2}), 3},
      {25, 10, 0, 0, 99, At({1}), At({2}), 3},  // a zero divisor gives no extra action
      {210, 10, 1, 10, 99, At({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21}),
       At({22}), 23},
      {210, 10, 1, 10, 3, At({1, 2, 3}), At({4}), 5},
  };
  for (const auto& c : cases) {
    // Both lists are cleared on each row, so each row's expectations see only its own build.
    att_.list.clear();
    def_.list.clear();
    att_.agility = c.attAgi;
    def_.agility = c.defAgi;
    g_System.m_nActOrderType = c.order;
    g_System.m_anAgiPerAct[0] = g_System.m_anAgiPerAct[1] = c.perAct;
    g_System.m_anActCountMax[0] = c.cap;
    EXPECT_EQ(Build(), c.end) << c.attAgi << " " << c.defAgi;
    EXPECT_EQ(att_.list, c.att) << c.attAgi << " " << c.defAgi;
    EXPECT_EQ(def_.list, c.def) << c.attAgi << " " << c.defAgi;
  }
  att_.list.clear();
  int end = 77;
  // With a start tick of 1 the simple rule builds nothing and leaves end as it was passed in.
  BuildActTimeList(att_, def_, 1, &end, -1, 0);  // only at the start
  EXPECT_TRUE(att_.list.empty());
  EXPECT_EQ(end, 77);
}

}  // namespace
