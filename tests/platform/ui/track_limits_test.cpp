/*
 * Tests how window resizes are held to track-size limits. LimitedProc answers WM_GETMINMAXINFO
 * from the shared globals g_minTrack and g_maxTrack, counts each query in g_asked and records the
 * client size of each WM_SIZE. SetUp resets the harness, registers the class and sets the limits
 * to 200x150 minimum and 500x400 maximum, so a test that changes the globals must do so after
 * SetUp. The tests resize through harness::ResizeByUser, SetWindowPos and MoveWindow, and also
 * call the ui clamp helpers directly.
 */
#include "platform/ui/track_limits.h"

#include <gtest/gtest.h>

#include "platform/ui/harness.h"

namespace {

// An x of 0 leaves that limit at the default; only x is tested, so a y set with x left at 0 is
// ignored too.
POINT g_minTrack{0, 0};  // 0: leave the default
POINT g_maxTrack{0, 0};
int g_asked = 0;
SIZE g_lastClient{0, 0};

LRESULT CALLBACK LimitedProc(HWND w, UINT m, WPARAM wp, LPARAM lp) {
  if (m == WM_GETMINMAXINFO) {
    auto* info = reinterpret_cast<MINMAXINFO*>(lp);
    ++g_asked;
    if (g_minTrack.x) info->ptMinTrackSize = g_minTrack;
    if (g_maxTrack.x) info->ptMaxTrackSize = g_maxTrack;
    return 0;
  }
  // WM_SIZE carries the new client width and height in the low and high words of lp; the first
  // test compares them with GetClientRect.
  if (m == WM_SIZE) g_lastClient = SIZE{LOWORD(lp), HIWORD(lp)};
  return DefWindowProcA(w, m, wp, lp);
}

class TrackLimitsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    harness::Reset();
    WNDCLASSA wc{};
    wc.lpfnWndProc = LimitedProc;
    wc.lpszClassName = "TrackLimited";
    RegisterClassA(&wc);
    g_minTrack = POINT{200, 150};
    g_maxTrack = POINT{500, 400};
  }
  // Unregistering lets the next test's SetUp register the class afresh with LimitedProc.
  void TearDown() override {
    harness::Reset();
    UnregisterClassA("TrackLimited", nullptr);
  }

  // Every window starts at (10,10) with an outer size of 300x250, which lies inside the limits
  // that SetUp sets.
  static HWND Make(DWORD style) {
    return CreateWindowExA(0, "TrackLimited", "limits", style | WS_VISIBLE, 10, 10, 300, 250, nullptr,
                           nullptr, nullptr, nullptr);
  }
  static SIZE WindowSize(HWND w) {
    RECT r;
    GetWindowRect(w, &r);
    return SIZE{r.right - r.left, r.bottom - r.top};
  }
};

TEST_F(TrackLimitsTest, AResizeByTheUserStaysWithinTheAnsweredTrackSizes) {
  HWND w = Make(WS_OVERLAPPEDWINDOW);
  struct Case {
    SIZE asked;
    SIZE taken;
  } cases[] = {
      {{800, 300}, {500, 300}},  // wider than the maximum
      {{100, 100}, {200, 150}},  // narrower and lower than the minimum
      {{320, 260}, {320, 260}},  // within
      {{600, 90}, {500, 150}},   // both edges at once
      {{500, 400}, {500, 400}},  // exactly the maximum
  };
  // Each axis is clamped on its own: for {600,90} the width is cut to the 500 maximum and the
  // height raised to the 150 minimum.
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.asked.cx) + "x" + std::to_string(c.asked.cy));
    g_asked = 0;
    harness::ResizeByUser(w, c.asked.cx, c.asked.cy);
    SIZE size = WindowSize(w);
    EXPECT_EQ(size.cx, c.taken.cx);
    EXPECT_EQ(size.cy, c.taken.cy);
    EXPECT_GE(g_asked, 1);
    RECT client;
    GetClientRect(w, &client);
    EXPECT_EQ(g_lastClient.cx, client.right);
    EXPECT_EQ(g_lastClient.cy, client.bottom);
  }
  // KeptTrackLimits gives back the limits from the window's last answer, so both limits read here
  // are the ones SetUp set.
  MINMAXINFO kept = ui::KeptTrackLimits(w);
  EXPECT_EQ(kept.ptMaxTrackSize.x, 500);
  EXPECT_EQ(kept.ptMinTrackSize.y, 150);
}

// A fixed popup has neither a sizing frame nor the overlapped style, so it takes the asked 900x20
// unclamped; SWP_NOSIZE leaves the starting 300x250.
TEST_F(TrackLimitsTest, SetWindowPosHoldsSizingFramesAndOverlappedWindowsOnly) {
  struct Case {
    const char* what;
    DWORD style;
    UINT flags;
    SIZE taken;
  } cases[] = {
      {"overlapped", WS_OVERLAPPEDWINDOW, SWP_NOZORDER, {500, 150}},
      {"popup with a sizing frame", WS_POPUP | WS_CAPTION | WS_THICKFRAME, SWP_NOZORDER, {500, 150}},
      {"fixed popup", WS_POPUP | WS_CAPTION, SWP_NOZORDER, {900, 20}},
      {"moved only", WS_OVERLAPPEDWINDOW, SWP_NOZORDER | SWP_NOSIZE, {300, 250}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    HWND w = Make(c.style);
    SetWindowPos(w, nullptr, 5, 5, 900, 20, c.flags);
    SIZE size = WindowSize(w);
    EXPECT_EQ(size.cx, c.taken.cx);
    EXPECT_EQ(size.cy, c.taken.cy);
    DestroyWindow(w);
  }
  HWND w = Make(WS_OVERLAPPEDWINDOW);
  // MoveWindow is clamped too: 1000x1000 ends at the 500x400 maximum.
  MoveWindow(w, 0, 0, 1000, 1000, TRUE);
  EXPECT_EQ(WindowSize(w).cx, 500);
  EXPECT_EQ(WindowSize(w).cy, 400);
}

TEST_F(TrackLimitsTest, WithoutAnAnswerTheSystemTrackSizesHold) {
  // With both limits zero, LimitedProc leaves the defaults, so 10 wide rises to the system minimum
  // track width and 20000 high falls to the system maximum track height.
  g_minTrack = g_maxTrack = POINT{0, 0};
  HWND w = Make(WS_OVERLAPPEDWINDOW);
  harness::ResizeByUser(w, 10, 20000);
  SIZE size = WindowSize(w);
  EXPECT_EQ(size.cx, GetSystemMetrics(SM_CXMINTRACK));
  EXPECT_EQ(size.cy, GetSystemMetrics(SM_CYMAXTRACK));
}

// When the minimum exceeds the maximum, the minimum wins on both axes: 250 rises to 300, and 100
// rises to 300 instead of stopping at 200.
TEST_F(TrackLimitsTest, CrossedLimitsGiveTheMinimum) {
  MINMAXINFO limits = ui::DefaultTrackLimits();
  limits.ptMinTrackSize = POINT{300, 300};
  limits.ptMaxTrackSize = POINT{200, 200};
  SIZE s = ui::ClampToTrackLimits(limits, SIZE{250, 100});
  EXPECT_EQ(s.cx, 300);
  EXPECT_EQ(s.cy, 300);
  // A handle that names no window resizes to a width of 0.
  EXPECT_EQ(ui::ResizeFromHost(reinterpret_cast<HWND>(0x1234), 10, 10).cx, 0);  // dead window
}

}  // namespace
