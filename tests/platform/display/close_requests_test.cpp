#include "platform/display/close_requests.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/display/display.h"
#include "platform/ui/dialog_state.h"
#include "platform/ui/focus_state.h"
#include "platform/ui/harness.h"
#include "platform/ui/message_box_dialog.h"

namespace {

int g_closes = 0;     // WM_CLOSE heard by the main window
int g_questions = 0;  // its end's questions opened
std::vector<HWND> g_broughtForward;

void AnswerNo(HWND box) {
  SendMessageA(box, WM_COMMAND, MAKEWPARAM(IDNO, ui::kBnClicked),
               reinterpret_cast<LPARAM>(GetDlgItem(box, IDNO)));
}

// The main window asks before it ends, as the editor's stage editor does.
LRESULT CALLBACK AskingProc(HWND w, UINT m, WPARAM wp, LPARAM lp) {
  if (m == WM_CLOSE) {
    ++g_closes;
    ++g_questions;
    ui::MessageBoxDialog boxes;
    if (boxes.Show(w, "保存しますか？", "保存確認", MB_YESNOCANCEL) == IDNO) DestroyWindow(w);
    return 0;
  }
  return DefWindowProcA(w, m, wp, lp);
}

void BroughtForward(HWND window) { g_broughtForward.push_back(window); }

class CloseRequestsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    display::StartDisplay(display::BackendKind::kHeadless);
    harness::Reset();
    g_closes = g_questions = 0;
    g_broughtForward.clear();
    static bool registered = false;
    if (!registered) {
      WNDCLASSA wc{};
      wc.lpfnWndProc = AskingProc;
      wc.lpszClassName = "CloseRequestsMain";
      RegisterClassA(&wc);
      registered = true;
    }
  }
  void TearDown() override { harness::Reset(); }
  static HWND Make(HWND owner, DWORD style = WS_OVERLAPPEDWINDOW | WS_VISIBLE) {
    return CreateWindowExA(0, "CloseRequestsMain", "", style, 0, 0, 100, 100, owner, nullptr, nullptr,
                           nullptr);
  }
};

// Where a request goes: an enabled window closes; one a modal box keeps
// from input (its owner, or another window of the program outside the box)
// brings the box forward; a window disabled with nothing enabled to show,
// or gone, comes to nothing.
TEST_F(CloseRequestsTest, ABlockedWindowsRequestGoesToTheWindowThatHoldsIt) {
  HWND main = Make(nullptr);
  HWND palette = Make(main);
  HWND other = Make(nullptr);
  ASSERT_TRUE(main && palette && other);
  struct Case {
    const char* name;
    HWND window;
    display::CloseRoute::Kind kind;
    bool toBox;  // else to the window itself
  };
  const Case open[] = {
      {"main, nothing open", main, display::CloseRoute::kClose, false},
      {"owned palette, nothing open", palette, display::CloseRoute::kClose, false},
  };
  for (const Case& c : open) {
    SCOPED_TRACE(c.name);
    const display::CloseRoute route = display::RouteCloseRequest(c.window);
    EXPECT_EQ(route.kind, c.kind);
    EXPECT_EQ(route.window, c.window);
  }
  const Case underBox[] = {
      {"main, under its box", main, display::CloseRoute::kForward, true},
      {"owned palette, under the box", palette, display::CloseRoute::kForward, true},
      {"another top window, under the box", other, display::CloseRoute::kForward, true},
  };
  bool checked = false;
  harness::OnIdle([&] {
    HWND box = ui::InnermostModal();
    ASSERT_TRUE(box);
    EXPECT_EQ(display::RouteCloseRequest(box).kind, display::CloseRoute::kClose);
    for (const Case& c : underBox) {
      SCOPED_TRACE(c.name);
      const display::CloseRoute route = display::RouteCloseRequest(c.window);
      EXPECT_EQ(route.kind, c.kind);
      EXPECT_EQ(route.window, box);
    }
    checked = true;
    AnswerNo(box);
  });
  ui::MessageBoxDialog boxes;
  boxes.Show(main, "text", "caption", MB_YESNO);
  EXPECT_TRUE(checked);

  EnableWindow(other, FALSE);
  EXPECT_EQ(display::RouteCloseRequest(other).kind, display::CloseRoute::kNothing)
      << "disabled, nothing enabled";
  DestroyWindow(palette);
  EXPECT_EQ(display::RouteCloseRequest(palette).kind, display::CloseRoute::kNothing) << "gone";
}

// Two requests for the main window before it gets to either: the first
// asks its question; the second, decided inside that question's loop,
// brings the question forward (the program back in front) instead of
// asking a second one. The question's No ends the window once.
TEST_F(CloseRequestsTest, ASecondRequestWhileTheQuestionIsOpenGoesToIt) {
  HWND main = Make(nullptr);
  ASSERT_TRUE(main);
  SetActiveWindow(main);
  display::RequestClose(main, &BroughtForward);
  display::RequestClose(main, &BroughtForward);
  HWND asked = nullptr;
  bool activeWhenAsked = false;
  harness::OnIdle([&] {
    asked = ui::InnermostModal();
    activeWhenAsked = GetActiveWindow() == asked;
    // The program left for another one's window: the request brings it back.
    ui::DeactivateApp();
    display::RequestClose(main, &BroughtForward);
  });
  harness::OnIdle([&] {
    EXPECT_EQ(GetActiveWindow(), asked) << "the question did not come forward";
    if (HWND box = ui::InnermostModal()) AnswerNo(box);
  });
  harness::Pump();
  EXPECT_TRUE(asked);
  EXPECT_TRUE(activeWhenAsked);
  EXPECT_EQ(g_questions, 1);
  EXPECT_EQ(g_closes, 1);
  EXPECT_EQ(g_broughtForward, (std::vector<HWND>{asked, asked}));
  EXPECT_FALSE(IsWindow(main));
}

}  // namespace
