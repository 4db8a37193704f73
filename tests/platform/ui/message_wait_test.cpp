// How long a thread waiting for messages sleeps: until its first timer is
// due, or without end when it has none (no periodic wake-ups), and a post
// from another thread ends the host's wait.
#include <gtest/gtest.h>

#include <thread>
#include <vector>

#include "platform/core/process_handles.h"
#include "platform/ui/harness.h"
#include "platform/ui/window_internal.h"
#include "platform/ui/winuser.h"

namespace {

std::vector<DWORD>& Waits() {
  static std::vector<DWORD> waits;
  return waits;
}
HWND g_window = nullptr;
int g_wakes = 0;

// Records the wait asked for and ends it with a message (nothing sleeps).
void RecordingWait(DWORD ms) {
  Waits().push_back(ms);
  PostMessageA(g_window, WM_USER, 0, 0);
}
void CountingWake() { ++g_wakes; }

class MessageWaitTest : public ::testing::Test {
 protected:
  void SetUp() override {
    harness::Reset();
    Waits().clear();
    g_wakes = 0;
    WNDCLASSA wc{};
    wc.lpfnWndProc = DefWindowProcA;
    wc.lpszClassName = "MessageWaitWindow";
    RegisterClassA(&wc);
    g_window = CreateWindowExA(0, "MessageWaitWindow", "", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr,
                               nullptr);
    ui::SetHostWait(&RecordingWait, &CountingWake);
  }
  void TearDown() override {
    ui::SetHostWait(nullptr, nullptr);
    harness::Reset();
  }
  // One GetMessage that has to wait: the wait it asked the host for.
  DWORD OneWait() {
    Waits().clear();
    MSG m;
    EXPECT_GT(GetMessageA(&m, nullptr, 0, 0), 0);
    EXPECT_EQ(m.message, static_cast<UINT>(WM_USER));
    return Waits().empty() ? 0 : Waits().back();
  }
};

TEST_F(MessageWaitTest, AnIdleThreadSleepsUntilItsFirstTimerIsDue) {
  EXPECT_EQ(OneWait(), INFINITE) << "no timer: no periodic wake-up";
  SetTimer(g_window, 1, 60000, nullptr);
  SetTimer(g_window, 2, 30000, nullptr);
  DWORD wait = OneWait();
  EXPECT_LE(wait, 30000u);
  EXPECT_GT(wait, 20000u) << "the wait lasts until the first timer, not a short poll";
  KillTimer(g_window, 2);
  EXPECT_GT(OneWait(), 30000u);
}

TEST_F(MessageWaitTest, APostFromAnotherThreadWakesTheHostsWait) {
  std::thread([] { PostMessageA(g_window, WM_NULL, 0, 0); }).join();
  EXPECT_EQ(g_wakes, 1);
  PostMessageA(g_window, WM_NULL, 0, 0);  // the waiting thread itself never waits meanwhile
  EXPECT_EQ(g_wakes, 1);
}

}  // namespace
