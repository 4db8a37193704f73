// The pause gate of worker threads: pausing at frame boundaries, pausing
// and stopping a worker blocked in a send to the owner, joining, restarting,
// and the message list.
#include "platform/ui/worker_thread.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <string>
#include <thread>

#include "platform/ui/harness.h"

namespace {

// Whether the thread with this kernel id is still a thread of this process
// (only threads the test started are asked about: other tests of the
// program may leave threads of their own running).
bool ThreadLives(pid_t tid) {
  struct stat st;
  return tid > 0 && stat(("/proc/self/task/" + std::to_string(tid)).c_str(), &st) == 0;
}

// Yields until the condition holds (the test's time-out ends a hang).
template <typename F>
void Await(F condition) {
  while (!condition()) std::this_thread::yield();
}

// A joined thread's entry goes a moment after the join returns (the kernel
// wakes the joiner before it takes the thread away): true once it has gone,
// false when it still lives after some ten seconds of looks.
bool ThreadEnds(pid_t tid) {
  for (int look = 0; look < 10000; ++look) {
    if (!ThreadLives(tid)) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return false;
}

// What one worker does and saw.
struct Job {
  std::atomic<pid_t> tid{0};  // kernel id of the thread running the job
  std::atomic<int> frames{0};
  std::atomic<int> sendAtFrame{-1};  // this frame sends to window first
  std::atomic<LRESULT> answer{0};
  HWND window = nullptr;
};

// A frame loop: one gate per frame, as the game loop runs.
unsigned FrameLoop(void* argument) {
  auto* job = static_cast<Job*>(argument);
  job->tid = gettid();
  while (WorkerThread::PassGate()) {
    if (job->frames == job->sendAtFrame) job->answer = SendMessageA(job->window, WM_USER + 2, 3, 0);
    ++job->frames;
  }
  return 7;
}

// The game loop's shape: stops on WM_QUIT from its own queue.
unsigned QuitLoop(void* argument) {
  auto* job = static_cast<Job*>(argument);
  job->tid = gettid();
  for (;;) {
    MSG msg;
    if (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
      if (msg.message == WM_QUIT) return 1;
      continue;
    }
    ++job->frames;
    std::this_thread::yield();
  }
}

unsigned EndAtOnce(void*) { return 5; }

// A stop entered again from a message served while the first stop waits:
// the worker ends only once that second stop has begun.
struct StopAgain {
  WorkerThread* worker = nullptr;
  bool restart = false;  // the second stop starts the next thread
  std::atomic<bool> entered{false};
  BOOL result = FALSE;
};
StopAgain* g_stopAgain = nullptr;

unsigned UntilStoppedAgain(void* argument) {
  auto* job = static_cast<Job*>(argument);
  job->tid = gettid();
  while (!g_stopAgain->entered) std::this_thread::yield();
  return 9;
}

std::atomic<DWORD> g_servedOn{0};
LRESULT CALLBACK MainProc(HWND w, UINT m, WPARAM wp, LPARAM lp) {
  if (m == WM_USER + 2) {
    g_servedOn = GetCurrentThreadId();
    return static_cast<LRESULT>(wp * 10);
  }
  if (m == WM_USER + 3 && g_stopAgain) {
    g_stopAgain->entered = true;
    g_stopAgain->result = g_stopAgain->worker->Stop();
    if (g_stopAgain->restart) g_stopAgain->worker->Start(EndAtOnce, nullptr);
    return 0;
  }
  return DefWindowProcA(w, m, wp, lp);
}

class WorkerThreadTest : public ::testing::Test {
 protected:
  void SetUp() override {
    harness::Reset();
    g_servedOn = 0;
    WNDCLASSA wc{};
    wc.lpfnWndProc = MainProc;
    wc.lpszClassName = "WorkerMain";
    RegisterClassA(&wc);
    job.window =
        CreateWindowExA(0, "WorkerMain", "", WS_OVERLAPPED, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
  }
  void TearDown() override {
    worker.Stop();
    DestroyWindow(job.window);
    UnregisterClassA("WorkerMain", nullptr);
    harness::Reset();
  }
  // Waits until the worker's send has reached this thread's queue.
  static void AwaitIncomingSend() {
    Await([] { return GetQueueStatus(QS_SENDMESSAGE) != 0; });
  }

  Job job;
  WorkerThread worker;
};

TEST_F(WorkerThreadTest, PausesALoopingWorkerAtItsGateAndResumes) {
  ASSERT_TRUE(worker.Start(FrameLoop, &job));
  Await([&] { return job.frames > 3; });
  EXPECT_TRUE(worker.Suspend());
  EXPECT_TRUE(worker.IsPaused());
  const int held = job.frames;
  for (int i = 0; i < 1000; ++i) std::this_thread::yield();
  EXPECT_EQ(job.frames.load(), held);  // no frame runs while paused
  EXPECT_TRUE(worker.Suspend());       // pauses nest
  EXPECT_TRUE(worker.Resume());
  for (int i = 0; i < 1000; ++i) std::this_thread::yield();
  EXPECT_EQ(job.frames.load(), held);
  EXPECT_TRUE(worker.Resume());
  Await([&] { return job.frames > held + 3; });
  EXPECT_FALSE(worker.IsPaused());
}

TEST_F(WorkerThreadTest, SuspendServesASendTheWorkerIsBlockedIn) {
  job.sendAtFrame = 0;
  ASSERT_TRUE(worker.Start(FrameLoop, &job));
  AwaitIncomingSend();  // the worker now waits inside SendMessageA for this thread
  EXPECT_EQ(job.frames.load(), 0);
  EXPECT_TRUE(worker.Suspend());
  EXPECT_EQ(g_servedOn.load(), GetCurrentThreadId());
  EXPECT_EQ(job.answer.load(), 30);
  EXPECT_TRUE(worker.IsPaused());
  EXPECT_EQ(job.frames.load(), 1);  // the frame of the send finished, the next one waits at the gate
  worker.Resume();
  Await([&] { return job.frames > 1; });
}

TEST_F(WorkerThreadTest, StopServesASendThenJoinsWithNoThreadLeft) {
  job.sendAtFrame = 0;
  ASSERT_TRUE(worker.Start(FrameLoop, &job));
  AwaitIncomingSend();
  const pid_t tid = job.tid;
  EXPECT_NE(tid, gettid());
  EXPECT_TRUE(ThreadLives(tid));
  EXPECT_TRUE(worker.Stop());
  EXPECT_EQ(job.answer.load(), 30);
  EXPECT_EQ(worker.ExitCode(), 7u);
  EXPECT_FALSE(worker.HasThread());
  EXPECT_FALSE(worker.IsRunning());
  EXPECT_EQ(worker.ThreadId(), 0u);
  EXPECT_TRUE(ThreadEnds(tid));
  EXPECT_FALSE(worker.Stop());  // nothing left to stop
}

TEST_F(WorkerThreadTest, StopEndsAPausedWorkerAndAWorkerWaitingForQuit) {
  ASSERT_TRUE(worker.Start(FrameLoop, &job));
  Await([&] { return job.tid != 0; });
  const pid_t paused = job.tid.exchange(0);
  worker.Suspend();
  EXPECT_TRUE(worker.Stop());  // the gate answers false instead of waiting on
  EXPECT_EQ(worker.ExitCode(), 7u);
  EXPECT_TRUE(ThreadEnds(paused));

  ASSERT_TRUE(worker.Start(QuitLoop, &job));  // restart after stop
  Await([&] { return job.tid != 0; });
  const pid_t quitting = job.tid;
  EXPECT_NE(quitting, paused);
  EXPECT_TRUE(ThreadLives(quitting));
  EXPECT_TRUE(worker.Stop());  // WM_QUIT posted to the worker's queue
  EXPECT_EQ(worker.ExitCode(), 1u);
  EXPECT_TRUE(ThreadEnds(quitting));
}

TEST_F(WorkerThreadTest, StartRefusesASecondThreadAndTakesThreadMessages) {
  ASSERT_TRUE(worker.Start(QuitLoop, &job));
  const DWORD first = worker.ThreadId();
  EXPECT_NE(first, 0u);
  EXPECT_NE(first, GetCurrentThreadId());
  EXPECT_FALSE(worker.Start(FrameLoop, &job));
  EXPECT_TRUE(PostThreadMessageA(first, WM_APP, 0, 0));  // the queue exists once Start returned
  EXPECT_TRUE(worker.Stop());
  ASSERT_TRUE(worker.Start(QuitLoop, &job));
  EXPECT_NE(worker.ThreadId(), first);
}

// A stop entered again while the first waits for the worker (a message it
// serves ends the same thread): the worker is joined once, both stops say
// 1, and a thread the second one started is left to run.
TEST_F(WorkerThreadTest, AStopEnteredAgainWhileTheFirstWaitsJoinsOnce) {
  for (bool restart : {false, true}) {
    SCOPED_TRACE(restart ? "the second stop starts the next thread" : "the second stop only");
    StopAgain again;
    again.worker = &worker;
    again.restart = restart;
    g_stopAgain = &again;
    job.tid = 0;
    ASSERT_TRUE(worker.Start(UntilStoppedAgain, &job));
    Await([&] { return job.tid != 0; });
    const pid_t tid = job.tid;
    // Sent from another thread: served only inside the first stop's wait.
    std::thread sender([w = job.window] { SendMessageA(w, WM_USER + 3, 0, 0); });
    EXPECT_TRUE(worker.Stop());
    sender.join();
    g_stopAgain = nullptr;
    EXPECT_TRUE(again.entered);
    EXPECT_TRUE(again.result);
    EXPECT_TRUE(ThreadEnds(tid));
    EXPECT_EQ(worker.HasThread(), restart);
    EXPECT_EQ(worker.Stop(), restart ? TRUE : FALSE);
    EXPECT_EQ(worker.ExitCode(), restart ? 5u : 9u);
  }
}

TEST_F(WorkerThreadTest, AWorkerThatEndedCountsAsPausedUntilStopped) {
  EXPECT_TRUE(worker.Suspend());  // no thread: nothing to do
  EXPECT_TRUE(worker.Resume());
  ASSERT_TRUE(worker.Start(EndAtOnce, nullptr));
  EXPECT_TRUE(worker.Suspend());
  Await([&] { return !worker.IsRunning(); });
  EXPECT_TRUE(worker.HasThread());  // held until Stop, as a handle is
  EXPECT_TRUE(worker.Resume());
  EXPECT_TRUE(worker.Stop());
  EXPECT_EQ(worker.ExitCode(), 5u);
  EXPECT_TRUE(WorkerThread::PassGate());  // on a thread that is no worker
}

unsigned PostThree(void* argument) {
  auto* w = static_cast<WorkerThread*>(argument);
  w->PostMsg(1, 10, 0);
  w->PostMsg(0, 2, 0);
  w->PostMsg(1, 11, -1);
  return 0;
}

TEST_F(WorkerThreadTest, MessageListIsTakenInOrderAndEmptiedByStart) {
  ASSERT_TRUE(worker.Start(PostThree, &worker));
  Await([&] { return !worker.IsRunning(); });
  WorkerThread::Message m{};
  const WorkerThread::Message expected[] = {{1, 10, 0}, {0, 2, 0}, {1, 11, -1}};
  for (const auto& e : expected) {
    ASSERT_TRUE(worker.TakeMsg(&m));
    EXPECT_EQ(m.kind, e.kind);
    EXPECT_EQ(m.first, e.first);
    EXPECT_EQ(m.second, e.second);
  }
  EXPECT_FALSE(worker.TakeMsg(&m));
  worker.PostMsg(9, 9, 9);
  worker.Stop();
  ASSERT_TRUE(worker.Start(EndAtOnce, nullptr));
  EXPECT_FALSE(worker.TakeMsg(&m));
}

}  // namespace
