// The message queue of one thread: posted and input messages, messages sent
// from other threads waiting to be served, timers, the keyboard hooks, the
// key state seen by GetKeyState, the caret and the harness's idle actions.
// Created on the thread's first use of the window system.
#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

#include "platform/ui/winuser.h"

namespace ui {

class MessageQueue;

// A message sent from another thread; answered by the target thread.
struct SentMessage {
  HWND window = nullptr;
  UINT message = 0;
  WPARAM wParam = 0;
  LPARAM lParam = 0;
  LRESULT result = 0;
  bool done = false;
  std::shared_ptr<MessageQueue> sender;  // null for a queued call
  std::function<void()> call;            // run instead of a window procedure
};

// A posted message; input marks keyboard and mouse input (hooks see only
// input). Posted messages are taken before input, except those posted
// while the host's input was delivered (inOrder), which keep their place.
struct QueuedMessage {
  MSG msg;
  bool input = false;
  bool inOrder = false;
};

// While one lives, what the calling thread posts to its own windows keeps
// its place among the input (the messages that the host's text makes).
class InputOrderScope {
 public:
  InputOrderScope();
  ~InputOrderScope();
  InputOrderScope(const InputOrderScope&) = delete;
  InputOrderScope& operator=(const InputOrderScope&) = delete;

 private:
  bool was_;
};

// While one lives, the keys the calling thread takes pass no keyboard hook:
// an open menu's loop takes them for itself, as they were typed.
class MenuKeysScope {
 public:
  MenuKeysScope();
  ~MenuKeysScope();
  MenuKeysScope(const MenuKeysScope&) = delete;
  MenuKeysScope& operator=(const MenuKeysScope&) = delete;

 private:
  bool was_;
};

struct Timer {
  HWND window = nullptr;
  UINT_PTR id = 0;
  UINT elapse = 0;
  TIMERPROC proc = nullptr;
  DWORD due = 0;
};

struct KeyboardHook {
  HHOOK handle = nullptr;
  HOOKPROC proc = nullptr;
};

struct Caret {
  HWND owner = nullptr;
  int width = 0;
  int height = 0;
  POINT pos{0, 0};
  int hideCount = 1;
};

class MessageQueue {
 public:
  explicit MessageQueue(DWORD thread) : thread_(thread) {}

  DWORD Thread() const { return thread_; }
  std::mutex& Mutex() { return mutex_; }
  // Wakes a thread waiting for messages (call with the mutex held or not),
  // in the host's wait too.
  void Wake();
  std::condition_variable& Cv() { return cv_; }

  // All fields below are guarded by Mutex() when other threads may touch
  // them (posted, incoming, alive, quit); the rest is the owner thread's.
  std::deque<QueuedMessage> posted;
  std::deque<std::shared_ptr<SentMessage>> incoming;
  bool alive = true;
  bool quitPosted = false;
  int quitCode = 0;

  std::vector<Timer> timers;
  std::vector<KeyboardHook> hooks;  // the last installed is called first
  BYTE keyState[256] = {};
  MSG lastMessage{};
  std::vector<std::shared_ptr<SentMessage>> serving;  // sends being served, innermost last
  uint64_t servedSends = 0;                           // sends served so far (WaitMessage wakes on them)
  Caret caret;
  std::deque<std::function<void()>> idleActions;

 private:
  DWORD thread_;
  std::mutex mutex_;
  std::condition_variable cv_;
};

typedef std::shared_ptr<MessageQueue> QueuePtr;

// The calling thread's queue (created on first use).
QueuePtr CurrentQueue();
// The queue of a thread, or null while it has none.
QueuePtr FindQueue(DWORD thread);
// Every live queue (to wake them when the virtual clock moves).
std::vector<QueuePtr> AllQueues();

// Serves every message other threads sent to the calling thread.
void ServeIncomingSends(const QueuePtr& queue);
// Has the queue's thread run call where it serves other threads' sends
// (inside any of its message functions), without waiting for it: work that
// must run on that thread, in order with its messages. False when the
// thread has ended.
bool QueueCall(const QueuePtr& queue, std::function<void()> call);
// Calls the window's procedure on this thread (no thread check).
LRESULT CallWindowProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

// Posts an input message (keyboard or mouse) to the window's thread, with
// the given time and cursor position.
void PostInputMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

// Runs one harness idle action if any is queued, else waits until a
// message may have arrived (modal loops use it between messages).
void IdleWait();

// A wait of `wanted` ms, shortened while a wait hook is installed.
DWORD WaitHookMaxMs(DWORD wanted);

// Waits in the host's wait when the calling thread installed one; false
// when it has none.
bool WaitInHost(DWORD ms);

// Removes every timer of a window (on destruction).
void KillWindowTimers(HWND window);

}  // namespace ui
