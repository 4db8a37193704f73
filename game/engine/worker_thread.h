// A worker thread of the game (the game loop, map events): started and
// stopped by the main thread, held still at its next frame boundary while
// the main thread asks a question or runs a test command, and a guarded
// list of messages for the thread that owns it.
#pragma once

#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

#include "platform/core/win32.h"

// One message of a worker's list.
struct WorkerMsg {
  int kind;
  int first;
  int second;
};

class WorkerThread {
 public:
  typedef unsigned (*Procedure)(void* argument);

  WorkerThread() = default;
  ~WorkerThread();
  WorkerThread(const WorkerThread&) = delete;
  WorkerThread& operator=(const WorkerThread&) = delete;

  // Empties the message list, then runs procedure on a new thread; returns
  // when the thread's id is known. 1 on success, 0 when a thread runs.
  int Start(Procedure procedure, void* argument);
  // Opens the gate, posts WM_QUIT and waits for the thread to end, serving
  // messages sent to the calling thread meanwhile. 1 when a thread was
  // stopped, 0 when none ran.
  int Stop();
  // Holds the thread at its next gate (or its end), serving sends while
  // waiting. 1 (also when no thread runs).
  int Suspend();
  // Lets a held thread go on. 1.
  int Resume();
  // The worker's frame boundary: waits here while held.
  void Gate();
  // Appends a message to the list.
  void PostMsg(int kind, int first, int second);
  // Takes the oldest message; false when the list is empty.
  bool TakeMsg(WorkerMsg* msg);
  // The thread's id (0 while none runs).
  DWORD ThreadId() const { return threadId_; }
  // True while a thread runs.
  bool Running() const { return thread_.joinable(); }

 private:
  // Waits until done() holds, serving the calling thread's sends.
  template <class Done>
  void WaitServing(Done done);

  std::thread thread_;
  DWORD threadId_ = 0;
  std::mutex mutex_;
  std::condition_variable changed_;
  bool hold_ = false;
  bool held_ = false;
  bool finished_ = false;
  std::mutex listMutex_;
  std::deque<WorkerMsg> list_;
};

extern WorkerThread g_GameLoopThread;
extern WorkerThread g_EventThread;

// Holds the event thread, then the game-loop thread.
void SuspendWorkerThreads();
// Lets them go on, in the same order.
void ResumeWorkerThreads();
