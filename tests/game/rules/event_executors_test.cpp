// The party-wide event actions, as the map and the new game run them.
#include "game/rules/event_executors.h"

#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <string>
#include <vector>

#include "datamodel/event.h"
#include "datamodel/label_tables.h"
#include "datamodel/tables.h"
#include "game/rules/new_game.h"
#include "game/rules/value_helpers.h"
#include "platform/core/crt.h"
#include "tests/game/rules/rules_world.h"

namespace {

// Builds an action of the given kind whose integer operands are ints in the same order; every test
// below passes operands by position through this.
cEventAct Act(int kind, std::vector<int> ints) {
  cEventAct a;
  a.m_nKind = kind;
  a.m_vInt.assign(ints.begin(), ints.end());
  return a;
}

// A status action: left (kind, variable kind, number, status), operation,
// right (kind, constant, random range, variable kind, number, status),
// percent flag.
cEventAct Status(int left, int leftVar, int leftNumber, int leftStat, int op, int right, int constant,
                 int percent = 0, int rightVar = 0, int rightNumber = 0, int rightStat = 0) {
  // Lays the operands out in the sixteen positions kind 16 reads. Positions 3, 12 and 15 stay 0,
  // and so do the random bounds at 8 and 9, so an action built here has no random range; the
  // random case builds its own action instead.
  return Act(16, {left, leftVar, leftNumber, 0, leftStat, op, right, constant, 0, 0, rightVar, rightNumber, 0,
                  rightStat, percent, 0});
}

// Returns the before, change and after texts in that order, calling EnsureStringVars before
// indexing, so a case can compare all three texts with one vector.
std::vector<std::string> Texts() {
  g_Party.EnsureStringVars();
  return {g_Party.m_vStrVar[STRVAR_BEFORE], g_Party.m_vStrVar[STRVAR_CHANGE],
          g_Party.m_vStrVar[STRVAR_AFTER]};
}

// The smallest count after which one more changes nothing that `run` shows
// (each run starts from the same state and seed), searched by halves up to
// limit; -1 when even limit is not there yet.
int LargestMeaningfulCount(const std::function<std::string(int)>& run, int limit) {
  // A count is settled when one more gives the same shown result, and each check runs the scenario
  // twice. The halving search below assumes that once a count is settled, every larger count is
  // settled too.
  auto settled = [&run](int count) { return run(count) == run(count + 1); };
  if (!settled(limit)) return -1;
  int low = 0, high = limit;  // settled(high) holds
  // Trace with settling from 4 and a limit of 16: middle 8 settles, so high is 8; middle 4
  // settles, so high is 4; middle 2 does not, so low is 3; middle 3 does not, so low is 4; the
  // loop ends and 4 is returned.
  while (low < high) {
    const int middle = low + (high - low) / 2;
    if (settled(middle)) {
      high = middle;
    } else {
      low = middle + 1;
    }
  }
  return low;
}

class EventExecutorsTest : public RulesWorld {
 protected:
  void SetUp() override {
    RulesWorld::SetUp();
    // The allies below use class 1, so the class table is sized to hold index 1.
    g_ClassTable.resize(2);
    g_FriendTable.resize(3);
    // Entry 0 is left unnamed; only entries 1 and 2 are filled in, with random naming off so the
    // expected names hold.
    const char* names[] = {"", "アレン", "ベス"};
    for (int i = 1; i < 3; ++i) {
      g_FriendTable[i].m_nId = i;
      g_FriendTable[i].m_nClass = 1;
      g_FriendTable[i].m_strName = names[i];
      g_FriendTable[i].m_bRandomName = 0;
    }
  }
  void TearDown() override {
    g_FriendTable.clear();
    g_ClassTable.clear();
    // Removes the leave hook, which one test points at a vector local to that test, so no later
    // test calls back into it.
    SetPartyLeaveHook(nullptr, nullptr);
  }
};

TEST_F(EventExecutorsTest, CommonVariablesChangeByOperatorWithinTheirBounds) {
  const struct {
    const char* what;
    int var, start, op, operand;
    std::vector<std::string> texts;
  } cases[] = {
      {"division by 0 leaves the value", 5, 7, kOpDiv, 0, {"7", "0", "7"}},
      {"an overflowing product stops at the top", 5, 999999, kOpMul, 10, {"999999", "0", "999999"}},
      {"and at the bottom", 5, -999999, kOpMul, 10, {"-999999", "0", "-999999"}},
      {"a party variable's bounds hold", 3, 20, kOpSet, 500, {"20", "80", "100"}},
      {"add", 5, 7, kOpAdd, -10, {"7", "-10", "-3"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Each case starts the variable from its own value. The change text is after minus before in
    // every row: 100 - 20 = 80 for the clamped set, -3 - 7 = -10 for the add, and 0 where the
    // value stays.
    g_Party.m_vCommon[c.var] = c.start;
    // Kind 11 reads the variable number, the operator and the operand in that order; it reports 1
    // even when the value is left unchanged, as with division by 0.
    cEventAct a = Act(11, {c.var, c.op, c.operand});
    EXPECT_EQ(ExecCommonVariable(a), 1);
    EXPECT_EQ(Texts(), c.texts);
    // The variable itself must end at the after text, not only the shown texts.
    EXPECT_EQ(std::to_string(g_Party.m_vCommon[c.var]), c.texts[2]);
  }
}

TEST_F(EventExecutorsTest, MoneyIsClampedByItsPartyVariable) {
  g_Party.SetMoney(100);
  // Kind 17 takes the amount as its only operand. With this world's money bound of 100, the +50 is
  // lost entirely and the change text reads 0.
  cEventAct more = Act(17, {50});
  ExecMoney(more);
  EXPECT_EQ(g_Party.GetMoney(), 100);
  EXPECT_EQ(Texts(), (std::vector<std::string>{"100", "0", "100"}));
  // Taking 130 from 100 stops at 0, so the change text records the -100 actually taken rather than
  // the operand.
  cEventAct less = Act(17, {-130});
  ExecMoney(less);
  EXPECT_EQ(g_Party.GetMoney(), 0);
  EXPECT_EQ(Texts(), (std::vector<std::string>{"100", "-100", "0"}));
}

TEST_F(EventExecutorsTest, StatusOperationsKeepTheCharacterStanding) {
  // Each row gives the action, whether it has several targets, the expected return, and the HP and
  // SP current values afterwards. The percent row works from SP's maximum: 40 + 50% of 200 = 140.
  // The set-to-SP row gives HP SP's current 40, which is within HP's maximum of 50.
  const struct {
    const char* what;
    cEventAct action;
    int several, result, hp, sp;
  } cases[] = {
      {"HP minus 9999 leaves 1", Status(0, 0, 0, 0, kOpSub, 0, 9999), 0, 1, 1, 40},
      {"SP plus 50 percent of 200", Status(0, 0, 0, 1, kOpAdd, 0, 50, 1), 0, 1, 30, 140},
      {"SP set above its maximum", Status(0, 0, 0, 1, kOpSet, 0, 500), 0, 1, 30, 200},
      {"HP set to the SP", Status(0, 0, 0, 0, kOpSet, 2, 0, 0, 0, 0, 1), 0, 1, 40, 40},
      {"a status operand with several targets fails", Status(0, 0, 0, 0, kOpSet, 2, 0, 0, 0, 0, 1), 1, 0, 30,
       40},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Each case gets a fresh character with HP 30 of 50 and SP 40 of 200, so no case sees another
    // case's changes.
    cChara chara;
    chara.m_aParam[STAT_HP].m_nValue = 50;
    chara.m_aParam[STAT_HP].m_nCurrent = 30;
    chara.m_aParam[STAT_SP].m_nValue = 200;
    chara.m_aParam[STAT_SP].m_nCurrent = 40;
    cEventAct a = c.action;
    // Passing 1 for several makes the row with the SP operand return 0 and leave both values as
    // they were.
    EXPECT_EQ(ExecStatus(&chara, a, c.several, nullptr), c.result);
    EXPECT_EQ(chara.m_aParam[STAT_HP].m_nCurrent, c.hp);
    EXPECT_EQ(chara.m_aParam[STAT_SP].m_nCurrent, c.sp);
  }
}

TEST_F(EventExecutorsTest, StatusOperationsOnVariables) {
  g_Party.m_vCommon[8] = 40;
  g_Party.m_vCommon[9] = 3;
  int eventVar = 10;
  // Event variable += common variable 9.
  cEventAct a = Status(1, 1, 0, 0, kOpAdd, 3, 0, 0, 0, 9);
  // Left kind 1 with variable kind 1 writes through the eventVar pointer; right kind 3 with number
  // 9 reads common variable 9, so 10 + 3 = 13.
  EXPECT_EQ(ExecStatus(nullptr, a, 0, &eventVar), 1);
  EXPECT_EQ(eventVar, 13);
  EXPECT_EQ(Texts(), (std::vector<std::string>{"10", "3", "13"}));
  // Common variable 8 -= 50 percent of itself.
  cEventAct half = Status(1, 0, 8, 0, kOpSub, 0, 50, 1);
  // The percent here is of the variable's own value: 40 - 50% of 40 = 20.
  EXPECT_EQ(ExecStatusWorld(half), 1);
  EXPECT_EQ(g_Party.m_vCommon[8], 20);
  // Common variable 8 := a random value from 5 to 3 (either order).
  crt_test::ScriptRand({1});
  // Positions 8 and 9 hold the random bounds 5 and 3. The scripted draw 1 gives 4, one above the
  // lower bound 3.
  cEventAct random = Act(16, {1, 0, 8, 0, 0, kOpSet, 1, 0, 5, 3, 0, 0, 0, 0, 0, 0});
  ExecStatusWorld(random);
  EXPECT_EQ(g_Party.m_vCommon[8], 4);
  // The event variable does not exist outside a stage.
  cEventAct world = Status(1, 1, 0, 0, kOpSet, 0, 77);
  // Without a stage, the event-variable write still reports 1, but the after text stays at 4 from
  // the random step rather than 77.
  EXPECT_EQ(ExecStatusWorld(world), 1);
  EXPECT_EQ(Texts()[2], "4");
}

TEST_F(EventExecutorsTest, RandomSkillsComeFromTheRankRangeByRarity) {
  cSkillList list;
  list.m_vCateg.resize(2);
  // Category 1's symbol 7 is what prefixes the skill text checked below.
  list.m_vCateg[1].m_nSymbol = 7;
  auto skill = [](const char* name, int from, int to, int rarity) {
    cSkill s = MakeSkill(1, 99);
    s.m_strName = name;
    s.m_nCateg = 1;
    s.m_nRankMin = from;
    s.m_nRankMax = to;
    s.m_nRarity = rarity;
    return s;
  };
  // Ranked within 3..5: the low and the high one; not the top one nor the
  // one of rarity 0.
  list.m_vSkill = {skill("", 0, 0, 0), skill("ロー", 1, 4, 50), skill("ハイ", 5, 8, 100),
                   skill("トップ", 6, 9, 100), skill("ゼロ", 3, 3, 0)};
  list.m_vScene.assign(11, 0);
  // The new list lands after the world's two lists as index 2, which the actions below name;
  // ShapeStock then gives it a stock table.
  limits_.skillLists.push_back(list);
  g_Party.ShapeStock();
  // Draws: candidate 0 refused (51 > 50), candidate 1 taken, candidate 0
  // taken (50 <= 50).
  crt_test::ScriptRand({0, 50, 1, 0, 0, 49});
  // Operands are list 2, ranks 3 to 5, mode 0 for the stock, and two skills. The candidates are
  // skill 1 (ranks 1 to 4) and skill 2 (ranks 5 to 8); skill 3 lies above the range and skill 4
  // has rarity 0.
  cEventAct a = Act(21, {2, 3, 5, 0, 2});
  EXPECT_EQ(ExecRandomSkill(a), 1);
  EXPECT_EQ(g_Party.GetStockCount(2, 1), 1);
  EXPECT_EQ(g_Party.GetStockCount(2, 2), 1);
  EXPECT_EQ(g_Party.GetStockCount(2, 3), 0);
  // The text names the last skill taken, skill 1, after #P and its category symbol 7.
  EXPECT_EQ(g_Party.m_vStrVar[STRVAR_SKILL], "#P7ロー");
  crt_test::ClearRandScript();
  // No skill has a rank from 10 to 12, so the action returns 0.
  cEventAct none = Act(21, {2, 10, 12, 0, 1});
  EXPECT_EQ(ExecRandomSkill(none), 0);
}

TEST_F(EventExecutorsTest, StockAndGoodsNameTheSkill) {
  limits_.skillLists[0].m_vCateg.resize(1);
  limits_.skillLists[0].m_vCateg[0].m_nSymbol = 3;
  limits_.skillLists[0].m_vSkill[2].m_strName = "ポーション";
  // Kind 19 operands are list 0, skill 2 and a count of 5; the skill text takes category 0's
  // symbol 3.
  cEventAct stock = Act(19, {0, 2, 5});
  ExecStock(stock);
  EXPECT_EQ(g_Party.GetStockCount(0, 2), 5);
  EXPECT_EQ(g_Party.m_vStrVar[STRVAR_SKILL], "#P3ポーション");
  // The goods action on list 0 and skill 2 gives the first goods entry the unlimited count.
  cEventAct goods = Act(20, {0, 2, 1, 4});
  ExecAddGoods(goods);
  ASSERT_FALSE(g_Party.m_vGoods[0].empty());
  EXPECT_EQ(g_Party.m_vGoods[0][0].m_nSkill, 2);
  EXPECT_EQ(g_Party.m_vGoods[0][0].m_nCount, kUnlimitedCount);
}

TEST_F(EventExecutorsTest, RecruitChangesOfferAndWithdrawCandidates) {
  g_Party.m_vScout.clear();
  g_Party.m_vScout.push_back(g_FriendTable[2]);
  // A negative count withdraws: -2 removes the single candidate of ally 2, and CHARA still names
  // that ally.
  cEventAct withdraw = Act(22, {2, -2});
  ExecRecruitShop(withdraw);
  EXPECT_TRUE(g_Party.m_vScout.empty());
  EXPECT_EQ(g_Party.m_vStrVar[STRVAR_CHARA], "ベス");
  // Ally 3 lies past the three-entry friend table, so the offer changes nothing.
  cEventAct beyond = Act(22, {3, 1});
  ExecRecruitShop(beyond);
  EXPECT_TRUE(g_Party.m_vScout.empty());
}

// A hire-again ally already offered is not offered twice, and "CHARA" keeps
// the name it held.
TEST_F(EventExecutorsTest, AHireAgainAllyAlreadyOfferedLeavesCharaAsItWas) {
  g_FriendTable[2].m_bHireAgain = 1;
  g_Party.m_vScout.clear();
  cEventAct offer = Act(22, {2, 1});
  ExecRecruitShop(offer);
  ASSERT_EQ(g_Party.m_vScout.size(), 1u);
  EXPECT_EQ(g_Party.m_vStrVar[STRVAR_CHARA], "ベス");
  ExecRecruitShop(offer);
  EXPECT_EQ(g_Party.m_vScout.size(), 1u);
  EXPECT_EQ(g_Party.m_vStrVar[STRVAR_CHARA], "ベス");
}

TEST_F(EventExecutorsTest, PartyChangesJoinAndReleaseButNeverTheLeader) {
  std::vector<std::string> left;
  // The hook appends the name of each ally leaving the roster to the vector passed as its second
  // argument.
  SetPartyLeaveHook(
      [](const cChara& c, void* out) { static_cast<std::vector<std::string>*>(out)->push_back(c.m_strName); },
      &left);
  cEventAct join = Act(23, {1, 2});
  ExecParty(join);
  EXPECT_EQ(CountUsedRosterSlots(g_Roster), 2);
  EXPECT_EQ(g_Roster[0].m_bLeader, 1);  // the first to join leads
  EXPECT_EQ(g_Roster[1].m_bLeader, 0);
  EXPECT_EQ(g_Party.m_vStrVar[STRVAR_CHARA], "アレン");
  // Releasing three copies of ally 1 removes only the copy that does not lead, so the hook fires
  // once.
  cEventAct release = Act(23, {1, -3});
  ExecParty(release);
  EXPECT_EQ(CountUsedRosterSlots(g_Roster), 1);
  EXPECT_EQ(g_Roster[0].m_bLeader, 1);
  EXPECT_EQ(left, std::vector<std::string>{"アレン"});
}

// Counts come from the game's files: a huge one ends as soon as nothing more
// can change, in the state the largest meaningful count leaves.
TEST_F(EventExecutorsTest, AHugePartyCountStopsWhenTheRosterIsFull) {
  // All but four slots taken by the other ally.
  auto run = [](int count) {
    // Every run rebuilds the same roster and seed, so results differ only by count. The shown
    // string holds the draw count and every slot, so extra draws after the roster is full would
    // also count as a change.
    ResetRoster();
    for (int i = 0; i < kRosterSize - 4; ++i) AddFriendToRoster(g_FriendTable[2], nullptr);
    crt_srand(5);
    crt_test::ResetRandDraws();
    cEventAct join = Act(23, {1, count});
    ExecParty(join);
    std::string shown = std::to_string(crt_test::RandDraws());
    for (const cFriend& c : g_Roster)
      shown += "|" + std::to_string(c.m_nId) + c.m_strName + std::to_string(c.m_bLeader);
    return shown;
  };
  const int largest = LargestMeaningfulCount(run, 16);
  ASSERT_EQ(largest, 4);
  // INT_MAX must end in the same state. Both calls leave the same roster, so the unspecified order
  // of the two arguments does not affect the checks below.
  EXPECT_EQ(run(INT_MAX), run(largest));
  EXPECT_EQ(CountUsedRosterSlots(g_Roster), kRosterSize);
  // Slot 0 holds ally 2 and is made leader, so the release must keep it.
  g_Roster[0].m_bLeader = 1;
  // INT_MIN releases as many copies of ally 2 as it can: every copy except the leader goes,
  // leaving the leader and the four copies of ally 1.
  cEventAct leave = Act(23, {2, INT_MIN});
  ExecParty(leave);
  EXPECT_EQ(CountUsedRosterSlots(g_Roster), 5);  // the leader and the four others stay
}

TEST_F(EventExecutorsTest, AHugeRecruitCountStopsWhenTheCandidatesAreFull) {
  // All but three places taken by the other ally.
  const VECTOR_CLASS<cFriend> others(kScoutCandidateMax - 3, g_FriendTable[1]);
  for (int hireAgain : {0, 1}) {
    SCOPED_TRACE(hireAgain);
    g_FriendTable[2].m_bHireAgain = hireAgain;
    auto run = [&others](int count) {
      // Each run restarts from the same candidate list and seed.
      g_Party.m_vScout = others;
      crt_srand(9);
      crt_test::ResetRandDraws();
      cEventAct offer = Act(22, {2, count});
      ExecRecruitShop(offer);
      return std::to_string(crt_test::RandDraws()) + "|" + std::to_string(g_Party.m_vScout.size());
    };
    const int largest = LargestMeaningfulCount(run, 16);
    // Three free places take three copies of an ordinary ally; a hire-again ally is offered only
    // once, so a single offer already settles.
    ASSERT_EQ(largest, hireAgain ? 1 : 3);
    EXPECT_EQ(run(INT_MAX), run(largest));
    // INT_MIN withdraws every copy of ally 2 and leaves the other allies in place.
    cEventAct withdraw = Act(22, {2, INT_MIN});
    ExecRecruitShop(withdraw);
    EXPECT_EQ(g_Party.m_vScout.size(), others.size());
  }
}

TEST_F(EventExecutorsTest, AHugeRandomSkillCountStopsWhenEveryCandidateIsFull) {
  // List 0: skills 1 (held up to 3) and 3 (up to 2) are candidates; skill 2
  // is ranked outside.
  auto& skills = limits_.skillLists[0].m_vSkill;
  for (int i : {1, 2, 3}) {
    // Skill 2 is ranked 9, outside the 1-to-1 range asked for below; skill 1 gets rarity 100 and
    // skill 3 gets rarity 40.
    skills[i].m_nRankMin = skills[i].m_nRankMax = i == 2 ? 9 : 1;
    skills[i].m_nRarity = i == 1 ? 100 : 40;
    skills[i].m_strName = "S" + std::to_string(i);
  }
  for (int mode : {0, 1}) {
    SCOPED_TRACE(mode);
    auto run = [mode](int count) {
      // Reset and ShapeStock give each run an empty stock and empty goods.
      g_Party.Reset();
      g_Party.ShapeStock();
      crt_srand(3);
      crt_test::ResetRandDraws();
      // Operands are list 0, ranks 1 to 1, mode 0 for the stock or 1 for the goods, and the count.
      cEventAct gain = Act(21, {0, 1, 1, mode, count});
      ExecRandomSkill(gain);
      const HeldSkillList& held = mode == 0 ? g_Party.m_vStock[0] : g_Party.m_vGoods[0];
      std::string shown = std::to_string(crt_test::RandDraws()) + g_Party.m_vStrVar[STRVAR_SKILL];
      for (const cHasSkill& h : held)
        shown += "|" + std::to_string(h.m_nSkill) + ":" + std::to_string(h.m_nCount);
      return shown;
    };
    const int largest = LargestMeaningfulCount(run, 100);
    ASSERT_GT(largest, 0);
    EXPECT_EQ(run(INT_MAX), run(largest));
    const HeldSkillList& held = mode == 0 ? g_Party.m_vStock[0] : g_Party.m_vGoods[0];
    // Both candidates end at their maximums, 3 and 2, whichever of the stock or the goods receives
    // them.
    EXPECT_EQ(GetHeldSkillCount(held, 1), 3);
    EXPECT_EQ(GetHeldSkillCount(held, 3), 2);
  }
}

TEST_F(EventExecutorsTest, TheNewGameRunsTheKindsAllowedOutsideAStage) {
  for (int k = 0; k < kEventActKinds; ++k) {
    SCOPED_TRACE(k);
    // The world executor table has an entry exactly for the kinds marked usable on the world map.
    EXPECT_EQ(g_aWorldActionExecutor[k] != nullptr, g_aEventActInfo[k].bWorldMap != 0);
  }
  cEvent saved = g_StartEvent;
  g_StartEvent.m_vPage[0].m_vAct = {Act(11, {5, kOpSet, 12}), Act(24, {}), Act(17, {70}),
                                    Act(21, {0, 50, 60, 0, 1})};
  // Money reads 70 afterwards, so the reset StartNewGame performs comes before the actions run.
  EXPECT_EQ(StartNewGame(g_aWorldActionExecutor, kEventActKinds), 2);
  EXPECT_EQ(g_Party.m_vCommon[5], 12);
  EXPECT_EQ(g_Party.GetMoney(), 70);
  // The start event is restored so later tests see it unchanged.
  g_StartEvent = saved;
}

}  // namespace
