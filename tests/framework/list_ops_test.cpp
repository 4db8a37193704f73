// The list control's editing operations, refusals and sub-dialog editing.
#include <gtest/gtest.h>

#include "ctrl_test_support.h"
#include "platform/core/services.h"
#include "platform/ui/commctrl.h"

namespace ctrltest {
namespace {

// Besides the shared state, the counts of entry dialogs opened and deleted are zeroed so each test
// counts only its own.
class ListOpsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetAll();
    EntryDlg::s_nOpened = EntryDlg::s_nDeleted = 0;
    dlg = std::make_unique<ListDlg>();
  }
  void TearDown() override {
    dlg.reset();
    ResetAll();
  }
  // Sets the record limits before opening, then resets the services so beeps made while opening
  // are not counted.
  void Open(int records, int minimum = 0, int maximum = 999) {
    dlg->m_ListSetup.nMin = minimum;
    dlg->m_ListSetup.nMax = maximum;
    dlg->m_Data = Pictures(records);
    dlg->Open();
    ASSERT_NE(dlg->GetHwnd(), nullptr);
    headless::ResetServices();
  }
  CTRL_LIST_CLASS<cEdPicture>& List() { return dlg->m_List; }
  std::string Work() { return Names(dlg->m_Work); }
  size_t BeepCount() { return headless::Beeps().size(); }
  std::unique_ptr<ListDlg> dlg;
};

// Nine records under a maximum of ten: one Append fits, then Append and Insert are each refused
// with a beep.
TEST_F(ListOpsTest, AppendAndInsertStopAtTheMaximum) {
  Open(9, 0, 10);
  EXPECT_EQ(List().Append(), 1);
  EXPECT_EQ(List().Append(), 0);
  EXPECT_EQ(List().Insert(), 0);
  EXPECT_EQ(BeepCount(), 2u);
  EXPECT_EQ(dlg->m_Work.size(), 10u);
}

TEST_F(ListOpsTest, PasteStopsAtTheMaximum) {
  Open(9, 0, 10);
  VECTOR_CLASS<cEdPicture> three = Pictures(3);
  dlg->UserSelect({0});
  // Only one of the three fits under the maximum of ten, so the first record, A, goes in front of
  // row 0, with success and no beep.
  EXPECT_EQ(List().Paste(three), 1);
  EXPECT_EQ(Work(), "AABCDEFGHI");
  EXPECT_EQ(BeepCount(), 0u);
  EXPECT_EQ(List().Paste(three), 0);  // nothing fits
  EXPECT_EQ(BeepCount(), 1u);
  EXPECT_EQ(dlg->m_Work.size(), 10u);
}

TEST_F(ListOpsTest, DeleteLoopStopsAtTheMinimum) {
  // With a minimum of one record, deleting both selected rows stops once A is gone and still
  // returns 1. A further delete is refused with a beep.
  Open(2, 1);
  dlg->UserSelect({0, 1});
  EXPECT_EQ(List().Delete(-1, 0), 1);
  EXPECT_EQ(Work(), "B");
  dlg->UserSelect({0});
  EXPECT_EQ(List().Delete(-1, 0), 0);
  EXPECT_EQ(BeepCount(), 1u);
  EXPECT_EQ(Work(), "B");
}

TEST_F(ListOpsTest, CutWithNothingSelectedEmptiesTheBufferAndBeeps) {
  Open(3);
  dlg->UserSelect({1});
  List().Copy();
  ASSERT_EQ(List().HasCopyData(), 1);
  // Clearing every flag leaves nothing selected, so Cut returns 0, beeps and also empties the
  // buffer that Copy filled.
  List().m_vSelFlags.assign(List().m_vSelFlags.size(), 0);
  EXPECT_EQ(List().Cut(), 0);
  EXPECT_EQ(List().HasCopyData(), 0);
  EXPECT_EQ(BeepCount(), 1u);
  EXPECT_EQ(Work(), "ABC");
}

TEST_F(ListOpsTest, CopyTakesSelectedRecordsInOrderAndPasteGoesInFront) {
  Open(5);
  // Rows are copied in list order, B then D, whatever order they were selected in, and the append
  // line adds nothing.
  dlg->UserSelect({3, 1, 5});  // row 5 is the append line
  EXPECT_EQ(List().Copy(), 1);
  EXPECT_EQ(Names(List().m_CopyVector), "BD");
  dlg->UserSelect({0});
  // Pasting in front of row 0 makes the first pasted record, B, current.
  EXPECT_EQ(List().Paste(List().m_CopyVector), 1);
  EXPECT_EQ(Work(), "BDABCDE");
  EXPECT_EQ(dlg->m_Current.m_strName, "B");
}

TEST_F(ListOpsTest, AppendSelectsTheNewRowAlone) {
  Open(5);
  dlg->UserSelect({1, 2});
  dlg->m_Current.m_strName = "old";
  // The new default record, shown as _, ends up as the only selected row and as current, so the
  // current record resets.
  EXPECT_EQ(List().Append(), 1);
  EXPECT_EQ(Work(), "ABCDE_");
  EXPECT_EQ(dlg->Selected(kList), std::vector<int>{5});
  EXPECT_EQ(List().m_nCurSel, 5);
  EXPECT_EQ(dlg->m_Current.m_strName, "");
}

TEST_F(ListOpsTest, InsertAtTheCurrentRowOrAtTheEnd) {
  Open(3);
  List().m_vSelFlags.assign(List().m_vSelFlags.size(), 0);
  List().RebuildText();
  // With no current row, Insert puts the new record at row 0; with the append line current, it
  // goes at the end.
  EXPECT_EQ(List().Insert(), 1);  // no current row: row 0
  EXPECT_EQ(Work(), "_ABC");
  dlg->UserSelect({4});  // the append line
  EXPECT_EQ(List().Insert(), 1);
  EXPECT_EQ(Work(), "_ABC_");
}

TEST_F(ListOpsTest, DeletingTheLastRecordMakesTheAppendLineCurrent) {
  Open(3);
  dlg->UserSelect({2});
  // Removing C, the last record, leaves the caret on row 2, which is now the append line, and
  // resets the current record.
  EXPECT_EQ(List().Delete(-1, 0), 1);
  EXPECT_EQ(Work(), "AB");
  EXPECT_EQ(List().m_nCurSel, 2);
  EXPECT_EQ(List().IsAppendLine(2), 1);
  EXPECT_EQ(dlg->m_Current.m_strName, "");
}

TEST_F(ListOpsTest, DeletingSelectedRowsMovesTheCaret) {
  Open(5);
  dlg->UserSelect({1, 3});
  EXPECT_EQ(List().m_nCurSel, 3);
  // From ABCDE with the caret on row 3, removing B and D leaves ACE. The caret lands on row 2, now
  // holding E, which becomes the only selection.
  EXPECT_EQ(List().Delete(-1, 0), 1);
  EXPECT_EQ(Work(), "ACE");
  EXPECT_EQ(List().m_nCurSel, 2);
  EXPECT_EQ(dlg->Selected(kList), std::vector<int>{2});
  EXPECT_EQ(dlg->m_Current.m_strName, "E");
}

TEST_F(ListOpsTest, ClearResetsSelectedRecordsInPlace) {
  Open(4);
  dlg->UserSelect({1, 2});
  // Clear resets B and C where they stand: the size and the other records stay the same, and
  // nothing beeps.
  EXPECT_EQ(List().Clear(), 1);
  EXPECT_EQ(Work(), "A__D");
  EXPECT_EQ(dlg->m_Current.m_strName, "");
  EXPECT_EQ(BeepCount(), 0u);
}

TEST_F(ListOpsTest, SetCountWithinItsLimits) {
  Open(3);
  dlg->UserSelect({1});
  // Growing to five adds default records at the end and keeps B current. Shrinking to zero leaves
  // only the append line and resets the current record. A count of 1000 is above the maximum of
  // 999 and is refused with a beep.
  EXPECT_EQ(List().SetCount(5), 1);
  EXPECT_EQ(Work(), "ABC__");
  EXPECT_EQ(dlg->m_Current.m_strName, "B");
  EXPECT_EQ(List().SetCount(0), 1);
  EXPECT_EQ(dlg->m_Work.size(), 0u);
  EXPECT_EQ(dlg->Rows(kList).size(), 1u);
  EXPECT_EQ(dlg->m_Current.m_strName, "");
  EXPECT_EQ(List().SetCount(1000), 0);
  EXPECT_EQ(BeepCount(), 1u);
}

TEST_F(ListOpsTest, CopyToTakesTheSelection) {
  Open(4);
  dlg->UserSelect({0, 2});
  VECTOR_CLASS<cEdPicture> target = Pictures(1);
  // CopyTo replaces the target's earlier record with the selected A and C. With only the append
  // line selected, it returns 0 and leaves the target empty.
  EXPECT_EQ(List().CopyTo(target), 1);
  EXPECT_EQ(Names(target), "AC");
  dlg->UserSelect({4});
  EXPECT_EQ(List().CopyTo(target), 0);
  EXPECT_TRUE(target.empty());
}

TEST_F(ListOpsTest, InsertWithDialogCancelledIsUndone) {
  Open(3);
  dlg->UserSelect({1});
  EntryDlg* entry = nullptr;
  EntryDlg::s_nAnswer = 1007;
  // With the entry dialog answering 1007, the inserted record is removed again and entry goes back
  // to null. The dialog is opened and deleted once and records the list as its anchor and the test
  // dialog as its parent.
  EXPECT_EQ(List().InsertWithDialog(entry, 9103, nullptr, 0, 1), 0);
  EXPECT_EQ(Work(), "ABC");
  EXPECT_EQ(entry, nullptr);
  EXPECT_EQ(EntryDlg::s_nOpened, 1);
  EXPECT_EQ(EntryDlg::s_nDeleted, 1);
  EXPECT_EQ(EntryDlg::s_lpAnchor, &List());
  EXPECT_EQ(EntryDlg::s_lpParent, dlg.get());
}

TEST_F(ListOpsTest, InsertWithDialogConfirmedSelectsTheNextRow) {
  Open(3);
  dlg->UserSelect({1});
  EntryDlg* entry = nullptr;
  EntryDlg::s_nAnswer = 1006;
  // With answer 1006, a default record stays in at row 1 and the caret moves to row 2, which holds
  // B, making B current; no anchor is recorded here.
  EXPECT_EQ(List().InsertWithDialog(entry, 9103, nullptr, 0, 0), 1);
  EXPECT_EQ(Work(), "A_BC");
  EXPECT_EQ(List().m_nCurSel, 2);
  EXPECT_EQ(dlg->m_Current.m_strName, "B");
  EXPECT_EQ(EntryDlg::s_lpAnchor, nullptr);
  // Editing without a record row opens nothing.
  dlg->UserSelect({4});
  // With only the append line selected there is no record to edit, so no further dialog opens.
  EXPECT_EQ(List().EditWithDialog(entry, 9103, nullptr, 0, 0), 0);
  EXPECT_EQ(EntryDlg::s_nOpened, 1);
}

TEST_F(ListOpsTest, CommandsReachOnlyTheFocusedList) {
  Open(3);
  dlg->UserSelect({0});
  SetFocus(dlg->m_SingleList.Window());
  // While the other list has the focus, the command is turned down and changes nothing.
  EXPECT_EQ(List().OnKeyCommand(40069), 0);
  EXPECT_EQ(Work(), "ABC");
  SetFocus(List().Window());
  SendMessageA(dlg->GetHwnd(), WM_COMMAND, 40031, 0);  // copy
  SendMessageA(dlg->GetHwnd(), WM_COMMAND, 40032, 0);  // paste
  EXPECT_EQ(Work(), "AABC");
  SendMessageA(dlg->GetHwnd(), WM_COMMAND, 40070, 0);  // menu insert
  EXPECT_EQ(Work(), "_AABC");
}

TEST_F(ListOpsTest, PopupMenuResources) {
  Open(1);
  List().SetMenu(116, 40027, 40024, 40025, 0, 40070, 0, 40029);
  // The popup built from menu 116 has seven items, with id 40070 as the fifth and the text checked
  // below.
  HMENU popup = List().PopupMenu();
  ASSERT_NE(popup, nullptr);
  EXPECT_EQ(GetMenuItemCount(popup), 7);
  EXPECT_EQ(GetMenuItemID(popup, 4), 40070u);
  char text[64] = {};
  GetMenuStringA(popup, 40070, text, sizeof(text), MF_BYCOMMAND);
  EXPECT_STREQ(text, "新規挿入");
  // The accelerator table 132 maps Delete to 40083, the same command the key tests expect the list
  // to send for Delete.
  HACCEL table = LoadAcceleratorsA(nullptr, MAKEINTRESOURCEA(132));
  ASSERT_NE(table, nullptr);
  ACCEL entries[16] = {};
  int n = CopyAcceleratorTableA(table, entries, 16);
  ASSERT_GE(n, 5);
  EXPECT_EQ(entries[3].cmd, 40082);
  EXPECT_EQ(entries[4].key, VK_DELETE);
  EXPECT_EQ(entries[4].cmd, 40083);
  DestroyAcceleratorTable(table);
}

}  // namespace
}  // namespace ctrltest
