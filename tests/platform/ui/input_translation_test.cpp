/*
 * Checks how abstract key and mouse inputs become window messages and key state. The free tests
 * call ui::TranslateKey, ui::IsExtendedKey and ui::SidedKey directly and compare their results
 * with tables. The fixture tests feed input through ui::DeliverKey and ui::DeliverMouse, pump the
 * harness, and then read what recorder windows logged, filtered by message with uitest::Only. Each
 * fixture test starts from a reset harness with one active recorder and an empty log. Tests that
 * press a key or button release it before they end.
 */
#include "platform/ui/input_translation.h"

#include <gtest/gtest.h>

#include "tests/platform/ui/ui_test_support.h"

using uitest::Log;
using uitest::Seen;

namespace {

using ui::kAltHeld;
using ui::kControlHeld;
using ui::kShiftHeld;
using ui::MouseAction;
using ui::MouseButton;

// The high bit (0x8000) means the key is down; bit 0 of the asynchronous state is checked
// separately below.
bool AsyncHeld(int vk) { return (GetAsyncKeyState(vk) & 0x8000) != 0; }
bool Held(int vk) { return (GetKeyState(vk) & 0x8000) != 0; }

// Defaults to an ordinary, non-extended, first press; repeat only makes sense together with down.
ui::KeyInput KeyOf(int vk, bool down, UINT modifiers, bool extended = false, bool repeat = false) {
  ui::KeyInput k;
  k.virtualKey = vk;
  k.down = down;
  k.modifiers = modifiers;
  k.extended = extended;
  k.repeat = repeat;
  return k;
}

// Delivers at once without pumping; clicks of 2 asks for the second press of a double click.
void Mouse(MouseAction action, POINT screen, MouseButton button = MouseButton::kLeft, UINT modifiers = 0,
           int clicks = 1) {
  ui::MouseInput in;
  in.action = action;
  in.screen = screen;
  in.button = button;
  in.modifiers = modifiers;
  in.clicks = clicks;
  ui::DeliverMouse(in);
}

// MouseInput takes screen points, so tests convert a client point of the target window first.
POINT ScreenOf(HWND window, int x, int y) {
  POINT p{x, y};
  ClientToScreen(window, &p);
  return p;
}

class InputTranslationTest : public ::testing::Test {
 protected:
  // Pumping before the log is cleared drops the messages caused by creation and activation, so
  // assertions count only the test's own input.
  void SetUp() override {
    harness::Reset();
    window_ = uitest::MakeRecorder();
    SetActiveWindow(window_);
    harness::Pump();
    Log().clear();
  }
  void TearDown() override { harness::Reset(); }

  HWND window_ = nullptr;
};

TEST(InputTranslation, KeyMessagesFollowTheSystemKeyRuleAndCarryTheKeyFlags) {
  struct Case {
    const char* name;
    ui::KeyInput key;
    UINT message;
    WPARAM wParam;
    uint32_t lParam;
  };
  // Bits of lParam follow the standard key layout: repeat count in the low word, scan code in bits
  // 16-23, extended flag at bit 24, Alt context at bit 29, previous state at bit 30 and transition
  // at bit 31. So "A repeat" adds 0x40000000 to "A down", and "A up" adds 0xC0000000. F10 is a
  // system key even without Alt. Alt without Ctrl gives WM_SYSKEY* with bit 29 set, while Ctrl+Alt
  // gives plain WM_KEYDOWN without it. Sided keys arrive as VK_SHIFT, VK_CONTROL or VK_MENU.
  const Case cases[] = {
      {"A down", KeyOf('A', true, 0), WM_KEYDOWN, 'A', 0x001E0001},
      {"A repeat", KeyOf('A', true, 0, false, true), WM_KEYDOWN, 'A', 0x401E0001},
      {"A up", KeyOf('A', false, 0), WM_KEYUP, 'A', 0xC01E0001},
      {"shift+7", KeyOf('7', true, kShiftHeld), WM_KEYDOWN, '7', 0x00080001},
      {"F10", KeyOf(VK_F10, true, 0), WM_SYSKEYDOWN, VK_F10, 0x00440001},
      {"F10 up", KeyOf(VK_F10, false, 0), WM_SYSKEYUP, VK_F10, 0xC0440001},
      {"ctrl+F10", KeyOf(VK_F10, true, kControlHeld), WM_SYSKEYDOWN, VK_F10, 0x00440001},
      {"alt down", KeyOf(VK_LMENU, true, kAltHeld), WM_SYSKEYDOWN, VK_MENU, 0x20380001},
      {"alt up", KeyOf(VK_LMENU, false, 0), WM_SYSKEYUP, VK_MENU, 0xC0380001},
      {"alt+X", KeyOf('X', true, kAltHeld), WM_SYSKEYDOWN, 'X', 0x202D0001},
      {"alt+X up", KeyOf('X', false, kAltHeld), WM_SYSKEYUP, 'X', 0xE02D0001},
      {"ctrl+alt+X", KeyOf('X', true, kControlHeld | kAltHeld), WM_KEYDOWN, 'X', 0x002D0001},
      {"alt with ctrl held", KeyOf(VK_LMENU, true, kControlHeld | kAltHeld), WM_KEYDOWN, VK_MENU, 0x00380001},
      {"right alt", KeyOf(VK_RMENU, true, kAltHeld, true), WM_SYSKEYDOWN, VK_MENU, 0x21380001},
      {"right ctrl", KeyOf(VK_RCONTROL, true, kControlHeld, true), WM_KEYDOWN, VK_CONTROL, 0x011D0001},
      {"left shift", KeyOf(VK_LSHIFT, true, kShiftHeld), WM_KEYDOWN, VK_SHIFT, 0x002A0001},
      {"right shift", KeyOf(VK_RSHIFT, true, kShiftHeld), WM_KEYDOWN, VK_SHIFT, 0x00360001},
      {"keypad enter", KeyOf(VK_RETURN, true, 0, true), WM_KEYDOWN, VK_RETURN, 0x011C0001},
      {"grey left", KeyOf(VK_LEFT, true, 0, true), WM_KEYDOWN, VK_LEFT, 0x014B0001},
      {"escape", KeyOf(VK_ESCAPE, true, 0), WM_KEYDOWN, VK_ESCAPE, 0x00010001},
  };
  for (const Case& c : cases) {
    ui::InputMessage m = ui::TranslateKey(c.key);
    EXPECT_EQ(m.message, c.message) << c.name;
    EXPECT_EQ(m.wParam, c.wParam) << c.name;
    EXPECT_EQ(static_cast<uint32_t>(m.lParam), c.lParam) << c.name;
  }
}

// A true second argument turns the answer around for Home and Return (Return only counts as
// extended then). SidedKey picks the side from the scan code and the extended flag, and returns 0
// for a key that has no sides.
TEST(InputTranslation, ExtendedKeysAndSides) {
  EXPECT_TRUE(ui::IsExtendedKey(VK_HOME));
  EXPECT_FALSE(ui::IsExtendedKey(VK_HOME, true));
  EXPECT_FALSE(ui::IsExtendedKey(VK_RETURN));
  EXPECT_TRUE(ui::IsExtendedKey(VK_RETURN, true));
  EXPECT_TRUE(ui::IsExtendedKey(VK_RCONTROL));
  EXPECT_FALSE(ui::IsExtendedKey(VK_LCONTROL));
  EXPECT_EQ(ui::SidedKey(VK_SHIFT, 0x36, false), VK_RSHIFT);
  EXPECT_EQ(ui::SidedKey(VK_SHIFT, 0x2A, false), VK_LSHIFT);
  EXPECT_EQ(ui::SidedKey(VK_CONTROL, 0x1D, true), VK_RCONTROL);
  EXPECT_EQ(ui::SidedKey(VK_MENU, 0x38, false), VK_LMENU);
  EXPECT_EQ(ui::SidedKey('A', 0x1E, false), 0);
}

// Right Shift is still down after left Shift is released, so VK_SHIFT must stay held; the plain
// key reflects either side.
TEST_F(InputTranslationTest, SidedKeysFeedBothKeyStatesWhileMessagesCarryThePlainKey) {
  ui::DeliverKey(KeyOf(VK_LSHIFT, true, kShiftHeld));
  ui::DeliverKey(KeyOf(VK_RSHIFT, true, kShiftHeld));
  ui::DeliverKey(KeyOf(VK_LSHIFT, false, kShiftHeld));
  harness::Pump();
  for (auto [vk, down] : {std::pair{VK_SHIFT, true}, {VK_LSHIFT, false}, {VK_RSHIFT, true}}) {
    EXPECT_EQ(AsyncHeld(vk), down) << vk;
    EXPECT_EQ(Held(vk), down) << vk;
  }
  ui::DeliverKey(KeyOf(VK_RSHIFT, false, 0));
  ui::DeliverKey(KeyOf(VK_RMENU, true, kAltHeld, true));
  harness::Pump();
  for (auto [vk, down] : {std::pair{VK_SHIFT, false},
                          {VK_RSHIFT, false},
                          {VK_MENU, true},
                          {VK_RMENU, true},
                          {VK_LMENU, false}}) {
    EXPECT_EQ(AsyncHeld(vk), down) << vk;
    EXPECT_EQ(Held(vk), down) << vk;
  }
  // Only the two Shift presses are WM_KEYDOWN, because right Alt with Alt held comes as
  // WM_SYSKEYDOWN.
  auto downs = uitest::Only(WM_KEYDOWN);
  ASSERT_EQ(downs.size(), 2u);
  EXPECT_EQ(downs[0].wParam, static_cast<WPARAM>(VK_SHIFT));
  EXPECT_EQ(downs[0].window, window_);
  // With no arguments it reports what is held now. With a key and a direction it reports the
  // modifiers as they would be after that change, so releasing right Alt leaves 0.
  EXPECT_EQ(ui::HeldModifiers(), kAltHeld);
  EXPECT_EQ(ui::HeldModifiers(VK_SHIFT, true), kAltHeld | kShiftHeld);
  EXPECT_EQ(ui::HeldModifiers(VK_RMENU, false), 0u);
}

// Bit 0 of the asynchronous state: a press since the last call, reported
// once, whether the key is still down or already up; a repeat is no press.
TEST_F(InputTranslationTest, AsyncStateReportsAPressSinceTheLastCallOnce) {
  struct Step {
    const char* name;
    std::vector<ui::KeyInput> keys;
    SHORT state;
  };
  // 0x8001 means down and pressed since the last read. A press and release between reads leaves
  // only bit 0. Down, up, down leaves the key held with a fresh press, so 0x8001.
  const Step steps[] = {
      {"nothing yet", {}, 0},
      {"pressed", {KeyOf('A', true, 0)}, static_cast<SHORT>(0x8001)},
      {"still held", {}, static_cast<SHORT>(0x8000)},
      {"repeats",
       {KeyOf('A', true, 0, false, true), KeyOf('A', true, 0, false, true)},
       static_cast<SHORT>(0x8000)},
      {"released", {KeyOf('A', false, 0)}, 0},
      {"pressed and released between calls", {KeyOf('A', true, 0), KeyOf('A', false, 0)}, 1},
      {"read once", {}, 0},
      {"two presses between calls",
       {KeyOf('A', true, 0), KeyOf('A', false, 0), KeyOf('A', true, 0)},
       static_cast<SHORT>(0x8001)},
  };
  for (const Step& step : steps) {
    for (const ui::KeyInput& key : step.keys) ui::DeliverKey(key);
    EXPECT_EQ(GetAsyncKeyState('A'), step.state) << step.name;
  }
  // Another key keeps its own.
  ui::DeliverKey(KeyOf('B', true, 0));
  // A was already read at the last step, so only the down bit remains; B's first read still shows
  // its press.
  EXPECT_EQ(GetAsyncKeyState('A'), static_cast<SHORT>(0x8000));
  EXPECT_EQ(GetAsyncKeyState('B'), static_cast<SHORT>(0x8001));
}

// With no focus, the key goes to the active window.
TEST_F(InputTranslationTest, KeysGoToTheFocusElseTheActiveWindow) {
  HWND child = uitest::MakeRecorder(window_, WS_CHILD | WS_VISIBLE, 5);
  SetFocus(child);
  ui::DeliverKey(KeyOf('Q', true, 0));
  SetFocus(nullptr);
  ui::DeliverKey(KeyOf('W', true, 0));
  harness::Pump();
  auto downs = uitest::Only(WM_KEYDOWN);
  ASSERT_EQ(downs.size(), 2u);
  EXPECT_EQ(downs[0].window, child);
  EXPECT_EQ(downs[1].window, window_);
}

TEST_F(InputTranslationTest, ButtonsCarryHeldButtonsAndModifiersAtClientPoints) {
  struct Case {
    MouseButton button;
    UINT modifiers;
    UINT down, up;
    WPARAM downKeys, upKeys;
  };
  // The down message carries its own button's MK_ flag and the up message does not. Alt has no MK_
  // flag, so the last case shows only Shift and Control.
  const Case cases[] = {
      {MouseButton::kLeft, 0, WM_LBUTTONDOWN, WM_LBUTTONUP, MK_LBUTTON, 0},
      {MouseButton::kRight, kShiftHeld, WM_RBUTTONDOWN, WM_RBUTTONUP, MK_RBUTTON | MK_SHIFT, MK_SHIFT},
      {MouseButton::kMiddle, kControlHeld, WM_MBUTTONDOWN, WM_MBUTTONUP, MK_MBUTTON | MK_CONTROL, MK_CONTROL},
      {MouseButton::kLeft, kShiftHeld | kControlHeld | kAltHeld, WM_LBUTTONDOWN, WM_LBUTTONUP,
       MK_LBUTTON | MK_SHIFT | MK_CONTROL, MK_SHIFT | MK_CONTROL},
  };
  POINT at = ScreenOf(window_, 30, 20);
  for (const Case& c : cases) {
    Log().clear();
    Mouse(MouseAction::kDown, at, c.button, c.modifiers);
    Mouse(MouseAction::kUp, at, c.button, c.modifiers);
    harness::Pump();
    auto down = uitest::Only(c.down);
    auto up = uitest::Only(c.up);
    ASSERT_EQ(down.size(), 1u) << c.down;
    ASSERT_EQ(up.size(), 1u) << c.up;
    EXPECT_EQ(down[0].wParam, c.downKeys) << c.down;
    EXPECT_EQ(up[0].wParam, c.upKeys) << c.up;
    // 30,20 are client coordinates of window_, the point that ScreenOf converted.
    EXPECT_EQ(down[0].lParam, MAKELPARAM(30, 20));
  }
}

TEST_F(InputTranslationTest, SecondPressIsADoubleClickOnlyForDoubleClickClasses) {
  WNDCLASSA wc{};
  wc.lpfnWndProc = DefWindowProcA;
  wc.lpszClassName = "NoDoubleClicks";
  RegisterClassA(&wc);
  // This class is registered without any class style, and it sits at 400,300 with a size of 50, so
  // the point 410,310 lies inside it.
  HWND plain = CreateWindowExA(0, "NoDoubleClicks", "", WS_POPUP | WS_VISIBLE, 400, 300, 50, 50, nullptr,
                               nullptr, nullptr, nullptr);
  POINT onRecorder = ScreenOf(window_, 10, 10);
  Mouse(MouseAction::kDown, onRecorder, MouseButton::kRight, 0, 2);
  harness::Pump();
  EXPECT_EQ(uitest::Only(WM_RBUTTONDBLCLK).size(), 1u);
  EXPECT_TRUE(Held(VK_RBUTTON));
  // The right button is released before the left press so the held buttons do not mix.
  Mouse(MouseAction::kUp, onRecorder, MouseButton::kRight);
  MSG m{};
  Mouse(MouseAction::kDown, POINT{410, 310}, MouseButton::kLeft, 0, 2);
  // This class's procedure logs nothing, so the message is read straight from the queue.
  ASSERT_TRUE(PeekMessageA(&m, plain, WM_MOUSEFIRST, WM_MOUSELAST, PM_REMOVE));
  EXPECT_EQ(m.message, static_cast<UINT>(WM_LBUTTONDOWN));
  DestroyWindow(plain);
  UnregisterClassA("NoDoubleClicks", nullptr);
}

// Every point hit-tests as caption, so any press is non-client. Returning 0 for WM_NCLBUTTONDOWN
// keeps the default procedure from acting on a caption press.
LRESULT CALLBACK CaptionEverywhere(HWND w, UINT m, WPARAM wp, LPARAM lp) {
  if (m == WM_NCHITTEST) return HTCAPTION;
  Log().push_back(Seen{w, m, wp, lp});
  return m == WM_NCLBUTTONDOWN ? 0 : DefWindowProcA(w, m, wp, lp);
}

TEST_F(InputTranslationTest, PressOutsideTheClientAreaByHitTestIsNonClient) {
  WNDCLASSA wc{};
  wc.lpfnWndProc = CaptionEverywhere;
  wc.lpszClassName = "CaptionEverywhere";
  RegisterClassA(&wc);
  HWND w = CreateWindowExA(0, "CaptionEverywhere", "", WS_POPUP | WS_VISIBLE, 400, 300, 50, 50, nullptr,
                           nullptr, nullptr, nullptr);
  Log().clear();
  Mouse(MouseAction::kDown, POINT{420, 310});
  Mouse(MouseAction::kUp, POINT{420, 310});
  harness::Pump();
  auto nc = uitest::Only(WM_NCLBUTTONDOWN);
  ASSERT_EQ(nc.size(), 1u);
  EXPECT_EQ(nc[0].window, w);
  EXPECT_EQ(nc[0].wParam, static_cast<WPARAM>(HTCAPTION));
  // Non-client mouse messages carry screen coordinates, not client ones.
  EXPECT_EQ(nc[0].lParam, MAKELPARAM(420, 310));  // screen coordinates
  EXPECT_TRUE(uitest::Only(WM_LBUTTONDOWN).empty());
  // The non-client press also activates the window.
  EXPECT_EQ(GetActiveWindow(), w);
  DestroyWindow(w);
  UnregisterClassA("CaptionEverywhere", nullptr);
}

// other covers 500,400 to 600,500, so 520,420 lies over it, not over window_.
TEST_F(InputTranslationTest, CaptureTakesTheMouseAndNothingElseDoes) {
  HWND other = uitest::MakeRecorder();
  SetWindowPos(other, nullptr, 500, 400, 100, 100, SWP_NOZORDER);
  SetCapture(window_);
  Log().clear();
  Mouse(MouseAction::kMove, POINT{520, 420});
  Mouse(MouseAction::kDown, POINT{520, 420});
  harness::Pump();
  ReleaseCapture();
  Mouse(MouseAction::kMove, POINT{520, 420});
  harness::Pump();
  auto moves = uitest::Only(WM_MOUSEMOVE);
  ASSERT_EQ(moves.size(), 2u);
  EXPECT_EQ(moves[0].window, window_);
  POINT client{520, 420};
  ScreenToClient(window_, &client);
  // Under capture the point is relative to window_ and can fall outside its client area, possibly
  // negative, hence the WORD casts.
  EXPECT_EQ(moves[0].lParam, MAKELPARAM(static_cast<WORD>(client.x), static_cast<WORD>(client.y)));
  EXPECT_EQ(moves[1].window, other);
  client = POINT{520, 420};
  ScreenToClient(other, &client);
  EXPECT_EQ(moves[1].lParam, MAKELPARAM(static_cast<WORD>(client.x), static_cast<WORD>(client.y)));
  auto downs = uitest::Only(WM_LBUTTONDOWN);
  ASSERT_EQ(downs.size(), 1u);
  EXPECT_EQ(downs[0].window, window_);
  // Releases the button pressed above so no held button carries into later tests.
  Mouse(MouseAction::kUp, POINT{520, 420});
}

TEST_F(InputTranslationTest, WheelGoesToTheFocusWithDeltaAndScreenPoint) {
  HWND child = uitest::MakeRecorder(window_, WS_CHILD | WS_VISIBLE, 5);
  SetFocus(child);
  ui::DeliverKey(KeyOf(VK_LCONTROL, true, kControlHeld));
  ui::MouseInput in;
  in.action = MouseAction::kWheel;
  // The wheel is routed by focus, not by position, so the point may lie over no window and is
  // still delivered as a screen point.
  in.screen = POINT{700, 500};  // over no window
  in.wheelDelta = -WHEEL_DELTA;
  in.modifiers = kControlHeld;
  ui::DeliverMouse(in);
  harness::Pump();
  // The child's default procedure passes it on to its parent.
  auto wheels = uitest::Only(WM_MOUSEWHEEL);
  ASSERT_EQ(wheels.size(), 2u);
  EXPECT_EQ(wheels[0].window, child);
  EXPECT_EQ(wheels[1].window, window_);
  EXPECT_EQ(wheels[1].wParam, wheels[0].wParam);
  EXPECT_EQ(GET_WHEEL_DELTA_WPARAM(wheels[0].wParam), -WHEEL_DELTA);
  EXPECT_EQ(LOWORD(wheels[0].wParam), MK_CONTROL);
  EXPECT_EQ(wheels[0].lParam, MAKELPARAM(700, 500));
  // Releases the Control pressed above so its state does not outlive the test.
  ui::DeliverKey(KeyOf(VK_LCONTROL, false, 0));
}

}  // namespace
