/*
 * Checks that windows drawn through the headless display back end come out as the expected pixels.
 * Each test builds windows (a main window with a menu bar, or a popup menu window), pumps messages
 * so they paint, writes a PNG snapshot and reads single pixels back, comparing them with system
 * colours. kFrameSize, kCaptionHeight and kMenuHeight locate the caption and menu-bar rows.
 * harness::Reset runs before and after every test, so each test starts from its own windows.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <functional>
#include <string>

#include "platform/display/display.h"
#include "platform/display/snapshot.h"
#include "platform/gdi/wingdi.h"
#include "platform/ui/classic_theme.h"
#include "platform/ui/harness.h"
#include "platform/ui/menu_paint.h"
#include "platform/ui/window_internal.h"
#include "tests/support/temp_folder.h"

namespace {

class HeadlessSnapshot : public ::testing::Test {
 protected:
  void SetUp() override {
    display::StartDisplay(display::BackendKind::kHeadless);
    harness::Reset();
  }
  void TearDown() override { harness::Reset(); }
};

LRESULT CALLBACK PlainProc(HWND w, UINT m, WPARAM wp, LPARAM lp) { return DefWindowProcA(w, m, wp, lp); }

HWND MakeMainWindow() {
  // Every test calls this, but the class is registered only once per process.
  static bool registered = false;
  if (!registered) {
    WNDCLASSA wc{};
    wc.lpfnWndProc = PlainProc;
    // By Win32 convention a system colour index plus one, used as the class brush, erases with
    // that system colour; the COLOR_WINDOW checks on client pixels depend on this.
    wc.hbrBackground = reinterpret_cast<HBRUSH>(static_cast<intptr_t>(COLOR_WINDOW + 1));
    wc.lpszClassName = "SnapshotMain";
    RegisterClassA(&wc);
    registered = true;
  }
  HMENU bar = CreateMenu();
  HMENU file = CreatePopupMenu();
  // "\t" splits the item text from its accelerator text, and "&" marks the access letter.
  AppendMenuA(file, MF_STRING, 101, "開く(&O)...\tCtrl+O");
  AppendMenuA(bar, MF_POPUP, reinterpret_cast<UINT_PTR>(file), "ファイル(&F)");
  AppendMenuA(bar, MF_STRING | MF_GRAYED, 102, "編集(&E)");
  return CreateWindowExA(0, "SnapshotMain", "テスト", WS_OVERLAPPEDWINDOW, 40, 30, 300, 200, nullptr, bar,
                         nullptr, nullptr);
}

// One file name per process: one-process passes of this program run side by side.
std::string PerProcess(const std::string& file) { return std::to_string(getpid()) + "_" + file; }

// Sums the three channels: RGB(60,60,60) gives 180 and counts as dark, while RGB(70,70,70) gives
// 210 and does not.
bool IsDark(COLORREF c) { return GetRValue(c) + GetGValue(c) + GetBValue(c) < 200; }

TEST_F(HeadlessSnapshot, MainWindowShowsCaptionMenuBarAndClient) {
  TempFolder folder;
  HWND w = MakeMainWindow();
  ASSERT_NE(w, nullptr);
  ShowWindow(w, SW_SHOWNORMAL);
  harness::Pump();
  ASSERT_TRUE(display::SnapshotWindow(w, "main_window.png"));
  // The file is opened only to prove the snapshot was written.
  std::FILE* f = std::fopen("main_window.png", "rb");
  ASSERT_NE(f, nullptr);
  std::fclose(f);
  // Caption: the active caption colour at its left end.
  EXPECT_EQ(display::ReadWindowPixel(w, kFrameSize, kFrameSize + 1), GetSysColor(COLOR_ACTIVECAPTION));
  // Menu bar background between the frame and the first item's text.
  EXPECT_EQ(display::ReadWindowPixel(w, 5, kFrameSize + kCaptionHeight + 2), GetSysColor(COLOR_MENU));
  // Client area erased with the class brush.
  EXPECT_EQ(display::ReadClientPixel(w, 100, 100), GetSysColor(COLOR_WINDOW));
  // The menu bar holds text: some dark pixels in the first item.
  int dark = 0;
  // Scans the menu-bar band below the caption, 80 pixels in from the left frame edge, where the
  // first item's text lies; more than 20 dark pixels there means text was drawn.
  for (int y = kFrameSize + kCaptionHeight; y < kFrameSize + kCaptionHeight + kMenuHeight; ++y)
    for (int x = kFrameSize; x < kFrameSize + 80; ++x) dark += IsDark(display::ReadWindowPixel(w, x, y));
  EXPECT_GT(dark, 20);
}

TEST_F(HeadlessSnapshot, InactiveCaptionAfterAnotherWindowActivates) {
  HWND a = MakeMainWindow();
  HWND b = MakeMainWindow();
  ShowWindow(a, SW_SHOWNORMAL);
  // b is shown last, so it becomes the active window and a is left with the inactive caption
  // colour.
  ShowWindow(b, SW_SHOWNORMAL);
  harness::Pump();
  EXPECT_EQ(display::ReadWindowPixel(a, kFrameSize, kFrameSize + 1), GetSysColor(COLOR_INACTIVECAPTION));
  EXPECT_EQ(display::ReadWindowPixel(b, kFrameSize, kFrameSize + 1), GetSysColor(COLOR_ACTIVECAPTION));
}

TEST_F(HeadlessSnapshot, PopupMenuWindowHighlightsItem) {
  HWND owner = MakeMainWindow();
  HMENU popup = CreatePopupMenu();
  AppendMenuA(popup, MF_STRING, 1, "切り取り(&T)\tCtrl+X");
  AppendMenuA(popup, MF_STRING | MF_CHECKED, 2, "コピー(&C)\tCtrl+C");
  AppendMenuA(popup, MF_SEPARATOR, 0, nullptr);
  AppendMenuA(popup, MF_STRING | MF_GRAYED, 3, "貼り付け(&P)\tCtrl+V");
  HWND m = ui::CreateMenuWindow(popup, 100, 100, owner);
  ASSERT_NE(m, nullptr);
  ShowWindow(m, SW_SHOWNA);
  ui::SetMenuWindowHighlight(m, 1);
  harness::Pump();
  ASSERT_TRUE(display::SnapshotWindow(m, PerProcess("popup_menu.png")));
  // Item 1 is highlighted, item 0 is not (read at the right end of each row).
  RECT c;
  GetClientRect(m, &c);
  // Rows are 18 pixels high and are read at mid-row: row 1 at y 27 and row 0 at y 9.
  EXPECT_EQ(display::ReadClientPixel(m, c.right - 3, 18 + 9), GetSysColor(COLOR_HIGHLIGHT));
  EXPECT_EQ(display::ReadClientPixel(m, c.right - 3, 9), GetSysColor(COLOR_MENU));
  // Client x 0 becomes a screen point and then moves 10 pixels right, so it lands inside row 0.
  POINT inside{0, 9};
  ClientToScreen(m, &inside);
  inside.x += 10;
  EXPECT_EQ(ui::MenuWindowItemAt(m, inside), 0);
  DestroyMenu(popup);
}

struct OutsidePaintCase {
  const char* name;
  std::function<void(HWND w, HBRUSH brush)> draw;
};

TEST_F(HeadlessSnapshot, DrawingOutsidePaintShowsInTheSnapshot) {
  const OutsidePaintCase cases[] = {
      {"GetDC and ReleaseDC",
       [](HWND w, HBRUSH brush) {
         HDC dc = GetDC(w);
         RECT r{10, 10, 30, 30};
         FillRect(dc, &r, brush);
         ReleaseDC(w, dc);
       }},
      {"BeginPaint with nothing to paint",
       [](HWND w, HBRUSH brush) {
         // After the pump nothing is left invalid, yet a fill inside BeginPaint/EndPaint must
         // still reach the snapshot.
         PAINTSTRUCT ps;
         HDC dc = BeginPaint(w, &ps);
         RECT r{10, 10, 30, 30};
         FillRect(dc, &r, brush);
         EndPaint(w, &ps);
       }},
      {"DC held across a resize",
       [](HWND w, HBRUSH brush) {
         HDC dc = GetDC(w);
         // The window is resized while the DC is held; the fill made afterwards through that DC
         // must still appear.
         SetWindowPos(w, nullptr, 0, 0, 360, 260, SWP_NOMOVE | SWP_NOZORDER);
         harness::Pump();
         RECT r{10, 10, 30, 30};
         FillRect(dc, &r, brush);
         ReleaseDC(w, dc);
       }},
  };
  const COLORREF colour = RGB(250, 120, 10);
  for (const OutsidePaintCase& c : cases) {
    HWND w = MakeMainWindow();
    ShowWindow(w, SW_SHOWNORMAL);
    harness::Pump();
    HBRUSH brush = CreateSolidBrush(colour);
    c.draw(w, brush);
    DeleteObject(brush);
    // All cases write the same per-process file name, each one overwriting the one before.
    EXPECT_TRUE(display::SnapshotWindow(w, PerProcess("outside_paint.png"))) << c.name;
    // The filled rect spans 10 to 30 with its right and bottom edges excluded: pixels 10 and 29
    // take the brush colour, and 30 keeps the class background.
    EXPECT_EQ(display::ReadClientPixel(w, 10, 10), colour) << c.name;
    EXPECT_EQ(display::ReadClientPixel(w, 29, 29), colour) << c.name;
    EXPECT_EQ(display::ReadClientPixel(w, 30, 30), GetSysColor(COLOR_WINDOW)) << c.name;
    DestroyWindow(w);
  }
}

}  // namespace
