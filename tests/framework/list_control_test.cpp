// The list control: rows, numbering, the selection model, keys and the
// list-box subclass.
#include <gtest/gtest.h>

#include "ctrl_test_support.h"
#include "platform/core/services.h"
#include "platform/ui/commctrl.h"

namespace ctrltest {
namespace {

// Each test works on a freshly built ListDlg. Open fills its data with the given number of
// pictures and opens it.
class ListTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetAll();
    dlg = std::make_unique<ListDlg>();
  }
  void TearDown() override {
    dlg.reset();
    ResetAll();
  }
  // The ASSERT here returns only from this helper, so a test that calls it keeps running after a
  // failure.
  void Open(int records) {
    dlg->m_Data = Pictures(records);
    dlg->Open();
    ASSERT_NE(dlg->GetHwnd(), nullptr);
  }
  std::unique_ptr<ListDlg> dlg;
};

TEST_F(ListTest, RowsAreNumberedToTheWidthOfTheLargestNumber) {
  struct Case {
    int elements, start;
    const char* first;
    const char* last;
  };
  // Numbers are padded to the width of the largest one shown. Nine records number 1 to 9 with no
  // padding, and ten records pad to two digits. Ten records starting at 1 show nine rows numbered
  // 1 to 9, so there is no padding. A hundred records pad to three digits.
  const Case cases[] = {
      {9, 0, "1 A", "9 I"}, {10, 0, "01 A", "10 J"}, {10, 1, "1 B", "9 J"}, {100, 0, "001 A", "100 \xA4"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.elements);
    dlg = std::make_unique<ListDlg>();
    dlg->m_ListSetup.nStart = c.start;
    Open(c.elements);
    std::vector<std::string> rows = dlg->Rows(kList);
    // Each list has one row per shown record plus a trailing append line of 64 dashes.
    ASSERT_EQ(static_cast<int>(rows.size()), c.elements - c.start + 1);
    EXPECT_EQ(rows.front(), c.first);
    EXPECT_EQ(rows[rows.size() - 2], c.last);
    EXPECT_EQ(rows.back(), std::string(64, '-'));
  }
}

TEST_F(ListTest, EmptyListShowsOnlyTheAppendLine) {
  Open(0);
  EXPECT_EQ(dlg->Rows(kList), std::vector<std::string>{std::string(64, '-')});
  // With no records GetDataPos gives -1. Selecting the append line resets the current record to
  // its default and clears the name set just before.
  EXPECT_EQ(dlg->m_List.GetDataPos(), -1);
  dlg->m_Current.m_strName = "dirty";
  dlg->UserSelect({0});
  EXPECT_EQ(dlg->m_Current.m_strName, "");
  EXPECT_EQ(dlg->m_List.IsAppendLine(0), 1);
}

TEST_F(ListTest, SelectOnlyReplacesTheSelection) {
  Open(5);
  dlg->UserSelect({0, 1, 4});
  // SelectOnly drops rows 0, 1 and 4 and leaves row 2 selected on its own, with caret and anchor
  // on it; the current record follows it to C.
  dlg->m_List.SelectOnly(2, 1);
  dlg->m_List.Redraw();
  EXPECT_EQ(dlg->Selected(kList), std::vector<int>{2});
  EXPECT_EQ(SendMessageA(dlg->m_List.Window(), LB_GETCARETINDEX, 0, 0), 2);
  EXPECT_EQ(SendMessageA(dlg->m_List.Window(), LB_GETANCHORINDEX, 0, 0), 2);
  EXPECT_EQ(dlg->m_Current.m_strName, "C");
}

TEST_F(ListTest, CaretOnAnUnselectedRowMovesToTheFirstSelected) {
  Open(5);
  HWND box = dlg->m_List.Window();
  // Rows 1 and 3 are selected but the caret is put on unselected row 4. OnSelChange moves the
  // caret and the current row to row 1, the first selected one.
  SendMessageA(box, LB_SETSEL, FALSE, -1);
  SendMessageA(box, LB_SETSEL, TRUE, 1);
  SendMessageA(box, LB_SETSEL, TRUE, 3);
  SendMessageA(box, LB_SETCARETINDEX, 4, 0);
  EXPECT_EQ(dlg->m_List.OnSelChange(), 1);
  EXPECT_EQ(dlg->m_List.m_nCurSel, 1);
  EXPECT_EQ(SendMessageA(box, LB_GETCARETINDEX, 0, 0), 1);
  EXPECT_EQ(dlg->m_Current.m_strName, "B");
}

TEST_F(ListTest, SetCurSelPastTheEnd) {
  Open(3);
  // A negative row clamps to 0. With three records, row 9 clamps to 3, the append line. The
  // single-selection list instead ends with no current row.
  dlg->m_List.SetCurSel(-1, 0);
  EXPECT_EQ(dlg->m_List.m_nCurSel, 0);
  dlg->m_List.SetCurSel(9, 0);
  EXPECT_EQ(dlg->m_List.m_nCurSel, 3);  // the last row of a multiple selection
  dlg->m_Single = Pictures(3);
  dlg->m_SingleList.DataToCtrl();
  dlg->m_SingleList.SetCurSel(9, 0);
  EXPECT_EQ(dlg->m_SingleList.m_nCurSel, -1);
}

TEST_F(ListTest, KeysBecomeCommandsToTheDialog) {
  Open(3);
  struct Case {
    WPARAM key;
    int ctrl;
    std::vector<WPARAM> sent;
  };
  const Case cases[] = {{'I', 1, {40082, 40069}},
                        {VK_DELETE, 0, {40083, 40034}},
                        {'X', 0, {}},
                        {'X', 1, {40030}},
                        {'V', 1, {40032}}};
  for (const Case& c : cases) {
    dlg->m_List.SetKeyCommands(40030, 40031, 40032, 40082, 40069, 40083, 40034);
    SetFocus(GetDlgItem(dlg->GetHwnd(), 1006));  // the commands must not act on the list itself
    dlg->m_Commands.clear();
    dlg->m_List.OnKeyDown(c.key, 0, c.ctrl);
    EXPECT_EQ(dlg->m_Commands, c.sent) << c.key;
  }
}

TEST_F(ListTest, RightClickSelectsTheRowUnderThePoint) {
  Open(5);
  SetActiveWindow(dlg->GetHwnd());
  dlg->UserSelect({1, 3});
  RECT box{};
  GetWindowRect(dlg->m_List.Window(), &box);
  auto rowPoint = [&](int row) {
    // Gives a point 3 pixels into the given row, counted from the list box's screen rectangle past
    // its top inset.
    return POINT{box.left + 5, box.top + kListTopInset + row * kListRowHeight + 3};
  };
  // Inside the selection: kept, caret moved.
  EXPECT_EQ(dlg->m_List.SelectAtPoint(rowPoint(1)), 1);
  EXPECT_EQ(dlg->Selected(kList), (std::vector<int>{1, 3}));
  EXPECT_EQ(dlg->m_Current.m_strName, "B");
  // Outside: that row alone.
  EXPECT_EQ(dlg->m_List.SelectAtPoint(rowPoint(2)), 1);
  EXPECT_EQ(dlg->Selected(kList), std::vector<int>{2});
  // Below the last row, or outside the list box: nothing.
  EXPECT_EQ(dlg->m_List.SelectAtPoint(rowPoint(6)), 0);
  EXPECT_EQ(dlg->m_List.SelectAtPoint(POINT{box.right + 5, box.top + 5}), 0);
}

TEST_F(ListTest, ReopenedDialogSubclassesItsNewListBox) {
  Open(2);
  dlg->Close(0);
  dlg->Open();
  // The property on the new list box points at the same control object, which shows the subclass
  // was attached to the new window.
  EXPECT_EQ(GetPropA(dlg->m_List.Window(), "CTRL_LIST_CLASS"), &dlg->m_List);
}

TEST_F(ListTest, CtrlToDataCopiesBackExceptWhileFilling) {
  Open(3);
  dlg->m_Work.At(0).m_strName = "Z";
  // While m_bFilling is set, CtrlToData leaves m_Data alone; CtrlToDataAll then copies the edited
  // Z across.
  dlg->m_bFilling = 1;
  dlg->m_List.CtrlToData();
  dlg->m_bFilling = 0;
  EXPECT_EQ(Names(dlg->m_Data), "ABC");
  dlg->CtrlToDataAll();
  EXPECT_EQ(Names(dlg->m_Data), "ZBC");
}

}  // namespace
}  // namespace ctrltest
