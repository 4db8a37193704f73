// The menu loop driven by keys: a menu-bar item opened by Alt and its
// letter, then the keys a person types while it is open.
#include "platform/ui/menu_paint.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <deque>
#include <string>
#include <vector>

#include "platform/res/resource_formats.h"
#include "platform/ui/commctrl.h"
#include "platform/ui/input_translation.h"
#include "platform/ui/message_box_dialog.h"
#include "platform/ui/nonclient_paint.h"
#include "tests/platform/ui/ui_test_support.h"

using uitest::Log;

namespace {

// A keyboard hook that posts a copy of every key to the active window, as
// the editor's dialogs have.
LRESULT CALLBACK CopyKeysToActive(int code, WPARAM key, LPARAM lParam) {
  if (code == HC_ACTION)
    PostMessageA(GetActiveWindow(), (lParam & 0x80000000) ? WM_KEYUP : WM_KEYDOWN, key, lParam);
  return CallNextHookEx(nullptr, code, key, lParam);
}

BOOL CALLBACK AddMenuWindow(HWND window, LPARAM list) {
  char name[16] = {};
  GetClassNameA(window, name, sizeof name);
  if (std::strcmp(name, "#32768") == 0) reinterpret_cast<std::vector<HWND>*>(list)->push_back(window);
  return TRUE;
}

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
  // Each key goes down and up as the keyboard gives it; what shows before
  // it is kept.
  void NextKey() {
    if (keys_.empty()) return;
    shown_.push_back(Shown());
    ui::KeyInput key;
    key.virtualKey = keys_.front();
    ui::DeliverKey(key);
    key.down = false;
    ui::DeliverKey(key);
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

  // What shows: the lit menu-bar item, then the lit item of each open
  // menu, outermost first ("3: 0 2"; "-1:" for nothing).
  std::string Shown() const {
    std::string text = std::to_string(ui::MenuBarLit(window_)) + ":";
    std::vector<HWND> menus;
    EnumWindows(&AddMenuWindow, reinterpret_cast<LPARAM>(&menus));
    std::reverse(menus.begin(), menus.end());
    for (HWND menu : menus) text += " " + std::to_string(ui::MenuWindowHighlight(menu));
    return text;
  }

  HWND window_ = nullptr;
  std::deque<int> keys_;
  std::vector<std::string> shown_;
};

TEST_F(MenuKeysTest, KeysInAMenuOpenedByItsLetterChooseAsWin32s) {
  const struct {
    const char* what;
    int menuLetter;
    std::vector<int> keys;
    std::vector<WPARAM> chosen;
    const char* shown;  // after the keys; "": the menu loop ended with them
  } cases[] = {
      {"Enter chooses the first item, lit on opening", 'P', {VK_RETURN}, {101}, nullptr},
      {"the first item that can be chosen is lit", 'E', {VK_RETURN}, {202}, nullptr},
      {"Down moves from the first item", 'P', {VK_DOWN, VK_RETURN}, {102}, nullptr},
      {"a letter one item marks chooses it", 'P', {'I'}, {102}, nullptr},
      {"a digit or letter no item marks does nothing", 'P', {'Q', '1', VK_RETURN}, {101}, nullptr},
      {"a letter two items mark moves to the next of them", 'P', {'D', VK_RETURN}, {103}, nullptr},
      {"and from the last back to the first", 'P', {'D', 'D', VK_RETURN}, {101}, nullptr},
      {"\"&&\" marks no letter", 'P', {'B', VK_RETURN}, {101}, nullptr},
      {"a grayed item's letter chooses nothing", 'E', {'U', VK_RETURN}, {}, nullptr},
      {"a sub-menu opened by its letter lights its first item", 'P', {'T', VK_RETURN}, {111}, nullptr},
      {"a letter in the sub-menu chooses there", 'P', {'T', 'V'}, {112}, nullptr},
      {"opened by the mouse, no item is lit", 0, {VK_RETURN}, {}, "0: -1"},
      {"and the letters choose there too", 0, {'I'}, {102}, nullptr},
      {"the bar's item is lit while its menu is open", 'P', {}, {}, "0: 0"},
      {"Right opens the next menu with its first item lit", 'P', {VK_RIGHT}, {}, "1: 1"},
      {"and chooses nothing there", 'P', {VK_RIGHT, VK_RETURN}, {202}, nullptr},
      {"Left opens the previous menu, round from the first", 'P', {VK_LEFT}, {}, "1: 1"},
      {"Right from the last goes round to the first", 'E', {VK_RIGHT}, {}, "0: 0"},
      {"Right from a menu opened by the mouse", 0, {VK_RIGHT, VK_RETURN}, {202}, nullptr},
      {"Right on a sub-menu's item opens it", 'P', {VK_UP, VK_RIGHT}, {}, "0: 5 0"},
      {"Left in the sub-menu closes only it", 'P', {VK_UP, VK_RIGHT, VK_LEFT}, {}, "0: 5"},
      {"Right on a command in it opens the bar's next menu", 'P', {VK_UP, VK_RIGHT, VK_RIGHT}, {}, "1: 1"},
      {"Escape in the sub-menu closes only it", 'P', {'T', VK_ESCAPE, VK_UP, VK_RETURN}, {104}, nullptr},
      {"Escape closes the menu and leaves its bar item lit", 'P', {VK_ESCAPE}, {}, "0:"},
      {"where Enter opens it again, its first item lit", 'P', {VK_ESCAPE, VK_RETURN}, {}, "0: 0"},
      {"Right and Left move the lit item along the bar", 'P', {VK_ESCAPE, VK_RIGHT}, {}, "1:"},
      {"and round its ends", 'P', {VK_ESCAPE, VK_LEFT, VK_LEFT}, {}, "0:"},
      {"Down opens the lit item", 'P', {VK_ESCAPE, VK_RIGHT, VK_DOWN, VK_RETURN}, {202}, nullptr},
      {"a second Escape leaves the bar", 'P', {VK_ESCAPE, VK_ESCAPE}, {}, ""},
      {"Alt closes the menu and leaves the bar at once", 'P', {VK_MENU}, {}, ""},
  };
  for (bool hooked : {false, true}) {
    // The keys a menu takes are its own: a hook's copies of them do not
    // reach it as more keys.
    HHOOK hook =
        hooked ? SetWindowsHookExA(WH_KEYBOARD, &CopyKeysToActive, nullptr, GetCurrentThreadId()) : nullptr;
    for (const auto& c : cases) {
      SCOPED_TRACE(std::string(c.what) + (hooked ? " (a hook copies the keys)" : ""));
      Log().clear();
      shown_.clear();
      TypeInMenu(c.keys);
      if (c.menuLetter == 0) {
        ui::TrackMenuBar(window_, 0);
      } else {
        harness::PressKey(c.menuLetter, FALT);
      }
      EXPECT_EQ(Commands(), c.chosen);
      if (c.shown && *c.shown) {
        EXPECT_EQ(shown_.size() > c.keys.size() ? shown_[c.keys.size()] : "(the menu loop ended)", c.shown);
      } else if (c.shown) {
        EXPECT_EQ(shown_.size(), c.keys.size()) << "the menu loop did not end with the last key";
      }
      EXPECT_EQ(ui::MenuBarLit(window_), -1) << "the bar's item stays lit after the menus";
      harness::Pump();
    }
    if (hook) UnhookWindowsHookEx(hook);
  }
}

// A modal property sheet with one empty page, owned by owner.
void RunModalSheet(HWND owner) {
  res::DialogTemplateData d;
  d.style = WS_CHILD | WS_CAPTION | WS_DISABLED;
  d.cx = 120;
  d.cy = 60;
  d.caption = "一般";
  const std::vector<uint8_t> page = res::EncodeDialog(d);
  PROPSHEETPAGEA psp{};
  psp.dwSize = sizeof psp;
  psp.dwFlags = PSP_DLGINDIRECT;
  psp.pResource = reinterpret_cast<LPCDLGTEMPLATE>(page.data());
  psp.pfnDlgProc = [](HWND page, UINT message, WPARAM, LPARAM) -> INT_PTR {
    if (message != WM_NOTIFY) return FALSE;
    SetWindowLongPtrA(page, DWLP_MSGRESULT, 0);  // nothing keeps the sheet open
    return TRUE;
  };
  HPROPSHEETPAGE pages[] = {CreatePropertySheetPageA(&psp)};
  PROPSHEETHEADERA h{};
  h.dwSize = sizeof h;
  h.dwFlags = PSH_NOAPPLYNOW;
  h.hwndParent = owner;
  h.pszCaption = "設定";
  h.nPages = 1;
  h.phpage = pages;
  PropertySheetA(&h);
}

// A box or a modal property sheet opened while menus are open (the
// session's end served by a menu's loop) closes them first: none stays over
// it, and their loops end choosing nothing once it is answered.
TEST_F(MenuKeysTest, ABoxOpenedWhileMenusAreOpenClosesThemFirst) {
  auto openMenus = [] {
    std::vector<HWND> menus;
    EnumWindows(&AddMenuWindow, reinterpret_cast<LPARAM>(&menus));
    return static_cast<int>(std::count_if(menus.begin(), menus.end(), IsWindowVisible));
  };
  for (int run = 0; run < 4; ++run) {
    const bool fromBar = run % 2 == 1, sheet = run >= 2;
    SCOPED_TRACE(std::string(fromBar ? "the bar's menu and its sub-menu" : "a popup menu") +
                 (sheet ? ", a property sheet" : ", a box"));
    Log().clear();
    int menusUnderBox = -1;
    bool boxOnTop = false;
    auto openBox = [&] {
      harness::OnIdle([&] {
        HWND box = GetActiveWindow();
        menusUnderBox = openMenus();
        boxOnTop = GetWindow(box, GW_HWNDFIRST) == box;
        // The sheet's Cancel: posted, as the sheet's loop waits for a message.
        if (sheet) {
          PostMessageA(box, WM_COMMAND, IDCANCEL, 0);
        } else {
          harness::ClickControl(box, IDOK);
        }
      });
      if (sheet) {
        RunModalSheet(window_);
      } else {
        ui::MessageBoxDialog boxes;
        boxes.Show(window_, "保存しますか？", "確認", MB_OK);
      }
      // Menus left open would wait on: Escapes end them.
      if (openMenus() == 0) return;
      keys_.assign({VK_ESCAPE, VK_ESCAPE, VK_ESCAPE});
      harness::OnIdle([this] { NextKey(); });
    };
    UINT chosen = 0;
    if (fromBar) {
      harness::OnIdle([&] {
        ui::KeyInput key;
        key.virtualKey = 'T';  // "ツール(&T)": its sub-menu opens
        ui::DeliverKey(key);
        key.down = false;
        ui::DeliverKey(key);
        harness::OnIdle(openBox);
      });
      ui::TrackMenuBar(window_, 0, true);
    } else {
      harness::OnIdle(openBox);
      chosen = ui::RunPopupMenu(GetSubMenu(GetMenu(window_), 1), 10, 10, window_);
    }
    EXPECT_EQ(menusUnderBox, 0) << "a menu stayed open over the box";
    EXPECT_TRUE(boxOnTop);
    EXPECT_EQ(chosen, 0u);
    EXPECT_EQ(Commands(), std::vector<WPARAM>{});
    EXPECT_EQ(openMenus(), 0);
    EXPECT_EQ(ui::MenuBarLit(window_), -1);
  }
}

}  // namespace
