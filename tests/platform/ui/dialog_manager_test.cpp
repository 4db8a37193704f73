#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "platform/ui/commctrl.h"
#include "tests/platform/ui/ui_test_support.h"

using uitest::Item;

namespace {

class DialogManagerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    harness::Reset();
    uitest::Log().clear();
    commands.clear();
  }
  void TearDown() override { harness::Reset(); }

 public:
  static std::vector<WPARAM> commands;
};
std::vector<WPARAM> DialogManagerTest::commands;

bool g_initSeen = false;
INT_PTR CALLBACK RecordingDlgProc(HWND d, UINT m, WPARAM wp, LPARAM) {
  if (m == WM_INITDIALOG) {
    g_initSeen = true;
    return TRUE;
  }
  if (m == WM_COMMAND) {
    if (LOWORD(wp) != 1077) DialogManagerTest::commands.push_back(wp);  // edit notifications aside
    if (LOWORD(wp) == 1006) EndDialog(d, 1);
    if (LOWORD(wp) == IDCANCEL || LOWORD(wp) == 1007) EndDialog(d, 0);
    return TRUE;
  }
  return FALSE;
}

std::vector<uint8_t> OkCancelTemplate() {
  return uitest::Template(
      {Item("EDIT", "", 1077, WS_TABSTOP | WS_BORDER, 8, 8, 80, 12),
       Item("BUTTON", "OK", 1006, 0x0001 /* BS_DEFPUSHBUTTON */ | WS_TABSTOP, 8, 28, 50, 14),
       Item("BUTTON", "ｷｬﾝｾﾙ", 1007, WS_TABSTOP, 62, 28, 50, 14)});
}

TEST_F(DialogManagerTest, ModalDialogReturnsEndDialogValueAndGivesTheOwnerBack) {
  HWND owner = uitest::MakeRecorder();
  auto tmpl = OkCancelTemplate();
  bool ownerDisabledInside = false;
  harness::OnIdle([&] {
    ownerDisabledInside = !IsWindowEnabled(owner);
    harness::ClickControl(GetActiveWindow(), 1006);
  });
  INT_PTR r = DialogBoxIndirectParamA(nullptr, reinterpret_cast<LPCDLGTEMPLATEA>(tmpl.data()), owner,
                                      RecordingDlgProc, 0);
  EXPECT_EQ(r, 1);
  EXPECT_TRUE(ownerDisabledInside);
  EXPECT_TRUE(IsWindowEnabled(owner));
  EXPECT_EQ(GetActiveWindow(), owner);
}

TEST_F(DialogManagerTest, EnterPressesTheDefaultButtonOnceAndEscapeSendsIdCancel) {
  auto tmpl = OkCancelTemplate();
  g_initSeen = false;
  HWND d = CreateDialogIndirectParamA(nullptr, reinterpret_cast<LPCDLGTEMPLATEA>(tmpl.data()), nullptr,
                                      RecordingDlgProc, 0);
  ASSERT_NE(d, nullptr);
  EXPECT_TRUE(g_initSeen);  // before CreateDialog returned
  EXPECT_EQ(GetFocus(), GetDlgItem(d, 1077));
  EXPECT_EQ(LOWORD(static_cast<DWORD>(SendMessageA(d, DM_GETDEFID, 0, 0))), 1006);
  harness::PressKey(VK_RETURN);
  EXPECT_EQ(commands, (std::vector<WPARAM>{MAKEWPARAM(1006, 0)}));
  commands.clear();
  harness::PressKey(VK_ESCAPE);
  EXPECT_EQ(commands, (std::vector<WPARAM>{MAKEWPARAM(IDCANCEL, 0)}));
  commands.clear();
  // Tab moves to OK; Enter on the focused default button still presses it once.
  harness::PressKey(VK_TAB);
  EXPECT_EQ(GetFocus(), GetDlgItem(d, 1006));
  harness::PressKey(VK_RETURN);
  EXPECT_EQ(commands, (std::vector<WPARAM>{MAKEWPARAM(1006, 0)}));
  harness::PressKey(VK_TAB, MK_SHIFT);
  EXPECT_EQ(GetFocus(), GetDlgItem(d, 1077));
  DestroyWindow(d);
}

TEST_F(DialogManagerTest, GetDlgItemTextCutsWithoutSplittingADoubleByteCharacter) {
  auto tmpl = OkCancelTemplate();
  HWND d = CreateDialogIndirectParamA(nullptr, reinterpret_cast<LPCDLGTEMPLATEA>(tmpl.data()), nullptr,
                                      RecordingDlgProc, 0);
  ASSERT_TRUE(SetDlgItemTextA(d, 1077, "aあい"));  // 1 + 2 + 2 bytes
  struct Case {
    int size;
    std::string expected;
  } cases[] = {{6, "aあい"}, {5, "aあ"}, {4, "aあ"}, {3, "a"}, {2, "a"}, {1, ""}};
  for (const Case& c : cases) {
    char buf[16];
    std::memset(buf, 'X', sizeof buf);
    UINT n = GetDlgItemTextA(d, 1077, buf, c.size);
    EXPECT_EQ(std::string(buf), c.expected) << c.size;
    EXPECT_EQ(n, c.expected.size()) << c.size;
  }
  EXPECT_EQ(GetDlgItem(d, 4242), nullptr);
  SetDlgItemInt(d, 1077, static_cast<UINT>(-12), TRUE);
  BOOL ok = FALSE;
  EXPECT_EQ(static_cast<int>(GetDlgItemInt(d, 1077, &ok, TRUE)), -12);
  EXPECT_TRUE(ok);
  SetDlgItemTextA(d, 1077, "12x");
  GetDlgItemInt(d, 1077, &ok, TRUE);
  EXPECT_FALSE(ok);
  RECT r{4, 8, 0, 0};
  ASSERT_TRUE(MapDialogRect(d, &r));
  EXPECT_EQ(r.left, 7);
  EXPECT_EQ(r.top, 12);
  DestroyWindow(d);
}

struct WheelSeen {
  HWND window;
  WPARAM wParam;
  LPARAM lParam;
};
std::vector<WheelSeen> g_wheels;

INT_PTR CALLBACK WheelDlgProc(HWND d, UINT m, WPARAM wp, LPARAM lp) {
  if (m == WM_INITDIALOG) return TRUE;
  if (m == WM_MOUSEWHEEL) {
    g_wheels.push_back({d, wp, lp});
    return TRUE;
  }
  return FALSE;
}

LRESULT CALLBACK PanelProc(HWND w, UINT m, WPARAM wp, LPARAM lp) { return DefWindowProcA(w, m, wp, lp); }

TEST_F(DialogManagerTest, WheelOverAFocusedChildClimbsToTheDialogProcedureUnchanged) {
  WNDCLASSA wc{};
  wc.lpfnWndProc = PanelProc;
  wc.lpszClassName = "WheelPanel";
  RegisterClassA(&wc);
  auto tmpl = uitest::Template(
      {Item("STATIC", "text", 1070, 0, 8, 8, 60, 10), Item("WheelPanel", "", 1080, 0, 8, 30, 80, 40),
       Item("EDIT", "", 1077, WS_TABSTOP | WS_BORDER | ES_MULTILINE, 100, 8, 60, 40)});
  HWND d = CreateDialogIndirectParamA(nullptr, reinterpret_cast<LPCDLGTEMPLATEA>(tmpl.data()), nullptr,
                                      WheelDlgProc, 0);
  ASSERT_NE(d, nullptr);
  HWND nested = CreateWindowExA(0, "STATIC", "inner", WS_CHILD | WS_VISIBLE, 4, 4, 40, 10,
                                GetDlgItem(d, 1080), nullptr, nullptr, nullptr);
  struct Case {
    const char* what;
    HWND focus;
    int delta;
    UINT modifiers;
    size_t reaching;  // wheel messages the dialog procedure gets
  } cases[] = {
      {"static", GetDlgItem(d, 1070), -WHEEL_DELTA, 0, 1},
      {"static with control", GetDlgItem(d, 1070), 2 * WHEEL_DELTA, MK_CONTROL, 1},
      {"grandchild", nested, WHEEL_DELTA, 0, 1},
      {"multi-line edit scrolls itself", GetDlgItem(d, 1077), -WHEEL_DELTA, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    g_wheels.clear();
    SetFocus(c.focus);
    harness::TurnWheel(c.focus, 3, 4, c.delta, c.modifiers);
    ASSERT_EQ(g_wheels.size(), c.reaching);
    if (!c.reaching) continue;
    POINT screen{3, 4};
    ClientToScreen(c.focus, &screen);
    EXPECT_EQ(g_wheels[0].window, d);
    EXPECT_EQ(GET_WHEEL_DELTA_WPARAM(g_wheels[0].wParam), c.delta);
    EXPECT_EQ(LOWORD(g_wheels[0].wParam), c.modifiers);
    EXPECT_EQ(g_wheels[0].lParam, MAKELPARAM(static_cast<WORD>(screen.x), static_cast<WORD>(screen.y)));
  }
  DestroyWindow(d);
  UnregisterClassA("WheelPanel", nullptr);
}

}  // namespace

namespace {

std::vector<uint8_t> MessageTemplate() {
  return uitest::Template(
      {Item("EDIT", "", 1077, WS_TABSTOP | WS_BORDER | ES_MULTILINE | ES_WANTRETURN | ES_AUTOVSCROLL, 8, 8,
            120, 40),
       Item("BUTTON", "OK", 1006, 0x0001 /* BS_DEFPUSHBUTTON */ | WS_TABSTOP, 8, 52, 50, 14),
       Item("BUTTON", "ｷｬﾝｾﾙ", 1007, WS_TABSTOP, 62, 52, 50, 14)});
}

INT_PTR RunModalIndirect(const std::vector<uint8_t>& tmpl, HWND owner) {
  return DialogBoxIndirectParamA(nullptr, reinterpret_cast<LPCDLGTEMPLATEA>(tmpl.data()), owner,
                                 RecordingDlgProc, 0);
}

int CountSeen(HWND window, UINT message) {
  int n = 0;
  for (const uitest::Seen& s : uitest::Log()) n += s.window == window && s.message == message;
  return n;
}

}  // namespace

// A modal dialog owned by one window disables every other top-level window of
// the program too, and no input reaches them while it runs, even when one is
// enabled again meanwhile; what it disabled comes back, what was disabled
// before stays so.
TEST_F(DialogManagerTest, ModalDialogTakesTheInputOfEveryOtherWindow) {
  HWND owner = uitest::MakeRecorder();
  HWND other = uitest::MakeRecorder();
  SetWindowPos(other, nullptr, 400, 300, 200, 150, SWP_NOZORDER | SWP_NOACTIVATE);
  HWND off = uitest::MakeRecorder();
  EnableWindow(off, FALSE);
  SetActiveWindow(owner);
  bool otherDisabled = false;
  int clicksInside = -1;
  harness::OnIdle([&] {
    HWND dialog = GetActiveWindow();
    otherDisabled = !IsWindowEnabled(other) && !IsWindowEnabled(owner);
    EnableWindow(other, TRUE);  // a program's own enabling does not open a way past the dialog
    uitest::Log().clear();
    harness::Click(other, 10, 10);
    harness::Click(owner, 10, 10);
    harness::PressKey('A');
    clicksInside = CountSeen(other, WM_LBUTTONDOWN) + CountSeen(owner, WM_LBUTTONDOWN) +
                   CountSeen(other, WM_KEYDOWN) + CountSeen(owner, WM_KEYDOWN);
    EXPECT_NE(GetActiveWindow(), other);
    harness::ClickControl(dialog, 1007);
  });
  EXPECT_EQ(RunModalIndirect(OkCancelTemplate(), owner), 0);
  EXPECT_TRUE(otherDisabled);
  EXPECT_EQ(clicksInside, 0);
  EXPECT_TRUE(IsWindowEnabled(owner));
  EXPECT_TRUE(IsWindowEnabled(other));
  EXPECT_FALSE(IsWindowEnabled(off));
  EXPECT_EQ(GetActiveWindow(), owner);
  EXPECT_EQ(GetFocus(), owner);
  uitest::Log().clear();
  harness::Click(other, 10, 10);
  EXPECT_EQ(CountSeen(other, WM_LBUTTONDOWN), 1);
}

// A press that opens a modal dialog loses its capture: the dialog's loop
// takes the release, the old capture holder hears WM_CAPTURECHANGED, and
// later clicks go where they are made. Activation moving away cancels a
// capture too.
TEST_F(DialogManagerTest, ModalLoopAndActivationCancelTheMouseCapture) {
  HWND owner = uitest::MakeRecorder();
  HWND other = uitest::MakeRecorder();
  SetActiveWindow(owner);
  SetCapture(owner);
  HWND captureInside = owner;
  harness::OnIdle([&] {
    captureInside = GetCapture();
    harness::ClickControl(GetActiveWindow(), 1007);
  });
  RunModalIndirect(OkCancelTemplate(), owner);
  EXPECT_EQ(captureInside, nullptr);
  EXPECT_EQ(GetCapture(), nullptr);
  EXPECT_EQ(CountSeen(owner, WM_CAPTURECHANGED), 1);

  SetCapture(owner);
  SetActiveWindow(other);
  EXPECT_EQ(GetCapture(), nullptr);
  EXPECT_EQ(CountSeen(owner, WM_CAPTURECHANGED), 2);
}

// Enter and Ctrl+Enter in a multi-line edit that wants Enter stay in the edit,
// also when the dialog gets a copy of the key (a keyboard hook posts one);
// Enter elsewhere still presses the default button.
TEST_F(DialogManagerTest, EnterStaysInAnEditThatWantsIt) {
  struct Case {
    const char* name;
    bool ctrl;
    bool copy;
  } cases[] = {{"enter", false, false}, {"enter, copied", false, true}, {"ctrl+enter, copied", true, true}};
  for (const Case& c : cases) {
    commands.clear();
    std::string text;
    harness::OnIdle([&] {
      HWND dialog = GetActiveWindow();
      HWND edit = GetDlgItem(dialog, 1077);
      SetFocus(edit);
      harness::TypeText("a");
      if (c.ctrl) harness::KeyDown(VK_CONTROL);
      if (c.copy) PostMessageA(dialog, WM_KEYDOWN, VK_RETURN, 0x001C0001);
      harness::PressKey(VK_RETURN);
      if (c.ctrl) harness::KeyUp(VK_CONTROL);
      harness::TypeText("b");
      text = harness::WindowText(edit);
      SetFocus(GetDlgItem(dialog, 1007));
      harness::PressKey(VK_RETURN);
    });
    EXPECT_EQ(RunModalIndirect(MessageTemplate(), nullptr), 0) << c.name;
    EXPECT_EQ(text, "a\r\nb") << c.name;
    EXPECT_EQ(commands, (std::vector<WPARAM>{MAKEWPARAM(1007, 0)})) << c.name;
  }
}

namespace {

// A keyboard hook that posts a copy of every key to the active window, as
// the editor's dialogs have.
LRESULT CALLBACK CopyKeysToActive(int code, WPARAM key, LPARAM lParam) {
  if (code == HC_ACTION)
    PostMessageA(GetActiveWindow(), (lParam & 0x80000000) ? WM_KEYUP : WM_KEYDOWN, key, lParam);
  return CallNextHookEx(nullptr, code, key, lParam);
}

constexpr int kCombo = 1080, kList = 1081;

std::vector<uint8_t> ListsTemplate() {
  return uitest::Template(
      {Item("COMBOBOX", "", kCombo, CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP, 8, 8, 80, 60),
       Item("LISTBOX", "", kList, LBS_NOTIFY | WS_VSCROLL | WS_BORDER | WS_TABSTOP, 8, 24, 80, 30),
       Item("BUTTON", "OK", 1006, 0x0001 /* BS_DEFPUSHBUTTON */ | WS_TABSTOP, 8, 60, 50, 14),
       Item("BUTTON", "ｷｬﾝｾﾙ", 1007, WS_TABSTOP, 62, 60, 50, 14)});
}

}  // namespace

// A key a person presses, with FALT for Alt held around it.
struct Key {
  Key(int vk, UINT modifiers = 0) : vk(vk), modifiers(modifiers) {}  // NOLINT: a plain key from its code
  int vk;
  UINT modifiers;
};

// Return and Escape in a dropped list choose or cancel and close the list
// only, also when a keyboard hook copies the keys to the dialog; Return
// with the list closed then presses OK. In a list box they press the
// dialog's buttons. Alt+Down and Alt+Up drop the list and close it taking
// the highlighted row, as F4 does.
TEST_F(DialogManagerTest, ReturnAndEscapeInADroppedListCloseOnlyTheList) {
  const Key altDown(VK_DOWN, FALT), altUp(VK_UP, FALT);
  struct Case {
    const char* name;
    int control;
    bool drop;  // by a click on the field
    std::vector<Key> keys;
    bool open;        // the dialog is still open after the keys
    int selection;    // then, of the control
    WPARAM pressed;   // the button that ends the dialog
  } cases[] = {
      {"dropped list, Down, Return", kCombo, true, {VK_DOWN, VK_RETURN}, true, 1, 1006},
      {"dropped list, Escape", kCombo, true, {VK_ESCAPE}, true, 0, 1006},
      {"closed list, Return", kCombo, false, {VK_RETURN}, false, 0, 1006},
      {"closed list, Escape", kCombo, false, {VK_ESCAPE}, false, 0, IDCANCEL},
      {"list box, Down, Return", kList, false, {VK_DOWN, VK_RETURN}, false, 1, 1006},
      {"list box, Escape", kList, false, {VK_ESCAPE}, false, 0, IDCANCEL},
      {"Alt+Down drops, Down, Alt+Up closes", kCombo, false, {altDown, VK_DOWN, altUp}, true, 1, 1006},
      {"Alt+Up drops, Down, Alt+Down closes", kCombo, false, {altUp, VK_DOWN, altDown}, true, 1, 1006},
      {"Alt+Down drops, Escape", kCombo, false, {altDown, VK_ESCAPE}, true, 0, 1006},
      {"Alt+Up drops, Down, Return", kCombo, false, {altUp, VK_DOWN, VK_RETURN}, true, 1, 1006},
      {"F4 drops, Down, Alt+Up closes", kCombo, false, {VK_F4, VK_DOWN, altUp}, true, 1, 1006},
      {"dropped list, Down, Alt+Down closes", kCombo, true, {VK_DOWN, altDown}, true, 1, 1006},
  };
  for (bool hooked : {false, true}) {
    HHOOK hook =
        hooked ? SetWindowsHookExA(WH_KEYBOARD, &CopyKeysToActive, nullptr, GetCurrentThreadId()) : nullptr;
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.name) + (hooked ? " (a hook copies the keys)" : ""));
      commands.clear();
      bool open = false, dropped = true;
      LRESULT selection = -1;
      harness::OnIdle([&] {
        HWND dialog = GetActiveWindow();
        HWND control = GetDlgItem(dialog, c.control);
        const UINT add = c.control == kCombo ? CB_ADDSTRING : LB_ADDSTRING;
        for (const char* text : {"zero", "one", "two"}) SendMessageA(control, add, 0, reinterpret_cast<LPARAM>(text));
        SendMessageA(control, c.control == kCombo ? CB_SETCURSEL : LB_SETCURSEL, 0, 0);
        SetFocus(control);
        if (c.drop) {
          harness::Click(control, 10, 5);
          ASSERT_TRUE(SendMessageA(control, CB_GETDROPPEDSTATE, 0, 0));
        }
        for (const Key& key : c.keys) harness::PressKey(key.vk, key.modifiers);
        open = IsWindow(dialog) && IsWindowVisible(dialog) && GetActiveWindow() == dialog;
        if (!open) return;
        dropped = SendMessageA(control, CB_GETDROPPEDSTATE, 0, 0) != 0;
        selection = SendMessageA(control, c.control == kCombo ? CB_GETCURSEL : LB_GETCURSEL, 0, 0);
        // A list left dropped would take the Return that ends the dialog.
        if (dropped) SendMessageA(control, CB_SHOWDROPDOWN, FALSE, 0);
        harness::PressKey(VK_RETURN);
      });
      const INT_PTR result = RunModalIndirect(ListsTemplate(), nullptr);
      EXPECT_EQ(open, c.open);
      if (c.open) {
        EXPECT_FALSE(dropped);
        EXPECT_EQ(selection, c.selection);
      }
      // The first button pressed ends the dialog (the harness serves a copy
      // of the key after that, which the modal loop would not).
      WPARAM first = 0;
      for (WPARAM w : commands)
        if (!first && (LOWORD(w) == 1006 || LOWORD(w) == 1007 || LOWORD(w) == IDCANCEL)) first = w;
      EXPECT_EQ(first, MAKEWPARAM(c.pressed, 0));
      EXPECT_EQ(result, c.pressed == 1006 ? 1 : 0);
    }
    if (hook) UnhookWindowsHookEx(hook);
  }
}
