#include "framework/hook.h"

#include <gtest/gtest.h>

#include <map>

#include "dlg_test_support.h"

namespace {

using dlgtest::Seen;
using dlgtest::TestDlg;

struct HookCase {
  const char* name;
  bool modeless;
  bool ctrl;
  bool composing;
  int key;
  std::vector<Seen> expected;  // key messages the hook posts to the dialog, in order
};

// Notes the key messages the hook posts to the dialog window, through a
// subclass of it and its controls. Queued key-downs are seen where the dialog
// manager asks about them (WM_GETDLGCODE carries the queued message), since it may
// turn them into commands instead of dispatching them; the key-down the
// dialog sends itself for WM_HOOKKEY is not a post and is left out.
struct PostSpy {
  HWND dialog = nullptr;
  std::map<HWND, WNDPROC> saved;
  std::vector<Seen> posted;
};
PostSpy g_spy;

// The dialog manager asks the window whose key a message is (for a copy the
// dialog receives, the focused control) with the queued message.
LRESULT CALLBACK SpyProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_GETDLGCODE && lParam) {
    const MSG* queued = reinterpret_cast<const MSG*>(lParam);
    if (queued->hwnd == g_spy.dialog && queued->message == WM_KEYDOWN)
      g_spy.posted.push_back({WM_KEYDOWN, queued->wParam});
  }
  if (window == g_spy.dialog && (message == WM_KEYUP || message == WM_HOOKKEY))
    g_spy.posted.push_back({message, wParam});
  return CallWindowProcA(g_spy.saved[window], window, message, wParam, lParam);
}

void Spy(HWND dialog) {
  g_spy = PostSpy{};
  g_spy.dialog = dialog;
  for (HWND w = dialog; w; w = w == dialog ? GetWindow(dialog, GW_CHILD) : GetWindow(w, GW_HWNDNEXT))
    g_spy.saved[w] =
        reinterpret_cast<WNDPROC>(SetWindowLongPtrA(w, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&SpyProc)));
}

void Press(const HookCase& c) {
  if (c.composing) harness::Compose("\x82\xA0");  // あ
  if (c.ctrl) harness::KeyDown(VK_CONTROL);
  harness::KeyDown(c.key);
  harness::KeyUp(c.key);
  if (c.ctrl) harness::KeyUp(VK_CONTROL);
}

std::vector<Seen> RunCase(const HookCase& c) {
  dlgtest::ResetAll();
  WindowList list;
  if (c.modeless) {
    dlgtest::PaletteDlg dialog(&list);
    dialog.CreateModeless(0, 1);
    SetActiveWindow(dialog.GetHwnd());
    SetFocus(GetDlgItem(dialog.GetHwnd(), 100));
    harness::Pump();
    Spy(dialog.GetHwnd());
    Press(c);
  } else {
    TestDlg dialog(9001, &list);
    harness::OnIdle([&]() {
      Spy(dialog.GetHwnd());
      Press(c);
      dialog.Close(0);
    });
    dialog.DoModal(0);
  }
  dlgtest::ResetAll();
  return g_spy.posted;
}

TEST(Hook, ForwardingTable) {
  const Seen ctrlDown{WM_KEYDOWN, VK_CONTROL}, ctrlUp{WM_KEYUP, VK_CONTROL};
  const HookCase cases[] = {
      {"letter", false, false, false, 'A', {{WM_KEYDOWN, 'A'}, {WM_KEYUP, 'A'}}},
      {"letter modeless", true, false, false, 'A', {{WM_KEYDOWN, 'A'}, {WM_KEYUP, 'A'}}},
      // The accelerators of a modeless dialog take Ctrl keys: nothing is
      // copied from Ctrl down until Ctrl is released.
      {"ctrl letter modeless", true, true, false, 'A', {ctrlUp}},
      {"ctrl letter modal", false, true, false, 'A', {ctrlDown, {WM_KEYDOWN, 'A'}, {WM_KEYUP, 'A'}, ctrlUp}},
      {"ctrl arrow modeless", true, true, false, VK_LEFT, {{WM_HOOKKEY, VK_LEFT}, ctrlUp}},
      {"ctrl f8 modeless", true, true, false, VK_F8, {{WM_HOOKKEY, VK_F8}, ctrlUp}},
      {"space", false, false, false, VK_SPACE, {{WM_HOOKKEY, VK_SPACE}, {WM_KEYUP, VK_SPACE}}},
      {"delete modeless", true, false, false, VK_DELETE, {{WM_HOOKKEY, VK_DELETE}, {WM_KEYUP, VK_DELETE}}},
      {"f1", false, false, false, VK_F1, {{WM_HOOKKEY, VK_F1}, {WM_KEYUP, VK_F1}}},
      {"f9", false, false, false, VK_F9, {{WM_KEYDOWN, VK_F9}, {WM_KEYUP, VK_F9}}},
      {"tab", false, false, false, VK_TAB, {{WM_KEYUP, VK_TAB}}},
      // Enter presses OK, which ends the modal dialog and gives the
      // activation back before the key is released: no copy of the release.
      {"enter", false, false, false, VK_RETURN, {{WM_KEYDOWN, VK_RETURN}}},
      {"enter modeless", true, false, false, VK_RETURN, {{WM_KEYDOWN, VK_RETURN}, {WM_KEYUP, VK_RETURN}}},
      // While the input method composes, Enter goes to it alone; only its
      // release is copied.
      {"enter composing", false, false, true, VK_RETURN, {{WM_KEYUP, VK_RETURN}}},
      // A forwarded key during composition takes the general way.
      {"space composing", false, false, true, VK_SPACE, {{WM_KEYDOWN, VK_SPACE}, {WM_KEYUP, VK_SPACE}}},
  };
  for (const HookCase& c : cases) {
    std::vector<std::pair<UINT, WPARAM>> got, want;
    for (const Seen& s : RunCase(c)) got.emplace_back(s.message, s.wParam);
    for (const Seen& s : c.expected) want.emplace_back(s.message, s.wParam);
    EXPECT_EQ(got, want) << c.name;
  }
}

// The dialog turns a copied key into a key-down its wrappers see; the dialog
// manager never sees the copy.
TEST(Hook, CopiedKeyReachesTheDialogAsKeyDown) {
  dlgtest::ResetAll();
  WindowList list;
  dlgtest::PaletteDlg dialog(&list);
  dialog.CreateModeless(0, 1);
  SetActiveWindow(dialog.GetHwnd());
  SetFocus(GetDlgItem(dialog.GetHwnd(), 100));
  harness::Pump();
  dialog.keys.clear();
  harness::PressKey(VK_F2);
  std::vector<std::pair<UINT, WPARAM>> got;
  for (const Seen& s : dialog.keys) got.emplace_back(s.message, s.wParam);
  const std::vector<std::pair<UINT, WPARAM>> want = {
      {WM_HOOKKEY, VK_F2}, {WM_KEYDOWN, VK_F2}, {WM_KEYUP, VK_F2}};
  EXPECT_EQ(got, want);
  dialog.Close(0);
  dlgtest::ResetAll();
}

// Without composition the copy of Enter is a key-down queued for the dialog
// window itself, so the dialog manager reads it as Enter and presses the
// default button again: the dialog gets the command twice, never the key.
// While the input method composes, neither the key nor a copy presses it.
TEST(Hook, EnterCopyBecomesASecondDefaultCommand) {
  for (bool composing : {false, true}) {
    SCOPED_TRACE(composing ? "composing" : "plain");
    dlgtest::ResetAll();
    WindowList list;
    dlgtest::PaletteDlg dialog(&list);
    dialog.CreateModeless(0, 1);
    SetActiveWindow(dialog.GetHwnd());
    SetFocus(GetDlgItem(dialog.GetHwnd(), 100));
    harness::Pump();
    if (composing) harness::Compose("\x82\xA0");
    dialog.keys.clear();
    dialog.commandIds.clear();
    harness::PressKey(VK_RETURN);
    int downs = 0;
    for (const Seen& k : dialog.keys) downs += k.message == WM_KEYDOWN ? 1 : 0;
    EXPECT_EQ(downs, 0);
    int presses = 0;
    for (WORD id : dialog.commandIds) presses += id == IDOK ? 1 : 0;  // the edit notifies too
    EXPECT_EQ(presses, composing ? 0 : 2);
    dialog.Close(0);
  }
  dlgtest::ResetAll();
}

TEST(Hook, ForwardedKeys) {
  const int forwarded[] = {VK_SPACE, VK_LEFT, VK_UP, VK_RIGHT, VK_DOWN, VK_DELETE, VK_F1, VK_F8};
  for (int key : forwarded) EXPECT_EQ(cHook::IsForwardedKey(key), 1) << key;
  const int others[] = {VK_RETURN, VK_TAB, VK_F9, 'A', VK_CONTROL, VK_ESCAPE};
  for (int key : others) EXPECT_EQ(cHook::IsForwardedKey(key), 0) << key;
  EXPECT_EQ(WM_HOOKKEY, 2024);
}

}  // namespace
