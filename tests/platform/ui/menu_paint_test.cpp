// The menu loop driven by keys: a menu-bar item opened by Alt and its
// letter, then the keys a person types while it is open.
#include "platform/ui/menu_paint.h"

#include <gtest/gtest.h>

#include <deque>
#include <vector>

#include "tests/platform/ui/ui_test_support.h"

using uitest::Log;

namespace {

class MenuKeysTest : public ::testing::Test {
 protected:
  void SetUp() override {
    harness::Reset();
    Log().clear();
    window_ = uitest::MakeRecorder();
    HMENU bar = CreateMenu();
    HMENU project = CreatePopupMenu();
    AppendMenuA(project, MF_STRING, 101, "データベース(&D)");
    AppendMenuA(project, MF_STRING, 102, "初期イベント(&I)");
    AppendMenuA(project, MF_SEPARATOR, 0, nullptr);
    AppendMenuA(project, MF_STRING, 103, "デバッグ(&D)");
    AppendMenuA(project, MF_STRING, 104, "A&&B");
    HMENU tools = CreatePopupMenu();
    AppendMenuA(tools, MF_STRING, 111, "設定(&S)");
    AppendMenuA(tools, MF_STRING, 112, "表示(&V)");
    AppendMenuA(project, MF_POPUP, reinterpret_cast<UINT_PTR>(tools), "ツール(&T)");
    AppendMenuA(bar, MF_POPUP, reinterpret_cast<UINT_PTR>(project), "プロジェクト(&P)");
    HMENU edit = CreatePopupMenu();
    AppendMenuA(edit, MF_STRING | MF_GRAYED, 201, "元に戻す(&U)");
    AppendMenuA(edit, MF_STRING, 202, "切り取り(&T)");
    AppendMenuA(bar, MF_POPUP, reinterpret_cast<UINT_PTR>(edit), "編集(&E)");
    SetMenu(window_, bar);
    SetActiveWindow(window_);
    SetFocus(window_);
  }
  void TearDown() override { harness::Reset(); }

  // Keys the open menu gets, one each time its loop waits; Escapes after
  // them close whatever they left open. Those a closed menu did not take
  // are dropped by the next call.
  void TypeInMenu(const std::vector<int>& keys) {
    keys_.assign(keys.begin(), keys.end());
    keys_.insert(keys_.end(), {VK_ESCAPE, VK_ESCAPE, VK_ESCAPE});
    harness::OnIdle([this] { NextKey(); });
  }
  void NextKey() {
    if (keys_.empty()) return;
    PostMessageA(window_, WM_KEYDOWN, static_cast<WPARAM>(keys_.front()), 1);
    keys_.pop_front();
    if (!keys_.empty()) harness::OnIdle([this] { NextKey(); });
  }
  // The commands the window got.
  std::vector<WPARAM> Commands() {
    harness::Pump();
    std::vector<WPARAM> ids;
    for (const uitest::Seen& s : uitest::Only(WM_COMMAND)) ids.push_back(LOWORD(s.wParam));
    return ids;
  }

  HWND window_ = nullptr;
  std::deque<int> keys_;
};

TEST_F(MenuKeysTest, KeysInAMenuOpenedByItsLetterChooseAsWin32s) {
  const struct {
    const char* what;
    int menuLetter;
    std::vector<int> keys;
    std::vector<WPARAM> chosen;
  } cases[] = {
      {"Enter chooses the first item, lit on opening", 'P', {VK_RETURN}, {101}},
      {"the first item that can be chosen is lit", 'E', {VK_RETURN}, {202}},
      {"Down moves from the first item", 'P', {VK_DOWN, VK_RETURN}, {102}},
      {"a letter one item marks chooses it", 'P', {'I'}, {102}},
      {"a digit or letter no item marks does nothing", 'P', {'Q', '1', VK_RETURN}, {101}},
      {"a letter two items mark moves to the next of them", 'P', {'D', VK_RETURN}, {103}},
      {"and from the last back to the first", 'P', {'D', 'D', VK_RETURN}, {101}},
      {"\"&&\" marks no letter", 'P', {'B', VK_RETURN}, {101}},
      {"a grayed item's letter chooses nothing", 'E', {'U', VK_RETURN}, {}},
      {"a sub-menu opened by its letter lights its first item", 'P', {'T', VK_RETURN}, {111}},
      {"a letter in the sub-menu chooses there", 'P', {'T', 'V'}, {112}},
      {"Escape chooses nothing", 'P', {VK_ESCAPE, VK_RETURN}, {}},
      {"opened by the mouse, no item is lit", 0, {VK_RETURN}, {}},
      {"and the letters choose there too", 0, {'I'}, {102}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Log().clear();
    TypeInMenu(c.keys);
    if (c.menuLetter == 0) {
      ui::TrackMenuBar(window_, 0);
    } else {
      harness::PressKey(c.menuLetter, FALT);
    }
    EXPECT_EQ(Commands(), c.chosen);
    harness::Pump();
  }
}

}  // namespace
