#include "framework/hook.h"

#include <gtest/gtest.h>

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
  std::vector<Seen> expected;  // key messages reaching the dialog, in order
  bool downsOnly = false;      // compare key-down copies only
};

std::vector<Seen> RunCase(const HookCase& c) {
  dlgtest::ResetAll();
  WindowList list;
  std::vector<Seen> seen;
  auto press = [&c]() {
    if (c.composing) harness::Compose("\x82\xA0");  // あ
    if (c.ctrl) harness::KeyDown(VK_CONTROL);
    harness::KeyDown(c.key);
    harness::KeyUp(c.key);
    if (c.ctrl) harness::KeyUp(VK_CONTROL);
    harness::Pump();
  };
  if (c.modeless) {
    dlgtest::PaletteDlg dialog(&list);
    dialog.CreateModeless(0, 1);
    SetActiveWindow(dialog.GetHwnd());
    SetFocus(GetDlgItem(dialog.GetHwnd(), 100));
    harness::Pump();
    dialog.keys.clear();
    press();
    seen = dialog.keys;
  } else {
    TestDlg dialog(9001, &list);
    harness::OnIdle([&]() {
      dialog.keys.clear();
      press();
      seen = dialog.keys;
      dialog.Close(0);
    });
    dialog.DoModal(0);
  }
  dlgtest::ResetAll();
  return seen;
}

TEST(Hook, ForwardingTable) {
  const HookCase cases[] = {
      {"letter", false, false, false, 'A', {{WM_KEYDOWN, 'A'}, {WM_KEYUP, 'A'}}},
      {"letter modeless", true, false, false, 'A', {{WM_KEYDOWN, 'A'}, {WM_KEYUP, 'A'}}},
      {"ctrl letter modeless", true, true, false, 'A', {{WM_KEYUP, VK_CONTROL}}},
      {"ctrl letter modal",
       false,
       true,
       false,
       'A',
       {{WM_KEYDOWN, VK_CONTROL}, {WM_KEYDOWN, 'A'}, {WM_KEYUP, 'A'}, {WM_KEYUP, VK_CONTROL}}},
      {"ctrl arrow modeless",
       true,
       true,
       false,
       VK_LEFT,
       {{WM_HOOKKEY, VK_LEFT}, {WM_KEYDOWN, VK_LEFT}, {WM_KEYUP, VK_CONTROL}}},
      {"f1", false, false, false, VK_F1, {{WM_HOOKKEY, VK_F1}, {WM_KEYDOWN, VK_F1}, {WM_KEYUP, VK_F1}}},
      {"f9", false, false, false, VK_F9, {{WM_KEYDOWN, VK_F9}, {WM_KEYUP, VK_F9}}},
      {"tab", false, false, false, VK_TAB, {{WM_KEYUP, VK_TAB}}},
  };
  for (const HookCase& c : cases) {
    std::vector<Seen> seen = RunCase(c);
    std::vector<std::pair<UINT, WPARAM>> got, want;
    for (const Seen& s : seen)
      if (!c.downsOnly || s.message != WM_KEYUP) got.emplace_back(s.message, s.wParam);
    for (const Seen& s : c.expected) want.emplace_back(s.message, s.wParam);
    EXPECT_EQ(got, want) << c.name;
  }
}

// Enter reaches the dialog (as IDOK or as a key); while the input method
// composes, neither the key nor a copy of it does.
TEST(Hook, EnterDuringCompositionIsNotCopied) {
  for (bool composing : {false, true}) {
    dlgtest::ResetAll();
    TestDlg dialog(9001, nullptr);
    harness::OnIdle([&]() {
      dialog.commandIds.clear();
      if (composing) harness::Compose("\x82\xA0");
      harness::KeyDown(VK_RETURN);
      harness::KeyUp(VK_RETURN);
      harness::Pump();
      dialog.Close(0);
    });
    dialog.DoModal(0);
    int idok = 0, copies = 0;
    for (WORD id : dialog.commandIds) idok += id == IDOK ? 1 : 0;
    for (const Seen& k : dialog.keys) copies += (k.message == WM_KEYDOWN && k.wParam == VK_RETURN) ? 1 : 0;
    if (composing) {
      EXPECT_EQ(idok + copies, 0);
    } else {
      EXPECT_GE(idok + copies, 1);
    }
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
