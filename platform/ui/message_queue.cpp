/*
 * Keeps one MessageQueue per thread in a process-wide registry keyed by thread id. The registry
 * creates each queue on the thread's first CurrentQueue call and drops it from a thread_local
 * holder's destructor when the thread ends. Other threads put sends and queued calls on a queue's
 * incoming list, and ServeIncomingSends runs them on the owner thread, writing each answer back
 * under the sender's mutex before waking it. Wake also reaches a host wait that one thread may
 * install through SetHostWait. Thread ids come from a process-wide counter, handed out on each
 * thread's first GetCurrentThreadId call.
 */
#include "platform/ui/message_queue.h"

#include <algorithm>
#include <atomic>
#include <map>

#include "platform/core/clock.h"
#include "platform/ui/window_internal.h"
#include "platform/ui/window_table.h"

namespace ui {

namespace {

// Maps thread ids to queues; the mutex guards the map only, never the queues' own fields.
struct QueueRegistry {
  std::mutex mutex;
  std::map<DWORD, QueuePtr> queues;
};

QueueRegistry& Registry() {
  // Never freed, so QueueHolder destructors that run while the program exits can still lock it.
  static QueueRegistry* registry = new QueueRegistry();  // lives for the whole run
  return *registry;
}

// Ends the thread's queue when the thread ends: pending senders get 0.
struct QueueHolder {
  QueuePtr queue;
  ~QueueHolder() {
    if (!queue) return;
    {
      std::lock_guard<std::mutex> lock(Registry().mutex);
      // Unregistering first stops FindQueue from returning this queue; clearing alive then makes
      // senders that already hold the pointer give up.
      Registry().queues.erase(queue->Thread());
    }
    std::deque<std::shared_ptr<SentMessage>> pending;
    {
      std::lock_guard<std::mutex> lock(queue->Mutex());
      queue->alive = false;
      pending.swap(queue->incoming);
    }
    for (auto& sm : pending) {
      // Queued calls have no sender and are dropped unrun; real senders wake with result still 0.
      if (!sm->sender) continue;
      std::lock_guard<std::mutex> lock(sm->sender->Mutex());
      sm->done = true;
      sm->sender->Wake();
    }
  }
};

thread_local QueueHolder t_holder;

}  // namespace

QueuePtr CurrentQueue() {
  // Only the first call on a thread locks the registry; later calls return the cached pointer.
  if (!t_holder.queue) {
    auto q = std::make_shared<MessageQueue>(GetCurrentThreadId());
    std::lock_guard<std::mutex> lock(Registry().mutex);
    Registry().queues[q->Thread()] = q;
    t_holder.queue = q;
  }
  return t_holder.queue;
}

QueuePtr FindQueue(DWORD thread) {
  std::lock_guard<std::mutex> lock(Registry().mutex);
  auto it = Registry().queues.find(thread);
  return it == Registry().queues.end() ? nullptr : it->second;
}

std::vector<QueuePtr> AllQueues() {
  std::lock_guard<std::mutex> lock(Registry().mutex);
  std::vector<QueuePtr> out;
  for (auto& [k, q] : Registry().queues) out.push_back(q);
  return out;
}

LRESULT CallWindowProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  auto w = PeekWindowRecord(window);
  if (!w || !w->proc) return 0;
  WNDPROC proc = w->proc;
  // procedures counts nested calls of this window's procedure, so a procedure that destroys its
  // own window keeps its extensions until the outermost call returns.
  ++w->procedures;
  LRESULT result = proc(window, message, wParam, lParam);
  // A control's state outlives its destruction until its own procedure is done with it.
  if (--w->procedures == 0 && w->destroyed) w->extensions.clear();
  return result;
}

void ServeIncomingSends(const QueuePtr& queue) {
  for (;;) {
    std::shared_ptr<SentMessage> sm;
    {
      std::lock_guard<std::mutex> lock(queue->Mutex());
      if (queue->incoming.empty()) return;
      sm = queue->incoming.front();
      queue->incoming.pop_front();
    }
    // A queued call has no answer to deliver, but it still counts as a served send.
    if (sm->call) {
      sm->call();
      ++queue->servedSends;
      continue;
    }
    // serving exposes the send to ReplyMessage and InSendMessage while the procedure runs; nested
    // sends stack on top.
    queue->serving.push_back(sm);
    LRESULT result = CallWindowProcedure(sm->window, sm->message, sm->wParam, sm->lParam);
    queue->serving.pop_back();
    ++queue->servedSends;
    std::lock_guard<std::mutex> lock(sm->sender->Mutex());
    // done may already be set by ReplyMessage or by a sender that timed out; the late result is
    // then dropped, but the sender is still woken.
    if (!sm->done) {
      sm->result = result;
      sm->done = true;
    }
    sm->sender->Wake();
  }
}

bool QueueCall(const QueuePtr& queue, std::function<void()> call) {
  auto sm = std::make_shared<SentMessage>();
  sm->call = std::move(call);
  std::lock_guard<std::mutex> lock(queue->Mutex());
  // Tested under the same mutex the ending thread uses to clear alive, so no call is added after
  // incoming has been swapped out.
  if (!queue->alive) return false;
  queue->incoming.push_back(std::move(sm));
  queue->Wake();
  return true;
}

void PostInputMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  auto w = PeekWindowRecord(window);
  if (!w) return;
  auto q = FindQueue(w->thread);
  if (!q) return;
  MSG m{};
  m.hwnd = window;
  m.message = message;
  m.wParam = wParam;
  m.lParam = lParam;
  m.time = Now();
  GetCursorPos(&m.pt);
  std::lock_guard<std::mutex> lock(q->Mutex());
  // input is true, so TakePosted takes this after the ordinary posted messages.
  q->posted.push_back(QueuedMessage{m, true});
  q->Wake();
}

void KillWindowTimers(HWND window) {
  auto w = PeekWindowRecord(window);
  if (!w) return;
  auto q = FindQueue(w->thread);
  if (!q) return;
  std::lock_guard<std::mutex> lock(q->Mutex());
  auto& t = q->timers;
  t.erase(std::remove_if(t.begin(), t.end(), [&](const Timer& x) { return x.window == window; }), t.end());
}

DWORD Now() { return timeGetTime(); }

namespace {
std::atomic<WaitHook> g_waitHook{nullptr};
std::atomic<DWORD> g_waitHookMaxMs{0};
}  // namespace

void SetWaitHook(WaitHook hook, DWORD maxWaitMs) {
  // The cap is stored before the hook, so a reader that sees the hook also sees its cap.
  g_waitHookMaxMs = maxWaitMs;
  g_waitHook = hook;
}

void RunWaitHook() {
  WaitHook hook = g_waitHook.load();
  if (hook) hook();
}

namespace {
std::atomic<HostWait> g_hostWait{nullptr};
std::atomic<HostWake> g_hostWake{nullptr};
std::atomic<DWORD> g_hostThread{0};
}  // namespace

void SetHostWait(HostWait wait, HostWake wake) {
  // The wait is cleared first and set last, so WaitInHost never pairs a new wait with a stale
  // thread id; 0 means no host thread.
  g_hostWait = nullptr;
  g_hostThread = wait ? GetCurrentThreadId() : 0;
  g_hostWake = wake;
  g_hostWait = wait;
}

bool WaitInHost(DWORD ms) {
  HostWait wait = g_hostWait.load();
  if (!wait || g_hostThread.load() != GetCurrentThreadId()) return false;
  wait(ms);
  return true;
}

void MessageQueue::Wake() {
  cv_.notify_all();
  // Only another thread waking the host's queue needs the host wake; the host thread itself is not
  // waiting then.
  if (thread_ != g_hostThread.load() || thread_ == GetCurrentThreadId()) return;
  if (HostWake wake = g_hostWake.load()) wake();
}

DWORD WaitHookMaxMs(DWORD wanted) {
  if (!g_waitHook.load()) return wanted;
  DWORD cap = g_waitHookMaxMs.load();
  // A cap of 0 means no cap. Example: wanted INFINITE with cap 20 gives 20; wanted 5 with cap 20
  // gives 5.
  return cap && cap < wanted ? cap : wanted;
}

}  // namespace ui

namespace {
std::atomic<DWORD> g_nextThreadId{1};
thread_local DWORD t_threadId = 0;
}  // namespace

DWORD GetCurrentThreadId() {
  // Ids start at 1, so 0, which g_hostThread uses for no host, is never a thread's id.
  if (t_threadId == 0) t_threadId = g_nextThreadId++;
  return t_threadId;
}
