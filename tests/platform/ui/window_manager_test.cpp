/*
 * Checks the window manager through the public window calls: destruction order, messages to dead
 * windows, re-entrant sends, state kept while a procedure runs, subclassing, styles, frame sizes,
 * thread queues, activation and z-order. Most tests create Recorder windows and read back what
 * reached them from the shared log. Tests that need their own procedure register a class and
 * record into file-level globals, which each test resets before acting. ForeignWindow runs a
 * window on a second thread and keeps peeking at this thread's queue while it waits on that
 * thread.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/ui/window_internal.h"
#include "tests/platform/ui/ui_test_support.h"

using uitest::Log;

namespace {

class WindowManagerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Reset before and after each test, with the log cleared, so no test starts with windows or
    // messages an earlier one left.
    harness::Reset();
    Log().clear();
  }
  void TearDown() override { harness::Reset(); }
};

std::vector<std::string> g_order;

LRESULT CALLBACK OrderProc(HWND w, UINT m, WPARAM wp, LPARAM lp) {
  // The caption ("P", "C" or "G") names each entry, and is read only on the two destroy messages.
  char name[32] = "";
  if (m == WM_DESTROY || m == WM_NCDESTROY) GetWindowTextA(w, name, sizeof name);
  if (m == WM_DESTROY) g_order.push_back(std::string(name) + ":destroy");
  if (m == WM_NCDESTROY)
    g_order.push_back(std::string(name) + ":ncdestroy:" + (IsWindow(w) ? "alive" : "dead"));
  return DefWindowProcA(w, m, wp, lp);
}

TEST_F(WindowManagerTest, DestroyOrderIsParentDestroyThenChildrenThenParentNcDestroy) {
  WNDCLASSA wc{};
  wc.lpfnWndProc = OrderProc;
  wc.lpszClassName = "OrderTest";
  RegisterClassA(&wc);
  HWND parent =
      CreateWindowExA(0, "OrderTest", "P", WS_OVERLAPPED, 0, 0, 100, 100, nullptr, nullptr, nullptr, nullptr);
  HWND child =
      CreateWindowExA(0, "OrderTest", "C", WS_CHILD, 0, 0, 10, 10, parent, nullptr, nullptr, nullptr);
  CreateWindowExA(0, "OrderTest", "G", WS_CHILD, 0, 0, 5, 5, child, nullptr, nullptr, nullptr);
  // Cleared after creation, so only destroy-time entries are compared.
  g_order.clear();
  // WM_DESTROY runs from the parent down (P, C, G), then WM_NCDESTROY from the deepest window up
  // (G, C, P), all during this one call.
  ASSERT_TRUE(DestroyWindow(parent));
  EXPECT_EQ(g_order, (std::vector<std::string>{"P:destroy", "C:destroy", "G:destroy", "G:ncdestroy:alive",
                                               "C:ncdestroy:alive", "P:ncdestroy:alive"}));
  EXPECT_FALSE(IsWindow(parent));
  EXPECT_FALSE(IsWindow(child));
  // A second destroy of the same handle fails because the handle is no longer a window.
  EXPECT_FALSE(DestroyWindow(parent));
  UnregisterClassA("OrderTest", nullptr);
}

TEST_F(WindowManagerTest, MessagesToNullOrDeadWindowsDoNothing) {
  HWND w = uitest::MakeRecorder();
  DestroyWindow(w);
  // Cleared after the destroy, so nothing that reaches the log from here on may come from the
  // window.
  Log().clear();
  // A send to a destroyed handle or to null returns 0, and a post fails, without calling any
  // procedure.
  EXPECT_EQ(SendMessageA(w, WM_SETTEXT, 0, reinterpret_cast<LPARAM>("x")), 0);
  EXPECT_EQ(SendMessageA(nullptr, WM_USER, 1, 2), 0);
  EXPECT_FALSE(PostMessageA(w, WM_USER, 0, 0));
  EXPECT_TRUE(Log().empty());
}

// Re-entrant sends run inside the sender's call, depth first.
std::vector<int> g_trace;
LRESULT CALLBACK ReentrantProc(HWND w, UINT m, WPARAM wp, LPARAM lp) {
  if (m == WM_USER) {
    g_trace.push_back(static_cast<int>(wp));
    // Trace for wp 1: push 1, send 2 (push 2, send 3: push 3, stop since 3 < 3 is false, push -3),
    // push -2, then push -1; the outer call returns 1 * 10 = 10 whatever the nested calls
    // returned.
    if (wp < 3) SendMessageA(w, WM_USER, wp + 1, 0);
    g_trace.push_back(-static_cast<int>(wp));
    return static_cast<LRESULT>(wp * 10);
  }
  return DefWindowProcA(w, m, wp, lp);
}

TEST_F(WindowManagerTest, ReentrantSendRunsNestedCallsInOrder) {
  WNDCLASSA wc{};
  wc.lpfnWndProc = ReentrantProc;
  wc.lpszClassName = "Reentrant";
  RegisterClassA(&wc);
  HWND w =
      CreateWindowExA(0, "Reentrant", "", WS_OVERLAPPED, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
  g_trace.clear();
  EXPECT_EQ(SendMessageA(w, WM_USER, 1, 0), 10);
  EXPECT_EQ(g_trace, (std::vector<int>{1, 2, 3, -3, -2, -1}));
  DestroyWindow(w);
  UnregisterClassA("Reentrant", nullptr);
}

// A subclass that puts the previous procedure back on WM_DESTROY.
// A window's own state, as a control keeps it; notes when it is released.
struct OwnState {
  // The destructor sets the flag, so the test can tell when the last shared_ptr holding this
  // object lets it go.
  explicit OwnState(bool* released) : released(released) {}
  ~OwnState() { *released = true; }
  int value = 7;
  bool* released;
};
bool g_stateReleased = false;
bool g_releasedUnderProcedure = false;
int g_readAfterDestroy = 0;

// Destroys its own window on WM_USER (as the session's end does from a box
// the procedure opened), then reads its state.
LRESULT CALLBACK DestroyedUnderItsProc(HWND w, UINT m, WPARAM wp, LPARAM lp) {
  if (m != WM_USER) return DefWindowProcA(w, m, wp, lp);
  // Raw pointer taken before the destroy; it stays valid only if the window manager keeps the
  // state alive until this procedure returns, which is what the test checks.
  auto* state = ui::GetWindowExtensionAs<OwnState>(w, ui::kExtFirstFree);
  DestroyWindow(w);
  // Whether the destructor has already run at this point; the test expects false.
  g_releasedUnderProcedure = g_stateReleased;
  g_readAfterDestroy = state ? state->value : 0;
  return 0;
}

// A window destroyed while its procedure runs keeps its state until the
// procedure returns.
TEST_F(WindowManagerTest, StateOfAWindowDestroyedUnderItsProcedureGoesWhenItReturns) {
  WNDCLASSA wc{};
  wc.lpfnWndProc = DestroyedUnderItsProc;
  wc.lpszClassName = "DestroyedUnderItsProc";
  RegisterClassA(&wc);
  HWND w = CreateWindowExA(0, "DestroyedUnderItsProc", "", WS_OVERLAPPED, 0, 0, 50, 50, nullptr, nullptr,
                           nullptr, nullptr);
  ASSERT_NE(w, nullptr);
  g_stateReleased = g_releasedUnderProcedure = false;
  g_readAfterDestroy = 0;
  // The test keeps no reference of its own, so the window's extension slot is what keeps the
  // object alive.
  ASSERT_TRUE(ui::SetWindowExtension(w, ui::kExtFirstFree, std::make_shared<OwnState>(&g_stateReleased)));
  SendMessageA(w, WM_USER, 0, 0);
  EXPECT_FALSE(IsWindow(w));
  EXPECT_FALSE(g_releasedUnderProcedure);
  EXPECT_EQ(g_readAfterDestroy, 7);
  // Released by the time SendMessageA returns, once the procedure has left.
  EXPECT_TRUE(g_stateReleased);
  UnregisterClassA("DestroyedUnderItsProc", nullptr);
}

WNDPROC g_previous = nullptr;
int g_subclassCalls = 0;
bool g_subclassSawNcDestroy = false;
LRESULT CALLBACK SubclassProc(HWND w, UINT m, WPARAM wp, LPARAM lp) {
  ++g_subclassCalls;
  if (m == WM_NCDESTROY) g_subclassSawNcDestroy = true;
  WNDPROC prev = g_previous;
  // Restores the original procedure before passing WM_DESTROY on, so later messages such as
  // WM_NCDESTROY go straight to the original.
  if (m == WM_DESTROY) SetWindowLongPtrA(w, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(prev));
  return CallWindowProcA(prev, w, m, wp, lp);
}

TEST_F(WindowManagerTest, SubclassChainIsPutBackOnDestroy) {
  HWND w = uitest::MakeRecorder();
  WNDPROC original = reinterpret_cast<WNDPROC>(GetWindowLongPtrA(w, GWLP_WNDPROC));
  g_previous =
      reinterpret_cast<WNDPROC>(SetWindowLongPtrA(w, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(SubclassProc)));
  EXPECT_EQ(g_previous, original);
  // Stored under an upper-case name and read below under a lower-case one, so the test also checks
  // that property names match regardless of case.
  SetPropA(w, "CTRL_EDITVAL_CLASS", reinterpret_cast<HANDLE>(&g_previous));
  g_subclassCalls = 0;
  Log().clear();
  SendMessageA(w, WM_USER + 5, 0, 0);
  // The subclass runs once and forwards, and the recorder underneath logs the message once.
  EXPECT_EQ(g_subclassCalls, 1);
  EXPECT_EQ(uitest::Only(WM_USER + 5).size(), 1u);  // passed on to the original
  EXPECT_EQ(GetPropA(w, "ctrl_editval_class"), reinterpret_cast<HANDLE>(&g_previous));
  g_subclassSawNcDestroy = false;
  DestroyWindow(w);
  EXPECT_FALSE(g_subclassSawNcDestroy);  // put back on WM_DESTROY: the original gets WM_NCDESTROY directly
  // The original procedure still gets WM_NCDESTROY exactly once.
  EXPECT_EQ(uitest::Only(WM_NCDESTROY).size(), 1u);
}

TEST_F(WindowManagerTest, StyleSlotsAndDisabledStyleBlockInput) {
  HWND top = uitest::MakeRecorder();
  HWND child = uitest::MakeRecorder(top, WS_CHILD | WS_VISIBLE, 77);
  EXPECT_EQ(GetDlgCtrlID(child), 77);
  EXPECT_EQ(GetParent(child), top);
  LONG style = GetWindowLongA(top, GWL_STYLE);
  // Setting WS_DISABLED through the style slot disables the window just as EnableWindow does
  // further down.
  SetWindowLongA(top, GWL_STYLE, style | WS_DISABLED);
  EXPECT_FALSE(IsWindowEnabled(top));
  Log().clear();
  harness::Click(child, 5, 5);
  // A click on a child of a disabled top-level window reaches neither of them.
  EXPECT_TRUE(uitest::Only(WM_LBUTTONDOWN).empty());
  // Putting the saved style back enables the window again, and the same click now arrives.
  SetWindowLongA(top, GWL_STYLE, style);
  harness::Click(child, 5, 5);
  EXPECT_EQ(uitest::Only(WM_LBUTTONDOWN).size(), 1u);
  EnableWindow(top, FALSE);
  Log().clear();
  harness::Click(child, 5, 5);
  EXPECT_TRUE(uitest::Only(WM_LBUTTONDOWN).empty());
}

TEST_F(WindowManagerTest, FrameArithmeticFollowsTheFixedMetrics) {
  uitest::RegisterRecorder();
  HWND w = CreateWindowExA(0, "Recorder", "", WS_OVERLAPPEDWINDOW, 0, 0, 300, 200, nullptr, nullptr, nullptr,
                           nullptr);
  RECT c;
  GetClientRect(w, &c);
  // Client width is the window width less a frame on each side; height also loses the caption.
  EXPECT_EQ(c.right, 300 - 2 * GetSystemMetrics(SM_CXFRAME));
  EXPECT_EQ(c.bottom, 200 - 2 * GetSystemMetrics(SM_CYFRAME) - GetSystemMetrics(SM_CYCAPTION));
  RECT work;
  ASSERT_TRUE(SystemParametersInfoA(SPI_GETWORKAREA, 0, &work, 0));
  EXPECT_EQ(work.right, 1024);
  EXPECT_EQ(work.bottom, 738);
  POINT p{0, 0};
  ClientToScreen(w, &p);
  EXPECT_EQ(p.x, 4);
  EXPECT_EQ(p.y, 4 + 19);
}

TEST_F(WindowManagerTest, PostThreadMessageFailsUntilTheThreadHasAQueue) {
  std::mutex m;
  std::condition_variable cv;
  DWORD id = 0;
  bool idKnown = false, tried = false, gotIt = false;
  // Handshake: the thread publishes its id, waits until the post has been tried, then makes its
  // queue and clears idKnown to signal that posting can now succeed.
  std::thread t([&] {
    {
      std::lock_guard<std::mutex> lock(m);
      id = GetCurrentThreadId();
      idKnown = true;
    }
    cv.notify_all();
    {
      std::unique_lock<std::mutex> lock(m);
      cv.wait(lock, [&] { return tried; });
    }
    MSG msg;
    PeekMessageA(&msg, nullptr, 0, 0, PM_NOREMOVE);  // makes the queue
    {
      std::lock_guard<std::mutex> lock(m);
      idKnown = false;
    }
    cv.notify_all();
    GetMessageA(&msg, nullptr, 0, 0);
    gotIt = msg.message == WM_APP + 1;
  });
  {
    std::unique_lock<std::mutex> lock(m);
    cv.wait(lock, [&] { return idKnown; });
  }
  SetLastError(0);
  // Before the thread has a queue, posting fails with ERROR_INVALID_THREAD_ID.
  EXPECT_FALSE(PostThreadMessageA(id, WM_APP + 1, 0, 0));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_THREAD_ID));
  {
    std::lock_guard<std::mutex> lock(m);
    tried = true;
  }
  cv.notify_all();
  {
    std::unique_lock<std::mutex> lock(m);
    // idKnown goes false only after PeekMessageA has made the thread's queue.
    cv.wait(lock, [&] { return !idKnown; });
  }
  EXPECT_TRUE(PostThreadMessageA(id, WM_APP + 1, 0, 0));
  t.join();
  // gotIt is a plain bool, read only after join, which orders the thread's write before this read.
  EXPECT_TRUE(gotIt);
}

TEST_F(WindowManagerTest, ActivationBetweenProgramsCarriesNonZeroLParam) {
  HWND a = uitest::MakeRecorder();
  HWND b = uitest::MakeRecorder();
  // The recorder created last is the active window.
  EXPECT_EQ(GetActiveWindow(), b);
  Log().clear();
  SetActiveWindow(a);
  EXPECT_TRUE(uitest::Only(WM_ACTIVATEAPP).empty());  // within the program
  // Leaving the program sends WM_ACTIVATEAPP to both top-level windows; the first entry
  // deactivates (wParam 0) with a non-zero lParam.
  harness::SwitchToOtherProgram();
  auto off = uitest::Only(WM_ACTIVATEAPP);
  ASSERT_EQ(off.size(), 2u);
  EXPECT_EQ(off[0].wParam, 0u);
  EXPECT_NE(off[0].lParam, 0);
  Log().clear();
  // Returning sends wParam 1 to both and makes active again a, the window that was active when the
  // program left.
  harness::ReturnFromOtherProgram();
  auto on = uitest::Only(WM_ACTIVATEAPP);
  ASSERT_EQ(on.size(), 2u);
  EXPECT_EQ(on[0].wParam, 1u);
  EXPECT_NE(on[0].lParam, 0);
  EXPECT_EQ(GetActiveWindow(), a);
}

// A program in the background does not come to the front by itself, as
// the system's does not: SetActiveWindow and SetFocus there activate
// nothing (no WM_ACTIVATEAPP), and the window asked for is the one its
// return activates; SetForegroundWindow and a click bring it to the front.
TEST_F(WindowManagerTest, AProgramInTheBackgroundComesToTheFrontOnlyWhenBroughtThere) {
  HWND a = uitest::MakeRecorder();
  HWND b = uitest::MakeRecorder();
  // Placed apart, at x 0 and 300, without activating either.
  SetWindowPos(a, nullptr, 0, 0, 200, 150, SWP_NOZORDER | SWP_NOACTIVATE);
  SetWindowPos(b, nullptr, 300, 0, 200, 150, SWP_NOZORDER | SWP_NOACTIVATE);
  const struct {
    const char* what;
    std::function<void()> act;
    bool front;
  } cases[] = {
      {"SetActiveWindow", [&] { SetActiveWindow(a); }, false},
      {"SetFocus", [&] { SetFocus(a); }, false},
      {"SetForegroundWindow", [&] { SetForegroundWindow(a); }, true},
      {"a click", [&] { harness::Click(a, 20, 20); }, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Each case starts with b in front and the program then switched away, so a is asked for from
    // the background.
    SetForegroundWindow(b);
    harness::SwitchToOtherProgram();
    Log().clear();
    c.act();
    // Lets any posted work run before the log is read.
    harness::Pump();
    const auto on = uitest::Only(WM_ACTIVATEAPP);
    if (c.front) {
      EXPECT_EQ(GetActiveWindow(), a);
      ASSERT_EQ(on.size(), 2u);
      EXPECT_EQ(on[0].wParam, 1u);
    } else {
      // Nothing is active or focused while away, yet the request is kept: returning activates a,
      // not b.
      EXPECT_EQ(GetActiveWindow(), nullptr);
      EXPECT_EQ(GetFocus(), nullptr);
      EXPECT_TRUE(on.empty());
      harness::ReturnFromOtherProgram();
      EXPECT_EQ(GetActiveWindow(), a);
    }
  }
}

// Top-level windows from the top of the z-order down.
std::vector<HWND> ZOrder() {
  std::vector<HWND> order;
  // Empty when there is no top-level window.
  for (HWND w = GetTopWindow(nullptr); w; w = GetWindow(w, GW_HWNDNEXT)) order.push_back(w);
  return order;
}

TEST_F(WindowManagerTest, OwnedWindowsStayAboveTheirOwnerWhenItIsRaised) {
  const DWORD popup = WS_POPUP | WS_VISIBLE;
  HWND owner = uitest::MakeRecorder(nullptr, popup);
  // A parent argument on a WS_POPUP window makes an owner, giving the chain owner, owned,
  // ownedByOwned.
  HWND owned = uitest::MakeRecorder(owner, popup);
  HWND ownedByOwned = uitest::MakeRecorder(owned, popup);
  HWND other = uitest::MakeRecorder(nullptr, popup);
  // All four cover the same 100 by 100 square at the origin, so WindowFromPoint must choose by
  // z-order.
  for (HWND w : {owner, owned, ownedByOwned, other}) SetWindowPos(w, nullptr, 0, 0, 100, 100, SWP_NOZORDER);
  const struct {
    const char* how;
    std::function<void()> raise;
  } cases[] = {
      {"activated", [&] { SetActiveWindow(owner); }},
      {"moved to the top", [&] { SetWindowPos(owner, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.how);
    // Each case first puts other on top, so raising owner has a window to pass.
    SetActiveWindow(other);
    ASSERT_EQ(ZOrder().front(), other);
    c.raise();
    // Raising owner lifts its owned windows too, each above its owner.
    EXPECT_EQ(ZOrder(), (std::vector<HWND>{ownedByOwned, owned, owner, other}));
    EXPECT_EQ(WindowFromPoint(POINT{50, 50}), ownedByOwned);
  }
}

// A shown window of another thread, which serves its messages until the
// object goes; this thread serves the messages it sends meanwhile.
class ForeignWindow {
 public:
  // Blocks until the other thread has published its window, peeking at this thread's queue
  // meanwhile.
  ForeignWindow()
      : thread_([this] {
          // Not a recorder: the log is this thread's alone.
          WNDCLASSA wc{};
          wc.lpfnWndProc = DefWindowProcA;
          wc.lpszClassName = "Foreign";
          RegisterClassA(&wc);
          HWND w = CreateWindowExA(0, "Foreign", "", WS_POPUP | WS_VISIBLE, 10, 10, 200, 100, nullptr, nullptr,
                                   nullptr, nullptr);
          // id_ is stored before window_, so once the constructor sees the window, id_ is also set
          // for the destructor's post.
          id_ = GetCurrentThreadId();
          window_ = w;
          MSG m;
          while (GetMessageA(&m, nullptr, 0, 0) > 0) DispatchMessageA(&m);
          // Destroyed on its own thread, after WM_QUIT ends the loop; done_ is set only after
          // that.
          DestroyWindow(w);
          done_ = true;
        }) {
    Serve([this] { return window_.load() != nullptr; });
  }
  ~ForeignWindow() {
    // WM_QUIT ends the thread's GetMessageA loop; this thread keeps peeking at its own queue until
    // done_ is set.
    PostThreadMessageA(id_, WM_QUIT, 0, 0);
    Serve([this] { return done_.load(); });
    thread_.join();
  }
  HWND Handle() const { return window_; }

 private:
  // Polls the condition, peeking without removing anything and yielding between rounds; peeking is
  // also where the window system hands this thread messages sent from another one.
  static void Serve(const std::function<bool()>& until) {
    MSG m;
    while (!until()) {
      PeekMessageA(&m, nullptr, 0, 0, PM_NOREMOVE);
      std::this_thread::yield();
    }
  }
  // Atomic because the other thread writes these while this one polls them.
  std::atomic<HWND> window_{nullptr};
  std::atomic<DWORD> id_{0};
  std::atomic<bool> done_{false};
  // Declared last, so the thread starts only after the atomics above are initialised.
  std::thread thread_;
};

// When the active window is destroyed or hidden, the activation and the
// focus go to its owner when that is shown and enabled, else to the topmost
// shown and enabled window of the same thread (never one of another thread).
TEST_F(WindowManagerTest, ActivationLeavingAWindowGoesToItsUsableOwnerElseTheNextWindowOfItsThread) {
  const struct {
    const char* what;
    bool ownerEnabled, ownerShown, hide, toOwner;
  } cases[] = {
      {"destroyed, owner usable", true, true, false, true},
      {"hidden, owner usable", true, true, true, true},
      {"destroyed, owner disabled", false, true, false, false},
      {"hidden, owner disabled", false, true, true, false},
      {"destroyed, owner hidden", true, false, false, false},
  };
  const DWORD popup = WS_POPUP | WS_VISIBLE;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Reset for each case, so windows of one case cannot be chosen in the next.
    harness::Reset();
    // Created first, so it lies below the later windows of this thread.
    HWND next = uitest::MakeRecorder(nullptr, popup);
    // Newer than next and on top of it; the fallback must skip it because it belongs to another
    // thread.
    ForeignWindow foreign;  // above next
    ASSERT_EQ(ZOrder().front(), foreign.Handle());
    HWND owner = uitest::MakeRecorder(nullptr, popup);
    HWND owned = uitest::MakeRecorder(owner, popup);
    EnableWindow(owner, c.ownerEnabled ? TRUE : FALSE);
    if (!c.ownerShown) ShowWindow(owner, SW_HIDE);
    // Focusing owned also activates it, as the next assertions check.
    SetFocus(owned);
    ASSERT_EQ(GetActiveWindow(), owned);
    ASSERT_EQ(ZOrder().front(), owned);
    if (c.hide) {
      ShowWindow(owned, SW_HIDE);
    } else {
      DestroyWindow(owned);
    }
    // The owner gets activation only when it is both enabled and shown; otherwise it goes to next,
    // the topmost usable window of this thread.
    HWND expected = c.toOwner ? owner : next;
    EXPECT_EQ(GetActiveWindow(), expected);
    EXPECT_EQ(GetFocus(), expected);
  }
}

// A shown and enabled window kept wholly off the screen (a program's hidden
// top window) is never where the activation goes, as the owner of the
// window that leaves nor as the topmost window: it could never be seen
// taking the keys.
TEST_F(WindowManagerTest, ActivationLeavingAWindowNeverGoesToAWindowOffTheScreen) {
  const DWORD popup = WS_POPUP | WS_VISIBLE;
  for (bool ownedByIt : {true, false}) {
    SCOPED_TRACE(ownedByIt ? "owned by the window off the screen" : "unowned");
    harness::Reset();
    HWND usable = uitest::MakeRecorder(nullptr, popup);
    // Shown and enabled, but placed at 9999, 9999, off the screen.
    HWND away = CreateWindowExA(0, "Recorder", "away", popup, 9999, 9999, 200, 100, nullptr, nullptr, nullptr,
                                nullptr);
    ASSERT_TRUE(away);
    HWND leaving = uitest::MakeRecorder(ownedByIt ? away : nullptr, popup);
    SetFocus(leaving);
    ASSERT_EQ(GetActiveWindow(), leaving);
    // away lies just below leaving, above usable, so only the off-screen rule keeps it from being
    // chosen; in the first case it is also the owner.
    ASSERT_EQ(ZOrder()[1], away);
    DestroyWindow(leaving);
    EXPECT_EQ(GetActiveWindow(), usable);
    EXPECT_EQ(GetFocus(), usable);
  }
}

}  // namespace
