/*
 * Tests system tab 20. PairFaults checks that each command check enables only its own name edit
 * and that the listed other controls stay enabled. Window look values are limited to their ranges,
 * and menu and text edits are written back.
 */
#include "editor/database/dlg_dbsystem6.h"

#include "system_page_fixture.h"

namespace {

constexpr int kTab = 20;

using DlgDbSystem6Test = SystemPageTest;

TEST_F(DlgDbSystem6Test, EachCommandCheckBoxEnablesItsNameOnly) {
  std::vector<EnablePair> pairs;
  for (WORD i = 0; i < 12; ++i) pairs.push_back({static_cast<WORD>(1430 + i), static_cast<WORD>(1476 + i)});
  pairs.push_back({1458, 1519});
  for (WORD i = 0; i < 7; ++i) pairs.push_back({static_cast<WORD>(1442 + i), static_cast<WORD>(1488 + i)});
  pairs.push_back({1450, 1496});
  pairs.push_back({1451, 1504});
  pairs.push_back({1452, 1505});
  OpenTab(kTab);
  EXPECT_EQ(PairFaults(pairs, {1513, 1514, 1497, 1623}), "");
}

TEST_F(DlgDbSystem6Test, ConfigurationCheckBoxesDisableNothing) {
  OpenTab(kTab);
  for (int id = 1453; id <= 1457; ++id) Tick(id, false);
  for (int id : {1513, 1514, 1515, 1516, 1517, 1623, 1627, 1625}) EXPECT_TRUE(Enabled(id)) << id;
  Tick(1440, false);
  EXPECT_FALSE(Enabled(1486));
  EXPECT_TRUE(Enabled(1513));
}

TEST_F(DlgDbSystem6Test, WindowLookKeepsItsRanges) {
  struct Case {
    int id;
    const char* typed;
    short cSystem::*field;
    short stored;
  };
  // Each value is applied and read back on its own. Out-of-range input falls to the limit: -300
  // gives -255, 999 gives 255 and 400 gives 359.
  const Case cases[] = {
      {1627, "-255", &cSystem::m_sInitWindowBright, -255},
      {1627, "-300", &cSystem::m_sInitWindowBright, -255},
      {1625, "255", &cSystem::m_sInitWindowAlpha, 255},
      {1625, "999", &cSystem::m_sInitWindowAlpha, 255},
      {1623, "359", &cSystem::m_sInitWindowColor, 359},
      {1623, "400", &cSystem::m_sInitWindowColor, 359},
  };
  OpenTab(kTab);
  for (const Case& c : cases) {
    Enter(c.id, c.typed);
    Apply();
    EXPECT_EQ(g_System.*c.field, c.stored) << c.id << " " << c.typed;
  }
}

TEST_F(DlgDbSystem6Test, MenuAndTextEditsWrittenBack) {
  OpenTab(kTab);
  Fill(1476, "じょうたい");
  Fill(1516, "ウィンドウの透明度");
  Fill(1512, "ざいこ");
  Fill(1508, "まだ忘れられません");
  Tick(1436, false);
  Apply();
  EXPECT_EQ(g_System.m_vPrepCmd[0].m_strText, "じょうたい");
  EXPECT_EQ(g_System.m_vPrepCmd[6].m_bEnabled, 0);
  EXPECT_EQ(g_System.m_vConfigCmd[3].m_strText, "ウィンドウの透明度");
  // "ざいこ" is stored cut to two characters, while the longer text at index 14 is kept whole.
  EXPECT_EQ(g_System.m_vText[23], "ざい");
  EXPECT_EQ(g_System.m_vText[14], "まだ忘れられません");
}

}  // namespace
