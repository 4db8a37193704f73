#include "platform/display/host_quit.h"

#include <gtest/gtest.h>
#include <signal.h>

#include <vector>

#include "platform/display/display.h"
#include "platform/ui/harness.h"

namespace {

std::vector<HWND>& Closed() {
  static std::vector<HWND> closed;
  return closed;
}

// Records WM_CLOSE and keeps the window (a program that asks first).
LRESULT CALLBACK AskingProc(HWND w, UINT m, WPARAM wp, LPARAM lp) {
  if (m == WM_CLOSE) {
    Closed().push_back(w);
    return 0;
  }
  return DefWindowProcA(w, m, wp, lp);
}

class HostQuitTest : public ::testing::Test {
 protected:
  void SetUp() override {
    display::StartDisplay(display::BackendKind::kHeadless);
    harness::Reset();
    Closed().clear();
    static bool registered = false;
    if (!registered) {
      WNDCLASSA wc{};
      wc.lpfnWndProc = AskingProc;
      wc.lpszClassName = "HostQuitWindow";
      RegisterClassA(&wc);
      registered = true;
    }
  }
  void TearDown() override { harness::Reset(); }
  HWND Make(HWND owner) {
    return CreateWindowExA(0, "HostQuitWindow", "", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 100, 100, owner,
                           nullptr, nullptr, nullptr);
  }
  // Takes messages (blocking) until one closes a window.
  void RunUntilAskedToClose() {
    MSG m;
    while (Closed().empty() && GetMessageA(&m, nullptr, 0, 0) > 0) DispatchMessageA(&m);
  }
};

// A termination or hang-up signal asks the program's main window to close,
// as its close box would: neither an owned window nor a later top-level one.
TEST_F(HostQuitTest, ASignalAsksTheMainWindowToClose) {
  for (int number : {SIGTERM, SIGHUP}) {
    harness::Reset();
    Closed().clear();
    HWND main = Make(nullptr);
    HWND owned = Make(main);
    HWND later = Make(nullptr);
    ASSERT_TRUE(main && owned && later);
    EXPECT_EQ(display::MainWindow(), main);
    display::HandleQuitSignals();
    raise(number);
    RunUntilAskedToClose();
    ASSERT_EQ(Closed().size(), 1u) << number;
    EXPECT_EQ(Closed()[0], main) << number;
    EXPECT_TRUE(IsWindow(main));
    display::StopHandlingQuitSignals();
  }
}

// With the main window gone the next oldest unowned window is the main one.
TEST_F(HostQuitTest, TheMainWindowIsTheOldestUnownedOne) {
  HWND first = Make(nullptr);
  HWND second = Make(nullptr);
  Make(first);
  EXPECT_EQ(display::MainWindow(), first);
  DestroyWindow(first);
  EXPECT_EQ(display::MainWindow(), second);
  DestroyWindow(second);
  EXPECT_EQ(display::MainWindow(), nullptr);
  EXPECT_FALSE(display::AskMainWindowToClose());
}

// A second signal, while the first is still being answered, ends the process.
TEST_F(HostQuitTest, ASecondSignalEndsTheProcess) {
  EXPECT_EXIT(
      {
        Make(nullptr);
        display::HandleQuitSignals();
        raise(SIGTERM);
        raise(SIGTERM);
        _exit(0);
      },
      ::testing::KilledBySignal(SIGTERM), "");
}

}  // namespace
