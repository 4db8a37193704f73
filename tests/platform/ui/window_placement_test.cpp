// Where top-level windows come to lie: inside the work area when shown, and
// wherever a caption drag takes them (the window system's own move, which
// needs no window manager).
#include <gtest/gtest.h>

#include <vector>

#include "platform/core/host_screen.h"
#include "platform/ui/harness.h"
#include "platform/ui/input_translation.h"
#include "platform/ui/menu_paint.h"
#include "platform/ui/window_table.h"
#include "platform/ui/winuser.h"

namespace {

class WindowPlacementTest : public ::testing::Test {
 protected:
  void SetUp() override {
    harness::Reset();
    WNDCLASSA wc{};
    wc.lpfnWndProc = DefWindowProcA;
    wc.lpszClassName = "PlacementFrame";
    RegisterClassA(&wc);
    SystemParametersInfoA(SPI_GETWORKAREA, 0, &work_, 0);
  }
  void TearDown() override { harness::Reset(); }
  HWND Make(DWORD style, int x, int y, int width, int height) {
    return CreateWindowExA(0, "PlacementFrame", "w", style, x, y, width, height, nullptr, nullptr, nullptr,
                           nullptr);
  }
  RECT work_{};
};

TEST_F(WindowPlacementTest, AWindowShownComesInsideTheWorkArea) {
  const DWORD framed = WS_POPUP | WS_CAPTION | WS_SYSMENU;
  struct Case {
    const char* what;
    POINT at;
    SIZE size;
    POINT expected;  // where it is once shown; LONG_MIN: relative to the work area's far edges
  };
  const int w = 300, h = 200;
  const Case cases[] = {
      {"inside", {100, 100}, {w, h}, {100, 100}},
      {"off the right edge", {work_.right - 100, 50}, {w, h}, {work_.right - w, 50}},
      {"below the bottom", {50, work_.bottom - 20}, {w, h}, {50, work_.bottom - h}},
      {"past both", {work_.right - 10, work_.bottom - 10}, {w, h}, {work_.right - w, work_.bottom - h}},
      {"above and left", {-50, -30}, {w, h}, {work_.left, work_.top}},
      {"taller than the work area", {20, 40}, {w, work_.bottom + 40}, {20, work_.top}},
      {"wholly off the screen", {9999, 9999}, {w, h}, {9999, 9999}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    HWND window = Make(framed, c.at.x, c.at.y, c.size.cx, c.size.cy);
    ShowWindow(window, SW_SHOW);
    RECT r{};
    GetWindowRect(window, &r);
    EXPECT_EQ(r.left, c.expected.x);
    EXPECT_EQ(r.top, c.expected.y);
    EXPECT_EQ(r.right - r.left, c.size.cx);
    DestroyWindow(window);
  }
  // A window owned by one off the screen (a message box centred on it) comes
  // to the screen.
  HWND away = Make(framed, 9999, 9999, w, h);
  HWND owned = CreateWindowExA(0, "PlacementFrame", "owned", framed, 9999 + 50, 9999 + 50, w, h, away,
                               nullptr, nullptr, nullptr);
  ShowWindow(away, SW_SHOW);
  ShowWindow(owned, SW_SHOW);
  RECT o{};
  GetWindowRect(owned, &o);
  EXPECT_EQ(o.left, work_.right - w);
  EXPECT_EQ(o.top, work_.bottom - h);
  // One made on the screen and moved off every monitor before it is shown
  // (a place saved beside a monitor that has gone), to either side, comes
  // back to the nearest edge of the work area.
  for (POINT to : {POINT{9999, 9999}, POINT{-5000, 200}}) {
    HWND moved = Make(framed, 100, 100, w, h);
    SetWindowPos(moved, nullptr, to.x, to.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    ShowWindow(moved, SW_SHOW);
    RECT m{};
    GetWindowRect(moved, &m);
    EXPECT_EQ(m.left, to.x > 0 ? work_.right - w : work_.left) << to.x;
    EXPECT_EQ(m.top, to.y > 1000 ? work_.bottom - h : 200) << to.x;
    DestroyWindow(moved);
  }
  // A window shown from its creation is placed the same way.
  HWND shown = Make(framed | WS_VISIBLE, work_.right - 10, 10, w, h);
  RECT r{};
  GetWindowRect(shown, &r);
  EXPECT_EQ(r.right, work_.right);
}

// Two monitors side by side, the second taller with a panel along its
// bottom: a window on either is on the screen and comes inside the work
// area of the monitor it lies on (mostly); one on neither is kept off the
// screen, and one owned by it comes to the nearest monitor. Menus open on
// the monitor of their point. The virtual screen holds both.
TEST_F(WindowPlacementTest, AWindowOnAnyMonitorComesInsideThatMonitorsWorkArea) {
  SetHostMonitors({{{0, 0, 1280, 800}, {0, 0, 1280, 770}}, {{1280, 0, 2560, 900}, {1280, 0, 2560, 860}}});
  const DWORD framed = WS_POPUP | WS_CAPTION | WS_SYSMENU;
  HWND away = Make(framed, 9999, 9999, 300, 200);
  struct Case {
    const char* what;
    POINT at;
    HWND owner;
    POINT expected;
  };
  const Case cases[] = {
      {"on the second", {1500, 100}, nullptr, {1500, 100}},
      {"past the second's right edge", {2400, 100}, nullptr, {2260, 100}},
      {"into the second's panel", {1500, 800}, nullptr, {1500, 660}},
      {"across both, mostly on the second", {1200, 100}, nullptr, {1280, 100}},
      {"across both, mostly on the first", {1000, 700}, nullptr, {980, 570}},
      {"on neither", {2600, 100}, nullptr, {2600, 100}},
      {"owned by one on neither", {2600, 100}, away, {2260, 100}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    HWND window = CreateWindowExA(0, "PlacementFrame", "w", framed, c.at.x, c.at.y, 300, 200, c.owner,
                                  nullptr, nullptr, nullptr);
    ShowWindow(window, SW_SHOW);
    RECT r{};
    GetWindowRect(window, &r);
    EXPECT_EQ(r.left, c.expected.x);
    EXPECT_EQ(r.top, c.expected.y);
    DestroyWindow(window);
  }
  HMENU menu = CreatePopupMenu();
  AppendMenuA(menu, MF_STRING, 1, "item");
  for (POINT at : {POINT{2550, 890}, POINT{1270, 790}}) {
    HWND m = ui::CreateMenuWindow(menu, at.x, at.y, nullptr);
    RECT r{};
    GetWindowRect(m, &r);
    EXPECT_EQ(r.right, at.x < 1280 ? 1280 : 2560) << "menu at " << at.x;
    EXPECT_EQ(r.bottom, at.x < 1280 ? 800 : 900) << "menu at " << at.x;
    DestroyWindow(m);
  }
  DestroyMenu(menu);
  EXPECT_EQ(GetSystemMetrics(SM_CMONITORS), 2);
  EXPECT_EQ(GetSystemMetrics(SM_XVIRTUALSCREEN), 0);
  EXPECT_EQ(GetSystemMetrics(SM_CXVIRTUALSCREEN), 2560);
  EXPECT_EQ(GetSystemMetrics(SM_CYVIRTUALSCREEN), 900);
  EXPECT_EQ(GetSystemMetrics(SM_CXSCREEN), 1280);
  // The monitor of a place: the one it lies on most, else the nearest, none
  // or the first, as asked.
  const struct {
    const char* what;
    RECT place;
    DWORD flags;
    int monitor;  // 1 or 2; 0 for none
  } places[] = {
      {"on the second", {1500, 100, 1600, 200}, MONITOR_DEFAULTTONULL, 2},
      {"across both, mostly on the second", {1200, 100, 1400, 200}, MONITOR_DEFAULTTONEAREST, 2},
      {"beyond the second's far edge", {2700, 100, 2800, 200}, MONITOR_DEFAULTTONEAREST, 2},
      {"below the second", {1500, 1000, 1600, 1100}, MONITOR_DEFAULTTONEAREST, 2},
      {"left of the first", {-300, 100, -200, 200}, MONITOR_DEFAULTTONEAREST, 1},
      {"beyond the second's far edge, none asked", {2700, 100, 2800, 200}, MONITOR_DEFAULTTONULL, 0},
      {"beyond the second's far edge, the first asked", {2700, 100, 2800, 200}, MONITOR_DEFAULTTOPRIMARY, 1},
  };
  for (const auto& p : places) {
    SCOPED_TRACE(p.what);
    const HMONITOR m = MonitorFromRect(&p.place, p.flags);
    if (p.monitor == 0) {
      EXPECT_EQ(m, nullptr);
      continue;
    }
    MONITORINFO info{};
    info.cbSize = sizeof info;
    ASSERT_TRUE(GetMonitorInfoA(m, &info));
    EXPECT_EQ(info.rcMonitor.left, p.monitor == 1 ? 0 : 1280);
    EXPECT_EQ(info.dwFlags, p.monitor == 1 ? DWORD{MONITORINFOF_PRIMARY} : DWORD{0});
  }
  SetHostMonitors({});
}

// The second monitor switched off: a window wholly on the first stays, and
// so do one kept off the screen and a hidden one; one on the second or
// partly on it comes inside the first's work area, a window it owns with
// it by the same offset (then kept inside). While both monitors are there,
// nothing moves, not even a window across both.
TEST_F(WindowPlacementTest, AMonitorGoneBringsItsWindowsOntoTheOther) {
  SetHostMonitors({{{0, 0, 1280, 800}, {0, 0, 1280, 770}}, {{1280, 0, 2560, 800}, {1280, 0, 2560, 800}}});
  const DWORD framed = WS_POPUP | WS_CAPTION | WS_SYSMENU;
  HWND away = Make(framed, 9999, 9999, 300, 200);
  ShowWindow(away, SW_SHOWNA);
  struct Case {
    const char* what;
    POINT at;
    int owner;  // the row of the owner (-1: none)
    POINT expected;
  };
  const Case cases[] = {
      {"on the first", {100, 100}, -1, {100, 100}},
      {"across both", {1200, 100}, -1, {980, 100}},
      {"on the second", {2000, 100}, -1, {980, 100}},
      {"owned by the one on the second", {1700, 300}, 2, {680, 300}},
      {"owned by it, past its right", {2250, 590}, 2, {980, 570}},
      {"on the second, lower than the first's work area", {1300, 590}, -1, {980, 570}},
  };
  std::vector<HWND> windows;
  for (const Case& c : cases) {
    HWND owner = c.owner >= 0 ? windows[c.owner] : nullptr;
    windows.push_back(
        CreateWindowExA(0, "PlacementFrame", "w", framed, 0, 0, 300, 200, owner, nullptr, nullptr, nullptr));
    ShowWindow(windows.back(), SW_SHOWNA);
    SetWindowPos(windows.back(), nullptr, c.at.x, c.at.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  }
  HWND hidden = Make(framed, 1500, 400, 300, 200);
  auto at = [](HWND window) {
    RECT r{};
    GetWindowRect(window, &r);
    return POINT{r.left, r.top};
  };
  ui::BringOntoMonitors();
  for (size_t i = 0; i < windows.size(); ++i) {
    SCOPED_TRACE(cases[i].what);
    EXPECT_EQ(at(windows[i]).x, cases[i].at.x);
    EXPECT_EQ(at(windows[i]).y, cases[i].at.y);
  }
  SetHostMonitors({{{0, 0, 1280, 800}, {0, 0, 1280, 770}}});
  ui::BringOntoMonitors();
  for (size_t i = 0; i < windows.size(); ++i) {
    SCOPED_TRACE(cases[i].what);
    EXPECT_EQ(at(windows[i]).x, cases[i].expected.x);
    EXPECT_EQ(at(windows[i]).y, cases[i].expected.y);
  }
  EXPECT_EQ(at(away).x, 9999);
  EXPECT_EQ(at(hidden).x, 1500);
  SetHostMonitors({});
}

ui::MouseInput Mouse(ui::MouseAction action, POINT at) {
  ui::MouseInput in;
  in.action = action;
  in.screen = at;
  return in;
}

// Pressing on the caption and dragging moves the window with the pointer;
// the release ends the move and the capture, where it was made: also when
// it is told at a place no move went to (the host lost the moves on the way).
TEST_F(WindowPlacementTest, ACaptionDragMovesTheWindowUntilTheRelease) {
  struct Case {
    std::vector<POINT> moves;  // from the grip
    POINT release;             // from the grip
  };
  for (const Case& c : {Case{{{40, 30}, {90, 70}}, {90, 70}}, Case{{{20, 10}}, {300, 200}}}) {
    HWND window = Make(WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_VISIBLE, 100, 100, 300, 200);
    RECT from{};
    GetWindowRect(window, &from);
    const POINT grip{from.left + 80, from.top + GetSystemMetrics(SM_CYCAPTION) / 2 + 2};
    ASSERT_EQ(SendMessageA(window, WM_NCHITTEST, 0, MAKELPARAM(grip.x, grip.y)), HTCAPTION);
    auto at = [&](POINT d) { return POINT{grip.x + d.x, grip.y + d.y}; };
    for (POINT d : c.moves)
      harness::OnIdle([&, d] { ui::DeliverMouse(Mouse(ui::MouseAction::kMove, at(d))); });
    harness::OnIdle([&] { ui::DeliverMouse(Mouse(ui::MouseAction::kUp, at(c.release))); });
    ui::DeliverMouse(Mouse(ui::MouseAction::kMove, grip));
    ui::DeliverMouse(Mouse(ui::MouseAction::kDown, grip));
    harness::Pump();
    RECT to{};
    GetWindowRect(window, &to);
    EXPECT_EQ(to.left, from.left + c.release.x) << c.moves.size() << " moves";
    EXPECT_EQ(to.top, from.top + c.release.y) << c.moves.size() << " moves";
    EXPECT_EQ(to.right - to.left, from.right - from.left);
    EXPECT_EQ(GetCapture(), nullptr);
    DestroyWindow(window);
  }
}

// A quick drag: the pointer leaves the window and the button comes up
// before the press is handled, so the move and the release go to no
// window. The window still ends where the pointer was released, and the
// move ends with it.
TEST_F(WindowPlacementTest, AQuickCaptionDragEndsWhereThePointerWasReleased) {
  HWND window = Make(WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_VISIBLE, 100, 100, 300, 200);
  RECT from{};
  GetWindowRect(window, &from);
  const POINT grip{from.left + 80, from.top + GetSystemMetrics(SM_CYCAPTION) / 2 + 2};
  const POINT end{grip.x - 60, from.top - 40};  // above the window, over no window
  ASSERT_EQ(WindowFromPoint(end), nullptr);
  bool held = false;
  harness::OnIdle([&] {
    held = GetCapture() == window;
    ui::DeliverMouse(Mouse(ui::MouseAction::kUp, end));
  });
  ui::DeliverMouse(Mouse(ui::MouseAction::kMove, grip));
  ui::DeliverMouse(Mouse(ui::MouseAction::kDown, grip));
  ui::DeliverMouse(Mouse(ui::MouseAction::kMove, end));
  ui::DeliverMouse(Mouse(ui::MouseAction::kUp, end));
  harness::Pump();
  EXPECT_FALSE(held) << "the move waited for a release that had come";
  RECT to{};
  GetWindowRect(window, &to);
  EXPECT_EQ(to.left, from.left - 60);
  EXPECT_EQ(to.top, end.y - (grip.y - from.top));
  EXPECT_EQ(GetCapture(), nullptr);
}

}  // namespace
