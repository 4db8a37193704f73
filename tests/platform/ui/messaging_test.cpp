/*
 * Tests message handling against a harness reset before and after each test. A send from another
 * thread must be answered inside the main thread's modal dialog loop. Keyboard hooks must see only
 * real input, and accelerators must translate to commands. Timers run on a virtual clock, IME
 * composition arrives as WM_CHAR bytes, and popup menu choices arrive as commands. Most tests
 * create recorder windows and filter the shared message log with uitest::Only, while globals carry
 * what callbacks saw back to the test body.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "platform/core/clock.h"
#include "tests/platform/ui/ui_test_support.h"

using uitest::Log;

namespace {

class MessagingTest : public ::testing::Test {
 protected:
  void SetUp() override {
    harness::Reset();
    Log().clear();
  }
  void TearDown() override { harness::Reset(); }
};

// Set by AnswerProc to the id of whichever thread runs it, so the test can tell which thread
// served the send.
std::atomic<DWORD> g_servingThread{0};
LRESULT CALLBACK AnswerProc(HWND w, UINT m, WPARAM wp, LPARAM lp) {
  // Only this private message gets 42; everything else goes to the default procedure.
  if (m == WM_USER + 7) {
    g_servingThread = GetCurrentThreadId();
    return 42;
  }
  return DefWindowProcA(w, m, wp, lp);
}

// Written by the dialog procedure on the main thread and polled by the worker, hence atomic. It
// stays null until the dialog exists.
std::atomic<HWND> g_dialog{nullptr};
INT_PTR CALLBACK EndOnCommand(HWND d, UINT m, WPARAM wp, LPARAM) {
  if (m == WM_INITDIALOG) {
    g_dialog = d;
    return TRUE;
  }
  if (m == WM_COMMAND && LOWORD(wp) == IDOK) {
    // 77 for IDOK and 5 for IDCANCEL let the test tell which command ended the dialog.
    EndDialog(d, 77);
    return TRUE;
  }
  if (m == WM_COMMAND && LOWORD(wp) == IDCANCEL) {
    EndDialog(d, 5);
    return TRUE;
  }
  return FALSE;
}

TEST_F(MessagingTest, CrossThreadSendIsAnsweredInsideAModalLoop) {
  WNDCLASSA wc{};
  wc.lpfnWndProc = AnswerProc;
  wc.lpszClassName = "Answer";
  RegisterClassA(&wc);
  HWND target =
      CreateWindowExA(0, "Answer", "", WS_OVERLAPPED, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
  g_dialog = nullptr;
  LRESULT answer = 0;
  // The worker spins until WM_INITDIALOG has published the dialog, so its send arrives while
  // DialogBoxIndirectParamA is already looping.
  std::thread worker([&] {
    while (!g_dialog) std::this_thread::yield();
    answer = SendMessageA(target, WM_USER + 7, 0, 0);  // the main thread sits in the modal loop
    // Posting IDOK ends the modal loop with 77 only after the send's answer came back.
    PostMessageA(g_dialog, WM_COMMAND, IDOK, 0);
  });
  auto tmpl = uitest::Template({});
  INT_PTR r = DialogBoxIndirectParamA(nullptr, reinterpret_cast<LPCDLGTEMPLATEA>(tmpl.data()), nullptr,
                                      EndOnCommand, 0);
  // Joined before answer is read, so the worker's write is visible to this thread.
  worker.join();
  EXPECT_EQ(r, 77);
  EXPECT_EQ(answer, 42);
  // The target window belongs to the main thread, so its procedure must run there and not on the
  // worker.
  EXPECT_EQ(g_servingThread.load(), GetCurrentThreadId());
  DestroyWindow(target);
  UnregisterClassA("Answer", nullptr);
}

// Each entry holds the hook's wParam (the virtual key) and the low 32 bits of lParam, whose bit 31
// is set for a key going up.
std::vector<std::pair<WPARAM, uint32_t>> g_hookCalls;
HHOOK g_hook = nullptr;
LRESULT CALLBACK KeyHook(int code, WPARAM wp, LPARAM lp) {
  if (code == HC_ACTION) g_hookCalls.emplace_back(wp, static_cast<uint32_t>(lp));
  return CallNextHookEx(g_hook, code, wp, lp);
}

TEST_F(MessagingTest, KeyboardHookSeesKeysBeforeDispatchWithBit31OnKeyUp) {
  HWND w = uitest::MakeRecorder();
  SetFocus(w);
  g_hookCalls.clear();
  g_hook = SetWindowsHookExA(WH_KEYBOARD, KeyHook, nullptr, GetCurrentThreadId());
  ASSERT_NE(g_hook, nullptr);
  // The hook runs inside KeyDown itself, so one call is recorded before any pumping.
  harness::KeyDown('A');
  ASSERT_EQ(g_hookCalls.size(), 1u);
  EXPECT_EQ(g_hookCalls[0].first, static_cast<WPARAM>('A'));
  EXPECT_EQ(g_hookCalls[0].second & 0x80000000u, 0u);
  harness::KeyUp('A');
  ASSERT_EQ(g_hookCalls.size(), 2u);
  EXPECT_NE(g_hookCalls[1].second & 0x80000000u, 0u);
  EXPECT_EQ(uitest::Only(WM_KEYUP).size(), 1u);
  // A key posted by a program is not input: the hook does not see it.
  PostMessageA(w, WM_KEYDOWN, 'B', 0);
  harness::Pump();
  EXPECT_EQ(g_hookCalls.size(), 2u);
  // Once unhooked, later input reaches no hook, so the count stays at 2.
  EXPECT_TRUE(UnhookWindowsHookEx(g_hook));
  harness::KeyDown('C');
  EXPECT_EQ(g_hookCalls.size(), 2u);
}

TEST_F(MessagingTest, TranslateAcceleratorSendsCommandWithOneToTheNamedWindow) {
  HWND focus = uitest::MakeRecorder();
  HWND named = uitest::MakeRecorder();
  SetFocus(focus);
  ACCEL table[] = {{FVIRTKEY | FCONTROL, 'C', 40031}, {FVIRTKEY, VK_DELETE, 40034}};
  HACCEL accel = CreateAcceleratorTableA(table, 2);
  struct Case {
    int vk;
    UINT modifiers;
    int expectedCommand;  // 0: no translation
  } cases[] = {{'C', MK_CONTROL, 40031}, {'C', 0, 0}, {VK_DELETE, 0, 40034}, {VK_DELETE, MK_SHIFT, 0}};
  for (const Case& c : cases) {
    Log().clear();
    // Modifier state comes from harness key presses held across the translation and released right
    // after it.
    if (c.modifiers & MK_CONTROL) harness::KeyDown(VK_CONTROL);
    if (c.modifiers & MK_SHIFT) harness::KeyDown(VK_SHIFT);
    // lParam 1 is a repeat count of one.
    PostMessageA(focus, WM_KEYDOWN, static_cast<WPARAM>(c.vk), 1);
    MSG m;
    ASSERT_TRUE(PeekMessageA(&m, nullptr, 0, 0, PM_REMOVE));
    int translated = TranslateAcceleratorA(named, accel, &m);
    if (c.modifiers & MK_CONTROL) harness::KeyUp(VK_CONTROL);
    if (c.modifiers & MK_SHIFT) harness::KeyUp(VK_SHIFT);
    auto commands = uitest::Only(WM_COMMAND);
    if (c.expectedCommand) {
      EXPECT_EQ(translated, 1) << c.vk;
      ASSERT_EQ(commands.size(), 1u);
      EXPECT_EQ(commands[0].window, named);
      // High word 1 marks a command from an accelerator. It must reach named, not the focused
      // window.
      EXPECT_EQ(commands[0].wParam, MAKEWPARAM(c.expectedCommand, 1));
    } else {
      EXPECT_EQ(translated, 0) << c.vk;
      EXPECT_TRUE(commands.empty());
    }
  }
  DestroyAcceleratorTable(accel);
}

TEST_F(MessagingTest, TimersFireOnTheVirtualClock) {
  ScopedVirtualClock clock(1000);
  HWND w = uitest::MakeRecorder();
  ASSERT_NE(SetTimer(w, 9, 100, nullptr), 0u);
  // 99 ms is one short of the 100 ms period, so nothing fires yet.
  harness::AdvanceTime(99);
  EXPECT_TRUE(uitest::Only(WM_TIMER).empty());
  harness::AdvanceTime(1);
  ASSERT_EQ(uitest::Only(WM_TIMER).size(), 1u);
  EXPECT_EQ(uitest::Only(WM_TIMER)[0].wParam, 9u);
  harness::AdvanceTime(250);  // one WM_TIMER however late: timers do not pile up
  // Only one more WM_TIMER, although 350 ms have now passed since SetTimer.
  EXPECT_EQ(uitest::Only(WM_TIMER).size(), 2u);
  EXPECT_TRUE(KillTimer(w, 9));
  harness::AdvanceTime(500);
  EXPECT_EQ(uitest::Only(WM_TIMER).size(), 2u);
  // The timer is already gone, so a second KillTimer fails.
  EXPECT_FALSE(KillTimer(w, 9));
}

TEST_F(MessagingTest, ComposedTextArrivesAsCompositionThenCharPairs) {
  HWND w = uitest::MakeRecorder();
  SetFocus(w);
  harness::Compose("あい");
  HIMC imc = ImmGetContext(w);
  char buf[16] = {};
  // The two characters take 4 bytes in the composition string.
  EXPECT_EQ(ImmGetCompositionStringA(imc, GCS_COMPSTR, buf, sizeof buf), 4);
  EXPECT_EQ(std::string(buf, 4), "あい");
  ImmReleaseContext(w, imc);
  Log().clear();
  harness::CommitComposition();
  std::vector<UINT> kinds;
  std::string chars;
  for (auto& s : Log()) {
    if (s.message == WM_IME_COMPOSITION || s.message == WM_CHAR) kinds.push_back(s.message);
    if (s.message == WM_CHAR) chars += static_cast<char>(s.wParam);
  }
  // One WM_IME_COMPOSITION, then one WM_CHAR per byte: two characters of two bytes each.
  EXPECT_EQ(kinds, (std::vector<UINT>{WM_IME_COMPOSITION, WM_CHAR, WM_CHAR, WM_CHAR, WM_CHAR}));
  EXPECT_EQ(chars, "あい");
  imc = ImmGetContext(w);
  // After commit the composition string is empty and the result string holds the 4 committed
  // bytes.
  EXPECT_EQ(ImmGetCompositionStringA(imc, GCS_COMPSTR, nullptr, 0), 0);
  EXPECT_EQ(ImmGetCompositionStringA(imc, GCS_RESULTSTR, nullptr, 0), 4);
  ImmReleaseContext(w, imc);
}

TEST_F(MessagingTest, PopupMenuChoiceArrivesAsCommandAndDismissalSendsNothing) {
  HWND owner = uitest::MakeRecorder();
  HMENU menu = CreatePopupMenu();
  AppendMenuA(menu, MF_STRING, 40027, "切り取り");
  AppendMenuA(menu, MF_STRING | MF_GRAYED, 40025, "貼り付け");
  // The harness answers the next TrackPopupMenu with this id, as if it were clicked.
  harness::QueuePopupMenuChoice(40027);
  EXPECT_TRUE(TrackPopupMenu(menu, TPM_RIGHTBUTTON, 0, 0, 0, owner, nullptr));
  harness::Pump();
  auto commands = uitest::Only(WM_COMMAND);
  ASSERT_EQ(commands.size(), 1u);
  // High word 0 marks a command that came from a menu.
  EXPECT_EQ(commands[0].wParam, MAKEWPARAM(40027, 0));
  Log().clear();
  // Choice 0 dismisses the menu, so nothing should be sent.
  harness::QueuePopupMenuChoice(0);
  TrackPopupMenu(menu, TPM_RIGHTBUTTON, 0, 0, 0, owner, nullptr);
  harness::QueuePopupMenuChoice(40025);  // grayed: cannot be chosen
  TrackPopupMenu(menu, TPM_RIGHTBUTTON, 0, 0, 0, owner, nullptr);
  harness::Pump();
  EXPECT_TRUE(uitest::Only(WM_COMMAND).empty());
  // All three menus count as shown, including the two that sent nothing.
  EXPECT_EQ(harness::PopupMenusShown(), 3);
  DestroyMenu(menu);
}

}  // namespace
