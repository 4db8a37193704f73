/*
 * Tests system tab 21. Thirteen checks from 1453 pair with names from 1508, and seven from 1466
 * pair with names from 1528. Names are cut on Apply, to 10 characters for training commands and 16
 * for entry commands.
 */
#include "editor/database/dlg_dbsystem7.h"

#include "system_page_fixture.h"

namespace {

constexpr int kTab = 21;

using DlgDbSystem7Test = SystemPageTest;

TEST_F(DlgDbSystem7Test, EachCommandCheckBoxEnablesItsName) {
  std::vector<EnablePair> pairs;
  for (WORD i = 0; i < 13; ++i) pairs.push_back({static_cast<WORD>(1453 + i), static_cast<WORD>(1508 + i)});
  for (WORD i = 0; i < 7; ++i) pairs.push_back({static_cast<WORD>(1466 + i), static_cast<WORD>(1528 + i)});
  OpenTab(kTab);
  // The turn-back confirmation stays editable when its command is hidden.
  EXPECT_EQ(PairFaults(pairs, {1537, 1538, 1521, 1539}), "");
}

TEST_F(DlgDbSystem7Test, NamesKeepTheirLengthsAndAreWrittenBack) {
  OpenTab(kTab);
  Fill(1508, "ABCDEFGHIJKL");
  Fill(1514, "ABCDEFGHIJKLMNOPQR");
  Fill(1534, "もどる");
  Fill(1521, "おまかせ");
  // 1472 is the seventh check of the second run. It hides stage-ready command 6, which is stored
  // with m_bEnabled 0 and its name kept.
  Tick(1472, false);
  Apply();
  EXPECT_EQ(g_System.m_vTrainingCmd[0].m_strText, "ABCDEFGHIJ");
  EXPECT_EQ(g_System.m_vEntryCmd[0].m_strText, "ABCDEFGHIJKLMNOP");
  EXPECT_EQ(g_System.m_vStageReadyCmd[6].m_strText, "もどる");
  EXPECT_EQ(g_System.m_vStageReadyCmd[6].m_bEnabled, 0);
  EXPECT_EQ(g_System.m_vText[24], "おまかせ");
}

}  // namespace
