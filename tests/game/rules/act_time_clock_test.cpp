// Choosing the next actor tick by tick, and the time skill's shift.
#include "game/rules/act_time_clock.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>

#include "datamodel/system.h"

namespace {

// Each test starts from a fixed time-rule setup: a battle clock ending at tick 27, fighter B as
// attacker with action value 600, fighter A defending with 500, both with agility 20.
class ActTimeClockTest : public ::testing::Test {
 protected:
  void SetUp() override {
    g_System.m_nTurnMode = 0;
    g_System.m_nBattleTime = 27;
    g_System.m_anAgiRate[0] = g_System.m_anAgiRate[1] = 100;
    g_System.m_bWaitAttackerFirst = 1;
    g_System.m_nAgiBase = 10;
    att_.attacker = 1;
    att_.side = FighterSide::kB;  // fighter B attacks
    att_.actionValue = 600;
    def_.side = FighterSide::kA;
    def_.actionValue = 500;
    att_.agility = def_.agility = 20;
    // Rebuild runs after every fighter field is set, so the action lists it fills come from these
    // values.
    clock_.Rebuild(-1, 0);
  }
  // g_System is global state, so it is reset to a default cSystem to keep one test's settings out
  // of the next.
  void TearDown() override { g_System = cSystem(); }
  // Runs the clock to the end; the (tick, result) of every action.
  std::vector<std::pair<int, int>> RunAll() {
    std::vector<std::pair<int, int>> actions;
    // The loop stops only at kBattleTimeOver, and kNobodyYet ticks are skipped, so only ticks
    // where someone acts are recorded.
    for (int r; (r = clock_.ChooseNextActor()) != kBattleTimeOver;) {
      if (r != kNobodyYet) actions.push_back({clock_.tick_, r});
    }
    return actions;
  }

  ActTimeFighter att_;
  ActTimeFighter def_;
  // Members are initialised in declaration order, so clock_ must stay below att_ and def_, which
  // it is built from.
  ActTimeClock clock_{att_, def_};
};

TEST_F(ActTimeClockTest, TimeRuleFollowsTheBuiltLists) {
  auto actions = RunAll();
  const std::vector<std::pair<int, int>> expected = {
      {4, kFighterBActs}, {9, kFighterAActs}, {14, kFighterBActs}, {19, kFighterAActs}, {24, kFighterBActs}};
  EXPECT_EQ(actions, expected);
  // Rebuild gave the attacker only the even-numbered actions, ticks 4, 14 and 24; A's actions at 9
  // and 19 fall between them.
  EXPECT_EQ(att_.list, (std::vector<cActTimeInfo>{{4, 1}, {14, 1}, {24, 1}}));
  EXPECT_EQ(clock_.tick_, 27);
}

TEST_F(ActTimeClockTest, TheDefenderWaitsForTheNextPickAfterAnAction) {
  // The values are raised after SetUp's Rebuild, so PickActorAtTick sees them directly.
  att_.actionValue = 2000;
  def_.actionValue = 1000;
  EXPECT_EQ(clock_.PickActorAtTick(), kFighterBActs);
  EXPECT_EQ(clock_.PickActorAtTick(), kFighterBActs);  // the attacker may act twice in one tick
  EXPECT_EQ(clock_.PickActorAtTick(), kNobodyYet);     // the defender does not follow at once
  EXPECT_EQ(clock_.PickActorAtTick(), kFighterAActs);
  EXPECT_EQ(clock_.acting_, FighterSide::kA);
  EXPECT_EQ(att_.hasActed, 1);
}

TEST_F(ActTimeClockTest, TheEndTickWinsOverAReadyFighter) {
  // The end wins both one tick before the end and at the end itself, even with action values far
  // above SetUp's.
  clock_.tick_ = 26;
  att_.actionValue = 900;
  EXPECT_EQ(clock_.ChooseNextActor(), kBattleTimeOver);
  att_.actionValue = 5000;
  clock_.tick_ = 27;
  EXPECT_EQ(clock_.ChooseNextActor(), kBattleTimeOver);
}

TEST_F(ActTimeClockTest, SimpleRuleActsAtTheListedTicks) {
  g_System.m_nTurnMode = 1;
  g_System.m_anBaseActCount[0] = g_System.m_anBaseActCount[1] = 1;
  g_System.m_anAgiPerAct[0] = g_System.m_anAgiPerAct[1] = 10;
  g_System.m_anActCountMax[0] = g_System.m_anActCountMax[1] = 99;
  att_.list.clear();
  def_.list.clear();
  att_.actionValue = def_.actionValue = 0;
  att_.agility = 25;
  def_.agility = 10;
  // Rebuild is needed again because the turn mode and per-act settings changed after SetUp.
  clock_.Rebuild(-1, 0);
  EXPECT_EQ(clock_.end_, 4);
  const std::vector<std::pair<int, int>> expected = {
      {1, kFighterBActs}, {2, kFighterAActs}, {3, kFighterBActs}};
  EXPECT_EQ(RunAll(), expected);
}

TEST_F(ActTimeClockTest, ShiftTime) {
  att_.list = {{2, 1}, {5, 1}, {9, 1}};
  def_.list = {{3, 1}, {7, 1}};
  // ShiftTime steps delta entries through att_'s ticks {2, 5, 9} from tick 5. For example, -1
  // lands on 2 and +1 lands on 9. A shift before the first entry gives 0, and one past the last
  // gives end_ 27.
  const struct { int tick, delta, newTick; } cases[] = {{5, -1, 2}, {5, 1, 9}, {5, -5, 0}, {5, 3, 27}};
  for (const auto& c : cases) {
    // ShiftTime removes every entry at or after the new tick from both lists, so both lists are
    // saved here and restored after each case.
    auto att = att_.list;
    auto def = def_.list;
    clock_.tick_ = c.tick;
    clock_.end_ = 27;
    EXPECT_EQ(clock_.ShiftTime(c.delta, att_), 1);
    EXPECT_EQ(clock_.tick_, c.newTick) << c.delta;
    std::vector<cActTimeInfo> keptA, keptD;
    std::copy_if(att.begin(), att.end(), std::back_inserter(keptA),
                 [&](auto& e) { return e.tick < c.newTick; });
    std::copy_if(def.begin(), def.end(), std::back_inserter(keptD),
                 [&](auto& e) { return e.tick < c.newTick; });
    EXPECT_EQ(att_.list, keptA) << c.delta;
    EXPECT_EQ(def_.list, keptD) << c.delta;
    att_.list = att;
    def_.list = def;
  }
  clock_.tick_ = 4;
  // Tick 4 is not in att_'s list, so nothing moves and both the tick and the list stay unchanged.
  EXPECT_EQ(clock_.ShiftTime(1, att_), 0);  // no action at tick 4
  EXPECT_EQ(clock_.tick_, 4);
  EXPECT_EQ(att_.list.size(), 3u);
}

}  // namespace
