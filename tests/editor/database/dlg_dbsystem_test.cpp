/*
 * Drives system tab 15 through SystemPageTest: which controls the two check boxes enable, how
 * numeric edits clamp and round typed text, and that Apply stores the shown values as they stand.
 */
#include "editor/database/dlg_dbsystem.h"

#include "system_page_fixture.h"

namespace {

constexpr int kTab = 15;

using DlgDbSystemTest = SystemPageTest;

TEST_F(DlgDbSystemTest, EnablingByScoutPowerAndRandomChange) {
  struct Case {
    bool scout, change;
  };
  // All four combinations, each on a freshly opened tab.
  for (const Case c : {Case{true, false}, Case{false, true}, Case{false, false}, Case{true, true}}) {
    OpenTab(kTab);
    Tick(1038, c.scout);
    Tick(1039, c.change);
    EXPECT_EQ(Enabled(1419), c.scout) << c.scout << c.change;
    EXPECT_EQ(Enabled(1170), c.change) << c.scout << c.change;
    EXPECT_EQ(Enabled(1171), c.change) << c.scout << c.change;
    EXPECT_EQ(Enabled(1172), c.change) << c.scout << c.change;
    // These stay enabled whatever the two checks say.
    for (int id : {1156, 1162, 1035, 1036, 1164}) EXPECT_TRUE(Enabled(id)) << id;
    Close();
  }
}

TEST_F(DlgDbSystemTest, NumbersKeepTheirRangesAndDecimals) {
  struct Case {
    int id;
    const char* typed;
    const char* shown;
  };
  // 1156 rounds to three decimals and tops out at 100.000, 1334 keeps one decimal, 1164 stops at
  // -10, 1172 at 99, 1168 starts at 1 and 1152 tops out at 999999.
  const Case cases[] = {
      {1156, "1.23456", "1.235"}, {1156, "250", "100.000"}, {1334, "99.95", "99.9"},     {1164, "-12", "-10"},
      {1172, "150", "99"},        {1168, "0", "1"},         {1152, "1234567", "999999"},
  };
  OpenTab(kTab);
  // 1039 is ticked first because it enables 1172, one of the edits below.
  Tick(1039, true);
  for (const Case& c : cases) {
    Enter(c.id, c.typed);
    EXPECT_EQ(Text(c.id), c.shown) << c.id << " " << c.typed;
  }
}

// A minimum of 500 over a maximum of 100 is stored as typed, not swapped.
TEST_F(DlgDbSystemTest, ApplyStoresWhatIsShownUnordered) {
  g_System.m_nScoutPowerVal = 9;  // no such party variable
  OpenTab(kTab);
  // Value 9 matches no row, so nothing is selected; choosing row 0 stores 1, row plus one.
  EXPECT_EQ(ComboRow(1419), -1);
  Fill(1003, "とても長いゲームの名前をつけてみました");
  Enter(1152, "500");
  Enter(1153, "100");
  Enter(1334, "0");
  Choose(1419, 0);
  Apply();
  // The long name keeps only its first sixteen characters.
  EXPECT_EQ(g_System.m_strGameName, "とても長いゲームの名前をつけてみ");
  EXPECT_EQ(g_System.m_nRandGrowMin, 500);
  EXPECT_EQ(g_System.m_nRandGrowMax, 100);
  EXPECT_EQ(g_System.m_adStatRate[0], 0.0);
  EXPECT_EQ(g_System.m_nScoutPowerVal, 1);
}

}  // namespace
