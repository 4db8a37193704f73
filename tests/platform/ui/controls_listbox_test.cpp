/*
 * Checks the list box control's selection, notifications, hit-testing, search and sorting through
 * its messages and simulated mouse and keyboard input. ListBoxTest makes each list with MakeList,
 * which fills numbered rows and then empties the shared report log, so any notification count a
 * test reads comes only from its own later steps. RowY turns a row number into a click height, and
 * Selected reads the selection back as a set, so the table-driven cases can compare the selected
 * rows, caret and anchor against expected values. The search test runs one case table against both
 * a list box and a drop-down-list combo box.
 */
#include <set>
#include <string>

#include "tests/platform/ui/controls_test_support.h"

using ctltest::CountReports;
using ctltest::Reports;

namespace {

class ListBoxTest : public ctltest::ControlTest {
 protected:
  // The height 2 + 12 * 8 = 98 gives a 2-pixel inset plus eight 12-pixel rows, so eight rows are
  // in view. Rows are named "row0" and up. Reports are cleared after the adds, so any LBN_
  // notifications the filling sends are not counted.
  HWND MakeList(DWORD style, int rows = 5) {
    HWND list = Make(WC_LISTBOXA, style, 20, 20, 150, 2 + 12 * 8);
    for (int i = 0; i < rows; ++i)
      SendMessageA(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(("row" + std::to_string(i)).c_str()));
    Reports().clear();
    return list;
  }
  // Returns the vertical middle of a row while the top index is 0: the 2-pixel inset, 12 pixels
  // per row, and half a row. For example, row 3 gives 2 + 36 + 6 = 44.
  static int RowY(int row) { return 2 + 12 * row + 6; }
  // LB_GETSEL returns LB_ERR (-1) on failure, so testing for > 0 counts only rows that really
  // report as selected.
  static std::set<int> Selected(HWND list) {
    std::set<int> out;
    int n = static_cast<int>(SendMessageA(list, LB_GETCOUNT, 0, 0));
    for (int i = 0; i < n; ++i) {
      if (SendMessageA(list, LB_GETSEL, i, 0) > 0) out.insert(i);
    }
    return out;
  }
};

// One sequence of (row, modifier flags) clicks, and the selection, caret and anchor the list must
// end with.
struct ClickCase {
  const char* name;
  std::vector<std::pair<int, UINT>> clicks;  // row, modifiers
  std::set<int> selected;
  int caret;
  int anchor;
};

// For example, "shift again replaces the range": the click on 2 sets the anchor to 2, Shift+4
// selects 2..4, and Shift+1 replaces that with 1..2, leaving the caret at 1 and the anchor at 2.
TEST_F(ListBoxTest, ExtendedSelectionClicksFollowWindows) {
  const ClickCase cases[] = {
      {"plain click", {{2, 0}}, {2}, 2, 2},
      {"shift extends from the anchor", {{1, 0}, {3, MK_SHIFT}}, {1, 2, 3}, 3, 1},
      {"shift upwards", {{3, 0}, {0, MK_SHIFT}}, {0, 1, 2, 3}, 0, 3},
      {"shift again replaces the range", {{2, 0}, {4, MK_SHIFT}, {1, MK_SHIFT}}, {1, 2}, 1, 2},
      {"ctrl adds and moves the anchor", {{0, 0}, {3, MK_CONTROL}}, {0, 3}, 3, 3},
      {"ctrl toggles off", {{0, 0}, {3, MK_CONTROL}, {0, MK_CONTROL}}, {3}, 0, 0},
      {"ctrl then shift ranges from the new anchor",
       {{0, 0}, {2, MK_CONTROL}, {4, MK_SHIFT}},
       {2, 3, 4},
       4,
       2},
      {"ctrl+shift adds a range", {{0, 0}, {2, MK_CONTROL}, {4, MK_CONTROL | MK_SHIFT}}, {0, 2, 3, 4}, 4, 2},
      {"plain click clears", {{0, 0}, {2, MK_CONTROL}, {4, 0}}, {4}, 4, 4},
  };
  for (const ClickCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case gets a new list, so no selection or anchor carries over from the case before.
    HWND list = MakeList(LBS_EXTENDEDSEL | LBS_NOTIFY);
    for (auto [row, mods] : c.clicks) harness::Click(list, 10, RowY(row), mods);
    EXPECT_EQ(Selected(list), c.selected);
    EXPECT_EQ(SendMessageA(list, LB_GETCARETINDEX, 0, 0), c.caret);
    EXPECT_EQ(SendMessageA(list, LB_GETANCHORINDEX, 0, 0), c.anchor);
    // LB_GETSELCOUNT must agree with the per-row LB_GETSEL results.
    EXPECT_EQ(SendMessageA(list, LB_GETSELCOUNT, 0, 0), static_cast<LRESULT>(c.selected.size()));
    DestroyWindow(list);
  }
}

TEST_F(ListBoxTest, SetCurSelOnAnExtendedListChangesNothing) {
  HWND list = MakeList(LBS_EXTENDEDSEL);
  // For LB_SETSEL, wParam is the new state and lParam is the index, so this selects row 1.
  SendMessageA(list, LB_SETSEL, TRUE, 1);
  EXPECT_EQ(SendMessageA(list, LB_SETCURSEL, 3, 0), LB_ERR);
  EXPECT_EQ(Selected(list), std::set<int>{1});
}

// Every call must return LB_ERR and leave the set-up state unchanged: the single list's current
// row is 1, and the multi list's selection is {1} with its caret at 1. With 3 rows, index 3 is one
// past the end. Inserting at 4 is beyond the append position. LB_SETSEL on a single-selection list
// fails even when the index is valid.
TEST_F(ListBoxTest, OutOfRangeIndexesFailAndChangeNothing) {
  HWND single = MakeList(LBS_NOTIFY, 3);
  HWND multi = MakeList(LBS_EXTENDEDSEL, 3);
  SendMessageA(single, LB_SETCURSEL, 1, 0);
  SendMessageA(multi, LB_SETSEL, TRUE, 1);
  SendMessageA(multi, LB_SETCARETINDEX, 1, 0);
  struct Case {
    HWND list;
    UINT msg;
    WPARAM wp;
    LPARAM lp;
  };
  // Gives LB_GETTEXT somewhere to write if it wrongly succeeded.
  char buffer[32];
  const Case cases[] = {
      {single, LB_SETCURSEL, 3, 0},
      {single, LB_GETTEXT, 3, reinterpret_cast<LPARAM>(buffer)},
      {single, LB_GETTEXTLEN, static_cast<WPARAM>(-2), 0},
      {single, LB_DELETESTRING, 3, 0},
      {single, LB_INSERTSTRING, 4, reinterpret_cast<LPARAM>("x")},
      {single, LB_GETITEMDATA, 3, 0},
      {multi, LB_SETSEL, TRUE, 3},
      {multi, LB_SETCARETINDEX, 3, 0},
      {multi, LB_SETANCHORINDEX, 3, 0},
      {multi, LB_SETTOPINDEX, 3, 0},
      {single, LB_GETSEL, 3, 0},
      {single, LB_SETSEL, TRUE, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.msg);
    EXPECT_EQ(SendMessageA(c.list, c.msg, c.wp, c.lp), LB_ERR);
  }
  EXPECT_EQ(SendMessageA(single, LB_GETCOUNT, 0, 0), 3);
  EXPECT_EQ(SendMessageA(single, LB_GETCURSEL, 0, 0), 1);
  EXPECT_EQ(Selected(multi), std::set<int>{1});
  EXPECT_EQ(SendMessageA(multi, LB_GETCARETINDEX, 0, 0), 1);
}

// None of the set-up calls may notify. After the delete and the add, the list still has five rows,
// so row 3 exists to be clicked.
TEST_F(ListBoxTest, ProgrammaticChangesSendNoSelChangeButUserClicksDo) {
  HWND list = MakeList(LBS_EXTENDEDSEL | LBS_NOTIFY);
  SendMessageA(list, LB_SETSEL, TRUE, 2);
  SendMessageA(list, LB_SETCARETINDEX, 2, 0);
  SendMessageA(list, LB_SETANCHORINDEX, 2, 0);
  SendMessageA(list, LB_DELETESTRING, 0, 0);
  SendMessageA(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>("more"));
  EXPECT_EQ(CountReports(WM_COMMAND, LBN_SELCHANGE), 0);

  harness::Click(list, 10, RowY(3));
  EXPECT_EQ(CountReports(WM_COMMAND, LBN_SELCHANGE), 1);
  harness::DoubleClick(list, 10, RowY(3));
  EXPECT_EQ(CountReports(WM_COMMAND, LBN_DBLCLK), 1);

  DestroyWindow(list);
  // MakeList clears the report log, so the expectation below counts only clicks on this list that
  // has no LBS_NOTIFY.
  HWND quiet = MakeList(LBS_EXTENDEDSEL);  // no LBS_NOTIFY
  harness::Click(quiet, 10, RowY(1));
  EXPECT_EQ(CountReports(WM_COMMAND, LBN_SELCHANGE), 0);
}

// With the top index at 3, y 2..13 is row 3 and y 14 starts row 4. y = 2 + 60 + 11 = 73 is the
// last pixel of the sixth visible row, which is 3 + 5 = 8. Row 5's rectangle starts two rows down,
// at 2 + 24 = 26.
TEST_F(ListBoxTest, RowsAreTwelvePixelsBelowATwoPixelInset) {
  HWND list = MakeList(0, 20);
  SendMessageA(list, LB_SETTOPINDEX, 3, 0);
  struct Case {
    int y;
    int row;
  };
  for (Case c : {Case{2, 3}, Case{13, 3}, Case{14, 4}, Case{2 + 12 * 5 + 11, 8}}) {
    SCOPED_TRACE(c.y);
    EXPECT_EQ(LOWORD(SendMessageA(list, LB_ITEMFROMPOINT, 0, MAKELPARAM(5, c.y))), c.row);
    harness::Click(list, 5, c.y);
    EXPECT_EQ(SendMessageA(list, LB_GETCURSEL, 0, 0), c.row);
  }
  RECT rc{};
  SendMessageA(list, LB_GETITEMRECT, 5, reinterpret_cast<LPARAM>(&rc));
  EXPECT_EQ(rc.top, 2 + 12 * 2);
  EXPECT_EQ(rc.bottom - rc.top, 12);
  // y = 482 is far below the client area, and a HIWORD of 1 marks a point outside it.
  EXPECT_EQ(HIWORD(SendMessageA(list, LB_ITEMFROMPOINT, 0, MAKELPARAM(5, 2 + 12 * 40))), 1);
}

// List and combo boxes search alike: from the item after the start (the
// first when the start is no item), wrapping round, case aside.
TEST_F(ListBoxTest, ListAndComboSearchWrapsFromAfterTheStart) {
  // The class, style and three messages that make a list box and a combo box answer the same
  // cases.
  struct Box {
    const char* cls;
    DWORD style;
    UINT add, find, findExact;
  };
  const Box boxes[] = {{WC_LISTBOXA, 0, LB_ADDSTRING, LB_FINDSTRING, LB_FINDSTRINGEXACT},
                       {WC_COMBOBOXA, CBS_DROPDOWNLIST, CB_ADDSTRING, CB_FINDSTRING, CB_FINDSTRINGEXACT}};
  // The items are Apple(0), apricot(1), Banana(2), apple pie(3). For example, start 1 with "AP"
  // checks 2 and then 3, so it finds 3. Exact "apple" from 0 checks 1, 2 and 3, then wraps to 0.
  // Start 99 is no item, so "b" is searched from the first item and finds 2. An empty prefix
  // matches item 0, and a null text finds nothing.
  struct Case {
    int start;
    const char* text;
    bool exact;
    LRESULT found;
  };
  const Case cases[] = {
      {-1, "ap", false, 0},   {0, "ap", false, 1},      {3, "ap", false, 0},  {1, "AP", false, 3},
      {-1, "apple", true, 0}, {0, "apple", true, 0},    {-1, "ap", true, -1}, {99, "b", false, 2},
      {2, "banana", true, 2}, {-1, nullptr, false, -1}, {-1, "", false, 0},   {-1, "cherry", false, -1},
  };
  for (const Box& box : boxes) {
    SCOPED_TRACE(box.cls);
    // A box with no items must fail the search rather than match anything.
    HWND empty = Make(box.cls, box.style, 0, 0, 100, 100);
    EXPECT_EQ(SendMessageA(empty, box.find, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>("a")), -1);
    HWND h = Make(box.cls, box.style, 0, 0, 100, 100);
    for (const char* s : {"Apple", "apricot", "Banana", "apple pie"})
      SendMessageA(h, box.add, 0, reinterpret_cast<LPARAM>(s));
    for (const Case& c : cases) {
      SCOPED_TRACE(::testing::Message() << c.start << " " << (c.text ? c.text : "null") << " " << c.exact);
      EXPECT_EQ(SendMessageA(h, c.exact ? box.findExact : box.find, static_cast<WPARAM>(c.start),
                             reinterpret_cast<LPARAM>(c.text)),
                c.found);
    }
  }
}

TEST_F(ListBoxTest, SortCanBeClearedAtRunTime) {
  // With LBS_SORT set, "b", "C" and "a" are stored as a, b, C, so the ordering ignores case.
  HWND list = Make(WC_LISTBOXA, LBS_SORT, 0, 0, 100, 100);
  for (const char* s : {"b", "C", "a"}) SendMessageA(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(s));
  // Once the style bit is cleared, LB_ADDSTRING appends "0" at index 3 instead of sorting it to
  // the front.
  SetWindowLongA(list, GWL_STYLE, GetWindowLongA(list, GWL_STYLE) & ~LBS_SORT);
  EXPECT_EQ(SendMessageA(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>("0")), 3);
  char text[8];
  std::string order;
  for (int i = 0; i < 4; ++i) {
    SendMessageA(list, LB_GETTEXT, i, reinterpret_cast<LPARAM>(text));
    order += text;
  }
  EXPECT_EQ(order, "abC0");
}

TEST_F(ListBoxTest, KeysMoveTheSelectionAndReportIt) {
  // Twenty rows with eight in view. After End, row 19 must be the last visible row, so the top
  // index becomes 20 - 8 = 12.
  HWND list = MakeList(LBS_NOTIFY, 20);
  SetFocus(list);
  SendMessageA(list, LB_SETCURSEL, 0, 0);
  // Drops whatever the focus change and the programmatic selection reported, so only the three key
  // presses are counted.
  Reports().clear();
  harness::PressKey(VK_DOWN);
  EXPECT_EQ(SendMessageA(list, LB_GETCURSEL, 0, 0), 1);
  harness::PressKey(VK_END);
  EXPECT_EQ(SendMessageA(list, LB_GETCURSEL, 0, 0), 19);
  EXPECT_EQ(SendMessageA(list, LB_GETTOPINDEX, 0, 0), 12);
  harness::PressKey(VK_HOME);
  EXPECT_EQ(SendMessageA(list, LB_GETCURSEL, 0, 0), 0);
  EXPECT_EQ(CountReports(WM_COMMAND, LBN_SELCHANGE), 3);
  SetFocus(parent_);
  EXPECT_EQ(CountReports(WM_COMMAND, LBN_KILLFOCUS), 1);
}

}  // namespace
