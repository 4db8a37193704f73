#include "platform/ui/message_box_dialog.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/core/host_screen.h"
#include "platform/core/services.h"
#include "platform/display/display.h"
#include "platform/display/snapshot.h"
#include "platform/gdi/wingdi.h"
#include "platform/ui/classic_theme.h"
#include "platform/ui/harness.h"

namespace {

class MessageBoxDialogTest : public ::testing::Test {
 protected:
  void SetUp() override {
    display::StartDisplay(display::BackendKind::kHeadless);
    harness::Reset();
    SetMessageBoxService(&boxes_);
  }
  void TearDown() override {
    SetMessageBoxService(nullptr);
    harness::Reset();
  }
  ui::MessageBoxDialog boxes_;
};

struct BoxCase {
  UINT type;
  int key;     // pressed when idle, or 0
  int button;  // clicked when idle, or 0
  int expected;
};

TEST_F(MessageBoxDialogTest, AnswersFollowButtonsAndEscape) {
  const BoxCase cases[] = {
      {MB_OK, VK_ESCAPE, 0, IDOK},
      {MB_OK, VK_RETURN, 0, IDOK},
      {MB_YESNO, 0, IDNO, IDNO},
      {MB_YESNO | MB_DEFBUTTON2, VK_RETURN, 0, IDNO},
      {MB_YESNOCANCEL, VK_ESCAPE, 0, IDCANCEL},
      {MB_YESNOCANCEL | MB_ICONQUESTION, 0, IDYES, IDYES},
  };
  for (const BoxCase& c : cases) {
    if (c.key) harness::PressKeyWhenIdle(c.key);
    if (c.button) harness::PressButtonWhenIdle(c.button);
    EXPECT_EQ(MessageBoxA(nullptr, "本文", "題名", c.type), c.expected) << "type " << c.type;
  }
}

// A button's marked letter answers as the button does (a click on another
// button ends a box that did not answer to it).
TEST_F(MessageBoxDialogTest, TheButtonsLettersAnswer) {
  const BoxCase cases[] = {
      {MB_YESNO, 'N', IDYES, IDNO},
      {MB_YESNO | MB_DEFBUTTON2, 'Y', IDNO, IDYES},
      {MB_RETRYCANCEL, 'R', IDCANCEL, IDRETRY},
      {MB_ABORTRETRYIGNORE, 'I', IDABORT, IDIGNORE},
  };
  for (const BoxCase& c : cases) {
    harness::Reset();
    SetMessageBoxService(&boxes_);
    harness::PressKeyWhenIdle(c.key);
    harness::PressButtonWhenIdle(c.button);
    EXPECT_EQ(MessageBoxA(nullptr, "本文", "題名", c.type), c.expected) << "type " << c.type;
  }
}

// A program installs nothing itself: once its display has started, the box
// of an error (shown on the window service's active window) is owned by the
// window that is active and stays above it.
TEST_F(MessageBoxDialogTest, StartedDisplayGivesErrorBoxesTheActiveWindowAsOwner) {
  display::StopDisplay();
  headless::ResetServices();
  display::StartDisplay(display::BackendKind::kHeadless);
  SetMessageBoxService(&boxes_);
  HWND window = CreateWindowExA(0, "STATIC", "owner", WS_POPUP | WS_CAPTION, 10, 10, 300, 200, nullptr,
                                nullptr, nullptr, nullptr);
  ASSERT_NE(window, nullptr);
  ShowWindow(window, SW_SHOWNORMAL);
  ASSERT_EQ(GetActiveWindow(), window);
  EXPECT_EQ(GetWindowService().ActiveWindow(), window);
  HWND box = nullptr, owner = nullptr, top = nullptr;
  harness::OnIdle([&] {
    box = GetActiveWindow();
    owner = GetWindow(box, GW_OWNER);
    top = GetWindow(window, GW_HWNDFIRST);
  });
  harness::PressButtonWhenIdle(IDOK);
  EXPECT_EQ(MessageBoxA(GetWindowService().ActiveWindow(), "失敗", "エラー", MB_OK), IDOK);
  EXPECT_EQ(owner, window);
  EXPECT_EQ(top, box);
  DestroyWindow(window);
}

// The box comes in the middle of its owner when a person can see the
// owner (on any monitor), else in the middle of the primary work area.
TEST_F(MessageBoxDialogTest, TheBoxIsCentredOverAShownOwnerElseOnTheWorkArea) {
  SetHostMonitors({{{0, 0, 1024, 768}, {0, 0, 1024, 738}}, {{1024, 0, 2304, 800}, {1024, 0, 2304, 800}}});
  RECT work{};
  SystemParametersInfoA(SPI_GETWORKAREA, 0, &work, 0);
  struct Case {
    const char* what;
    int x, y;
    int show;  // ShowWindow's command, or -1 to leave it hidden
    bool overOwner;
  } cases[] = {
      {"shown", 40, 60, SW_SHOWNORMAL, true},
      {"shown off the screen", 9999, 9999, SW_SHOW, false},
      {"shown with a corner on the screen", work.right - 10, work.bottom - 10, SW_SHOW, false},
      {"shown on the second monitor", 1500, 100, SW_SHOW, true},
      {"hidden off the screen", -3000, 5000, -1, false},
      {"hidden on the screen", 40, 60, -1, false},
      {"minimised", 40, 60, SW_MINIMIZE, false},
  };
  for (const Case& c : cases) {
    HWND owner = CreateWindowExA(0, "STATIC", "owner", WS_POPUP | WS_CAPTION, c.x, c.y, 300, 200, nullptr,
                                 nullptr, nullptr, nullptr);
    ASSERT_NE(owner, nullptr);
    if (c.show >= 0) ShowWindow(owner, c.show);
    // Where a window manager may move it (showing brings a window that is
    // partly off the screen inside).
    if (c.show == SW_SHOW)
      SetWindowPos(owner, nullptr, c.x, c.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    RECT area = work, box{};
    if (c.overOwner) GetWindowRect(owner, &area);
    harness::OnIdle([&] {
      GetWindowRect(GetActiveWindow(), &box);
      harness::ClickControl(GetActiveWindow(), IDOK);
    });
    EXPECT_EQ(MessageBoxA(owner, "終了しますか？", "確認", MB_OK), IDOK);
    EXPECT_LE(std::abs((box.left + box.right) - (area.left + area.right)), 1) << c.what;
    EXPECT_LE(std::abs((box.top + box.bottom) - (area.top + area.bottom)), 1) << c.what;
    DestroyWindow(owner);
  }
  SetHostMonitors({});
}

bool Inside(const RECT& inner, const RECT& outer) {
  return inner.left >= outer.left && inner.top >= outer.top && inner.right <= outer.right &&
         inner.bottom <= outer.bottom;
}

// The dark pixels a text control drew, line by line (lines of height
// lineHeight from its top): the right end of each line's ink, -1 for none.
std::vector<int> InkPerLine(HWND label, int lineHeight) {
  RECT r{};
  GetClientRect(label, &r);
  std::vector<int> right;
  for (int top = 0; top + lineHeight <= r.bottom; top += lineHeight) {
    int end = -1;
    for (int y = top; y < top + lineHeight; ++y)
      for (int x = 0; x < r.right; ++x) {
        const COLORREF p = display::ReadClientPixel(label, x, y);
        if (GetRValue(p) + GetGValue(p) + GetBValue(p) < 200) end = std::max(end, x);
      }
    right.push_back(end);
  }
  return right;
}

// A text with a path wider than the screen: the path is broken, the box
// fits the work area of its monitor, and its text and OK lie inside it.
// What the text control draws is held to what its width allows: the path
// on at least as many lines as its width in the control's width, between
// the line before it and the last line, which is drawn whole; no line
// of the control is left empty.
TEST_F(MessageBoxDialogTest, ABoxWithALongPathFitsTheWorkAreaWithItsTextAndOk) {
  const std::string path = "/tmp/" + std::string(120, 'c') + "/表示ソフト/" + std::string(140, 'd');
  const std::string lastLine = "パスが長すぎます。";
  const std::string text = "ログファイル " + path + "/Report_Editor.txt を作成できませんでした！\n" + lastLine;
  const HostMonitor monitors[] = {{{0, 0, 1024, 768}, {0, 0, 1024, 738}},
                                  {{0, 0, 360, 600}, {0, 0, 360, 570}}};
  for (const HostMonitor& m : monitors) {
    SCOPED_TRACE("screen " + std::to_string(m.area.right) + "x" + std::to_string(m.area.bottom));
    SetHostMonitors({m});
    const RECT work{m.work.left, m.work.top, m.work.right, m.work.bottom};
    RECT box{}, client{}, textRect{}, ok{}, needed{};
    int pathLines = 0, lastWidth = 0;
    std::vector<int> inks;
    harness::OnIdle([&] {
      HWND dialog = GetActiveWindow();
      GetWindowRect(dialog, &box);
      GetClientRect(dialog, &client);
      MapWindowPoints(dialog, nullptr, reinterpret_cast<POINT*>(&client), 2);
      HWND label = GetDlgItem(dialog, ui::kMessageBoxTextId);
      GetWindowRect(label, &textRect);
      GetWindowRect(GetDlgItem(dialog, IDOK), &ok);
      // The lines as the text's own control draws them, in its width.
      GetClientRect(label, &needed);
      const int width = needed.right;
      HDC dc = GetDC(label);
      auto font = reinterpret_cast<HFONT>(SendMessageA(label, WM_GETFONT, 0, 0));
      HGDIOBJ old = SelectObject(dc, font ? font : GetStockObject(DEFAULT_GUI_FONT));
      needed = RECT{0, 0, width, 0};
      DrawTextA(dc, text.c_str(), -1, &needed, DT_CALCRECT | DT_WORDBREAK | DT_EDITCONTROL | DT_NOPREFIX);
      TEXTMETRICA tm{};
      GetTextMetricsA(dc, &tm);
      SIZE pathSize{}, lastSize{};
      GetTextExtentPoint32A(dc, path.c_str(), static_cast<int>(path.size()), &pathSize);
      GetTextExtentPoint32A(dc, lastLine.c_str(), static_cast<int>(lastLine.size()), &lastSize);
      SelectObject(dc, old);
      ReleaseDC(label, dc);
      pathLines = (pathSize.cx + width - 1) / width;
      lastWidth = lastSize.cx;
      inks = InkPerLine(label, tm.tmHeight);
      needed = RECT{textRect.left, textRect.top, textRect.left + needed.right, textRect.top + needed.bottom};
      harness::ClickControl(dialog, IDOK);
    });
    EXPECT_EQ(MessageBoxA(nullptr, text.c_str(), "エラー", MB_OK | MB_ICONHAND), IDOK);
    EXPECT_TRUE(Inside(box, work)) << box.left << "," << box.top << " " << box.right - box.left << "x"
                                   << box.bottom - box.top;
    EXPECT_TRUE(Inside(textRect, client));
    EXPECT_TRUE(Inside(needed, textRect)) << "lines beyond the text's control";
    EXPECT_TRUE(Inside(ok, client));
    EXPECT_GT(needed.bottom - needed.top, 40) << "the path was not broken";
    ASSERT_GE(static_cast<int>(inks.size()), pathLines + 2) << "the path on " << pathLines << " lines at least";
    for (size_t i = 0; i < inks.size(); ++i) EXPECT_GE(inks[i], 0) << "line " << i << " left empty";
    // Its ink ends inside its last character (a full-width stop).
    EXPECT_LT(inks.back(), lastWidth) << "the last line";
    EXPECT_GE(inks.back(), lastWidth - 12) << "the last line";
  }
  SetHostMonitors({});
}

// Over a shown owner near an edge of its monitor's work area (its middle
// still on it) the box is not centred over the owner beyond that edge: it
// is kept wholly on that work area, against the edge, also where another
// monitor lies beyond it.
TEST_F(MessageBoxDialogTest, ABoxOverAnOwnerNearAnEdgeStaysOnTheWorkArea) {
  SetHostMonitors({{{0, 0, 1024, 768}, {0, 0, 1024, 738}}, {{1024, 0, 2304, 800}, {1024, 0, 2304, 770}}});
  const RECT first{0, 0, 1024, 738}, second{1024, 0, 2304, 770};
  const struct {
    const char* what;
    RECT work;
    int x, y;  // of the 300x200 owner
    bool right, bottom;  // the edges the box is kept against
  } cases[] = {
      {"near the right edge, the second monitor beyond", first, first.right - 160, 300, true, false},
      {"near the bottom edge", first, 300, first.bottom - 110, false, true},
      {"near the right and bottom edges", first, first.right - 160, first.bottom - 110, true, true},
      {"near the second monitor's right and bottom edges", second, second.right - 160, second.bottom - 110, true,
       true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    HWND owner = CreateWindowExA(0, "STATIC", "owner", WS_POPUP | WS_CAPTION, c.x, c.y, 300, 200, nullptr,
                                 nullptr, nullptr, nullptr);
    ASSERT_NE(owner, nullptr);
    ShowWindow(owner, SW_SHOW);
    SetWindowPos(owner, nullptr, c.x, c.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    RECT box{};
    harness::OnIdle([&] {
      GetWindowRect(GetActiveWindow(), &box);
      harness::ClickControl(GetActiveWindow(), IDOK);
    });
    EXPECT_EQ(MessageBoxA(owner, "データを保存しますか？ 保存しないと変更は失われます。", "確認", MB_OK), IDOK);
    EXPECT_TRUE(Inside(box, c.work)) << box.left << "," << box.top << " " << box.right << "," << box.bottom;
    if (c.right) {
      EXPECT_EQ(box.right, c.work.right);
    }
    if (c.bottom) {
      EXPECT_EQ(box.bottom, c.work.bottom);
    }
    DestroyWindow(owner);
  }
  SetHostMonitors({});
}

TEST_F(MessageBoxDialogTest, EscapeDoesNothingWithoutCancelOrOk) {
  harness::PressKeyWhenIdle(VK_ESCAPE);
  harness::PressButtonWhenIdle(IDYES);
  EXPECT_EQ(MessageBoxA(nullptr, "続けますか?", "確認", MB_YESNO), IDYES);
}

TEST_F(MessageBoxDialogTest, SnapshotShowsIconTextAndButtons) {
  HWND box = nullptr;
  COLORREF iconFill = CLR_INVALID, face = CLR_INVALID;
  RECT yes{}, text{};
  harness::OnIdle([&] {
    box = GetActiveWindow();
    display::SnapshotWindow(box, std::to_string(getpid()) + "_message_box.png");
    HWND icon = GetDlgItem(box, ui::kMessageBoxIconId);
    iconFill = display::ReadClientPixel(icon, 9, 25);
    face = display::ReadClientPixel(box, 2, 2);
    GetWindowRect(GetDlgItem(box, IDYES), &yes);
    GetWindowRect(GetDlgItem(box, ui::kMessageBoxTextId), &text);
    harness::ClickControl(box, IDNO);
  });
  EXPECT_EQ(MessageBoxA(nullptr, "データを保存しますか?\n保存しないと変更は失われます。", "エディタ",
                        MB_YESNOCANCEL | MB_ICONEXCLAMATION),
            IDNO);
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(iconFill, RGB(255, 255, 0));  // the warning triangle
  EXPECT_EQ(face, GetSysColor(COLOR_BTNFACE));
  EXPECT_GT(text.right - text.left, 100);  // the text was measured, not left empty
  EXPECT_GT(yes.top, text.bottom);         // buttons below the text
}

}  // namespace
