/*
 * Tests system tab 19. Each enabling case reopens the tab, ticks checks in the given order, reads
 * the enabled state of the listed controls, and calls Close so the next case starts from the
 * record. Other tests check that unticked row flags survive Apply, and that names, numbers and
 * texts are cut or limited when written back.
 */
#include "editor/database/dlg_dbsystem5.h"

#include <utility>
#include <vector>

#include "system_page_fixture.h"

namespace {

constexpr int kTab = 19;

using DlgDbSystem5Test = SystemPageTest;

TEST_F(DlgDbSystem5Test, EnablingFollowsTheCheckBoxes) {
  using Ticks = std::vector<std::pair<int, bool>>;
  struct Case {
    const char* name;
    Ticks ticks;
    Ticks enabled;  // id, expected state
  };
  // Later ticks act on the state left by earlier ones. In "row off, window back on", 1470 goes off
  // and on again, and 1472 stays disabled.
  const Case cases[] = {
      {"status hidden keeps its limit", {{1430, false}}, {{1431, false}, {1432, true}, {1427, true}}},
      {"LV hidden", {{1462, false}}, {{1463, false}, {1465, true}}},
      {"forecast window off",
       {{1470, false}},
       {{1497, false}, {1501, false}, {1471, false}, {1495, false}, {1490, true}, {1491, true}}},
      {"forecast row off", {{1499, false}}, {{1498, false}, {1499, true}, {1471, true}}},
      {"row off, window back on",
       {{1500, false}, {1470, false}, {1470, true}},
       {{1472, false}, {1501, true}}},
      {"title image",
       {{1482, true}},
       {{1474, false}, {1477, false}, {1479, false}, {1481, false}, {1493, true}}},
      {"title texts", {{1482, false}, {1476, false}}, {{1474, true}, {1477, false}, {1481, true}}},
      {"option command off", {{1486, false}}, {{1487, false}, {1485, true}, {1489, true}}},
  };
  for (const Case& c : cases) {
    OpenTab(kTab);
    for (auto [id, on] : c.ticks) Tick(id, on);
    for (auto [id, on] : c.enabled) EXPECT_EQ(Enabled(id), on) << c.name << " " << id;
    Close();
  }
}

TEST_F(DlgDbSystem5Test, ForecastWindowOffKeepsTheRowFlagsForApply) {
  OpenTab(kTab);
  // 1497 is unticked before the window check 1470 goes off, and 1499 stays ticked. So Apply stores
  // row 0 as 0 and row 1 as 1 while their controls are disabled.
  Tick(1497, false);
  Tick(1470, false);
  EXPECT_FALSE(Ticked(1497));
  EXPECT_TRUE(Ticked(1499));
  Apply();
  EXPECT_EQ(g_System.m_bShowForecast, 0);
  EXPECT_EQ(g_System.m_vForecastRow[0], 0);
  EXPECT_EQ(g_System.m_vForecastRow[1], 1);
}

TEST_F(DlgDbSystem5Test, EditsWrittenBackWithinTheirLimits) {
  OpenTab(kTab);
  Fill(1427, "VITALITY");
  Enter(1428, "1234567");
  Tick(1434, false);
  Fill(1485, "MUSICVOLUME");
  Fill(1508, "個");
  Fill(1491, "そうこ");
  Apply();
  const cParamInfo& hp = g_System.m_vParamInfo[0];
  // "VITALITY" is cut to four characters and 1234567 is limited to 999999. Unticking 1434 hides
  // param 2 but keeps its name. The option text is cut to eight characters.
  EXPECT_EQ(hp.m_strName, "VITA");
  EXPECT_EQ(hp.m_nMax, 999999);
  EXPECT_EQ(g_System.m_vParamInfo[2].m_bShow, 0);
  EXPECT_EQ(g_System.m_vParamInfo[2].m_strName, "攻撃");
  EXPECT_EQ(g_System.m_vOptionCmd[0].m_strText, "MUSICVOL");
  EXPECT_EQ(g_System.m_vText[13], "個");
  EXPECT_EQ(g_System.m_vText[5], "そうこ");
}

}  // namespace
