/*
 * Drives common controls through messages and simulated input and checks what they report to the
 * parent. It covers trackbar range packing, keys and clicks; up-down DELTAPOS notices, including a
 * parent that refuses; toolbar bitmap indices, button geometry and check groups; status bar texts
 * and parts; tooltip storage; and tab selection and deletion. Notifications land in the shared
 * report log, and NotifyAnswer sets the parent's reply to a notification.
 */
#include "tests/platform/ui/controls_test_support.h"

using ctltest::CountReports;
using ctltest::NotifyAnswer;
using ctltest::Reports;

namespace {

class CommonControlsTest : public ctltest::ControlTest {};

TEST_F(CommonControlsTest, TrackbarRangeHalvesAreSignExtended) {
  HWND track = Make(TRACKBAR_CLASSA, 0, 10, 10, 216, 30);
  struct Case {
    short lo, hi;
  };
  for (Case c : {Case{-10, 20}, Case{-32768, 32767}, Case{5, 9}}) {
    // Each half travels as a 16-bit word in the packed lParam, so -10 goes in as 0xFFF6 and must
    // come back as -10, not 65526. The extreme case tests both ends of a short.
    SendMessageA(track, TBM_SETRANGE, TRUE, MAKELONG(static_cast<WORD>(c.lo), static_cast<WORD>(c.hi)));
    EXPECT_EQ(SendMessageA(track, TBM_GETRANGEMIN, 0, 0), c.lo);
    EXPECT_EQ(SendMessageA(track, TBM_GETRANGEMAX, 0, 0), c.hi);
  }
  SendMessageA(track, TBM_SETRANGE, TRUE, MAKELONG(static_cast<WORD>(-10), 20));
  // 50 lies above the maximum of 20, so the position is clamped to 20.
  SendMessageA(track, TBM_SETPOS, TRUE, 50);
  EXPECT_EQ(SendMessageA(track, TBM_GETPOS, 0, 0), 20);
  EXPECT_TRUE(Reports().empty());  // programmatic changes report nothing
}

TEST_F(CommonControlsTest, TrackbarKeysAndClicksReportToTheParent) {
  HWND track = Make(TRACKBAR_CLASSA, 0, 10, 10, 216, 30);
  SendMessageA(track, TBM_SETPAGESIZE, 0, 10);
  SendMessageA(track, TBM_SETLINESIZE, 0, 3);
  SetFocus(track);
  // One line step moves the position from 0 to 3.
  harness::PressKey(VK_RIGHT);
  EXPECT_EQ(SendMessageA(track, TBM_GETPOS, 0, 0), 3);
  harness::Click(track, 200, 15);  // right of the thumb: a page
  // One page adds 10: 3 becomes 13.
  EXPECT_EQ(SendMessageA(track, TBM_GETPOS, 0, 0), 13);
  ASSERT_GE(Reports().size(), 2u);
  // The first report must be the arrow's line step, sent as WM_HSCROLL from the trackbar itself.
  // The click adds one page report and at least one end-of-track report.
  EXPECT_EQ(Reports()[0].message, static_cast<UINT>(WM_HSCROLL));
  EXPECT_EQ(Reports()[0].code, TB_LINEDOWN);
  EXPECT_EQ(Reports()[0].from, track);
  EXPECT_EQ(CountReports(WM_HSCROLL, TB_PAGEDOWN), 1);
  EXPECT_GE(CountReports(WM_HSCROLL, TB_ENDTRACK), 1);
}

TEST_F(CommonControlsTest, UpDownAsksTheParentWithDeltaPos) {
  HWND buddy = Make(WC_EDITA, 0, 10, 10, 60, 20, 101);
  // UDS_SETBUDDYINT makes the control write its position into the edit as text.
  HWND spin = Make(UPDOWN_CLASSA, UDS_SETBUDDYINT | UDS_NOTHOUSANDS, 70, 10, 16, 20, 102);
  SendMessageA(spin, UDM_SETBUDDY, reinterpret_cast<WPARAM>(buddy), 0);
  SendMessageA(spin, UDM_SETRANGE32, 0, 5);
  // The position starts one below the top of the range 0..5.
  SendMessageA(spin, UDM_SETPOS32, 0, 4);
  harness::Click(spin, 8, 2);   // up
  harness::Click(spin, 8, 2);   // up at the maximum: still asked
  harness::Click(spin, 8, 18);  // down
  // The deltas come in the order they were asked: two ups, then a down, each from id 102. The
  // position runs 4 → 5 → 5 → 4, yet the second up is still asked.
  std::vector<int> deltas;
  for (auto& r : Reports()) {
    if (r.message == WM_NOTIFY && r.code == static_cast<int>(UDN_DELTAPOS)) {
      EXPECT_EQ(r.word, 102);
      deltas.push_back(r.delta);
    }
  }
  EXPECT_EQ(deltas, (std::vector<int>{1, 1, -1}));
  EXPECT_EQ(SendMessageA(spin, UDM_GETPOS32, 0, 0), 4);
  char text[8] = {};
  GetWindowTextA(buddy, text, sizeof text);
  EXPECT_STREQ(text, "4");

  NotifyAnswer() = 1;  // the parent refuses
  harness::Click(spin, 8, 18);
  // The refused down leaves the position at 4 and the range unchanged.
  EXPECT_EQ(SendMessageA(spin, UDM_GETPOS32, 0, 0), 4);
  int lo = 0, hi = 0;
  SendMessageA(spin, UDM_GETRANGE32, reinterpret_cast<WPARAM>(&lo), reinterpret_cast<LPARAM>(&hi));
  EXPECT_EQ(lo, 0);
  EXPECT_EQ(hi, 5);
}

TEST_F(CommonControlsTest, ToolbarCheckGroupsAndGeometry) {
  HWND bar = Make(TOOLBARCLASSNAMEA, 0, 0, 0, 0, 0, 107);
  TBADDBITMAP std{HINST_COMMCTRL, IDB_STD_SMALL_COLOR};
  // The first add returns index 0. Adding the same set again returns the index after the first
  // set's images.
  EXPECT_EQ(SendMessageA(bar, TB_ADDBITMAP, 0, reinterpret_cast<LPARAM>(&std)), 0);
  EXPECT_EQ(SendMessageA(bar, TB_ADDBITMAP, 0, reinterpret_cast<LPARAM>(&std)), kStdImageCount);
  TBBUTTON buttons[4] = {};
  buttons[0] = {STD_FILENEW, 501, TBSTATE_ENABLED, TBSTYLE_CHECKGROUP, {}, 0, 0};
  buttons[1] = {STD_FILEOPEN, 502, TBSTATE_ENABLED, TBSTYLE_CHECKGROUP, {}, 0, 0};
  // A separator has no image or command. It shifts the buttons after it by kToolSeparatorWidth.
  buttons[2] = {0, 0, 0, TBSTYLE_SEP, {}, 0, 0};
  buttons[3] = {STD_FILESAVE, 503, TBSTATE_ENABLED, TBSTYLE_CHECK, {}, 0, 0};
  // The struct size is given before TB_ADDBUTTONS so the toolbar reads the array with this layout.
  SendMessageA(bar, TB_BUTTONSTRUCTSIZE, sizeof(TBBUTTON), 0);
  SendMessageA(bar, TB_ADDBUTTONS, 4, reinterpret_cast<LPARAM>(buttons));
  EXPECT_EQ(SendMessageA(bar, TB_BUTTONCOUNT, 0, 0), 4);
  RECT rc{};
  ASSERT_TRUE(SendMessageA(bar, TB_GETITEMRECT, 3, reinterpret_cast<LPARAM>(&rc)));
  // Index 3 (id 503) starts after two buttons and the separator.
  EXPECT_EQ(rc.left, 2 * kToolButtonWidth + kToolSeparatorWidth);
  EXPECT_EQ(rc.top, kToolTop);
  EXPECT_EQ(rc.bottom - rc.top, kToolButtonHeight);
  RECT window{};
  GetWindowRect(bar, &window);
  EXPECT_EQ(window.bottom - window.top, kToolBarHeight);

  // Reads one button's checked bit by its command id.
  auto checked = [&](int id) { return (SendMessageA(bar, TB_GETSTATE, id, 0) & TBSTATE_CHECKED) != 0; };
  harness::Click(bar, kToolButtonWidth + 5, 10);  // 502
  EXPECT_TRUE(checked(502));
  harness::Click(bar, 5, 10);  // 501 takes the group
  EXPECT_TRUE(checked(501));
  EXPECT_FALSE(checked(502));
  harness::Click(bar, 5, 10);  // a checked group button stays checked
  EXPECT_TRUE(checked(501));
  // A check set by the program on 502 clears 501, its group partner.
  SendMessageA(bar, TB_CHECKBUTTON, 502, TRUE);
  EXPECT_FALSE(checked(501));
  harness::Click(bar, rc.left + 5, 10);  // the lone check button toggles
  harness::Click(bar, rc.left + 5, 10);
  // Two toggles leave 503 unchecked.
  EXPECT_FALSE(checked(503));
  std::vector<int> ids;
  for (auto& r : Reports()) {
    if (r.message == WM_COMMAND) ids.push_back(r.word);
  }
  // Every click reports WM_COMMAND with the button's id, including the click on 501 while it was
  // already checked; TB_CHECKBUTTON adds no report.
  EXPECT_EQ(ids, (std::vector<int>{502, 501, 501, 503, 503}));

  // A disabled button takes the click silently, and TB_SETSTATE on the unknown id 999 returns
  // FALSE.
  SendMessageA(bar, TB_ENABLEBUTTON, 501, FALSE);
  Reports().clear();
  harness::Click(bar, 5, 10);
  EXPECT_TRUE(Reports().empty());
  EXPECT_EQ(SendMessageA(bar, TB_SETSTATE, 999, TBSTATE_ENABLED), FALSE);
}

TEST_F(CommonControlsTest, StatusBarKeepsPartTextsAtTheBottom) {
  // The zero size is overridden by the status bar's own height. "first" stays the window text
  // while the simple part gets other text.
  HWND status = Make(STATUSCLASSNAMEA, SBARS_SIZEGRIP, 0, 0, 0, 0, 1, "first");
  RECT rc{};
  GetWindowRect(status, &rc);
  RECT parent{};
  GetClientRect(parent_, &parent);
  EXPECT_EQ(rc.bottom - rc.top, kStatusBarHeight);
  SendMessageA(status, SB_SETTEXTA, SB_SIMPLEID, reinterpret_cast<LPARAM>("座標 (1,2)"));
  char text[32] = {};
  // The low word of the result is the text's length in bytes, 10 here.
  EXPECT_EQ(LOWORD(SendMessageA(status, SB_GETTEXTA, SB_SIMPLEID, reinterpret_cast<LPARAM>(text))), 10);
  EXPECT_STREQ(text, "座標 (1,2)");
  GetWindowTextA(status, text, sizeof text);
  EXPECT_STREQ(text, "first");
  // A right edge of -1 makes the second part run to the control's right end.
  int rights[2] = {100, -1};
  EXPECT_TRUE(SendMessageA(status, SB_SETPARTS, 2, reinterpret_cast<LPARAM>(rights)));
  EXPECT_EQ(SendMessageA(status, SB_GETPARTS, 0, 0), 2);
}

TEST_F(CommonControlsTest, TooltipStoresTools) {
  HWND tip = CreateWindowExA(0, TOOLTIPS_CLASSA, nullptr, WS_POPUP | TTS_ALWAYSTIP, 0, 0, 0, 0, parent_,
                             nullptr, nullptr, nullptr);
  TTTOOLINFOA ti{};
  ti.cbSize = sizeof ti;
  ti.uFlags = TTF_SUBCLASS;
  ti.hwnd = parent_;
  // A tool is keyed by its window and uId; the lookup below uses the same pair.
  ti.uId = 7;
  ti.rect = RECT{0, 0, 23, 22};
  ti.lpszText = const_cast<char*>("上書き保存");
  EXPECT_TRUE(SendMessageA(tip, TTM_ADDTOOLA, 0, reinterpret_cast<LPARAM>(&ti)));
  EXPECT_EQ(SendMessageA(tip, TTM_GETTOOLCOUNT, 0, 0), 1);
  char text[32] = {};
  TTTOOLINFOA get{};
  get.cbSize = sizeof get;
  get.hwnd = parent_;
  get.uId = 7;
  get.lpszText = text;
  // The text is written into the buffer named by lpszText, whose size goes in wParam.
  EXPECT_TRUE(SendMessageA(tip, TTM_GETTEXTA, sizeof text, reinterpret_cast<LPARAM>(&get)));
  EXPECT_STREQ(text, "上書き保存");
}

TEST_F(CommonControlsTest, TabSelectionByUserIsNotifiedAndByProgramIsNot) {
  HWND tab = Make(WC_TABCONTROLA, 0, 0, 0, 300, 200, 9);
  for (const char* t : {"one", "two"}) {
    TCITEMA item{};
    item.mask = TCIF_TEXT;
    item.pszText = const_cast<char*>(t);
    // Inserting at the current count appends each tab.
    SendMessageA(tab, TCM_INSERTITEMA, SendMessageA(tab, TCM_GETITEMCOUNT, 0, 0),
                 reinterpret_cast<LPARAM>(&item));
  }
  EXPECT_EQ(SendMessageA(tab, TCM_GETCURSEL, 0, 0), 0);
  // TCM_SETCURSEL returns the previous selection, 0, and reports nothing.
  EXPECT_EQ(SendMessageA(tab, TCM_SETCURSEL, 1, 0), 0);
  EXPECT_TRUE(Reports().empty());
  RECT first{};
  SendMessageA(tab, TCM_GETITEMRECT, 0, reinterpret_cast<LPARAM>(&first));
  // Clicking tab 0 while tab 1 is selected first sends TCN_SELCHANGING, then reports the change.
  harness::Click(tab, first.left + 3, first.top + 3);
  EXPECT_EQ(SendMessageA(tab, TCM_GETCURSEL, 0, 0), 0);
  EXPECT_EQ(CountReports(WM_NOTIFY, static_cast<int>(TCN_SELCHANGING)), 1);
  EXPECT_EQ(CountReports(WM_NOTIFY, static_cast<int>(TCN_SELCHANGE)), 1);
}

// Deleting a tab keeps the selection on its tab, or clears it with the tab.
TEST_F(CommonControlsTest, TabDeletionKeepsTheSelectionOnItsTab) {
  struct Case {
    int selected, deleted, after;
  };
  // Each case gives the selected tab, the tab deleted and the expected selection. Deleting before
  // the selection shifts it down (2 → 1). Deleting the selected tab clears it, and deleting after
  // it leaves it. Index 5 lies past the three tabs, so it fails and changes nothing.
  const Case cases[] = {{2, 0, 1}, {1, 1, -1}, {0, 2, 0}, {1, 5, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.deleted);
    HWND tab = Make(WC_TABCONTROLA, 0, 0, 0, 300, 200, 9);
    for (const char* t : {"one", "two", "three"}) {
      TCITEMA item{};
      item.mask = TCIF_TEXT;
      item.pszText = const_cast<char*>(t);
      // Index 9 lies past the end, so each tab is appended.
      SendMessageA(tab, TCM_INSERTITEMA, 9, reinterpret_cast<LPARAM>(&item));
    }
    SendMessageA(tab, TCM_SETCURSEL, static_cast<WPARAM>(c.selected), 0);
    SendMessageA(tab, TCM_SETCURFOCUS, static_cast<WPARAM>(c.selected), 0);
    EXPECT_EQ(SendMessageA(tab, TCM_DELETEITEM, static_cast<WPARAM>(c.deleted), 0),
              c.deleted < 3 ? TRUE : FALSE);
    EXPECT_EQ(SendMessageA(tab, TCM_GETCURSEL, 0, 0), c.after);
    EXPECT_EQ(SendMessageA(tab, TCM_GETCURFOCUS, 0, 0), c.after);  // the focus tab moves with it
  }
}

}  // namespace
