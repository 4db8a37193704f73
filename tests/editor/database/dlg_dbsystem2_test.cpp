/*
 * Tests system tab 16 through the SystemPageTest helpers. It checks that Apply leaves a flag the
 * page has no control for, that variable combos map rows to stored numbers, and that number edits
 * are limited on Apply.
 */
#include "editor/database/dlg_dbsystem2.h"

#include "system_page_fixture.h"

namespace {

constexpr int kTab = 16;

using DlgDbSystem2Test = SystemPageTest;

TEST_F(DlgDbSystem2Test, ApplyLeavesTheFlagThePageHasNoControlFor) {
  g_System.m_bAIMoveSwitch = 1;
  OpenTab(kTab);
  Click(1038);
  Apply();
  EXPECT_EQ(g_System.m_bAIMoveSwitch, 1);
  EXPECT_EQ(g_System.m_bActAgainOnKill, 1);
}

TEST_F(DlgDbSystem2Test, VariableCombosStoreRowPlusOneAndNoRowAsZero) {
  g_System.m_nMoneyVal = 2;
  g_System.m_nHireCostVal = 3;
  g_System.m_nReviveCostVal = 7;  // deleted from the table
  OpenTab(kTab);
  // Stored 2 shows as row 1. Stored 7 matches no row, so the combo shows -1 and Apply stores 0.
  // Choosing row 0 stores 1.
  EXPECT_EQ(ComboRow(1418), 1);
  EXPECT_EQ(ComboText(1418, 0), "001 お金");
  EXPECT_EQ(ComboRow(1420), -1);
  Choose(1419, 0);
  Apply();
  EXPECT_EQ(g_System.m_nMoneyVal, 2);
  EXPECT_EQ(g_System.m_nHireCostVal, 1);
  EXPECT_EQ(g_System.m_nReviveCostVal, 0);
}

TEST_F(DlgDbSystem2Test, CorrectionsAndExperienceWrittenBackAsEntered) {
  OpenTab(kTab);
  Enter(1352 + 8, "1500");
  Enter(21187, "-12.34");
  Enter(1166, "5000");
  Enter(1168, "10");
  Apply();
  // The typed 1500 is stored as 999, and -12.34 as -12.3. A minimum of 5000 above a maximum of 10
  // is kept as typed.
  EXPECT_EQ(g_System.m_anEnemyStatRate[8], 999);
  EXPECT_EQ(g_System.m_anEnemyStatRate[0], 100);
  EXPECT_DOUBLE_EQ(g_System.m_dExpDifficultyRate, -12.3);
  EXPECT_EQ(g_System.m_nExpMin, 5000);
  EXPECT_EQ(g_System.m_nExpMax, 10);
}

}  // namespace
