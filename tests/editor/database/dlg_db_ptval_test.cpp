/*
 * Tests the party-variable tab (tab 6) of the database sheet. The fixture names common variables 1
 * to 6 in g_GValInfoTable and seeds two party variables in g_Database.m_vPtVal, then opens the
 * sheet on the tab. Tests drive the page with Win32 messages and read back its working copy
 * m_vWork. Edits stay in m_vWork until Apply copies them into g_Database and writes PartyVal.dat,
 * and Cancel drops them. A rename is the exception: it goes straight into g_GValInfoTable. Modal
 * input boxes are answered by callbacks queued with harness::OnIdle before the command that opens
 * them.
 */
#include "editor/database/dlg_db_ptval.h"

#include "bundled_game.h"
#include "database_fixture.h"
#include "tests/editor/app/dialog_snapshot.h"

namespace {

constexpr int kTab = 6;

class DlgDbPtValTest : public DatabaseSheetTest {
 public:
  void SetUp() override {
    DatabaseSheetTest::SetUp();
    // Sizing the table gives every variable number the combo lists an entry. Only numbers 1 to 6
    // get the name "変数N", so a combo row reads like "001 変数1".
    g_GValInfoTable.resize(1000);
    for (int i = 1; i <= 6; ++i)
      g_GValInfoTable[static_cast<size_t>(i)].m_strName = "変数" + std::to_string(i);
  }
  // Variables 1 ("所持金", common variable 3) and 2.
  void OpenWithVariables() {
    // Index 0 is the hidden entry, so the page shows variables 1 and 2, and the count dialog later
    // offers 2. Entry 2 keeps its defaults.
    g_Database.m_vPtVal.resize(3);
    g_Database.m_vPtVal[1].m_strName = "所持金";
    g_Database.m_vPtVal[1].m_nGVal = 3;
    Open();
    ShowTab(kTab);
  }
  // The page object behind tab kTab, cast to its own type so tests can reach m_vWork.
  DLG_DB_PTVAL* Page() { return static_cast<DLG_DB_PTVAL*>(Sheet()->Page(kTab)); }
  const cPtVal& Work(int index) { return Page()->m_vWork[static_cast<size_t>(index)]; }
  HWND Combo() { return harness::Control(Target(), IDC_PTVAL_VARIABLE); }
  int ComboSel() { return static_cast<int>(SendMessageA(Combo(), CB_GETCURSEL, 0, 0)); }
  // CB_GETLBTEXT copies the row's text into the zeroed buffer, which is returned as a std::string.
  std::string ComboRow(int row) {
    char text[256] = {};
    SendMessageA(Combo(), CB_GETLBTEXT, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(text));
    return text;
  }
  // Setting the selection by message raises no notification, so CBN_SELCHANGE is sent by hand to
  // make the page store the chosen row.
  void Choose(int row) {
    SendMessageA(Combo(), CB_SETCURSEL, static_cast<WPARAM>(row), 0);
    Command(IDC_PTVAL_VARIABLE, CBN_SELCHANGE);
  }
};

TEST_F(DlgDbPtValTest, NewAndClearGiveTheVariableDefaults) {
  // Each command runs on a freshly opened sheet. New appends entry 3 after the two existing ones,
  // while Clear empties the selected entry 1 in place.
  for (int command : {IDC_DB_NEW, IDC_DB_CLEAR}) {
    SCOPED_TRACE(command);
    OpenWithVariables();
    Command(command);
    const cPtVal& variable = Work(command == IDC_DB_NEW ? 3 : 1);
    EXPECT_EQ(variable.m_strName, "");
    // A reset entry points at common variable 1, so the combo selects row 0, "001 変数1".
    EXPECT_EQ(variable.m_nGVal, 1);
    EXPECT_EQ(variable.m_nMin, 0);
    EXPECT_EQ(variable.m_nMax, 999999);
    EXPECT_EQ(variable.m_bShowInFormation, 0);
    EXPECT_EQ(variable.m_bShowInSave, 0);
    EXPECT_EQ(ComboSel(), 0);
    EXPECT_EQ(ComboRow(0), "001 変数1");
    Close();
  }
}

// The common variable is renamed in its own table at once: the combo shows
// the new name on the same row, and the sheet's Cancel keeps it.
TEST_F(DlgDbPtValTest, RenameChangesTheCommonVariableItself) {
  const struct {
    bool ok;
    const char* name;
  } cases[] = {{true, "ABCDEFGHIJKL"}, {false, "変数5"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.ok);
    OpenWithVariables();
    // Rows start at common variable 1, so row 4 is variable 5 and the rename acts on
    // g_GValInfoTable[5].
    Choose(4);
    // Runs once the modal input box is up: it selects all text in edit 1077 and types 13
    // characters.
    harness::OnIdle([&] {
      HWND input = GetActiveWindow();
      SendDlgItemMessageA(input, 1077, EM_SETSEL, 0, -1);
      harness::TypeText("ABCDEFGHIJKLM");
      // The case with ok set clicks 1006 and the other clicks 1007. The expected names show that
      // the first keeps only 12 of the 13 characters typed, and the second leaves "変数5".
      harness::ClickControl(input, c.ok ? 1006 : 1007);
    });
    Command(IDC_PTVAL_RENAME, BN_CLICKED);
    EXPECT_EQ(g_GValInfoTable[5].m_strName, c.name);
    EXPECT_EQ(ComboRow(4), std::string("005 ") + c.name);
    EXPECT_EQ(ComboSel(), 4);
    EXPECT_EQ(Work(1).m_nGVal, 5);
    // Cancel drops the working copy, so g_Database still holds common variable 3. The rename
    // already written to g_GValInfoTable stays.
    Press(PSBTN_CANCEL);
    EXPECT_EQ(g_GValInfoTable[5].m_strName, c.name);
    EXPECT_EQ(g_Database.m_vPtVal[1].m_nGVal, 3);
    // Restores the name and the harness so the second case starts like the first.
    g_GValInfoTable[5].m_strName = "変数5";
    harness::Reset();
  }
}

TEST_F(DlgDbPtValTest, RenameWithoutAVariableBeeps) {
  OpenWithVariables();
  // An index of -1 clears the selection, leaving the rename with no variable to act on.
  SendMessageA(Combo(), CB_SETCURSEL, static_cast<WPARAM>(-1), 0);
  Command(IDC_PTVAL_RENAME, BN_CLICKED);
  EXPECT_EQ(headless::Beeps().size(), 1u);
  EXPECT_EQ(g_GValInfoTable[3].m_strName, "変数3");
}

// The bounds are stored as typed, even crossed; the unit is one character.
TEST_F(DlgDbPtValTest, BoundsAreIndependentAndTheUnitIsOneCharacter) {
  OpenWithVariables();
  // A minimum of 10 above a maximum of 5 is stored as typed, with no swap or clamp.
  Fill(IDC_PTVAL_MIN, "10");
  Fill(IDC_PTVAL_MAX, "5");
  Fill(IDC_PTVAL_UNIT, "円");
  EXPECT_EQ(Work(1).m_nMin, 10);
  EXPECT_EQ(Work(1).m_nMax, 5);
  EXPECT_EQ(Work(1).m_strUnit, "円");
  // Two characters are typed and only the first is kept; "円" counts as one character.
  Fill(IDC_PTVAL_UNIT, "pt");
  EXPECT_EQ(Work(1).m_strUnit, "p");
}

TEST_F(DlgDbPtValTest, CountLeavesTheHiddenEntryZero) {
  OpenWithVariables();
  int shown = -1;
  harness::OnIdle([&] {
    HWND input = GetActiveWindow();
    // Reads the number the count dialog offers, as a signed value, before it is overwritten.
    shown = static_cast<int>(GetDlgItemInt(input, 1077, nullptr, TRUE));
    SendDlgItemMessageA(input, 1077, EM_SETSEL, 0, -1);
    harness::TypeText("1");
    harness::ClickControl(input, 1006);
  });
  Command(IDC_DB_COUNT, BN_CLICKED);
  // The offered 2 leaves out hidden entry 0 of a three-entry table. Typing 1 leaves entry 0 plus
  // variable 1, whose name survives.
  EXPECT_EQ(shown, 2);
  ASSERT_EQ(Page()->m_vWork.size(), 2u);
  EXPECT_EQ(Work(1).m_strName, "所持金");
}

TEST_F(DlgDbPtValTest, ApplyWritesTheTableAndCancelLeavesIt) {
  OpenWithVariables();
  Fill(IDC_PTVAL_NAME, "名声");
  // Row 1 makes variable 1 use common variable 2. Until Apply, the global table still holds the
  // old name.
  Choose(1);
  EXPECT_EQ(g_Database.m_vPtVal[1].m_strName, "所持金");
  Press(PSBTN_APPLYNOW);
  EXPECT_EQ(g_Database.m_vPtVal[1].m_strName, "名声");
  EXPECT_EQ(g_Database.m_vPtVal[1].m_nGVal, 2);
  // Apply also writes the table to data/database/PartyVal.dat, and the name is searched for in the
  // file's raw bytes.
  EXPECT_NE(TempFolder::Read("data/database/PartyVal.dat").find("名声"), std::string::npos);
  Fill(IDC_PTVAL_NAME, "悪名");
  // Cancel after Apply closes the sheet, which clears sheet_, and drops only the later edit "悪名".
  Press(PSBTN_CANCEL);
  EXPECT_EQ(sheet_, nullptr);
  EXPECT_EQ(g_Database.m_vPtVal[1].m_strName, "名声");
}

TEST_F(DlgDbPtValTest, SnapshotWithTheBundledGame) {
  snapshot::Install();
  ASSERT_TRUE(UseBundledGame());
  Open();
  ShowTab(kTab);
  // The sheet shows the bundled game's data here, not the fixture's. Install and Uninstall bracket
  // the capture.
  EXPECT_GE(snapshot::Write(sheet_->m_hSheet, "db_ptval.png"), 3);
  snapshot::Uninstall();
}

}  // namespace
