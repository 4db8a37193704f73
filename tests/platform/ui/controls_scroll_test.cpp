/*
 * Checks scroll bar controls and windows' own scroll bars: how the position and page are clamped
 * to the range, what SetScrollPos and GetScrollRange return, which WM_VSCROLL codes clicks and
 * drags report to the parent, and when a change leaves a repaint pending. The clamp table runs
 * against both a scroll bar control (SB_CTL) and a window's vertical bar (SB_VERT). The reported
 * codes are read from the shared report log.
 */
#include <functional>
#include <string>

#include "tests/platform/ui/controls_test_support.h"

using ctltest::CountReports;
using ctltest::Reports;

namespace {

class ScrollTest : public ctltest::ControlTest {};

// For example, range 0..100 with page 10 caps the position at 100 - 9 = 91. Range 0..9 with page
// 20 first cuts the page to the range size of 10, which caps the position at 9 - 9 = 0.
struct ClampCase {
  int min, max;
  UINT page;
  int pos;
  int expectedPos;
  UINT expectedPage;
};

// The position stays in [min, max - max(page - 1, 0)].
const ClampCase kClampCases[] = {
    {0, 100, 0, 50, 50, 0},   {0, 100, 0, 150, 100, 0}, {0, 100, 10, 100, 91, 10},
    {0, 100, 1, 100, 100, 1}, {0, 100, 10, -5, 0, 10},  {-20, 20, 5, -30, -20, 5},
    {-20, 20, 5, 20, 16, 5},  {0, 9, 20, 5, 0, 10},     {10, 10, 0, 3, 10, 0},
};

TEST_F(ScrollTest, PositionIsClampedForControlsAndWindowBars) {
  HWND bar = Make(WC_SCROLLBARA, SBS_VERT, 0, 0, 16, 200);
  HWND window = Make("CtlTestParent", WS_VSCROLL, 0, 0, 100, 100, 200);
  for (HWND target : {bar, window}) {
    int which = target == bar ? SB_CTL : SB_VERT;
    for (const ClampCase& c : kClampCases) {
      SCOPED_TRACE(testing::Message() << (target == bar ? "control " : "window ") << c.min << ".." << c.max
                                      << " page " << c.page << " pos " << c.pos);
      SCROLLINFO si{sizeof si, SIF_RANGE | SIF_PAGE | SIF_POS, c.min, c.max, c.page, c.pos, 0};
      // SetScrollInfo returns the position after clamping, not the one asked for.
      EXPECT_EQ(SetScrollInfo(target, which, &si, TRUE), c.expectedPos);
      SCROLLINFO got{sizeof got, SIF_ALL, 0, 0, 0, 0, 0};
      ASSERT_TRUE(GetScrollInfo(target, which, &got));
      EXPECT_EQ(got.nPos, c.expectedPos);
      EXPECT_EQ(got.nPage, c.expectedPage);
      EXPECT_EQ(GetScrollPos(target, which), c.expectedPos);
    }
  }
}

TEST_F(ScrollTest, SetScrollPosReturnsThePreviousPositionAndClamps) {
  HWND bar = Make(WC_SCROLLBARA, SBS_HORZ, 0, 0, 200, 16);
  SetScrollRange(bar, SB_CTL, 0, 50, TRUE);
  // 70 is clamped to 50, and the call returns the previous position, 0. The next call returns that
  // 50.
  EXPECT_EQ(SetScrollPos(bar, SB_CTL, 70, TRUE), 0);
  EXPECT_EQ(SetScrollPos(bar, SB_CTL, 10, TRUE), 50);
  int lo = -1, hi = -1;
  EXPECT_TRUE(GetScrollRange(bar, SB_CTL, &lo, &hi));
  EXPECT_EQ(lo, 0);
  EXPECT_EQ(hi, 50);
  HWND plain = Make("CtlTestParent", WS_HSCROLL, 0, 0, 100, 100, 201);
  EXPECT_TRUE(GetScrollRange(plain, SB_HORZ, &lo, &hi));
  EXPECT_EQ(hi, 100);  // a window's own bar starts at 0..100
}

TEST_F(ScrollTest, ClicksAndDragsReportEveryCode) {
  HWND bar = Make(WC_SCROLLBARA, SBS_VERT, 0, 0, 16, 216, 7);
  // Range 0..99 with a page of 10 and the thumb at the top. Every click below must report its own
  // code followed by SB_ENDSCROLL.
  SCROLLINFO si{sizeof si, SIF_RANGE | SIF_PAGE | SIF_POS, 0, 99, 10, 0, 0};
  SetScrollInfo(bar, SB_CTL, &si, TRUE);
  harness::Click(bar, 8, 5);    // top arrow
  harness::Click(bar, 8, 210);  // bottom arrow
  harness::Click(bar, 8, 150);  // below the thumb
  // With the position at 50, the thumb lies below y 30, so the next click lands above it and pages
  // up.
  SetScrollPos(bar, SB_CTL, 50, TRUE);
  harness::Click(bar, 8, 30);  // above the thumb
  std::vector<int> codes;
  for (auto& r : Reports()) {
    EXPECT_EQ(r.message, static_cast<UINT>(WM_VSCROLL));
    EXPECT_EQ(r.from, bar);
    codes.push_back(r.code);
  }
  EXPECT_EQ(codes, (std::vector<int>{SB_LINEUP, SB_ENDSCROLL, SB_LINEDOWN, SB_ENDSCROLL, SB_PAGEDOWN,
                                     SB_ENDSCROLL, SB_PAGEUP, SB_ENDSCROLL}));

  Reports().clear();
  SetScrollPos(bar, SB_CTL, 0, TRUE);
  harness::MouseDown(bar, 8, 20);  // on the thumb
  harness::MoveMouse(bar, 8, 120, MK_LBUTTON);
  // Read between the move and the release. The track position must already follow the drag while
  // nPos is still 0.
  SCROLLINFO track{sizeof track, SIF_TRACKPOS | SIF_POS, 0, 0, 0, 0, 0};
  GetScrollInfo(bar, SB_CTL, &track);
  harness::MouseUp(bar, 8, 120);
  // Exactly three reports: the press on the thumb alone reports nothing, and the move, the release
  // and the end each report once.
  ASSERT_EQ(Reports().size(), 3u);
  EXPECT_EQ(Reports()[0].code, SB_THUMBTRACK);
  EXPECT_EQ(Reports()[0].word, track.nTrackPos);
  EXPECT_GT(track.nTrackPos, 0);
  EXPECT_EQ(track.nPos, 0);  // the parent moves the position, not the bar
  EXPECT_EQ(Reports()[1].code, SB_THUMBPOSITION);
  EXPECT_EQ(Reports()[2].code, SB_ENDSCROLL);
}

TEST_F(ScrollTest, RightButtonReleaseShowsNoContextMenu) {
  HWND bar = Make(WC_SCROLLBARA, SBS_VERT, 0, 0, 16, 100);
  harness::RightClick(bar, 8, 50);
  EXPECT_EQ(CountReports(WM_CONTEXTMENU, 0), 0);
}

}  // namespace

namespace {

// A change made with redraw asked for repaints the bar (its thumb moves or
// appears); one without it waits for the next paint.
TEST_F(ScrollTest, ChangesWithRedrawRepaintTheBar) {
  // Each change runs without redraw and then with redraw. UpdateWindow first flushes any paint
  // left pending, so an update region found afterwards can only come from the change itself.
  HWND bar = Make(WC_SCROLLBARA, SBS_HORZ, 0, 0, 200, 16);
  struct Case {
    const char* what;
    std::function<void(BOOL redraw)> change;
  };
  const Case cases[] = {
      {"SetScrollInfo",
       [&](BOOL redraw) {
         // Range 0..63 with a page of 20, which also gives the bar a thumb.
         SCROLLINFO info{sizeof(SCROLLINFO), SIF_RANGE | SIF_PAGE, 0, 63, 20, 0, 0};
         SetScrollInfo(bar, SB_CTL, &info, redraw);
       }},
      {"SetScrollPos", [&](BOOL redraw) { SetScrollPos(bar, SB_CTL, 10, redraw); }},
      {"SetScrollRange", [&](BOOL redraw) { SetScrollRange(bar, SB_CTL, 0, 40, redraw); }},
  };
  for (const Case& c : cases) {
    for (BOOL redraw : {FALSE, TRUE}) {
      SCOPED_TRACE(std::string(c.what) + (redraw ? " with redraw" : " without"));
      UpdateWindow(bar);
      RECT pending{};
      ASSERT_FALSE(GetUpdateRect(bar, &pending, FALSE));
      c.change(redraw);
      EXPECT_EQ(GetUpdateRect(bar, &pending, FALSE) != FALSE, redraw != FALSE);
    }
  }
}

}  // namespace
