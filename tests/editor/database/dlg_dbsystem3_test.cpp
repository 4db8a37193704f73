/*
 * Tests system tab 17. There, turn mode 1383 switches between two control groups, and 1163 and
 * 1164 show reference action counts. The page recomputes those counts whenever battle time,
 * initial values, rates or the wait check change. Another test checks that Normalise, run on the
 * stored record, gives back the counts the page showed.
 */
#include "editor/database/dlg_dbsystem3.h"

#include "system_page_fixture.h"

namespace {

constexpr int kTab = 17;
// In turn mode 0 only kTimeIds are enabled, and in any other mode only kSimpleIds. The loop
// through 0, 1, 0 checks that the swap goes both ways.
const int kTimeIds[] = {1161, 1271, 1273, 1156, 1158, 1177, 1037};
const int kSimpleIds[] = {1384, 1275, 1299, 1277, 1301, 1297, 1303};

using DlgDbSystem3Test = SystemPageTest;

TEST_F(DlgDbSystem3Test, TurnModeSwapsTheEnabledControls) {
  OpenTab(kTab);
  for (int row : {0, 1, 0}) {
    Choose(1383, row);
    for (int id : kTimeIds) EXPECT_EQ(Enabled(id), row == 0) << row << " " << id;
    for (int id : kSimpleIds) EXPECT_EQ(Enabled(id), row != 0) << row << " " << id;
  }
}

TEST_F(DlgDbSystem3Test, ReferenceCountsFollowTheShownValues) {
  struct Case {
    const char* name;
    const char* time;
    const char* initA;
    const char* initB;
    const char* rateA;
    const char* rateB;
    bool wait;
    const char* countA;
    const char* countB;
  };
  // Each case sets every input, so its result does not depend on the previous case. For example,
  // equal rates of 100 over time 100 show 10.0 each, and rates 300 and 100 show 15.0 and 5.0.
  const Case cases[] = {
      {"even", "100", "0", "0", "100", "100", false, "10.0", "10.0"},
      {"wait", "100", "0", "0", "100", "100", true, "10.0", "8.9"},
      {"faster attacker", "100", "0", "0", "300", "100", false, "15.0", "5.0"},
      // 200 × 230 ÷ 400 is 115 exactly; taken as 230 ÷ 400 × 200 it falls to 114.
      {"increment taken whole", "100", "0", "0", "23", "17", false, "11.5", "8.5"},
      {"wait longer than the battle", "5", "0", "0", "100", "100", true, "0.5", "0.0"},
      {"no agility", "100", "0", "0", "0", "0", false, "0.0", "0.0"},
      {"no attacker increment", "100", "0", "500", "0", "100", true, "0.0", "0.0"},
      {"interceptor nearly still", "100", "9999", "9000", "9999", "1", false, "29.9", "9.0"},
  };
  OpenTab(kTab);
  // These are the counts shown before any input is entered.
  EXPECT_EQ(Text(1163), "3.3");
  EXPECT_EQ(Text(1164), "2.7");
  for (const Case& c : cases) {
    Tick(1037, c.wait);
    Enter(1161, c.time);
    Enter(1271, c.initA);
    Enter(1273, c.initB);
    Enter(1156, c.rateA);
    Enter(1158, c.rateB);
    EXPECT_EQ(Text(1163), c.countA) << c.name;
    EXPECT_EQ(Text(1164), c.countB) << c.name;
  }
  // In turn mode 1 count A shows 1.0, and count B follows 1299: entering 3 shows 3.0.
  Choose(1383, 1);
  EXPECT_EQ(Text(1163), "1.0");
  Enter(1299, "3");
  EXPECT_EQ(Text(1164), "3.0");
}

// A save computes the counts again from the stored values: it keeps the
// counts the page showed, on pairs where the increment is whole and on
// pairs where it is not.
TEST_F(DlgDbSystem3Test, SavedCountsAreTheShownCounts) {
  const struct {
    const char* rateA;
    const char* rateB;
    bool wait;
    const char* countA;
    const char* countB;
  } cases[] = {
      {"23", "17", false, "11.5", "8.5"},  // increment 115 exactly
      {"17", "23", false, "8.5", "11.5"},
      {"29", "171", true, "2.9", "10.9"},  // increment 29 exactly, with the wait
      {"300", "100", false, "15.0", "5.0"},
      {"1", "2", false, "6.6", "13.3"},  // 66.67 and 133.33 cut
  };
  OpenTab(kTab);
  Enter(1161, "100");
  Enter(1271, "0");
  Enter(1273, "0");
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.rateA) + ":" + c.rateB);
    Tick(1037, c.wait);
    Enter(1156, c.rateA);
    Enter(1158, c.rateB);
    EXPECT_EQ(Text(1163), c.countA);
    EXPECT_EQ(Text(1164), c.countB);
    Apply();
    g_System.Normalise();  // what every save of the record runs
    char stored[2][16];
    // Formatting with %.1f lets the stored doubles be compared with the page's one-decimal text.
    snprintf(stored[0], sizeof stored[0], "%.1f", g_System.m_adRefActCount[0]);
    snprintf(stored[1], sizeof stored[1], "%.1f", g_System.m_adRefActCount[1]);
    EXPECT_EQ(std::string(stored[0]), c.countA);
    EXPECT_EQ(std::string(stored[1]), c.countB);
  }
}

TEST_F(DlgDbSystem3Test, ApplyStoresTheShownCountsAndDisabledControls) {
  OpenTab(kTab);
  Enter(1161, "100");
  Enter(1271, "0");
  Enter(1273, "0");
  // Turn mode 1 disables 1161, 1271 and 1273, yet Apply still stores their values. The stored
  // count matches the 1.0 that mode shows.
  Choose(1383, 1);
  Choose(1382, 1);
  Apply();
  EXPECT_EQ(g_System.m_nTurnMode, 1);
  EXPECT_EQ(g_System.m_nBattleMode, 1);
  EXPECT_EQ(g_System.m_nBattleTime, 100);
  EXPECT_EQ(g_System.m_anInitActValue[0], 0);
  EXPECT_DOUBLE_EQ(g_System.m_adRefActCount[0], 1.0);
}

}  // namespace
