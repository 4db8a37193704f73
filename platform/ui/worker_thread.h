// A worker thread of the game (the game loop, the event runner) with a
// pause gate instead of SuspendThread: the worker calls PassGate at each
// frame boundary, and that is the only place where it can be held. A thread
// is never suspended at an arbitrary point, terminated or detached; Stop is
// cooperative and joins.
//
// The owner's waits (Suspend, Stop) serve the messages other threads send
// to the owner's thread meanwhile, so a worker blocked in a SendMessageA to
// the owner finishes its send and reaches its gate.
#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/ui/winuser.h"

namespace ui {
class MessageQueue;
}

class WorkerThread {
 public:
  // The thread's procedure, as _beginthreadex takes it.
  typedef unsigned (*Procedure)(void* argument);
  // One entry of the message list.
  struct Message {
    int kind;
    int first;
    int second;
  };

  WorkerThread() = default;
  // Stops a thread that still runs.
  ~WorkerThread();
  WorkerThread(const WorkerThread&) = delete;
  WorkerThread& operator=(const WorkerThread&) = delete;

  // Runs procedure(argument) on a new thread whose message queue exists
  // before Start returns; empties the message list. 1, or 0 when a thread is
  // still held (Stop it first) or none can be made.
  BOOL Start(Procedure procedure, void* argument);
  // Asks the thread to stop (its gate answers false from now on, and WM_QUIT
  // is posted to it), lifts every pause, waits until the procedure has
  // returned and joins. 1, or 0 when no thread is held or the caller is the
  // worker itself. Safe to enter again while it waits (from a message it
  // serves, or from another thread): one of them joins, each returns 1 once
  // the procedure has returned.
  BOOL Stop();
  // Asks the thread to pause at its next gate and waits until it is paused
  // there or its procedure has returned. Pauses nest: each needs a Resume.
  // 1 (also when no thread is held); 0 when called by the worker itself.
  BOOL Suspend();
  // Lifts one pause; the worker goes on when none is left. 1.
  BOOL Resume();

  // Appends a message to the list (any thread).
  void PostMsg(int kind, int first, int second);
  // Removes the oldest message into *message; false when the list is empty.
  bool TakeMsg(Message* message);

  // The worker's thread id (for PostThreadMessageA), 0 when none is held.
  DWORD ThreadId() const;
  // True from Start to Stop (a thread handle is held).
  bool HasThread() const;
  // True while the procedure has not returned (a wait with time-out 0).
  bool IsRunning() const;
  // True while the worker waits at its gate.
  bool IsPaused() const;
  // The procedure's result, once it has returned.
  unsigned ExitCode() const;

  // Called by a worker at each frame boundary: waits while a pause is asked
  // for; false when the thread must stop. True on any other thread.
  static bool PassGate();

 private:
  void Run(Procedure procedure, void* argument);
  bool IsSelf() const;
  // Waits until done() holds (checked under mutex_), serving sends.
  void WaitServingSends(const std::function<bool()>& done);
  void WakeWaiters();

  mutable std::mutex mutex_;
  std::condition_variable gate_;  // the worker waits here
  std::thread thread_;
  DWORD id_ = 0;
  bool started_ = false;
  bool ended_ = false;
  bool stopping_ = false;
  bool paused_ = false;
  int pauses_ = 0;
  unsigned exitCode_ = 0;
  unsigned run_ = 0;  // counts the threads taken by a stop
  std::vector<std::shared_ptr<ui::MessageQueue>> waiters_;

  std::mutex messagesMutex_;
  std::deque<Message> messages_;
};
