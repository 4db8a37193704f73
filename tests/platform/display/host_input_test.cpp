#include "platform/display/host_input.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <vector>

#include "platform/core/services.h"
#include "platform/display/display.h"
#include "platform/display/sdl_keymap.h"
#include "platform/ui/harness.h"
#include "platform/ui/input_translation.h"
#include "platform/ui/menu_paint.h"
#include "platform/ui/menu_script.h"
#include "platform/ui/message_box_dialog.h"
#include "platform/ui/nonclient_paint.h"
#include "platform/ui/window_table.h"

namespace {

using ui::MouseAction;

void Mouse(MouseAction action, POINT screen, int wheelDelta = 0) {
  ui::MouseInput in;
  in.action = action;
  in.screen = screen;
  in.wheelDelta = wheelDelta;
  ui::DeliverMouse(in);
}

void Key(int vk, bool down, UINT modifiers) {
  ui::KeyInput k;
  k.virtualKey = vk;
  k.down = down;
  k.modifiers = modifiers;
  ui::DeliverKey(k);
}

std::vector<MSG>& Seen() {
  static std::vector<MSG> seen;
  return seen;
}

LRESULT CALLBACK RecordingProc(HWND w, UINT m, WPARAM wp, LPARAM lp) {
  if (m == WM_KEYDOWN || m == WM_SYSKEYDOWN || m == WM_CHAR || m == WM_MOUSEWHEEL || m == WM_LBUTTONDOWN ||
      m == WM_CLOSE || m == WM_COMMAND || m == WM_IME_COMPOSITION)
    Seen().push_back(MSG{w, m, wp, lp, 0, {0, 0}});
  return DefWindowProcA(w, m, wp, lp);
}

class HostInputTest : public ::testing::Test {
 protected:
  void SetUp() override {
    display::StartDisplay(display::BackendKind::kHeadless);
    harness::Reset();
    Seen().clear();
    static bool registered = false;
    if (!registered) {
      WNDCLASSA wc{};
      wc.lpfnWndProc = RecordingProc;
      wc.lpszClassName = "HostInputMain";
      RegisterClassA(&wc);
      registered = true;
    }
    window_ = CreateWindowExA(0, "HostInputMain", "main", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 100, 100, 300,
                              200, nullptr, nullptr, nullptr, nullptr);
    SetActiveWindow(window_);
    harness::Pump();
    Seen().clear();
  }
  void TearDown() override { harness::Reset(); }

  bool SawMessageTo(HWND window, UINT message, WPARAM wParam) const {
    for (const MSG& m : Seen())
      if (m.hwnd == window && m.message == message && m.wParam == wParam) return true;
    return false;
  }
  bool SawMessage(UINT message, WPARAM wParam) const {
    for (const MSG& m : Seen())
      if (m.message == message && m.wParam == wParam) return true;
    return false;
  }

  HWND window_ = nullptr;
};

TEST(SdlKeyMap, PersonKeysGiveVirtualKeys) {
  struct Case {
    SDL_Keycode key;
    SDL_Scancode code;
    int vk;
  };
  const Case cases[] = {
      {SDLK_a, SDL_SCANCODE_A, 'A'},
      {SDLK_z, SDL_SCANCODE_Z, 'Z'},
      {SDLK_7, SDL_SCANCODE_7, '7'},
      {SDLK_F1, SDL_SCANCODE_F1, VK_F1},
      {SDLK_F12, SDL_SCANCODE_F12, VK_F12},
      {SDLK_LEFT, SDL_SCANCODE_LEFT, VK_LEFT},
      {SDLK_DOWN, SDL_SCANCODE_DOWN, VK_DOWN},
      {SDLK_RETURN, SDL_SCANCODE_RETURN, VK_RETURN},
      {SDLK_ESCAPE, SDL_SCANCODE_ESCAPE, VK_ESCAPE},
      {SDLK_TAB, SDL_SCANCODE_TAB, VK_TAB},
      {SDLK_BACKSPACE, SDL_SCANCODE_BACKSPACE, VK_BACK},
      {SDLK_DELETE, SDL_SCANCODE_DELETE, VK_DELETE},
      {SDLK_HOME, SDL_SCANCODE_HOME, VK_HOME},
      {SDLK_END, SDL_SCANCODE_END, VK_END},
      {SDLK_PAGEUP, SDL_SCANCODE_PAGEUP, VK_PRIOR},
      {SDLK_PAGEDOWN, SDL_SCANCODE_PAGEDOWN, VK_NEXT},
      {SDLK_LSHIFT, SDL_SCANCODE_LSHIFT, VK_LSHIFT},
      {SDLK_RSHIFT, SDL_SCANCODE_RSHIFT, VK_RSHIFT},
      {SDLK_RCTRL, SDL_SCANCODE_RCTRL, VK_RCONTROL},
      {SDLK_LALT, SDL_SCANCODE_LALT, VK_LMENU},
      {SDLK_RALT, SDL_SCANCODE_RALT, VK_RMENU},
      {SDLK_KP_5, SDL_SCANCODE_KP_5, VK_NUMPAD5},
      {SDLK_SPACE, SDL_SCANCODE_SPACE, VK_SPACE},
      {SDLK_UNKNOWN, SDL_SCANCODE_UNKNOWN, 0},
  };
  for (const Case& c : cases) EXPECT_EQ(display::VirtualKeyFromSdl(c.key, c.code), c.vk) << c.key;
}

TEST(DisplayChoice, HeadlessWhenAskedOrWithoutADisplayServer) {
  using display::BackendKind;
  EXPECT_EQ(display::ChooseBackendKind(nullptr, ":0", nullptr, false), BackendKind::kSdl);
  EXPECT_EQ(display::ChooseBackendKind(nullptr, nullptr, "wayland-0", false), BackendKind::kSdl);
  EXPECT_EQ(display::ChooseBackendKind(nullptr, nullptr, nullptr, false), BackendKind::kHeadless);
  EXPECT_EQ(display::ChooseBackendKind(nullptr, "", "", false), BackendKind::kHeadless);
  EXPECT_EQ(display::ChooseBackendKind("headless", ":0", nullptr, false), BackendKind::kHeadless);
  EXPECT_EQ(display::ChooseBackendKind(nullptr, ":0", nullptr, true), BackendKind::kHeadless);
  char program[] = "editor", headless[] = "--headless", other[] = "-x";
  char* withSwitch[] = {program, other, headless};
  char* without[] = {program, other};
  EXPECT_TRUE(display::HasHeadlessSwitch(3, withSwitch));
  EXPECT_FALSE(display::HasHeadlessSwitch(2, without));
}

TEST_F(HostInputTest, KeysGoToTheFocusWithAltAsSystemKeys) {
  Key(VK_F5, true, 0);
  Key(VK_F5, false, 0);
  Key(VK_LMENU, true, ui::kAltHeld);
  Key('X', true, ui::kAltHeld);
  Key('X', false, ui::kAltHeld);
  Key(VK_LMENU, false, 0);
  harness::Pump();
  EXPECT_TRUE(SawMessage(WM_KEYDOWN, VK_F5));
  EXPECT_TRUE(SawMessage(WM_SYSKEYDOWN, 'X'));
  EXPECT_FALSE(SawMessage(WM_KEYDOWN, 'X'));
}

TEST_F(HostInputTest, TextSkipsWhatKeysAlreadyGiveAndWideTextCommits) {
  display::host_input::Text("a;");
  display::host_input::Text("漢");
  harness::Pump();
  EXPECT_FALSE(SawMessage(WM_CHAR, 'a'));
  EXPECT_TRUE(SawMessage(WM_CHAR, ';'));
  EXPECT_TRUE(SawMessage(WM_IME_COMPOSITION, 0x8ABF));  // "漢" in CP932, committed
}

TEST_F(HostInputTest, WheelCarriesASignedDelta) {
  Mouse(MouseAction::kWheel, POINT{150, 150}, -2 * WHEEL_DELTA);
  harness::Pump();
  ASSERT_FALSE(Seen().empty());
  EXPECT_EQ(Seen().back().message, static_cast<UINT>(WM_MOUSEWHEEL));
  EXPECT_EQ(GET_WHEEL_DELTA_WPARAM(Seen().back().wParam), -240);
}

TEST_F(HostInputTest, ClickOnCloseButtonClosesAndClientClickIsClientMessage) {
  RECT r;
  GetWindowRect(window_, &r);
  POINT client{r.left + 50, r.top + 100};
  Mouse(MouseAction::kDown, client);
  harness::Pump();
  EXPECT_TRUE(SawMessage(WM_LBUTTONDOWN, MK_LBUTTON));
  POINT close{r.right - kFrameSize - 10, r.top + kFrameSize + 8};
  EXPECT_EQ(ui::NonClientHitTest(window_, close), HTCLOSE);
  Mouse(MouseAction::kDown, close);
  harness::Pump();
  EXPECT_TRUE(SawMessage(WM_CLOSE, 0));
  EXPECT_FALSE(IsWindow(window_));
}

TEST_F(HostInputTest, InteractivePopupMenuPicksTheItemUnderTheMouse) {
  HMENU menu = CreatePopupMenu();
  AppendMenuA(menu, MF_STRING, 11, "一");
  AppendMenuA(menu, MF_STRING, 12, "二");
  ui::SetPopupMenuRunner(&ui::RunPopupMenu);
  harness::OnIdle([] {
    // The popup is the top window: the second row is 18 pixels down.
    POINT second{205, 200 + kDlgFrameSize + 18 + 9};
    Mouse(MouseAction::kMove, second);
    Mouse(MouseAction::kDown, second);
    Mouse(MouseAction::kUp, second);
  });
  UINT chosen = static_cast<UINT>(TrackPopupMenu(menu, TPM_RETURNCMD, 200, 200, 0, window_, nullptr));
  ui::SetPopupMenuRunner(nullptr);
  EXPECT_EQ(chosen, 12u);
  DestroyMenu(menu);
}

// Resting the pointer on an item with a submenu opens the submenu; no click
// is needed to reach its items.
TEST_F(HostInputTest, ASubmenuOpensWhenThePointerRestsOnItsItem) {
  HMENU sub = CreatePopupMenu();
  AppendMenuA(sub, MF_STRING, 31, "甲");
  HMENU menu = CreatePopupMenu();
  AppendMenuA(menu, MF_STRING, 11, "一");
  AppendMenuA(menu, MF_POPUP, reinterpret_cast<UINT_PTR>(sub), "二");
  ui::SetPopupMenuRunner(&ui::RunPopupMenu);
  harness::OnIdle([] { Mouse(MouseAction::kMove, POINT{205, 200 + kDlgFrameSize + 18 + 9}); });
  harness::OnIdle([] {
    // The submenu, once open, is the top window.
    HWND top = ui::WindowTable::Get().TopLevel().front()->handle;
    RECT r{};
    GetWindowRect(top, &r);
    POINT first{r.left + 10, r.top + kDlgFrameSize + 9};
    Mouse(MouseAction::kMove, first);
    Mouse(MouseAction::kDown, first);
    Mouse(MouseAction::kUp, first);
  });
  for (int i = 0; i < 3; ++i) harness::OnIdle([] { Key(VK_ESCAPE, true, 0); });  // ends a menu left open
  UINT chosen = static_cast<UINT>(TrackPopupMenu(menu, TPM_RETURNCMD, 200, 200, 0, window_, nullptr));
  ui::SetPopupMenuRunner(nullptr);
  EXPECT_EQ(chosen, 31u);
  DestroyMenu(menu);
}

TEST_F(HostInputTest, MenuBarClickOpensItsMenuAndPostsTheCommand) {
  HMENU bar = CreateMenu();
  HMENU file = CreatePopupMenu();
  AppendMenuA(file, MF_STRING, 21, "開く");
  AppendMenuA(bar, MF_POPUP, reinterpret_cast<UINT_PTR>(file), "ファイル");
  SetMenu(window_, bar);
  RECT item;
  ASSERT_TRUE(ui::MenuBarItemRect(window_, 0, &item));
  harness::OnIdle([item] {
    POINT first{item.left + 10, item.bottom + kDlgFrameSize + 9};
    Mouse(MouseAction::kUp, first);
  });
  POINT at{item.left + 5, item.top + 5};
  Mouse(MouseAction::kDown, at);
  harness::Pump();
  EXPECT_TRUE(SawMessage(WM_COMMAND, 21));
}

// Alt and a letter open the menu-bar item whose text marks that letter, as
// the keyboard reaches menus; a letter no item marks opens none.
TEST_F(HostInputTest, AltAndAMarkedLetterOpenTheMenuBarItem) {
  HMENU bar = CreateMenu();
  HMENU view = CreatePopupMenu();
  AppendMenuA(view, MF_STRING, 22, "拡大");
  HMENU file = CreatePopupMenu();
  AppendMenuA(file, MF_STRING, 21, "開く");
  AppendMenuA(bar, MF_POPUP, reinterpret_cast<UINT_PTR>(view), "表示(&V)");
  AppendMenuA(bar, MF_POPUP, reinterpret_cast<UINT_PTR>(file), "ファイル(&F)");
  SetMenu(window_, bar);
  ui::SetPopupMenuRunner(&ui::RunPopupMenu);
  harness::OnIdle([] {
    Key(VK_DOWN, true, 0);
    Key(VK_RETURN, true, 0);
  });
  Key(VK_LMENU, true, ui::kAltHeld);
  Key('F', true, ui::kAltHeld);
  Key('F', false, ui::kAltHeld);
  Key(VK_LMENU, false, 0);
  harness::Pump();
  EXPECT_TRUE(SawMessage(WM_COMMAND, 21));
  EXPECT_FALSE(SawMessage(WM_COMMAND, 22));
  Seen().clear();
  const int before = harness::PopupMenusShown();
  Key(VK_LMENU, true, ui::kAltHeld);
  Key('Q', true, ui::kAltHeld);
  Key('Q', false, ui::kAltHeld);
  Key(VK_LMENU, false, 0);
  harness::Pump();
  EXPECT_EQ(harness::PopupMenusShown(), before);
  EXPECT_FALSE(SawMessage(WM_COMMAND, 21));
  ui::SetPopupMenuRunner(nullptr);
}

// A keyboard hook that posts a copy of every key to the active window, as
// the editor's dialogs have: the copy of Alt is taken before the letter
// that follows it, so it does not reach the menu the letter opens.
LRESULT CALLBACK CopyKeysToActive(int code, WPARAM key, LPARAM lParam) {
  if (code == HC_ACTION)
    PostMessageA(GetActiveWindow(), (lParam & 0x80000000) ? WM_KEYUP : WM_KEYDOWN, key, lParam);
  return CallNextHookEx(nullptr, code, key, lParam);
}

// The host gives the keys to a window a modal box or dialog keeps from
// input (a window manager's desktop switch and back, a click on it, its
// taskbar entry), after another program had them or straight from the
// box: the box or dialog is activated, and a key typed reaches it.
TEST_F(HostInputTest, TheHostActivatingABlockedWindowActivatesTheWindowItHolds) {
  ui::MessageBoxDialog boxes;
  SetMessageBoxService(&boxes);
  HWND palette = CreateWindowExA(0, "HostInputMain", "palette", WS_POPUP | WS_CAPTION | WS_VISIBLE, 420, 100,
                                 120, 120, window_, nullptr, nullptr, nullptr);
  struct Case {
    const char* what;
    bool box;         // a message box, else a window the disabled owner holds enabled
    bool otherFirst;  // another program had the keys meanwhile
    HWND gains;
    bool raised = false;  // another window of the owner's raised above the held one
  };
  const Case cases[] = {
      {"box, the owner activated from another program", true, true, window_},
      {"box, a window of the owner's activated from another program", true, true, palette},
      {"box, the owner given the keys from the box", true, false, window_},
      {"dialog, the owner activated from another program", false, true, window_},
      // The dialog, active last, is neither a modal one nor the topmost window the owner has.
      {"dialog under a window of the owner's, the owner activated from another program", false, true, window_,
       true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Seen().clear();
    HWND held = nullptr, activated = nullptr;
    auto hostGivesTheKeys = [&] {
      held = GetActiveWindow();
      if (c.otherFirst) harness::SwitchToOtherProgram();
      display::host_input::HostActivated(c.gains);
      activated = GetActiveWindow();
      harness::PressKey(VK_RETURN);
    };
    if (c.box) {
      harness::OnIdle([&] {
        hostGivesTheKeys();
        // A box the key could not reach ends by its other button.
        if (activated != held) harness::ClickControl(held, IDCANCEL);
      });
      EXPECT_EQ(MessageBoxA(window_, "本文", "エラー", MB_OKCANCEL), IDOK) << "Return did not reach the box";
    } else {
      HWND dialog = CreateWindowExA(0, "HostInputMain", "dialog", WS_POPUP | WS_CAPTION | WS_VISIBLE, 150,
                                    150, 200, 100, window_, nullptr, nullptr, nullptr);
      EnableWindow(window_, FALSE);
      SetActiveWindow(dialog);
      if (c.raised) SetWindowPos(palette, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
      hostGivesTheKeys();
      EXPECT_TRUE(SawMessageTo(dialog, WM_KEYDOWN, VK_RETURN)) << "Return did not reach the dialog";
      EnableWindow(window_, TRUE);
      DestroyWindow(dialog);
    }
    ASSERT_NE(held, nullptr);
    EXPECT_NE(held, window_);
    EXPECT_EQ(activated, held);
    harness::ReturnFromOtherProgram();
    SetActiveWindow(window_);
  }
  SetMessageBoxService(nullptr);
}

TEST_F(HostInputTest, AltAndALetterOpenTheMenuWhileAHookCopiesTheKeys) {
  HMENU bar = CreateMenu();
  HMENU file = CreatePopupMenu();
  AppendMenuA(file, MF_STRING, 21, "開く");
  AppendMenuA(bar, MF_POPUP, reinterpret_cast<UINT_PTR>(file), "ファイル(&F)");
  SetMenu(window_, bar);
  ui::SetPopupMenuRunner(&ui::RunPopupMenu);
  HHOOK hook = SetWindowsHookExA(WH_KEYBOARD, &CopyKeysToActive, nullptr, GetCurrentThreadId());
  ASSERT_NE(hook, nullptr);
  harness::OnIdle([] {
    Key(VK_DOWN, true, 0);
    Key(VK_RETURN, true, 0);
  });
  // The host hands over the whole chord at once, as a quick hand types it.
  Key(VK_LMENU, true, ui::kAltHeld);
  Key('F', true, ui::kAltHeld);
  Key('F', false, ui::kAltHeld);
  Key(VK_LMENU, false, 0);
  harness::Pump();
  UnhookWindowsHookEx(hook);
  EXPECT_TRUE(SawMessage(WM_COMMAND, 21));
  ui::SetPopupMenuRunner(nullptr);
}

}  // namespace

namespace focus_echoes {

HWND Window(int n) { return reinterpret_cast<HWND>(static_cast<uintptr_t>(n)); }

struct Step {
  const char* what;
  char op;  // 'a' asked, 'g' gained, 'f' forgotten
  int window;
  uint32_t at;
  bool echo;  // for 'g'
};

TEST(FocusEchoesTest, GainsWhileAnAskIsOnItsWayAreEchoes) {
  constexpr uint32_t kPatience = display::host_input::FocusEchoes::kPatienceMs;
  const std::vector<std::vector<Step>> cases{
      {{"no ask: a person's change", 'g', 2, 0, false}},
      {{"", 'a', 4, 0, false},
       {"an earlier show's focus", 'g', 1, 1, true},
       {"another one", 'g', 2, 2, true},
       {"the answer", 'g', 4, 3, true},
       {"after the answer: a person's", 'g', 2, 4, false}},
      {{"", 'a', 4, 0, false},
       {"a second ask replaces the first", 'a', 3, 1, false},
       {"the first one's answer", 'g', 4, 2, true},
       {"the second's", 'g', 3, 3, true},
       {"then real", 'g', 1, 4, false}},
      {{"", 'a', 4, 100, false},
       {"still waiting at the edge", 'g', 1, 100 + kPatience, true},
       {"an ask never answered stops counting", 'g', 2, 101 + kPatience, false}},
      {{"", 'a', 4, 0xFFFFFF00u, false}, {"across the clock's wrap", 'g', 1, 0x10, true}},
      {{"", 'a', 4, 0, false}, {"the asked window is gone", 'f', 4, 1, false}, {"", 'g', 2, 2, false}},
      {{"", 'a', 4, 0, false}, {"another window gone", 'f', 3, 1, false}, {"", 'g', 2, 2, true}},
  };
  for (const auto& steps : cases) {
    display::host_input::FocusEchoes echoes;
    for (const Step& s : steps) {
      if (s.op == 'a') echoes.Asked(Window(s.window), s.at);
      if (s.op == 'f') echoes.Forget(Window(s.window));
      if (s.op == 'g') {
        EXPECT_EQ(echoes.IsEcho(Window(s.window), s.at), s.echo) << s.what;
      }
    }
  }
}

// The host's focus changes come one at a time, as a busy display server
// may hand them over: the windows' show-time focus (no window manager),
// then the answer to our ask for the active window. Acting on each gain
// and asking for it would turn the active window back and forth for good.
TEST(FocusEchoesTest, ShowTimeFocusComingInPiecesLeavesTheActiveWindowAlone) {
  display::host_input::FocusEchoes echoes;
  std::vector<int> host{1, 2, 3, 4};  // shown bottom first; the last shown is active
  int active = 4;
  echoes.Asked(Window(active), 0);
  host.push_back(active);
  int changes = 0;
  uint32_t now = 0;
  for (size_t i = 0; i < host.size() && i < 100; ++i) {
    if (echoes.IsEcho(Window(host[i]), ++now) || host[i] == active) continue;
    // Activated: its focus is asked for, and the host answers once it has
    // handled what came before (no answer when its focus ends there anyway).
    active = host[i];
    ++changes;
    echoes.Asked(Window(active), now);
    if (host.back() != active) host.push_back(active);
  }
  EXPECT_EQ(active, 4);
  EXPECT_EQ(changes, 0);
  EXPECT_EQ(host.size(), 5u) << "the focus went back and forth";
}

}  // namespace focus_echoes
