/*
 * Tests system tab 23. It checks ten check/name pairs and stores a hidden command, and it covers
 * the key rules on Apply: keys are cut to 64 characters and defaults limited to 99. The sixth key
 * of a new record is empty, and only a number key keeps a default edit.
 */
#include "editor/database/dlg_dbsystem9.h"

#include "system_page_fixture.h"

namespace {

constexpr int kTab = 23;

using DlgDbSystem9Test = SystemPageTest;

TEST_F(DlgDbSystem9Test, EachCommandCheckBoxEnablesItsName) {
  const std::vector<EnablePair> pairs = {{1479, 1480}, {1487, 1488}, {1489, 1490}, {1491, 1492},
                                         {1493, 1494}, {1495, 1496}, {1499, 1500}, {1501, 1502},
                                         {1503, 1504}, {1505, 1506}};
  OpenTab(kTab);
  EXPECT_EQ(PairFaults(pairs, {1509, 1629, 1630}), "");
}

TEST_F(DlgDbSystem9Test, HiddenSpecialCommandIsStillStored) {
  OpenTab(kTab);
  // Edit 1480 is hidden, so its text is set directly. Apply still stores it along with the
  // unticked flag.
  EXPECT_FALSE(IsWindowVisible(harness::Control(Target(), 1480)));
  Tick(1479, false);
  SetDlgItemTextA(Target(), 1480, "とくぎ");
  Apply();
  EXPECT_EQ(g_System.m_vUnitCmd[0].m_bEnabled, 0);
  EXPECT_EQ(g_System.m_vUnitCmd[0].m_strText, "とくぎ");
}

TEST_F(DlgDbSystem9Test, KeysAreCutAndClampedAndANewRecordsSixthKeyIsEmpty) {
  EXPECT_EQ(g_System.m_vIni[5].m_strKey, "");
  g_System.m_vIni[2].m_nDefault = 150;
  OpenTab(kTab);
  // A stored default of 150 shows as 99 and is stored as 99 on Apply.
  EXPECT_EQ(Text(1636), "99");
  Fill(1629, std::string(70, 'k'));
  Fill(1644, "English");
  Fill(1511, "わざを覚えた！");
  Apply();
  EXPECT_EQ(g_System.m_vIni[0].m_strKey, std::string(64, 'k'));
  EXPECT_EQ(g_System.m_vIni[2].m_nDefault, 99);
  EXPECT_EQ(g_System.m_vIni[5].m_strKey, "English");
  EXPECT_EQ(g_System.m_vText[54], "わざを覚えた！");
}

TEST_F(DlgDbSystem9Test, OnlyANumberKeyHasADefaultEdit) {
  // For a key of kind 1 the default edit shows nothing, and Apply ignores the typed 5, keeping 7.
  g_System.m_vIni[1].m_nKind = 1;
  g_System.m_vIni[1].m_nDefault = 7;
  OpenTab(kTab);
  EXPECT_EQ(Text(1633), "");
  Fill(1633, "5");
  Apply();
  EXPECT_EQ(g_System.m_vIni[1].m_nDefault, 7);
}

}  // namespace
