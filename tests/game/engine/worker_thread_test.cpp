/*
 * Tests WorkerThread. Start runs a loop function on a new thread, only one at a time. Suspend
 * holds that thread at its next Gate call. PostMsg and TakeMsg carry WorkerMsg records. Stop ends
 * the thread while serving messages the worker sends to a window of the main thread. The loops are
 * plain functions and reach the worker, the window and the counters through globals that SetUp
 * resets.
 */
#include "game/engine/worker_thread.h"

#include <gtest/gtest.h>

#include <atomic>
#include <vector>

#include "platform/ui/harness.h"
#include "platform/ui/winuser.h"

namespace {

// Runs until WM_QUIT, passing the gate and counting passes.
std::atomic<int> g_passes{0};
// Set in SetUp, because the loop functions have no other way to reach the worker.
WorkerThread* g_self = nullptr;
HWND g_target = nullptr;

unsigned CountingLoop(void*) {
  for (;;) {
    // Passes the gate before anything else, so a suspended worker halts before it can count again.
    g_self->Gate();
    MSG msg;
    // Returns 1 on WM_QUIT, the value Stop reports in the tests that run these loops.
    if (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE) && msg.message == WM_QUIT) return 1;
    ++g_passes;
    std::this_thread::yield();
  }
}

// Sends to the main thread's window first, then counts.
unsigned SendingLoop(void* argument) {
  // Posted before the send, so the message already waits when Stop runs.
  g_self->PostMsg(7, 1, 2);
  // Blocks the worker until the main thread serves the window. The argument travels as wParam so
  // the test can tell which run sent it.
  SendMessageA(g_target, WM_USER + 2, reinterpret_cast<WPARAM>(argument), 0);
  return CountingLoop(nullptr);
}

std::vector<WPARAM> g_served;
LRESULT CALLBACK Target(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
  // Records each WM_USER + 2 wParam in the order served.
  if (msg == WM_USER + 2) g_served.push_back(wp);
  return DefWindowProcA(hwnd, msg, wp, lp);
}

class WorkerThreadTest : public ::testing::Test {
 protected:
  void SetUp() override {
    harness::Reset();
    g_passes = 0;
    g_served.clear();
    g_self = &worker;
    WNDCLASSA wc{};
    wc.lpfnWndProc = Target;
    wc.lpszClassName = "WorkerThreadTarget";
    RegisterClassA(&wc);
    g_target = CreateWindowExA(0, "WorkerThreadTarget", "", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
  }
  void TearDown() override {
    // Stopped here so that no worker outlives its fixture.
    worker.Stop();
    harness::Reset();
  }
  WorkerThread worker;
};

TEST_F(WorkerThreadTest, StopServesASendOfTheWorkerAndKeepsItsFirstMessage) {
  worker.PostMsg(1, 0, 0);  // left from an earlier run: dropped by Start
  ASSERT_EQ(worker.Start(SendingLoop, reinterpret_cast<void*>(3)), 1);
  EXPECT_NE(worker.ThreadId(), 0u);
  // Refused with 0 while the first thread runs.
  EXPECT_EQ(worker.Start(SendingLoop, nullptr), 0);  // one thread at a time
  EXPECT_EQ(worker.Stop(), 1);
  EXPECT_FALSE(worker.Running());
  // Stop served the worker's blocked send, which carried 3.
  EXPECT_EQ(g_served, (std::vector<WPARAM>{3}));
  WorkerMsg msg{};
  // Only the message the worker posted remains. The one posted before Start is gone.
  ASSERT_TRUE(worker.TakeMsg(&msg));
  EXPECT_EQ(msg.kind, 7);
  EXPECT_EQ(msg.first, 1);
  EXPECT_EQ(msg.second, 2);
  EXPECT_FALSE(worker.TakeMsg(&msg));
}

TEST_F(WorkerThreadTest, SuspendHoldsTheWorkerAtItsGate) {
  ASSERT_EQ(worker.Start(CountingLoop, nullptr), 1);
  while (g_passes < 3) std::this_thread::yield();
  EXPECT_EQ(worker.Suspend(), 1);
  int held = g_passes;
  // The count must not move while the thread is held, even over many yields.
  for (int i = 0; i < 1000; ++i) std::this_thread::yield();
  EXPECT_EQ(g_passes, held);
  EXPECT_EQ(worker.Resume(), 1);
  while (g_passes <= held) std::this_thread::yield();
  EXPECT_EQ(worker.Stop(), 1);
}

TEST_F(WorkerThreadTest, SuspendWhileTheWorkerSendsIsServed) {
  ASSERT_EQ(worker.Start(SendingLoop, reinterpret_cast<void*>(5)), 1);
  EXPECT_EQ(worker.Suspend(), 1);  // the worker's send is served before it reaches the gate
  EXPECT_EQ(g_served, (std::vector<WPARAM>{5}));
  EXPECT_EQ(worker.Stop(), 1);  // a held worker is let go to end
}

TEST_F(WorkerThreadTest, WithoutAThreadNothingHappens) {
  // With no thread, Stop returns 0, Suspend and Resume still return 1, and ThreadId is 0.
  EXPECT_EQ(worker.Stop(), 0);
  EXPECT_EQ(worker.Suspend(), 1);
  EXPECT_EQ(worker.Resume(), 1);
  EXPECT_EQ(worker.ThreadId(), 0u);
}

}  // namespace
