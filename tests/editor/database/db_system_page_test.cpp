/*
 * Tests the database sheet's system pages against the global g_System record: edits are typed into
 * a page's controls through SystemPageTest helpers and then cancelled or applied, and the record,
 * the saved settings file or the page's shown text is compared. A page stores on Apply only if it
 * has been shown. After Apply, a page reloads from the record once, on its next activation.
 * Bundled() loads the bundled game once per program, so the snapshot test can draw every page with
 * real data.
 */
#include "editor/database/db_system_page.h"

#include <unistd.h>

#include <filesystem>
#include <string>

#include "editor/database/dlg_dbsystem5.h"
#include "system_page_fixture.h"
#include "tests/editor/app/dialog_snapshot.h"

namespace {

namespace fs = std::filesystem;

// The loops walk tabs from kFirstSystemTab up to PROP_DATABASE::kTabCount and skip kElementTab.
// Snapshot files are numbered from kFirstSystemTab, so tab 15 is system1.png.
constexpr int kFirstSystemTab = 15;
constexpr int kElementTab = 18;

// The bundled game's settings and party variables, read once per program.
struct BundledGame {
  cSystem system;
  VECTOR_CLASS<cPtVal> partyVariables;
  // True only when both the database files and the settings file loaded; the snapshot test asserts
  // it before using the other fields.
  bool loaded = false;
};

const BundledGame& Bundled() {
  // The static lambda runs on the first call only. It works in a per-process temp folder whose
  // "data" entry links to the bundled default game, so relative paths resolve into that game while
  // it loads.
  static BundledGame game = [] {
    BundledGame g;
    const fs::path back = fs::current_path();
    const fs::path look = fs::temp_directory_path() / ("cv-bundled-" + std::to_string(getpid()));
    fs::create_directories(look);
    std::error_code ec;
    // A failed link is only recorded in ec; the loads that follow then fail and leave loaded
    // false.
    fs::create_directory_symlink(fs::path(CV_DEFAULT_GAME_DIR) / "default", look / "data", ec);
    fs::current_path(look);
    // The settings fit their references to the loaded database.
    g.loaded = g_Database.LoadFiles() && g.system.LoadFile(kSystemFilePath);
    // Copied out because the snapshot test installs these party variables into g_Database
    // alongside the settings.
    g.partyVariables = g_Database.m_vPtVal;
    // The old directory is restored before remove_all, so the folder being deleted is not the
    // current one. remove_all deletes the link and not the game it points to.
    fs::current_path(back);
    fs::remove_all(look, ec);
    return g;
  }();
  return game;
}

using DbSystemPageTest = SystemPageTest;

TEST_F(DbSystemPageTest, CancelLeavesTheSettingsUntouched) {
  const cSystem before = g_System;
  OpenTab(19);
  Fill(1427, "体力");
  Tick(1426, false);
  ShowTab(kFirstSystemTab);
  Fill(1003, "新しいゲーム");
  Press(PSBTN_CANCEL);
  EXPECT_EQ(sheet_, nullptr);
  EXPECT_TRUE(Equal(g_System, before));
}

// Ticking 1482 turns 1474 off after its text was typed, and unticking 1038 turns 1419 off after
// row 2 was chosen. Apply still stores both values, and combo row 2 becomes the value 3.
TEST_F(DbSystemPageTest, ApplyStoresDisabledControlsOfEveryShownPage) {
  OpenTab(19);
  Tick(1482, false);
  Fill(1474, "はじめる");
  Tick(1482, true);
  ASSERT_FALSE(Enabled(1474));
  ShowTab(kFirstSystemTab);
  Choose(1419, 2);
  Tick(1038, false);
  ASSERT_FALSE(Enabled(1419));
  Apply();
  EXPECT_EQ(g_System.m_vTitleCmd[0].m_strText, "はじめる");
  EXPECT_EQ(g_System.m_bTitleImage, 1);
  EXPECT_EQ(g_System.m_nScoutPowerVal, 3);
  EXPECT_EQ(g_System.m_bScoutPower, 0);
}

// A change made to the record behind the pages' backs survives Apply only on
// a page that was never shown.
TEST_F(DbSystemPageTest, OnlyShownPagesStoreOnApply) {
  struct Case {
    int tab;
    bool shown;
  };
  // Tab 23 unshown: the outside change "Changed" survives. Tab 23 shown: its page writes back the
  // "WindowMode" it loaded. Tab 24 shown: it has no controls, so the change survives.
  for (const Case c : {Case{23, false}, Case{23, true}, Case{24, true}}) {
    Open();
    if (c.shown) ShowTab(c.tab);
    g_System.m_vIni[0].m_strKey = "Changed";
    Apply();
    EXPECT_EQ(g_System.m_vIni[0].m_strKey, c.tab == 23 && c.shown ? "WindowMode" : "Changed") << c.tab;
    Close();
    // Restores the key, because the next case reopens the sheet on the same global record.
    g_System.m_vIni[0].m_strKey = "WindowMode";
  }
}

TEST_F(DbSystemPageTest, SavedSettingsReadBackEqual) {
  Open();
  // Every page except the element tab is shown, so that each one stores on Apply and the written
  // file covers them all.
  for (int tab = kFirstSystemTab; tab < PROP_DATABASE::kTabCount; ++tab)
    if (tab != kElementTab) ShowTab(tab);
  ShowTab(kFirstSystemTab);
  Fill(1003, "テスト");
  Enter(1334, "12.5");
  ShowTab(23);
  Fill(1644, "Lang");
  Apply();
  cSystem read;
  // Reads the file Apply wrote into a fresh record and compares it with g_System, so what was
  // saved and what is in memory must agree field by field.
  ASSERT_TRUE(read.LoadFile(kSystemFilePath));
  EXPECT_EQ(g_System.m_strGameName, "テスト");
  EXPECT_DOUBLE_EQ(g_System.m_adStatRate[0], 12.5);
  EXPECT_EQ(g_System.m_vIni[5].m_strKey, "Lang");
  EXPECT_TRUE(Equal(read, g_System));
}

// The first activation after Apply reloads 力 from the record. The second change, 威, is not shown,
// because the reload happens only once.
TEST_F(DbSystemPageTest, AfterApplyAPageReloadsOnceWhenActivated) {
  OpenTab(19);
  Apply();
  g_System.m_vText[0] = "力";
  ShowTab(20);
  ShowTab(19);
  EXPECT_EQ(Text(1490), "力");
  g_System.m_vText[0] = "威";
  ShowTab(20);
  ShowTab(19);
  EXPECT_EQ(Text(1490), "力");
}

// Renaming party variable 3 is not seen by tab 15 before Apply. After Apply, each page picks up 勧誘
// on its next activation: first tab 16 in combo 1418, then tab 15 in combo 1419.
TEST_F(DbSystemPageTest, PartyVariableNamesFollowOnlyAfterApplyAndActivation) {
  OpenTab(kFirstSystemTab);
  EXPECT_EQ(ComboText(1419, 2), "003 スカウト");
  g_Database.m_vPtVal[3].m_strName = "勧誘";
  ShowTab(16);
  ShowTab(kFirstSystemTab);
  EXPECT_EQ(ComboText(1419, 2), "003 スカウト");
  Apply();
  ShowTab(16);
  EXPECT_EQ(ComboText(1418, 2), "003 勧誘");
  ShowTab(kFirstSystemTab);
  EXPECT_EQ(ComboText(1419, 2), "003 勧誘");
}

TEST_F(DbSystemPageTest, EmptyPageChangesNothing) {
  const cSystem before = g_System;
  OpenTab(24);
  Command(1075);
  Apply();
  EXPECT_TRUE(Equal(g_System, before));
  // Tab 24 builds no controls, so neither the command nor Apply can change any field.
  EXPECT_TRUE(Sheet()->Page(24)->Dialog()->Ctrls().empty());
}

TEST_F(DbSystemPageTest, SnapshotsWithTheBundledGame) {
  const BundledGame& game = Bundled();
  ASSERT_TRUE(game.loaded);
  g_System = game.system;
  g_Database.m_vPtVal = game.partyVariables;
  snapshot::Install();
  Open();
  for (int tab = kFirstSystemTab; tab < PROP_DATABASE::kTabCount; ++tab) {
    if (tab == kElementTab) continue;
    ShowTab(tab);
    const std::string file = "system" + std::to_string(tab - kFirstSystemTab + 1) + ".png";
    // Each tab from 15 to kTabCount other than 18 is written as system<n>.png, from system1.png
    // for tab 15 to system10.png for tab 24. The bar is lowered to 2 for tab 24, whose page has no
    // controls.
    EXPECT_GE(snapshot::Write(sheet_->m_hSheet, file), tab == 24 ? 2 : 4) << file;
  }
  ShowTab(kFirstSystemTab);
  EXPECT_EQ(Text(1003), game.system.m_strGameName);
  snapshot::Uninstall();
}

}  // namespace
