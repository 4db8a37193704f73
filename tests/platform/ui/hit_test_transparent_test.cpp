#include <gtest/gtest.h>

#include <vector>

#include "platform/ui/commctrl.h"
#include "tests/platform/ui/ui_test_support.h"

using uitest::Item;

namespace {

constexpr int kPlainStatic = 200;
constexpr int kNotifyStatic = 201;
constexpr int kGroup = 202;
constexpr int kButtonInGroup = 203;
constexpr int kButtonUnderStatic = 204;

// What the dialog saw: mouse presses on itself and commands from controls.
struct DialogInput {
  int presses = 0;
  std::vector<WPARAM> commands;
};
DialogInput g_input;

INT_PTR CALLBACK RecordingDlgProc(HWND, UINT m, WPARAM wp, LPARAM) {
  if (m == WM_INITDIALOG) return TRUE;
  if (m == WM_LBUTTONDOWN) ++g_input.presses;
  if (m == WM_COMMAND) g_input.commands.push_back(wp);
  return FALSE;
}

// A group box drawn first (so it lies on top) around a button, two statics
// side by side, and a plain static laid over part of a second button.
std::vector<uint8_t> HitTemplate() {
  return uitest::Template({
      Item("BUTTON", "group", kGroup, BS_GROUPBOX, 4, 4, 70, 40),
      Item("STATIC", "plain", kPlainStatic, SS_LEFT, 80, 4, 30, 10),
      Item("STATIC", "notify", kNotifyStatic, SS_LEFT | SS_NOTIFY, 80, 20, 30, 10),
      Item("STATIC", "over", 205, SS_LEFT, 80, 50, 30, 10),
      Item("BUTTON", "in", kButtonInGroup, WS_TABSTOP, 10, 16, 40, 14),
      Item("BUTTON", "under", kButtonUnderStatic, WS_TABSTOP, 80, 50, 60, 14),
  });
}

// The centre of a control, in the dialog's client coordinates and on screen.
POINT CentreInDialog(HWND dialog, int id, POINT* screen) {
  RECT r;
  GetWindowRect(GetDlgItem(dialog, id), &r);
  *screen = POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
  POINT p = *screen;
  ScreenToClient(dialog, &p);
  return p;
}

class HitTestTransparentTest : public ::testing::Test {
 protected:
  void SetUp() override {
    harness::Reset();
    g_input = DialogInput{};
    tmpl_ = HitTemplate();
    dialog_ = CreateDialogIndirectParamA(nullptr, reinterpret_cast<LPCDLGTEMPLATEA>(tmpl_.data()), nullptr,
                                         RecordingDlgProc, 0);
    ASSERT_NE(dialog_, nullptr);
  }
  void TearDown() override {
    DestroyWindow(dialog_);
    harness::Reset();
  }

  std::vector<uint8_t> tmpl_;
  HWND dialog_ = nullptr;
};

struct HitCase {
  const char* what;
  int clickedId;   // the control whose centre is clicked
  int expectedId;  // 0: the dialog itself gets the click
  std::vector<WPARAM> commands;
};

TEST_F(HitTestTransparentTest, ClicksPassThroughTransparentWindowsToWhatLiesBeneath) {
  const HitCase cases[] = {
      {"static without SS_NOTIFY", kPlainStatic, 0, {}},
      {"static with SS_NOTIFY", kNotifyStatic, kNotifyStatic, {MAKEWPARAM(kNotifyStatic, STN_CLICKED)}},
      {"button inside a group box", kButtonInGroup, kButtonInGroup, {MAKEWPARAM(kButtonInGroup, BN_CLICKED)}},
      {"static laid over a button", 205, kButtonUnderStatic, {MAKEWPARAM(kButtonUnderStatic, BN_CLICKED)}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    g_input = DialogInput{};
    POINT screen;
    POINT p = CentreInDialog(dialog_, c.clickedId, &screen);
    HWND expected = c.expectedId ? GetDlgItem(dialog_, c.expectedId) : dialog_;
    EXPECT_EQ(WindowFromPoint(screen), expected);
    harness::Click(dialog_, p.x, p.y);
    EXPECT_EQ(g_input.presses, c.expectedId ? 0 : 1);
    EXPECT_EQ(g_input.commands, c.commands);
  }
}

TEST_F(HitTestTransparentTest, AHiddenOrDisabledControlDoesNotTakeThePoint) {
  POINT screen;
  CentreInDialog(dialog_, kNotifyStatic, &screen);
  HWND notify = GetDlgItem(dialog_, kNotifyStatic);
  EnableWindow(notify, FALSE);
  EXPECT_EQ(WindowFromPoint(screen), dialog_);
  EnableWindow(notify, TRUE);
  ShowWindow(notify, SW_HIDE);
  EXPECT_EQ(WindowFromPoint(screen), dialog_);
}

}  // namespace
