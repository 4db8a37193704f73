/*
 * Covers the help page, tab 13, whose entries carry a parent, a heading and a list of texts.
 * IDC_HELP_LIST shows the entries, and IDC_HELP_TEXTS shows the selected entry's texts followed by
 * an append line; edits go to m_vWork and reach g_Database.m_vHelp only on Apply. Text insert and
 * edit open a modal text dialog, driven by queuing steps with InTextDialog before the command that
 * opens it. The text list's own keys insert, delete, cut and paste without that dialog.
 */
#include "editor/database/dlg_db_help.h"

#include <functional>

#include "bundled_game.h"
#include "database_fixture.h"
#include "tests/editor/app/dialog_snapshot.h"

namespace {

cEdHelp Help(const char* parent, const char* heading, std::initializer_list<const char*> texts) {
  cEdHelp help;
  help.m_strParent = parent;
  help.m_strHeading = heading;
  // Clears the default texts first so the entry holds exactly the given ones.
  help.m_vText.clear();
  for (const char* text : texts) {
    help.m_vText.push_back(cEdHelpText());
    help.m_vText.back().m_strText = text;
  }
  return help;
}

class DlgDbHelpTest : public DatabaseSheetTest {
 public:
  void OpenWithHelp() {
    g_Database.m_vHelp = {Help("基本", "移動", {"a", "b", "c"}), Help("基本", "攻撃", {"x"}),
                          Help("応用", "スキル", {"s1", "s2"})};
    OpenPage();
  }
  void OpenPage() {
    Open();
    ShowTab(13);
  }
  DLG_DB_HELP* Page() { return static_cast<DLG_DB_HELP*>(Sheet()->Page(13)); }
  // The texts of working entry i, joined by "|".
  std::string Texts(size_t i) {
    std::string joined;
    // The separator depends on joined being empty, so a leading empty text leaves no mark: "", b,
    // c joins as b|c, while a later empty text shows as ||.
    for (const cEdHelpText& text : Page()->m_vWork[i].m_vText)
      joined += (joined.empty() ? "" : "|") + text.m_strText;
    return joined;
  }
  // Runs steps in the text dialog, then ends it with end.
  static void InTextDialog(std::function<void(HWND)> steps, int end) {
    // Queued to run on idle once the dialog is open; in these tests 1006 keeps the typed text and
    // 1007 drops it.
    harness::OnIdle([steps, end] {
      HWND dialog = DLG_TEXT::Instance::s_lpInstance.Dialog()->GetHwnd();
      steps(dialog);
      SendMessageA(dialog, WM_COMMAND, end, 0);
    });
  }
  static void TypeInto(HWND dialog, const std::string& text) {
    // Focus then select-all, so the typed text replaces the body.
    SetFocus(GetDlgItem(dialog, IDC_TEXT_BODY));
    SendDlgItemMessageA(dialog, IDC_TEXT_BODY, EM_SETSEL, 0, -1);
    harness::TypeText(text);
  }
};

TEST_F(DlgDbHelpTest, AnEmptyTableGetsOneEmptyEntryShownAsRowOne) {
  g_Database.m_vHelp.clear();
  OpenPage();
  // Opening on an empty table adds the empty entry to g_Database itself, not only to the working
  // copy.
  ASSERT_EQ(g_Database.m_vHelp.size(), 1u);
  EXPECT_EQ(Rows(IDC_HELP_LIST), 2);
  EXPECT_EQ(Row(IDC_HELP_LIST, 0), "1 ");
  EXPECT_EQ(Rows(IDC_HELP_TEXTS), 2);  // one empty text and the append line
  EXPECT_EQ(harness::WindowText(Target()), "　ヘルプ　");
}

TEST_F(DlgDbHelpTest, CountOffersEveryEntryAndOneLeavesASingleEntry) {
  OpenWithHelp();
  std::string offered;
  // Runs in the count input: control 1077 shows the current count, and typing 1 then clicking 1006
  // cuts the table to one entry.
  harness::OnIdle([&] {
    HWND input = GetActiveWindow();
    offered = harness::ControlText(input, 1077);
    SendDlgItemMessageA(input, 1077, EM_SETSEL, 0, -1);
    harness::TypeText("1");
    harness::ClickControl(input, 1006);
  });
  Command(IDC_DB_COUNT, BN_CLICKED);
  EXPECT_EQ(offered, "3");
  ASSERT_EQ(Page()->m_vWork.size(), 1u);
  // The first entry is the one that survives.
  EXPECT_EQ(Row(IDC_HELP_LIST, 0), "1 移動");
}

TEST_F(DlgDbHelpTest, NewAndClearGiveHeadinglessEntriesWithOneEmptyText) {
  struct Case {
    int command;
    size_t entry;  // the entry that must hold the defaults
    size_t size;
  };
  // With entry 0 selected, New appends entry 3 to make four and Clear resets entry 0 in place.
  for (const Case& c : {Case{IDC_DB_NEW, 3, 4}, Case{IDC_DB_CLEAR, 0, 3}}) {
    OpenWithHelp();
    Select(IDC_HELP_LIST, 0);
    Command(c.command, BN_CLICKED);
    ASSERT_EQ(Page()->m_vWork.size(), c.size) << c.command;
    const cEdHelp& help = Page()->m_vWork[c.entry];
    EXPECT_EQ(help.m_strParent, "") << c.command;
    EXPECT_EQ(help.m_strHeading, "") << c.command;
    ASSERT_EQ(help.m_vText.size(), 1u) << c.command;
    EXPECT_EQ(help.m_vText[0].m_strText, "") << c.command;
    EXPECT_EQ(Rows(IDC_HELP_TEXTS), 2) << c.command;  // the edit buffer follows
    Close();
  }
}

TEST_F(DlgDbHelpTest, SelectingAnEntryShowsItsTextsAtOnce) {
  OpenWithHelp();
  // Entry 0's texts show on open, numbered from 1.
  EXPECT_EQ(Row(IDC_HELP_TEXTS, 2), "3 c");
  Select(IDC_HELP_LIST, 2);
  // Two texts plus the append line.
  EXPECT_EQ(Rows(IDC_HELP_TEXTS), 3);
  EXPECT_EQ(Row(IDC_HELP_TEXTS, 1), "2 s2");
  EXPECT_EQ(harness::ControlText(Target(), IDC_HELP_PARENT), "応用");
}

TEST_F(DlgDbHelpTest, DeletingTheOnlyTextBeepsAndKeepsIt) {
  OpenWithHelp();
  Select(IDC_HELP_LIST, 1);
  Select(IDC_HELP_TEXTS, 0);
  const size_t beeps = headless::Beeps().size();
  // Entry 1's single text x can't be deleted, so a beep is all that happens.
  Command(IDC_HELP_DELETE, BN_CLICKED);
  EXPECT_EQ(headless::Beeps().size(), beeps + 1);
  EXPECT_EQ(Texts(1), "x");
  Select(IDC_HELP_LIST, 0);
  Select(IDC_HELP_TEXTS, 1);
  // Row 1 of entry 0 is b.
  Command(IDC_HELP_DELETE, BN_CLICKED);
  EXPECT_EQ(Texts(0), "a|c");
}

TEST_F(DlgDbHelpTest, InsertWithCancelChangesNothingAndWithOkFollowsOn) {
  OpenWithHelp();
  Select(IDC_HELP_TEXTS, 1);
  InTextDialog([](HWND dialog) { TypeInto(dialog, "捨てる"); }, 1007);
  Command(IDC_HELP_INSERT, BN_CLICKED);
  EXPECT_EQ(Texts(0), "a|b|c");
  InTextDialog([](HWND dialog) { TypeInto(dialog, "一"); }, 1006);
  Command(IDC_HELP_INSERT, BN_CLICKED);
  // Each OK inserts before the selected row and moves the selection down with it, so 二 lands after
  // 一.
  InTextDialog([](HWND dialog) { TypeInto(dialog, "二"); }, 1006);
  Command(IDC_HELP_INSERT, BN_CLICKED);
  EXPECT_EQ(Texts(0), "a|一|二|b|c");
  EXPECT_EQ(Row(IDC_HELP_TEXTS, 2), "3 二");
  // b, now row 3, is still selected.
  EXPECT_EQ(Page()->m_TextList.GetCurSel(), 3);
}

TEST_F(DlgDbHelpTest, EditStoresOnOkOnlyAndIgnoresTheAppendLine) {
  OpenWithHelp();
  Select(IDC_HELP_TEXTS, 0);
  InTextDialog([](HWND dialog) { TypeInto(dialog, "捨てる"); }, 1007);
  Command(IDC_HELP_EDIT, BN_CLICKED);
  EXPECT_EQ(Texts(0), "a|b|c");
  InTextDialog([](HWND dialog) { TypeInto(dialog, "新しい"); }, 1006);
  Command(IDC_HELP_TEXTS, LBN_DBLCLK);
  EXPECT_EQ(Texts(0), "新しい|b|c");
  EXPECT_EQ(Row(IDC_HELP_TEXTS, 0), "1 新しい");
  Select(IDC_HELP_TEXTS, 3);  // the append line
  bool opened = false;
  // Records whether any dialog opened and dismisses it.
  harness::OnIdle([&] {
    opened = true;
    SendMessageA(GetActiveWindow(), WM_COMMAND, 1007, 0);
  });
  Command(IDC_HELP_EDIT, BN_CLICKED);
  EXPECT_FALSE(opened);
}

// The first text is selected when the page opens, so "編集" and "削除"
// act on it before any text is clicked.
TEST_F(DlgDbHelpTest, TheFirstTextIsSelectedWhenThePageOpens) {
  OpenWithHelp();
  EXPECT_EQ(Page()->m_TextList.GetCurSel(), 0);
  InTextDialog([](HWND dialog) { TypeInto(dialog, "最初"); }, 1006);
  Command(IDC_HELP_EDIT, BN_CLICKED);
  EXPECT_EQ(Texts(0), "最初|b|c");
  Command(IDC_HELP_DELETE, BN_CLICKED);
  EXPECT_EQ(Texts(0), "b|c");
}

TEST_F(DlgDbHelpTest, CutTextsMoveToAnotherEntry) {
  OpenWithHelp();
  HWND box = harness::Control(Target(), IDC_HELP_TEXTS);
  Select(IDC_HELP_TEXTS, 0);
  // Adds row 1 to the row-0 selection, then sends the change notice the list would send.
  SendMessageA(box, LB_SETSEL, TRUE, 1);
  Command(IDC_HELP_TEXTS, LBN_SELCHANGE);
  SetFocus(box);
  // Ctrl+X removes a and b from entry 0.
  Key('X', MK_CONTROL);
  EXPECT_EQ(Texts(0), "c");
  Select(IDC_HELP_LIST, 1);
  Select(IDC_HELP_TEXTS, 1);  // the append line
  // Pasting at the append line adds the cut texts after x.
  Key('V', MK_CONTROL);
  EXPECT_EQ(Texts(1), "x|a|b");
}

TEST_F(DlgDbHelpTest, HeadingsHoldThirtyCharactersOfEitherWidth) {
  OpenWithHelp();
  // Thirty-one a are cut to thirty.
  Fill(IDC_HELP_HEADING, std::string(31, 'a'));
  EXPECT_EQ(Page()->m_vWork[0].m_strHeading, std::string(30, 'a'));
  std::string wide;
  // At two bytes each, the first 60 bytes of these 31 あ are the thirty that fit.
  for (int i = 0; i < 31; ++i) wide += "あ";
  Fill(IDC_HELP_PARENT, wide);
  EXPECT_EQ(Page()->m_vWork[0].m_strParent, wide.substr(0, 60));
}

TEST_F(DlgDbHelpTest, CancelLeavesTheTableAndApplyWritesIt) {
  OpenWithHelp();
  Fill(IDC_HELP_HEADING, "走る");
  // The list row follows the edit before Apply.
  EXPECT_EQ(Row(IDC_HELP_LIST, 0), "1 走る");
  EXPECT_EQ(g_Database.m_vHelp[0].m_strHeading, "移動");
  Press(PSBTN_APPLYNOW);
  EXPECT_EQ(g_Database.m_vHelp[0].m_strHeading, "走る");
  EXPECT_NE(TempFolder::Read("data/database/Help.dat").find("走る"), std::string::npos);
  Fill(IDC_HELP_HEADING, "跳ぶ");
  Press(PSBTN_CANCEL);
  EXPECT_EQ(g_Database.m_vHelp[0].m_strHeading, "走る");
}

TEST_F(DlgDbHelpTest, SnapshotWithTheBundledGame) {
  bundled::UseDatabase();
  snapshot::Install();
  OpenPage();
  Select(IDC_HELP_LIST, 1);
  EXPECT_GE(snapshot::Write(sheet_->m_hSheet, "db_help.png"), 3);
  snapshot::Uninstall();
}

// The text list's own keys: Ctrl+I inserts an empty text without the
// dialog, Delete removes the selected text.
TEST_F(DlgDbHelpTest, TextKeysInsertAndDeleteWithoutTheDialog) {
  OpenWithHelp();
  Select(IDC_HELP_TEXTS, 1);
  bool opened = false;
  harness::OnIdle([&] {
    opened = true;
    SendMessageA(GetActiveWindow(), WM_COMMAND, 1007, 0);
  });
  Key('I', MK_CONTROL);
  EXPECT_FALSE(opened);
  EXPECT_EQ(Texts(0), "a||b|c");
  Select(IDC_HELP_TEXTS, 0);
  Key(VK_DELETE);
  // The leading empty text makes Texts() useless here, so the texts are checked one by one.
  ASSERT_EQ(Page()->m_vWork[0].m_vText.size(), 3u);  // "", b, c
  EXPECT_EQ(Page()->m_vWork[0].m_vText[0].m_strText, "");
  EXPECT_EQ(Row(IDC_HELP_TEXTS, 1), "2 b");
}

}  // namespace
