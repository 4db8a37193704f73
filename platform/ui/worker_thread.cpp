/*
 * Runs one worker thread at a time. Its procedure calls PassGate to honour pause and stop
 * requests, and all thread state is kept under mutex_. Start blocks until Run has made the
 * thread's message queue and recorded its id. The worker sleeps on gate_, while an owner in
 * Suspend or Stop sleeps on its own message queue, registered in waiters_ so the worker can wake
 * it. Stop bumps run_ when it takes the thread, so nested or concurrent stops can tell the thread
 * is already taken. The message list has its own lock, separate from the thread state.
 */
#include "platform/ui/worker_thread.h"

#include <algorithm>
#include <system_error>

#include "platform/ui/message_queue.h"

namespace {
// Set only on a worker thread, by Run. PassGate uses it to find its WorkerThread; it is null on
// every other thread, where IsSelf is false.
thread_local WorkerThread* t_worker = nullptr;
}  // namespace

WorkerThread::~WorkerThread() {
  if (HasThread()) Stop();
}

BOOL WorkerThread::Start(Procedure procedure, void* argument) {
  std::unique_lock<std::mutex> lock(mutex_);
  // A joinable thread must first be Stopped and joined, even when its procedure has already
  // returned.
  if (thread_.joinable() || !procedure) return FALSE;
  started_ = ended_ = stopping_ = paused_ = false;
  pauses_ = 0;
  exitCode_ = 0;
  {
    std::lock_guard<std::mutex> messages(messagesMutex_);
    messages_.clear();
  }
  try {
    thread_ = std::thread(&WorkerThread::Run, this, procedure, argument);
  } catch (const std::system_error&) {
    return FALSE;
  }
  // Waits for Run to set started_, so ThreadId and the worker's queue are valid once Start
  // returns.
  gate_.wait(lock, [&] { return started_; });
  return TRUE;
}

void WorkerThread::Run(Procedure procedure, void* argument) {
  t_worker = this;
  const DWORD id = GetCurrentThreadId();
  ui::CurrentQueue();  // posts to the thread work from the start
  {
    std::lock_guard<std::mutex> lock(mutex_);
    id_ = id;
    started_ = true;
  }
  gate_.notify_all();
  // The procedure runs without mutex_ held, so Suspend, Resume and Stop can take it meanwhile.
  const unsigned code = procedure(argument);
  {
    std::lock_guard<std::mutex> lock(mutex_);
    exitCode_ = code;
    ended_ = true;
  }
  // Wakes every owner blocked in Suspend or Stop so its condition sees ended_.
  WakeWaiters();
}

BOOL WorkerThread::Stop() {
  DWORD id = 0;
  unsigned run = 0;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    // The worker cannot join itself, so it cannot stop its own thread.
    if (!thread_.joinable() || IsSelf()) return FALSE;
    stopping_ = true;
    pauses_ = 0;
    id = id_;
    // The snapshot of run_ identifies this stop's thread. If another Stop takes it during the
    // wait, run_ moves on: with run 3 here, a nested Stop makes run_ 4 and this call returns TRUE
    // without joining.
    run = run_;
  }
  // Wakes a worker held in PassGate, which now returns false.
  gate_.notify_all();
  PostThreadMessageA(id, WM_QUIT, 0, 0);
  WaitServingSends([&] { return ended_ || run_ != run; });
  std::thread ended;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    // Another stop (one served in the wait above, or another thread's) has
    // taken the thread, and may have started the next one: that is its.
    if (run_ != run) return TRUE;
    // Moved out under the lock, so the join below happens without mutex_ held.
    ended = std::move(thread_);
    ++run_;
    id_ = 0;
    stopping_ = paused_ = false;
  }
  ended.join();  // the procedure has returned; only the thread's own clean-up remains
  return TRUE;
}

BOOL WorkerThread::Suspend() {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    // With no thread there is nothing to pause, so this counts as success.
    if (!thread_.joinable()) return TRUE;
    if (IsSelf()) return FALSE;
    ++pauses_;
  }
  // If the worker never calls PassGate, this returns only when its procedure returns.
  WaitServingSends([&] { return paused_ || ended_; });
  return TRUE;
}

BOOL WorkerThread::Resume() {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    // A Resume with no pause left is ignored, so the count never goes below 0.
    if (pauses_ > 0) --pauses_;
  }
  gate_.notify_all();
  return TRUE;
}

bool WorkerThread::PassGate() {
  WorkerThread* self = t_worker;
  if (!self) return true;
  std::unique_lock<std::mutex> lock(self->mutex_);
  if (self->stopping_) return false;
  if (self->pauses_ == 0) return true;
  self->paused_ = true;
  // WakeWaiters takes mutex_ itself, so the lock is released first.
  lock.unlock();
  self->WakeWaiters();
  lock.lock();
  self->gate_.wait(lock, [&] { return self->pauses_ == 0 || self->stopping_; });
  self->paused_ = false;
  return !self->stopping_;
}

void WorkerThread::WaitServingSends(const std::function<bool()>& done) {
  auto me = ui::CurrentQueue();
  {
    std::lock_guard<std::mutex> lock(mutex_);
    waiters_.push_back(me);
  }
  for (;;) {
    // Serves sends first, so a worker blocked sending to this thread can finish and reach its
    // gate.
    ui::ServeIncomingSends(me);
    // The queue's lock is held from the check to the wait, and the worker
    // takes it to wake us, so no wake-up is lost in between.
    std::unique_lock<std::mutex> queueLock(me->Mutex());
    // A send arrived after serving; it is served before sleeping.
    if (!me->incoming.empty()) continue;
    {
      std::lock_guard<std::mutex> lock(mutex_);
      // Checked under mutex_, the lock under which the worker sets its flags.
      if (done()) break;
    }
    me->Cv().wait(queueLock);
  }
  std::lock_guard<std::mutex> lock(mutex_);
  // A nested wait on the same thread pushes the same queue twice; each wait removes one entry.
  waiters_.erase(std::find(waiters_.begin(), waiters_.end(), me));
}

void WorkerThread::WakeWaiters() {
  std::vector<std::shared_ptr<ui::MessageQueue>> waiters;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    // Copied, so the queue locks below are taken without mutex_ held.
    waiters = waiters_;
  }
  for (auto& q : waiters) {
    // Taking the queue's lock pairs with the waiter holding it from its check to its wait.
    std::lock_guard<std::mutex> lock(q->Mutex());
    q->Wake();
  }
}

void WorkerThread::PostMsg(int kind, int first, int second) {
  std::lock_guard<std::mutex> lock(messagesMutex_);
  messages_.push_back(Message{kind, first, second});
}

bool WorkerThread::TakeMsg(Message* message) {
  std::lock_guard<std::mutex> lock(messagesMutex_);
  // A null message also gives false and leaves the list unchanged.
  if (messages_.empty() || !message) return false;
  *message = messages_.front();
  messages_.pop_front();
  return true;
}

bool WorkerThread::IsSelf() const { return t_worker == this; }

DWORD WorkerThread::ThreadId() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return id_;
}

bool WorkerThread::HasThread() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return thread_.joinable();
}

bool WorkerThread::IsRunning() const {
  std::lock_guard<std::mutex> lock(mutex_);
  // False as soon as the procedure returns, even before Stop joins.
  return thread_.joinable() && !ended_;
}

bool WorkerThread::IsPaused() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return paused_;
}

unsigned WorkerThread::ExitCode() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return exitCode_;
}
