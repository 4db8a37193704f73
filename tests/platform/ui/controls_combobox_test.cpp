/*
 * Exercises a drop-down-list combo box. It covers how CB_SETCURSEL treats indices out of range,
 * how inserting and deleting rows move the selection, and which user actions report CBN_SELCHANGE,
 * CBN_DROPDOWN and CBN_CLOSEUP. It also covers a thousand rows and which window takes a click
 * where the list would drop. MakeCombo fills the box and then clears the report log, so each test
 * counts only its own notifications.
 */
#include "tests/platform/ui/controls_test_support.h"

using ctltest::CountReports;
using ctltest::Reports;

namespace {

class ComboBoxTest : public ctltest::ControlTest {
 protected:
  HWND MakeCombo(int items = 4) {
    // The height holds the field plus six 12-pixel rows, the row height that the click offsets in
    // this file assume; rows are named item0, item1 and so on.
    HWND combo = Make(WC_COMBOBOXA, CBS_DROPDOWNLIST | WS_VSCROLL, 10, 10, 120, kComboHeight + 12 * 6);
    for (int i = 0; i < items; ++i) {
      std::string text = "item" + std::to_string(i);
      SendMessageA(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text.c_str()));
    }
    Reports().clear();
    return combo;
  }
};

TEST_F(ComboBoxTest, SetCurSelOutOfRangeClearsTheSelection) {
  HWND combo = MakeCombo();
  struct Case {
    WPARAM index;
    LRESULT result;
    LRESULT cursel;
  };
  // The cases run in order against one box. A valid index selects and returns itself. -1, and 4
  // (one past the last of four rows), return CB_ERR and leave no selection. A later valid index
  // selects again.
  const Case cases[] = {
      {2, 2, 2}, {static_cast<WPARAM>(-1), CB_ERR, -1}, {1, 1, 1}, {4, CB_ERR, -1}, {3, 3, 3}};
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.index));
    EXPECT_EQ(SendMessageA(combo, CB_SETCURSEL, c.index, 0), c.result);
    EXPECT_EQ(SendMessageA(combo, CB_GETCURSEL, 0, 0), c.cursel);
  }
  // None of these selections set by the program may report CBN_SELCHANGE.
  EXPECT_EQ(CountReports(WM_COMMAND, CBN_SELCHANGE), 0);
}

TEST_F(ComboBoxTest, ContentMessagesKeepTheSelectionOnItsItem) {
  HWND combo = MakeCombo();
  SendMessageA(combo, CB_SETCURSEL, 1, 0);
  // Inserting at 0 shifts item1 from index 1 to 2, and the selection follows it.
  SendMessageA(combo, CB_INSERTSTRING, 0, reinterpret_cast<LPARAM>("first"));
  EXPECT_EQ(SendMessageA(combo, CB_GETCURSEL, 0, 0), 2);
  char text[16] = {};
  EXPECT_EQ(SendMessageA(combo, CB_GETLBTEXT, 2, reinterpret_cast<LPARAM>(text)), 5);
  EXPECT_STREQ(text, "item1");
  // Index 9 lies past the five rows, so the length query fails.
  EXPECT_EQ(SendMessageA(combo, CB_GETLBTEXTLEN, 9, 0), CB_ERR);
  // Deleting the selected row returns the four rows left and clears the selection instead of
  // moving it to a neighbour.
  EXPECT_EQ(SendMessageA(combo, CB_DELETESTRING, 2, 0), 4);
  EXPECT_EQ(SendMessageA(combo, CB_GETCURSEL, 0, 0), -1);
  SendMessageA(combo, CB_RESETCONTENT, 0, 0);
  EXPECT_EQ(SendMessageA(combo, CB_GETCOUNT, 0, 0), 0);
}

TEST_F(ComboBoxTest, UserChoicesFromTheListAndTheKeysReportSelChange) {
  HWND combo = MakeCombo();
  harness::Click(combo, 20, 10);
  EXPECT_TRUE(SendMessageA(combo, CB_GETDROPPEDSTATE, 0, 0));
  // The point is the field height, a one-pixel border, two 12-pixel rows and 5 pixels into the
  // row: row 2.
  harness::Click(combo, 20, kComboHeight + 1 + 12 * 2 + 5);
  EXPECT_FALSE(SendMessageA(combo, CB_GETDROPPEDSTATE, 0, 0));
  EXPECT_EQ(SendMessageA(combo, CB_GETCURSEL, 0, 0), 2);
  EXPECT_EQ(CountReports(WM_COMMAND, CBN_SELCHANGE), 1);
  EXPECT_EQ(CountReports(WM_COMMAND, CBN_DROPDOWN), 1);
  EXPECT_EQ(CountReports(WM_COMMAND, CBN_CLOSEUP), 1);

  // With the list closed, Down moves the selection from 2 to 3 and reports like a choice made by
  // the user.
  harness::PressKey(VK_DOWN);
  EXPECT_EQ(SendMessageA(combo, CB_GETCURSEL, 0, 0), 3);
  EXPECT_EQ(CountReports(WM_COMMAND, CBN_SELCHANGE), 2);

  SendMessageA(combo, CB_SHOWDROPDOWN, TRUE, 0);
  harness::Click(parent_, 300, 250);  // outside: the list closes, nothing chosen
  EXPECT_FALSE(SendMessageA(combo, CB_GETDROPPEDSTATE, 0, 0));
  EXPECT_EQ(SendMessageA(combo, CB_GETCURSEL, 0, 0), 3);
  // Closing without a choice leaves the count at two.
  EXPECT_EQ(CountReports(WM_COMMAND, CBN_SELCHANGE), 2);
}

TEST_F(ComboBoxTest, HoldsAThousandRows) {
  HWND combo = MakeCombo(1000);
  EXPECT_EQ(SendMessageA(combo, CB_GETCOUNT, 0, 0), 1000);
  // Selecting the last of 1000 rows must put its text in the field, which is read back as the
  // window text.
  EXPECT_EQ(SendMessageA(combo, CB_SETCURSEL, 999, 0), 999);
  char text[16] = {};
  GetWindowTextA(combo, text, sizeof text);
  EXPECT_STREQ(text, "item999");
}

// The area a closed list would drop into belongs to what lies beneath: a
// button laid there (lower in the z-order, as a dialog's later control is)
// takes the click, even when the list is disabled; once dropped, the list
// takes it.
TEST_F(ComboBoxTest, AClosedListLeavesItsDropAreaToTheWindowsBeneath) {
  HWND combo = MakeCombo();
  // y 50 lies inside the area the six-row list covers below the field.
  HWND button = Make("BUTTON", BS_PUSHBUTTON, 10, 50, 60, 14, 101);
  struct Case {
    const char* what;
    POINT at;  // in the parent's client area
    bool dropFirst;
    bool disabled;
    HWND hit;  // nullptr: the parent
    int clicked;
    int chosen;
  };
  // y 20 is on the field, y 57 is on the button, and (100, 80) is in the drop span but off both
  // controls. Only the dropped case lets the list take the click and choose row 2.
  const Case cases[] = {
      {"field", {40, 20}, false, false, combo, 0, -1},
      {"button below the closed list", {40, 57}, false, false, button, 1, -1},
      {"button below a disabled list", {40, 57}, false, true, button, 1, -1},
      {"disabled field", {40, 20}, false, true, nullptr, 0, -1},
      {"empty drop area", {100, 80}, false, false, nullptr, 0, -1},
      {"button below the dropped list", {40, 57}, true, false, combo, 0, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Each pass resets the selection, the enabled state and, at its end, the dropped state, so no
    // case leaks into the next.
    SendMessageA(combo, CB_SETCURSEL, static_cast<WPARAM>(-1), 0);
    EnableWindow(combo, c.disabled ? FALSE : TRUE);
    if (c.dropFirst) SendMessageA(combo, CB_SHOWDROPDOWN, TRUE, 0);
    Reports().clear();
    POINT screen = c.at;
    ClientToScreen(parent_, &screen);
    // A dropped list is a pop-up window of its own, so the hit would not match the combo; only the
    // closed cases check it.
    if (!c.dropFirst) {
      EXPECT_EQ(WindowFromPoint(screen), c.hit ? c.hit : parent_);
    }
    harness::Click(parent_, c.at.x, c.at.y);
    EXPECT_EQ(CountReports(WM_COMMAND, BN_CLICKED), c.clicked);
    EXPECT_EQ(SendMessageA(combo, CB_GETCURSEL, 0, 0), c.chosen);
    SendMessageA(combo, CB_SHOWDROPDOWN, FALSE, 0);
  }
}

}  // namespace
