// Sending, posting and taking messages; timers; the keyboard hook.
#include <algorithm>

#include "platform/core/clock.h"
#include "platform/core/process_handles.h"
#include "platform/ui/cross_process.h"
#include "platform/ui/ime_input.h"
#include "platform/ui/input_translation.h"
#include "platform/ui/message_queue.h"
#include "platform/ui/window_internal.h"
#include "platform/ui/window_table.h"

using namespace ui;

namespace {

// WM_CHAR and WM_SYSCHAR lie inside the WM_KEYDOWN..WM_SYSKEYUP range and are left out.
bool IsKeyMessage(UINT m) { return m >= WM_KEYDOWN && m <= WM_SYSKEYUP && m != WM_CHAR && m != WM_SYSCHAR; }

bool IsWindowInFilter(HWND msgWindow, HWND filter) {
  if (!filter) return true;
  // A filter of -1 matches only thread messages, which have no window; a real filter matches the
  // window and its children.
  if (filter == reinterpret_cast<HWND>(static_cast<intptr_t>(-1))) return msgWindow == nullptr;
  return msgWindow == filter || IsChild(filter, msgWindow);
}

bool InRange(UINT m, UINT lo, UINT hi) {
  // lo and hi both 0 mean no range filter.
  if (lo == 0 && hi == 0) return true;
  return m >= lo && m <= hi;
}

LRESULT SendCrossThread(const WindowPtr& w, UINT message, WPARAM wParam, LPARAM lParam, UINT timeout,
                        bool* timedOut) {
  auto target = FindQueue(w->thread);
  // The owner thread has no queue, so the answer is 0 at once.
  if (!target) return 0;
  auto me = CurrentQueue();
  auto sm = std::make_shared<SentMessage>();
  sm->window = w->handle;
  sm->message = message;
  sm->wParam = wParam;
  sm->lParam = lParam;
  sm->sender = me;
  {
    std::lock_guard<std::mutex> lock(target->Mutex());
    // The target thread ended after the lookup; 0 is returned instead of waiting forever.
    if (!target->alive) return 0;
    target->incoming.push_back(sm);
    target->Wake();
  }
  auto start = std::chrono::steady_clock::now();
  for (;;) {
    // While it waits, the sender serves sends aimed at itself, so two threads sending to each
    // other do not block each other.
    ServeIncomingSends(me);
    std::unique_lock<std::mutex> lock(me->Mutex());
    if (sm->done) return sm->result;
    // A send arrived after serving but before the lock; the loop serves it instead of sleeping.
    if (!me->incoming.empty()) continue;
    if (timeout) {
      // The deadline counts from the first attempt, so time spent serving nested sends is part of
      // it. Example: timeout 100, 60 ms spent serving, leaves at most 40 ms of waiting.
      auto deadline = start + std::chrono::milliseconds(timeout);
      if (me->Cv().wait_until(lock, deadline) == std::cv_status::timeout && !sm->done) {
        // done is set under the sender's own mutex, so neither ServeIncomingSends nor ReplyMessage
        // writes a result afterwards.
        sm->done = true;  // a late answer is dropped
        if (timedOut) *timedOut = true;
        return 0;
      }
    } else {
      me->Cv().wait(lock);
    }
  }
}

void UpdateKeyStateFor(const QueuePtr& q, const MSG& m) {
  auto setDown = [&](int vk, bool down) {
    if (down) {
      // Bit 0 flips only when the key goes from up to down, so auto-repeated key-downs leave it
      // alone. Example: Caps Lock pressed twice sets bit 0, then clears it.
      if (!(q->keyState[vk] & 0x80)) q->keyState[vk] ^= 1;  // toggle on press
      q->keyState[vk] |= 0x80;
    } else {
      q->keyState[vk] &= ~0x80;
    }
  };
  switch (m.message) {
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
    case WM_KEYUP:
    case WM_SYSKEYUP: {
      bool down = m.message == WM_KEYDOWN || m.message == WM_SYSKEYDOWN;
      int vk = static_cast<int>(m.wParam & 0xFF);
      setDown(vk, down);
      auto lp = static_cast<uint32_t>(m.lParam);
      // SidedKey takes the scan code and the extended bit (bit 24); when it finds a left or right
      // key, that entry is updated alongside the generic one.
      int sided = SidedKey(vk, static_cast<int>((lp >> 16) & 0xFF), (lp & (1u << 24)) != 0);
      if (sided) setDown(sided, down);
      break;
    }
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
      setDown(VK_LBUTTON, true);
      break;
    case WM_LBUTTONUP:
      setDown(VK_LBUTTON, false);
      break;
    case WM_RBUTTONDOWN:
    case WM_RBUTTONDBLCLK:
      setDown(VK_RBUTTON, true);
      break;
    case WM_RBUTTONUP:
      setDown(VK_RBUTTON, false);
      break;
    case WM_MBUTTONDOWN:
    case WM_MBUTTONDBLCLK:
      setDown(VK_MBUTTON, true);
      break;
    case WM_MBUTTONUP:
      setDown(VK_MBUTTON, false);
      break;
    default:
      break;
  }
}

thread_local bool t_menuKeys = false;

// Runs the thread's keyboard hooks; true when one of them ate the message.
bool RunKeyboardHooks(const QueuePtr& q, const MSG& m, bool remove) {
  // Only the newest hook is called; it reaches older ones through CallNextHookEx. No hook runs
  // while a MenuKeysScope lives on this thread.
  if (q->hooks.empty() || t_menuKeys) return false;
  HOOKPROC proc = q->hooks.back().proc;
  LPARAM lp = m.lParam;
  // Releases get bit 31. Only the low 32 bits are then kept, zero-extended, so a 64-bit LPARAM
  // does not carry the bit in sign extension.
  if (m.message == WM_KEYUP || m.message == WM_SYSKEYUP) lp |= static_cast<LPARAM>(0x80000000u);
  lp = static_cast<LPARAM>(static_cast<uint32_t>(lp));
  return proc(remove ? HC_ACTION : HC_NOREMOVE, m.wParam, lp) != 0;
}

thread_local bool t_inputOrder = false;

// Posted messages come before input, as they do on Windows: what a
// handler posts while it serves one key is taken before the next key.
bool TakePosted(const QueuePtr& q, MSG* out, HWND filter, UINT lo, UINT hi, bool remove, bool* input) {
  std::lock_guard<std::mutex> lock(q->Mutex());
  // Pass one takes ordinary posted messages; pass two takes input and inOrder messages in queue
  // order. Example: [key A, posted P, key B] yields P, A, B.
  for (bool wantInput : {false, true}) {
    for (auto it = q->posted.begin(); it != q->posted.end(); ++it) {
      if ((it->input || it->inOrder) != wantInput) continue;
      if (!IsWindowInFilter(it->msg.hwnd, filter) || !InRange(it->msg.message, lo, hi)) continue;
      *out = it->msg;
      *input = it->input;
      // When peeking, the message stays queued but is still copied out.
      if (remove) q->posted.erase(it);
      return true;
    }
  }
  return false;
}

bool TakePaint(const QueuePtr& q, MSG* out, HWND filter, UINT lo, UINT hi) {
  // WM_PAINT is never queued. It is made from needsPaint for the first matching window, which
  // stays marked until it is validated.
  if (!InRange(WM_PAINT, lo, hi)) return false;
  for (auto& w : WindowTable::Get().All()) {
    if (w->thread != q->Thread() || !w->needsPaint || w->destroying) continue;
    if (!IsWindowInFilter(w->handle, filter)) continue;
    *out = MSG{};
    out->hwnd = w->handle;
    out->message = WM_PAINT;
    out->time = Now();
    return true;
  }
  return false;
}

bool TakeTimer(const QueuePtr& q, MSG* out, HWND filter, UINT lo, UINT hi, bool remove) {
  if (!InRange(WM_TIMER, lo, hi)) return false;
  DWORD now = Now();
  std::lock_guard<std::mutex> lock(q->Mutex());
  for (auto& t : q->timers) {
    // Each call yields the first due timer that matches, in the order the timers were set.
    if (!TimeReached(now, t.due) || !IsWindowInFilter(t.window, filter)) continue;
    *out = MSG{};
    out->hwnd = t.window;
    out->message = WM_TIMER;
    out->wParam = t.id;
    // lParam carries the timer procedure, which DispatchMessageA calls instead of the window
    // procedure.
    out->lParam = reinterpret_cast<LPARAM>(t.proc);
    out->time = now;
    // The timer is re-armed from the time it was taken, so a late take makes no burst of catch-up
    // ticks. Example: elapse 100, due 300, taken at 350, next due 450.
    if (remove) t.due = now + t.elapse;
    return true;
  }
  return false;
}

// One attempt to take a message; false when nothing matching is there.
bool TryTake(const QueuePtr& q, MSG* msg, HWND filter, UINT lo, UINT hi, bool remove) {
  for (;;) {
    // Sends are served before each try, including after every key a hook eats.
    ServeIncomingSends(q);
    bool input = false;
    if (TakePosted(q, msg, filter, lo, hi, remove, &input)) {
      // Key state changes only when a message is removed, so peeking leaves GetKeyState as it was.
      if (input && remove) UpdateKeyStateFor(q, *msg);
      if (input && IsKeyMessage(msg->message)) {
        if (RunKeyboardHooks(q, *msg, remove)) {
          // The hook's refusal of a peeked key removes it now; the loop then looks again.
          if (!remove) TakePosted(q, msg, filter, lo, hi, true, &input);  // a refused key is gone either way
          continue;
        }
        // ImeFilterKey may rewrite the key before it is returned and recorded.
        if (remove) ImeFilterKey(msg);
      }
      // lastMessage feeds GetMessageTime and GetMessagePos, and only removed messages update it.
      if (remove) q->lastMessage = *msg;
      return true;
    }
    {
      std::lock_guard<std::mutex> lock(q->Mutex());
      // WM_QUIT comes only without a window filter, after matching posted messages and before
      // paint and timers.
      if (q->quitPosted && filter == nullptr) {
        *msg = MSG{};
        msg->message = WM_QUIT;
        msg->wParam = static_cast<WPARAM>(q->quitCode);
        if (remove) q->quitPosted = false;
        return true;
      }
    }
    if (TakePaint(q, msg, filter, lo, hi)) return true;
    return TakeTimer(q, msg, filter, lo, hi, remove);
  }
}

// How long a wait may last: until the first timer is due, without end when
// there is none. The virtual clock, which another thread may move, is polled.
DWORD TimeToNextTimer(const QueuePtr& q) {
  std::lock_guard<std::mutex> lock(q->Mutex());
  if (IsVirtualClock()) return q->timers.empty() ? 50 : 2;
  if (q->timers.empty()) return INFINITE;
  const DWORD now = Now();
  DWORD least = INFINITE;
  for (const Timer& t : q->timers) {
    // A timer that is already due means no wait. Example: now 1000 with dues 1030 and 1010 gives
    // 10.
    if (TimeReached(now, t.due)) return 0;
    least = std::min<DWORD>(least, t.due - now);
  }
  return least;
}

// Blocks until something may have arrived: a message, a send, host input,
// or the first timer's due time.
void WaitForArrival(const QueuePtr& q) {
  // One queued idle action runs in place of the wait; the caller then tries to take again.
  if (!q->idleActions.empty()) {
    auto action = q->idleActions.front();
    q->idleActions.pop_front();
    action();
    return;
  }
  RunWaitHook();
  const DWORD wait = WaitHookMaxMs(TimeToNextTimer(q));
  std::unique_lock<std::mutex> lock(q->Mutex());
  // Checked under the mutex, so a post made before this point is not slept through.
  if (!q->incoming.empty() || !q->posted.empty() || q->quitPosted || wait == 0) return;
  lock.unlock();
  // The lock is released so other threads can post while the host waits; a host wait replaces the
  // condition-variable wait.
  if (WaitInHost(wait)) return;
  lock.lock();
  // Rechecked because a post between unlock and relock notified nobody.
  if (!q->incoming.empty() || !q->posted.empty() || q->quitPosted) return;
  if (wait == INFINITE) {
    q->Cv().wait(lock);
  } else {
    // Early or spurious wakes just return; every caller loops.
    q->Cv().wait_for(lock, std::chrono::milliseconds(wait));
  }
}

}  // namespace

void ui::IdleWait() { WaitForArrival(CurrentQueue()); }

LRESULT SendMessageA(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  auto w = PeekWindowRecord(window);
  LRESULT foreign = 0;
  // Handles missing from the window table go to the cross-process path with ForeignSendTimeout; a
  // failed send gives 0.
  if (!w)
    return SendToForeignWindow(window, message, wParam, lParam, ForeignSendTimeout(), &foreign) ? foreign : 0;
  // A same-thread send calls the procedure directly, with no queue involved.
  if (w->thread == GetCurrentThreadId()) return CallWindowProcedure(window, message, wParam, lParam);
  return SendCrossThread(w, message, wParam, lParam, 0, nullptr);
}

LRESULT SendMessageTimeoutA(HWND window, UINT message, WPARAM wParam, LPARAM lParam, UINT, UINT timeout,
                            DWORD_PTR* result) {
  auto w = PeekWindowRecord(window);
  LRESULT r = 0;
  if (!w) {
    if (!SendToForeignWindow(window, message, wParam, lParam, timeout, &r)) return 0;
  } else if (w->thread == GetCurrentThreadId()) {
    r = CallWindowProcedure(window, message, wParam, lParam);
  } else {
    bool timedOut = false;
    // A timeout of 0 becomes 1 ms, because SendCrossThread treats 0 as no limit.
    r = SendCrossThread(w, message, wParam, lParam, timeout ? timeout : 1, &timedOut);
    if (timedOut) {
      SetLastError(ERROR_TIMEOUT);
      return 0;
    }
  }
  if (result) *result = static_cast<DWORD_PTR>(r);
  return 1;
}

BOOL SendNotifyMessageA(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  auto w = PeekWindowRecord(window);
  if (!w) return FALSE;
  if (w->thread == GetCurrentThreadId()) {
    CallWindowProcedure(window, message, wParam, lParam);
    return TRUE;
  }
  // Another thread's window gets the message posted, so the call never waits.
  return PostMessageA(window, message, wParam, lParam);
}

BOOL InSendMessage() { return CurrentQueue()->serving.empty() ? FALSE : TRUE; }

BOOL ReplyMessage(LRESULT result) {
  auto q = CurrentQueue();
  // Only the innermost send being served can be answered; FALSE once it is answered or its sender
  // timed out.
  if (q->serving.empty()) return FALSE;
  auto sm = q->serving.back();
  std::lock_guard<std::mutex> lock(sm->sender->Mutex());
  if (sm->done) return FALSE;
  sm->result = result;
  sm->done = true;
  sm->sender->Wake();
  return TRUE;
}

BOOL PostMessageA(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  QueuePtr q;
  // A null window posts a thread message to the caller's own queue.
  if (window == nullptr) {
    q = CurrentQueue();
  } else {
    if (IsForeignWindow(window)) return PostToForeignWindow(window, message, wParam, lParam);
    auto w = FindWindowRecord(window);
    if (!w) return FALSE;
    q = FindQueue(w->thread);
    if (!q) return FALSE;
  }
  MSG m{};
  m.hwnd = window;
  m.message = message;
  m.wParam = wParam;
  m.lParam = lParam;
  m.time = Now();
  GetCursorPos(&m.pt);
  // Only posts to the caller's own queue inside an InputOrderScope are marked; TakePosted takes
  // them in the input pass.
  const bool inOrder = t_inputOrder && q->Thread() == GetCurrentThreadId();
  std::lock_guard<std::mutex> lock(q->Mutex());
  q->posted.push_back(QueuedMessage{m, false, inOrder});
  q->Wake();
  return TRUE;
}

ui::InputOrderScope::InputOrderScope() : was_(t_inputOrder) { t_inputOrder = true; }
ui::InputOrderScope::~InputOrderScope() { t_inputOrder = was_; }

ui::MenuKeysScope::MenuKeysScope() : was_(t_menuKeys) { t_menuKeys = true; }
ui::MenuKeysScope::~MenuKeysScope() { t_menuKeys = was_; }

BOOL PostThreadMessageA(DWORD threadId, UINT message, WPARAM wParam, LPARAM lParam) {
  auto q = FindQueue(threadId);
  if (!q) {
    SetLastError(ERROR_INVALID_THREAD_ID);
    return FALSE;
  }
  MSG m{};
  m.message = message;
  m.wParam = wParam;
  m.lParam = lParam;
  m.time = Now();
  std::lock_guard<std::mutex> lock(q->Mutex());
  // alive is tested under the mutex, because the thread may have ended after FindQueue.
  if (!q->alive) {
    SetLastError(ERROR_INVALID_THREAD_ID);
    return FALSE;
  }
  q->posted.push_back(QueuedMessage{m, false});
  q->Wake();
  return TRUE;
}

BOOL GetMessageA(LPMSG msg, HWND window, UINT filterMin, UINT filterMax) {
  // An invalid filter window returns -1, with the error set; -1 alone is allowed as the
  // thread-message filter.
  if (window && !IsWindow(window) && window != reinterpret_cast<HWND>(static_cast<intptr_t>(-1))) {
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return -1;
  }
  auto q = CurrentQueue();
  for (;;) {
    // The loop alternates taking and waiting; FALSE comes only for WM_QUIT.
    if (TryTake(q, msg, window, filterMin, filterMax, true)) return msg->message == WM_QUIT ? FALSE : TRUE;
    WaitForArrival(q);
  }
}

BOOL PeekMessageA(LPMSG msg, HWND window, UINT filterMin, UINT filterMax, UINT remove) {
  auto q = CurrentQueue();
  // The wait hook runs on every peek, so polling loops drive it as well.
  RunWaitHook();
  return TryTake(q, msg, window, filterMin, filterMax, (remove & PM_REMOVE) != 0) ? TRUE : FALSE;
}

BOOL WaitMessage() {
  auto q = CurrentQueue();
  MSG m;
  uint64_t served = q->servedSends;  // a message sent from elsewhere also ends the wait
  while (!TryTake(q, &m, nullptr, 0, 0, false) && q->servedSends == served) WaitForArrival(q);
  return TRUE;
}

void PostQuitMessage(int exitCode) {
  auto q = CurrentQueue();
  std::lock_guard<std::mutex> lock(q->Mutex());
  q->quitPosted = true;
  q->quitCode = exitCode;
  q->Wake();
}

LRESULT DispatchMessageA(const MSG* msg) {
  if (!msg) return 0;
  // A timer message with a procedure calls that procedure with Now() and skips the window
  // procedure.
  if (msg->message == WM_TIMER && msg->lParam) {
    TIMERPROC proc = reinterpret_cast<TIMERPROC>(msg->lParam);
    proc(msg->hwnd, WM_TIMER, msg->wParam, Now());
    return 0;
  }
  auto w = PeekWindowRecord(msg->hwnd);
  if (!w) return 0;
  // Messages for another thread's window are dropped with 0.
  if (w->thread != GetCurrentThreadId()) return 0;
  LRESULT r = CallWindowProcedure(msg->hwnd, msg->message, msg->wParam, msg->lParam);
  if (msg->message == WM_PAINT) {
    auto again = PeekWindowRecord(msg->hwnd);
    // Validating here stops TakePaint from making the same WM_PAINT on every later take.
    if (again && again->needsPaint) ValidateRect(msg->hwnd, nullptr);  // a handler that never painted
  }
  return r;
}

BOOL TranslateMessage(const MSG* msg) {
  if (!msg || (msg->message != WM_KEYDOWN && msg->message != WM_SYSKEYDOWN)) return FALSE;
  int vk = static_cast<int>(msg->wParam & 0xFF);
  bool shift = (GetKeyState(VK_SHIFT) & 0x8000) != 0;
  bool ctrl = (GetKeyState(VK_CONTROL) & 0x8000) != 0;
  int ch = -1;
  if (vk >= 'A' && vk <= 'Z') {
    // Example: VK 'A' gives 1 with Ctrl, 'A' with Shift and 'a' (65+32) alone. Digits with Ctrl,
    // and unlisted keys, give FALSE.
    ch = ctrl ? vk - 'A' + 1 : (shift ? vk : vk + 32);
  } else if (vk >= '0' && vk <= '9' && !ctrl) {
    ch = vk;
  } else if (vk >= VK_NUMPAD0 && vk <= VK_NUMPAD9) {
    ch = '0' + vk - VK_NUMPAD0;
  } else if (vk == VK_SPACE || vk == VK_RETURN || vk == VK_BACK || vk == VK_TAB || vk == VK_ESCAPE) {
    ch = vk == VK_RETURN ? '\r' : vk;
  }
  if (ch < 0) return FALSE;
  UINT charMsg = msg->message == WM_SYSKEYDOWN ? WM_SYSCHAR : WM_CHAR;
  auto q = CurrentQueue();
  MSG m = *msg;
  m.message = charMsg;
  m.wParam = static_cast<WPARAM>(ch);
  std::lock_guard<std::mutex> lock(q->Mutex());
  // The character is put at the front as a non-input message, so TakePosted's first pass returns
  // it before anything else.
  q->posted.push_front(QueuedMessage{m, false});  // the character comes right after its key
  return TRUE;
}

DWORD GetQueueStatus(UINT flags) {
  auto q = CurrentQueue();
  DWORD bits = 0;
  {
    std::lock_guard<std::mutex> lock(q->Mutex());
    for (auto& qm : q->posted) {
      const MSG& m = qm.msg;
      // Each posted message, input or not, sets one status bit by its message number.
      if (IsKeyMessage(m.message))
        bits |= QS_KEY;
      else if (m.message == WM_MOUSEMOVE)
        bits |= QS_MOUSEMOVE;
      else if (m.message >= WM_LBUTTONDOWN && m.message <= WM_MOUSELAST)
        bits |= QS_MOUSEBUTTON;
      else
        bits |= QS_POSTMESSAGE;
    }
    if (!q->incoming.empty()) bits |= QS_SENDMESSAGE;
    DWORD now = Now();
    for (auto& t : q->timers) {
      if (TimeReached(now, t.due)) bits |= QS_TIMER;
    }
  }
  // The paint bit comes from the window table and is read outside the queue mutex.
  for (auto& w : WindowTable::Get().All()) {
    if (w->thread == q->Thread() && w->needsPaint) bits |= QS_PAINT;
  }
  return bits & flags;
}

LONG GetMessageTime() { return static_cast<LONG>(CurrentQueue()->lastMessage.time); }

DWORD GetMessagePos() {
  POINT p = CurrentQueue()->lastMessage.pt;
  // Each coordinate is cut to 16 bits, x in the low word and y in the high word.
  return static_cast<DWORD>(MAKELONG(static_cast<WORD>(p.x), static_cast<WORD>(p.y)));
}

UINT RegisterWindowMessageA(LPCSTR name) {
  static std::mutex* mutex = new std::mutex();
  static std::vector<std::string>* names = new std::vector<std::string>();
  // A null or empty name gives 0. SameName decides duplicates, and ids follow registration order
  // from 0xC000. Example: A gives 0xC000, B gives 0xC001, A again gives 0xC000.
  if (!name || !*name) return 0;
  std::lock_guard<std::mutex> lock(*mutex);
  for (size_t i = 0; i < names->size(); ++i) {
    if (SameName((*names)[i], name)) return static_cast<UINT>(0xC000 + i);
  }
  names->push_back(name);
  return static_cast<UINT>(0xC000 + names->size() - 1);
}

UINT_PTR SetTimer(HWND window, UINT_PTR id, UINT elapse, TIMERPROC proc) {
  QueuePtr q;
  if (window) {
    auto w = FindWindowRecord(window);
    if (!w) return 0;
    q = FindQueue(w->thread);
  } else {
    q = CurrentQueue();
  }
  if (!q) return 0;
  if (elapse < 10) elapse = 10;  // Win32's minimum (USER_TIMER_MINIMUM)
  std::lock_guard<std::mutex> lock(q->Mutex());
  if (!window) {
    // Windowless timers ignore the id passed in and take a new one from a shared counter, so each
    // such call adds a timer.
    static UINT_PTR nextId = 0x7000;
    id = nextId++;
  }
  Timer t;
  t.window = window;
  t.id = id;
  t.elapse = elapse;
  t.proc = proc;
  t.due = Now() + elapse;
  // A timer with the same window and id is replaced, which restarts its countdown; for window
  // timers the call then returns 1.
  for (auto& old : q->timers) {
    if (old.window == window && old.id == id) {
      old = t;
      return window ? 1 : id;
    }
  }
  q->timers.push_back(t);
  q->Wake();
  // A window timer with id 0 returns 1, so success is never 0.
  return window ? (id ? id : 1) : id;
}

BOOL KillTimer(HWND window, UINT_PTR id) {
  QueuePtr q;
  if (window) {
    auto w = PeekWindowRecord(window);
    if (!w) return FALSE;
    q = FindQueue(w->thread);
  } else {
    q = CurrentQueue();
  }
  if (!q) return FALSE;
  std::lock_guard<std::mutex> lock(q->Mutex());
  auto& t = q->timers;
  auto it =
      std::find_if(t.begin(), t.end(), [&](const Timer& x) { return x.window == window && x.id == id; });
  if (it == t.end()) return FALSE;
  t.erase(it);
  // WM_TIMER messages are made when taken, so none of this timer remains queued.
  return TRUE;
}

HHOOK SetWindowsHookExA(int kind, HOOKPROC proc, HINSTANCE, DWORD threadId) {
  // Only keyboard hooks are accepted; a threadId of 0, or the caller's own id, selects the
  // caller's queue.
  if (kind != WH_KEYBOARD || !proc) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  QueuePtr q = threadId == 0 || threadId == GetCurrentThreadId() ? CurrentQueue() : FindQueue(threadId);
  if (!q) {
    SetLastError(ERROR_INVALID_THREAD_ID);
    return nullptr;
  }
  static std::atomic<uintptr_t> next{0x5000};
  KeyboardHook h;
  // Handles come from one process-wide counter that starts at 0x5000 and steps by 4.
  h.handle = reinterpret_cast<HHOOK>(next.fetch_add(4));
  h.proc = proc;
  std::lock_guard<std::mutex> lock(q->Mutex());
  q->hooks.push_back(h);
  return h.handle;
}

BOOL UnhookWindowsHookEx(HHOOK hook) {
  // The handle does not name its thread, so each live queue is searched, and the first match is
  // removed.
  for (auto& q : AllQueues()) {
    std::lock_guard<std::mutex> lock(q->Mutex());
    auto& v = q->hooks;
    auto it = std::find_if(v.begin(), v.end(), [&](const KeyboardHook& h) { return h.handle == hook; });
    if (it != v.end()) {
      v.erase(it);
      return TRUE;
    }
  }
  SetLastError(ERROR_INVALID_HOOK_HANDLE);
  return FALSE;
}

LRESULT CallNextHookEx(HHOOK hook, int code, WPARAM wParam, LPARAM lParam) {
  auto q = CurrentQueue();
  HOOKPROC next = nullptr;
  {
    std::lock_guard<std::mutex> lock(q->Mutex());
    auto& v = q->hooks;
    // The search runs from the newest hook, and next is the one installed just before. Example:
    // with [h1, h2, h3], h3 runs first, CallNextHookEx(h3) calls h2, and CallNextHookEx(h1)
    // returns 0.
    for (size_t i = v.size(); i-- > 0;) {
      if (v[i].handle == hook) {
        if (i > 0) next = v[i - 1].proc;
        break;
      }
    }
  }
  return next ? next(code, wParam, lParam) : 0;
}

SHORT GetKeyState(int virtualKey) {
  auto q = CurrentQueue();
  BYTE s = q->keyState[virtualKey & 0xFF];
  int v = virtualKey & 0xFF;
  // The generic Shift, Ctrl or Alt is reported down when either side is down; the right key's code
  // is assumed to follow the left key's by one.
  if (v == VK_SHIFT || v == VK_CONTROL || v == VK_MENU) {
    int l = v == VK_SHIFT ? VK_LSHIFT : v == VK_CONTROL ? VK_LCONTROL : VK_LMENU;
    s |= (q->keyState[l] | q->keyState[l + 1]) & 0x80;
  }
  // Down sets 0x8000 and the toggle sets bit 0; no other bit is ever set.
  return static_cast<SHORT>(((s & 0x80) ? 0x8000 : 0) | (s & 1));
}

BOOL GetKeyboardState(BYTE* state) {
  if (!state) return FALSE;
  auto q = CurrentQueue();
  // The raw bytes are copied, so generic modifiers are not merged from their sided keys as
  // GetKeyState merges them.
  std::copy(q->keyState, q->keyState + 256, state);
  return TRUE;
}
