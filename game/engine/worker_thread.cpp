/*
 * Runs a procedure on a std::thread whose Windows thread id is published under mutex_. Stop,
 * Suspend and Resume coordinate with the worker's Gate through hold_, held_ and finished_ and the
 * changed_ condition. Waiting loops keep serving messages sent to the waiting thread. The message
 * list has its own mutex, so posting never contends with the hold flags.
 */
#include "game/engine/worker_thread.h"

#include "platform/ui/winuser.h"

WorkerThread g_GameLoopThread;
WorkerThread g_EventThread;

WorkerThread::~WorkerThread() { Stop(); }

int WorkerThread::Start(Procedure procedure, void* argument) {
  // A joinable thread, even one that has finished, blocks a new start until Stop joins it.
  if (thread_.joinable()) return 0;
  {
    std::lock_guard<std::mutex> list(listMutex_);
    list_.clear();
  }
  std::unique_lock<std::mutex> lock(mutex_);
  hold_ = held_ = finished_ = false;
  threadId_ = 0;
  thread_ = std::thread([this, procedure, argument] {
    {
      std::lock_guard<std::mutex> hold(mutex_);
      threadId_ = GetCurrentThreadId();
    }
    changed_.notify_all();
    procedure(argument);
    {
      std::lock_guard<std::mutex> hold(mutex_);
      finished_ = true;
    }
    changed_.notify_all();
  });
  // Start returns only after the id is set, so Stop can always post WM_QUIT to it.
  changed_.wait(lock, [this] { return threadId_ != 0; });
  return 1;
}

template <class Done>
void WorkerThread::WaitServing(Done done) {
  for (;;) {
    {
      std::lock_guard<std::mutex> lock(mutex_);
      if (done()) return;
    }
    // A worker may be waiting in a send to this thread.
    MSG msg;
    // Peeking without removal delivers pending sent messages, so a worker blocked in a send to
    // this thread can finish and reach its gate or its end.
    PeekMessageA(&msg, nullptr, 0, 0, PM_NOREMOVE);
    std::this_thread::yield();
  }
}

int WorkerThread::Stop() {
  if (!thread_.joinable()) return 0;
  // A thread held at its gate is released first, or it could never see WM_QUIT.
  Resume();
  DWORD id = threadId_;
  // Posting fails until the worker has a message queue, so it is retried until it succeeds or the
  // thread has already finished.
  while (!PostThreadMessageA(id, WM_QUIT, 0, 0)) {
    std::lock_guard<std::mutex> lock(mutex_);
    if (finished_) break;
  }
  WaitServing([this] { return finished_; });
  thread_.join();
  std::lock_guard<std::mutex> lock(mutex_);
  threadId_ = 0;
  return 1;
}

int WorkerThread::Suspend() {
  // The worker suspending itself returns at once; waiting for its own gate would never end.
  if (!thread_.joinable() || GetCurrentThreadId() == threadId_) return 1;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    hold_ = true;
  }
  WaitServing([this] { return held_ || finished_; });
  return 1;
}

int WorkerThread::Resume() {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    hold_ = false;
  }
  changed_.notify_all();
  return 1;
}

void WorkerThread::Gate() {
  std::unique_lock<std::mutex> lock(mutex_);
  if (!hold_) return;
  held_ = true;
  changed_.wait(lock, [this] { return !hold_; });
  held_ = false;
}

void WorkerThread::PostMsg(int kind, int first, int second) {
  std::lock_guard<std::mutex> lock(listMutex_);
  list_.push_back(WorkerMsg{kind, first, second});
}

bool WorkerThread::TakeMsg(WorkerMsg* msg) {
  std::lock_guard<std::mutex> lock(listMutex_);
  if (list_.empty()) return false;
  *msg = list_.front();
  list_.pop_front();
  return true;
}

void SuspendWorkerThreads() {
  g_EventThread.Suspend();
  g_GameLoopThread.Suspend();
}

void ResumeWorkerThreads() {
  g_EventThread.Resume();
  g_GameLoopThread.Resume();
}
