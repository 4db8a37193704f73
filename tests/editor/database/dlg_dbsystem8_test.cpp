/*
 * Tests system tab 22. It checks nine check/name pairs, cuts texts to 20 and 8 characters, and
 * writes back map command 3. Lists longer than the page bind no extra controls.
 */
#include "editor/database/dlg_dbsystem8.h"

#include "system_page_fixture.h"

namespace {

constexpr int kTab = 22;

using DlgDbSystem8Test = SystemPageTest;

TEST_F(DlgDbSystem8Test, EachCommandCheckBoxEnablesItsName) {
  const std::vector<EnablePair> pairs = {{1477, 1478}, {1481, 1482}, {1483, 1484}, {1485, 1486}, {1512, 1513},
                                         {1514, 1515}, {1516, 1517}, {1518, 1519}, {1525, 1526}};
  OpenTab(kTab);
  EXPECT_EQ(PairFaults(pairs, {1497, 1498, 1543, 1520}), "");
}

TEST_F(DlgDbSystem8Test, TextLimitsAndWriteBack) {
  OpenTab(kTab);
  Fill(1543, "ABCDEFGHIJKLMNOPQRSTUV");
  Fill(1507, "ABCDEFGHIJ");
  Fill(1486, "おわり");
  Apply();
  EXPECT_EQ(g_System.m_vText[36], "ABCDEFGHIJKLMNOPQRST");
  EXPECT_EQ(g_System.m_vText[50], "ABCDEFGH");
  EXPECT_EQ(g_System.m_vMapCmd[3].m_strText, "おわり");
}

TEST_F(DlgDbSystem8Test, ListsLongerThanTheDialogBindNoMore) {
  // The lists are grown past what the page shows. Its control count stays 2 × 9 + 16, and map
  // command 3 keeps its text through Apply.
  g_System.m_vMapCmd.resize(6);
  g_System.m_vTestCmd.resize(7);
  OpenTab(kTab);
  Apply();
  EXPECT_EQ(Sheet()->Page(kTab)->Dialog()->Ctrls().size(), 2u * 9 + 16);
  EXPECT_EQ(g_System.m_vMapCmd[3].m_strText, "ターン終了");
}

}  // namespace
