#include "framework/wnd_class.h"

#include <gtest/gtest.h>

#include <vector>

#include "dib_image_test_support.h"
#include "dlg_test_support.h"
#include "tests/platform/ui/paint_support.h"
#include "tests/support/temp_folder.h"

namespace {

using dlgtest::PaletteDlg;

class WndClassTest : public ::testing::Test {
 protected:
  void SetUp() override { dlgtest::ResetAll(); }
  void TearDown() override { dlgtest::ResetAll(); }
};

RECT WindowRectOf(HWND w) {
  RECT r{};
  GetWindowRect(w, &r);
  return r;
}

TEST_F(WndClassTest, SavedPositionPlacement) {
  RECT work{};
  SystemParametersInfoA(SPI_GETWORKAREA, 0, &work, 0);
  struct Case {
    const char* name;
    int savedX, savedY;
    bool moved;
    int x, y;  // expected top-left when moved
  };
  const Case cases[] = {
      {"none", -1000, 100, false, 0, 0},
      {"inside", 40, 50, true, 40, 50},
      {"negative", -20, -5, true, 0, 0},
      {"off right", 5000, 60, true, -1, 60},  // x: right edge on the work area's
  };
  for (const Case& c : cases) {
    WindowList list;
    PaletteDlg dialog(&list);
    dialog.m_nSavedX = c.savedX;
    dialog.m_nSavedY = c.savedY;
    dialog.CreateModeless(0, 0);
    // Where the dialog manager put it, before placement.
    RECT r = WindowRectOf(dialog.GetHwnd());
    if (!c.moved) {
      PaletteDlg fresh(&list);
      fresh.CreateModeless(0, 0);
      RECT unplaced = WindowRectOf(fresh.GetHwnd());
      EXPECT_EQ(r.left, unplaced.left) << c.name;
      EXPECT_EQ(r.top, unplaced.top) << c.name;
      EXPECT_EQ(dialog.m_nSavedX, -1000) << c.name;
      continue;
    }
    int width = r.right - r.left;
    int x = c.x == -1 ? work.right - width : c.x;
    EXPECT_EQ(r.left, x) << c.name;
    EXPECT_EQ(r.top, c.y) << c.name;
    EXPECT_EQ(dialog.m_nSavedX, x) << c.name;
    if (c.x == -1) {
      EXPECT_EQ(r.right, work.right) << c.name;
    }
  }
}

TEST_F(WndClassTest, PressEdgeReportedToOneWindowOnly) {
  // A plain window, so no window object updates its mouse state meanwhile.
  HWND plain = CreateWindowExA(0, "STATIC", "", WS_POPUP | WS_VISIBLE, 0, 0, 50, 50, nullptr, nullptr, nullptr,
                               nullptr);
  harness::MouseDown(plain, 5, 5);
  MouseState first, second;
  EXPECT_EQ(first.Update(7), 1);
  second.Update(7);
  EXPECT_EQ(first.bLeftDown, 1);
  EXPECT_EQ(first.bLeftPressed, 1);
  EXPECT_EQ(second.bLeftDown, 1);
  EXPECT_EQ(second.bLeftPressed, 0);
  harness::MouseUp(plain, 5, 5);
  first.Update(7);
  EXPECT_EQ(first.bLeftReleased, 1);
  EXPECT_EQ(first.bLeftPressed, 0);
}

// The right-click test on a window whose view (100 x 100) is the top-left
// of its client area; the rest stands for a status bar beside the view.
// Each step moves the pointer (and may press or let go of the right
// button), then the window sees it (a message, an idle step that follows
// the pointer beyond the view, or nothing) and asks the test three times.
TEST_F(WndClassTest, RightClickIsOnceForEachReleaseOverTheView) {
  class Viewed : public WND_CLASS {};
  enum Act { kMove, kPress, kRelease };
  enum Seen { kMessage, kFollowEverywhere, kNotSeen };
  struct Step {
    Act act;
    int x, y;
    int clicked;
    Seen seen = kMessage;
  };
  const struct {
    const char* what;
    std::vector<Step> steps;
  } cases[] = {
      {"a click over the view, then messages beside it and over it",
       {{kPress, 20, 20, 0},
        {kRelease, 20, 20, 1},
        {kMove, 150, 20, 0},
        {kMove, 150, 20, 0},
        {kMove, 30, 30, 0}}},
      {"a release beside the view, the pointer back over it",
       {{kPress, 20, 20, 0},
        {kMove, 150, 20, 0},
        {kRelease, 150, 20, 0},
        {kMove, 20, 20, 0},
        {kMove, 25, 20, 0}}},
      {"a press beside the view, let go over it",
       {{kPress, 150, 20, 0}, {kMove, 20, 20, 0}, {kRelease, 20, 20, 1}}},
      {"a release beside the view seen by a step that follows the pointer there",
       {{kPress, 20, 20, 0},
        {kMove, 150, 20, 0, kFollowEverywhere},
        {kRelease, 150, 20, 0, kFollowEverywhere},
        {kMove, 20, 20, 0}}},
      {"a release over the view asked about before the window sees it",
       {{kPress, 20, 20, 0}, {kRelease, 20, 20, 0, kNotSeen}, {kMove, 20, 20, 1}, {kMove, 20, 20, 0}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    dlgtest::ResetAll();
    Viewed w;
    w.SetLayout(100, 100, 10, 10, 100, 100, WS_POPUP, 0, 0, 0, 0, 0);
    HWND hwnd = CreateWindowExA(0, "STATIC", "", WS_POPUP | WS_VISIBLE, 0, 0, 200, 100, nullptr, nullptr,
                                nullptr, nullptr);
    SetActiveWindow(hwnd);
    w.m_bReady = 1;
    w.WndProc(hwnd, WM_NULL, 0, 0);
    EXPECT_EQ(w.IsRightClicked(), 0);  // arms: the button is up
    for (size_t i = 0; i < c.steps.size(); ++i) {
      const Step& s = c.steps[i];
      harness::MoveMouse(hwnd, s.x, s.y);
      if (s.act == kPress) harness::MouseDown(hwnd, s.x, s.y, true);
      if (s.act == kRelease) harness::MouseUp(hwnd, s.x, s.y, true);
      if (s.seen == kMessage) w.WndProc(hwnd, WM_NULL, 0, 0);
      if (s.seen == kFollowEverywhere) w.UpdateMouse(1, 7);
      EXPECT_EQ(w.IsRightClicked(), s.clicked) << "step " << i;
      // Asked again for the same message: a release counts once.
      EXPECT_EQ(w.IsRightClicked(), 0) << "step " << i;
      EXPECT_EQ(w.IsRightClicked(), 0) << "step " << i;
    }
    DestroyWindow(hwnd);
  }
}

TEST_F(WndClassTest, LayoutWaitsForToolbar) {
  class Tooled : public WND_CLASS {};
  Tooled w;
  w.SetLayout(200, 100, 50, 50, 400, 300, WS_OVERLAPPEDWINDOW, 0, 1, 0, 0, 3);
  HWND hwnd = CreateWindowExA(0, "STATIC", "", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
  w.WndProc(hwnd, WM_NULL, 0, 0);
  EXPECT_EQ(w.m_bLayoutDone, 0);
  w.m_hToolbar = CreateWindowExA(0, "STATIC", "", WS_CHILD, 0, 0, 200, 24, hwnd, nullptr, nullptr, nullptr);
  w.WndProc(hwnd, WM_NULL, 0, 0);
  EXPECT_EQ(w.m_bLayoutDone, 1);
  EXPECT_EQ(w.m_nViewY, 24);
  // The initial size is the view's: scroll-bar controls and the tool bar
  // are added around it.
  EXPECT_EQ(w.m_nViewWidth, 200);
  EXPECT_EQ(w.m_nViewHeight, 100);
  EXPECT_EQ(w.m_rcClient.Width(), 200 + GetSystemMetrics(SM_CXVSCROLL));
  EXPECT_EQ(w.m_rcClient.Height(), 100 + 24 + GetSystemMetrics(SM_CYHSCROLL));
  MINMAXINFO info{};
  w.OnGetMinMaxInfo(reinterpret_cast<LPARAM>(&info));
  EXPECT_EQ(info.ptMaxTrackSize.x, 400 + w.m_nFrameWidth + w.m_nExtraWidth);
  DestroyWindow(hwnd);
}

TEST(WndClassFunctions, MessageNamesAndDeleteDialog) {
  EXPECT_STREQ(GetMessageName(WM_NULL), "WM_NULL");
  EXPECT_STREQ(GetMessageName(WM_COMMAND), "WM_COMMAND");
  EXPECT_STREQ(GetMessageName(0x7FFF), "32767");
  int* p = new int(3);
  EXPECT_EQ(DeleteDialog(p), 1);
  EXPECT_EQ(p, nullptr);
  EXPECT_EQ(DeleteDialog(p), 0);
}


// The strip buttons draw their pictures: the tool bar selects the strip
// into a DC of its own, which works only for a bitmap selected nowhere.
class ToolbarStripTest : public painttest::PaintTest {
 protected:
  TempFolder folder_;
};

TEST_F(ToolbarStripTest, StripButtonsDrawTheirPictures) {
  // Two 16 x 15 pictures: red and blue squares on the transparent grey.
  dibtest::BmpLayout bmp;
  bmp.width = 32;
  for (int y = 0; y < 15; ++y) {
    dibtest::Row row;
    for (int x = 0; x < 32; ++x) {
      const bool inside = y >= 4 && y < 11 && (x % 16) >= 4 && (x % 16) < 12;
      const uint8_t b = inside ? (x < 16 ? 0x00 : 0xFF) : 0xC0, g = inside ? 0x00 : 0xC0,
                    r = inside ? (x < 16 ? 0xFF : 0x00) : 0xC0;
      row.insert(row.end(), {b, g, r});
    }
    bmp.rows.push_back(row);
  }
  dibtest::WriteFile("e_image/Strip.bmp", dibtest::MakeBmp(bmp));

  class Tooled : public WND_CLASS {};
  Tooled w;
  HWND frame = MakeFrame("strip", 200, 60);
  w.m_hWnd = frame;
  w.m_hToolbar = Make(frame, TOOLBARCLASSNAMEA, 0, 0, 0, 0, 0, 90);
  TBBUTTON plain{0, 101, TBSTATE_ENABLED, TBSTYLE_BUTTON, {}, 0, 0};
  ToolbarButton buttons[] = {{plain, "赤"}, {plain, "青"}};
  buttons[1].button.iBitmap = 1;
  buttons[1].button.idCommand = 102;
  w.AddToolbarBitmapButtons(buttons, 2, "e_image\\Strip.bmp");
  ASSERT_EQ(SendMessageA(w.m_hToolbar, TB_BUTTONCOUNT, 0, 0), 2);
  PaintAll(frame);

  for (int i = 0; i < 2; ++i) {
    RECT r{};
    ASSERT_TRUE(SendMessageA(w.m_hToolbar, TB_GETITEMRECT, i, reinterpret_cast<LPARAM>(&r)));
    const int cx = (r.left + r.right) / 2, cy = (r.top + r.bottom) / 2;
    EXPECT_EQ(Pixel(w.m_hToolbar, cx, cy), i == 0 ? RGB(0xFF, 0, 0) : RGB(0, 0, 0xFF)) << "button " << i;
    // The grey around the square is left out: the face shows.
    EXPECT_EQ(Pixel(w.m_hToolbar, r.left + 3, cy), GetSysColor(COLOR_BTNFACE)) << "button " << i;
  }
  // A missing strip adds nothing.
  w.AddToolbarBitmapButtons(buttons, 2, "e_image\\Missing.bmp");
  EXPECT_EQ(SendMessageA(w.m_hToolbar, TB_BUTTONCOUNT, 0, 0), 2);
  DestroyWindow(frame);
  w.m_hWnd = nullptr;
}

}  // namespace
