// Focus, activation, capture and the caret.
#include "platform/ui/dialog_state.h"
#include "platform/ui/focus_state.h"
#include "platform/ui/message_queue.h"
#include "platform/ui/window_internal.h"
#include "platform/ui/window_ops.h"
#include "platform/ui/window_table.h"

using namespace ui;

namespace {

// A window that loses activation loses the mouse capture of its windows
// (WM_CAPTURECHANGED tells the one that held it).
void ReleaseCaptureOf(HWND root) {
  // The holder's root is compared with root, so a capture held by any child of the window losing
  // activation is released as well. A null root, meaning nothing was active, never releases.
  HWND capture = GetCapture();
  if (root && capture && RootOf(capture) == root) ReleaseCapture();
}

}  // namespace

namespace ui {

// The function-local static is set up once even if threads race on the first call, so every caller
// shares one FocusState.
FocusState& FocusState::Get() {
  static FocusState* state = new FocusState();  // lives for the whole run
  return *state;
}

// Clears the capture, focus, activation and this thread's caret wherever they point into window's
// tree. The three handles are copied under the lock, and the lock is dropped before
// ReleaseCapture, SetFocus and SetActiveWindow, so no message is sent while it is held.
void ForgetWindow(HWND window) {
  auto& s = FocusState::Get();
  HWND focus, active, capture;
  {
    std::lock_guard<std::recursive_mutex> lock(s.mutex);
    focus = s.focus;
    active = s.active;
    capture = s.capture;
  }
  // The test matches the window itself or any descendant, so a focused edit inside the window also
  // loses focus. A null handle never matches.
  auto affected = [&](HWND h) { return h && (h == window || IsChild(window, h)); };
  if (affected(capture)) ReleaseCapture();
  if (affected(focus)) SetFocus(nullptr);
  // A plain equality test is enough here because SetActiveWindow only ever stores a root.
  if (active == window) {
    auto w = PeekWindowRecord(window);
    HWND next = nullptr;
    // A window kept off the screen is never chosen (nobody could see it take the keys).
    auto owner = w && w->owner ? PeekWindowRecord(w->owner) : nullptr;
    // The owner comes first. For example, a closing dialog hands the activation back to the window
    // that owns it, but only if that window is shown, enabled and on screen.
    if (owner && IsWindowVisible(w->owner) && IsWindowEnabled(w->owner) && !OffTheScreen(*owner))
      next = w->owner;
    if (!next) {
      // Else the topmost shown and enabled window of the same thread.
      const DWORD thread = w ? w->thread : GetCurrentThreadId();
      // The first entry that passes wins. The window itself and windows already being destroyed
      // are skipped, as are windows of other threads.
      for (auto& t : WindowTable::Get().TopLevel()) {
        if (t->handle != window && !t->destroying && t->thread == thread && (t->style & WS_VISIBLE) &&
            !(t->style & WS_DISABLED) && !OffTheScreen(*t)) {
          next = t->handle;
          break;
        }
      }
    }
    // next may be null. In that case the activation is cleared and only the deactivation messages
    // are sent.
    SetActiveWindow(next);
    std::lock_guard<std::recursive_mutex> lock(s.mutex);
    // The focus is checked again because WM_ACTIVATE handlers run by SetActiveWindow may have put
    // it back inside the window's tree. If so, it is dropped here without sending WM_KILLFOCUS.
    if (s.focus && affected(s.focus)) s.focus = nullptr;
  }
  // The caret lives in the calling thread's queue, so a caret that window owns in another thread's
  // queue is left as it is.
  auto q = CurrentQueue();
  if (q->caret.owner && affected(q->caret.owner)) q->caret = Caret{};
}

// Models another program coming to the front. The active window gets WM_NCACTIVATE then
// WM_ACTIVATE (inactive), every top-level window gets WM_ACTIVATEAPP FALSE, then the state is
// cleared, and the old focus gets WM_KILLFOCUS last. A second call while already inactive sends
// nothing.
void DeactivateApp() {
  auto& s = FocusState::Get();
  HWND active;
  {
    std::lock_guard<std::recursive_mutex> lock(s.mutex);
    if (!s.appActive) return;
    active = s.active;
    // ReactivateApp returns activation to this window. A null active window is recorded too.
    s.lastActive = active;
  }
  ReleaseCaptureOf(active);
  if (active) {
    SendMessageA(active, WM_NCACTIVATE, FALSE, 0);
    SendMessageA(active, WM_ACTIVATE, WA_INACTIVE, 0);
  }
  for (auto& t : WindowTable::Get().TopLevel())
    SendMessageA(t->handle, WM_ACTIVATEAPP, FALSE, kOtherProgramThread);
  HWND focus;
  {
    // The state is cleared only after the messages, so their handlers still see the old active
    // window and focus. Setting background makes later SetActiveWindow calls only record
    // lastActive.
    std::lock_guard<std::recursive_mutex> lock(s.mutex);
    focus = s.focus;
    s.appActive = false;
    s.background = true;
    s.active = nullptr;
    s.focus = nullptr;
  }
  if (focus) SendMessageA(focus, WM_KILLFOCUS, 0, 0);
}

// Tries three candidates in order, and each must pass takesInput. First is the active window, or
// the last active one, when root owns it directly or through a chain of owners. Next is
// InnermostModal, whose ownership is not checked. Last is the first TopLevel entry of root's
// thread that root owns.
HWND PopupToActivate(HWND root) {
  auto w = PeekWindowRecord(root);
  if (!w) return nullptr;
  auto takesInput = [](HWND h) {
    auto t = PeekWindowRecord(h);
    return t && !t->destroying && !t->minimized && IsWindowVisible(h) && !IsInputBlocked(h) &&
           !OffTheScreen(*t);
  };
  auto ownedByRoot = [&](HWND h) {
    // The loop walks up the owner chain. For example, a box owned by a dialog that root owns
    // matches at the second step. root itself counts as owned only if its own chain leads back to
    // root.
    for (auto t = PeekWindowRecord(h); t && t->owner; t = PeekWindowRecord(t->owner)) {
      if (t->owner == root) return true;
    }
    return false;
  };
  HWND last;
  {
    auto& s = FocusState::Get();
    std::lock_guard<std::recursive_mutex> lock(s.mutex);
    // active is null while the program is in the background, so lastActive stands in for it.
    last = s.active ? s.active : s.lastActive;
  }
  // The one it held active last (a dialog or box, or one that dialog opened).
  if (last && ownedByRoot(last) && takesInput(last)) return last;
  // The modal dialog or box that keeps it from input.
  HWND modal = InnermostModal();
  if (modal && takesInput(modal)) return modal;
  // Else the topmost enabled window it owns.
  for (auto& t : WindowTable::Get().TopLevel()) {
    if (t->thread == w->thread && ownedByRoot(t->handle) && takesInput(t->handle)) return t->handle;
  }
  return nullptr;
}

// Only background is cleared. active and appActive are left alone, so the next SetActiveWindow
// does the activation work.
void LeaveBackground() {
  auto& s = FocusState::Get();
  std::lock_guard<std::recursive_mutex> lock(s.mutex);
  s.background = false;
}

void ReactivateApp() {
  HWND last;
  {
    auto& s = FocusState::Get();
    std::lock_guard<std::recursive_mutex> lock(s.mutex);
    // background must be cleared before the SetActiveWindow below, otherwise that call would only
    // record lastActive again. If the remembered window was destroyed in the meantime, or was
    // null, the program ends up in front with nothing active.
    last = s.lastActive;
  }
  LeaveBackground();
  if (IsWindow(last)) SetActiveWindow(last);
}

}  // namespace ui

// Activates window's top-level root and returns the window active before, or null when it refuses.
// The old window gets WM_NCACTIVATE FALSE and WM_ACTIVATE with the new window in lParam. Coming
// from an inactive program, every top-level window then hears WM_ACTIVATEAPP TRUE. The new window
// is raised, then gets WM_NCACTIVATE TRUE and WM_ACTIVATE with the old window.
HWND SetActiveWindow(HWND window) {
  auto& s = FocusState::Get();
  if (window) {
    window = RootOf(window);
    auto record = PeekWindowRecord(window);
    if (!record || record->destroying) return nullptr;  // it would stay active once gone
  }
  HWND old;
  bool wasAppActive;
  {
    std::lock_guard<std::recursive_mutex> lock(s.mutex);
    // As the system's: no activation while the program is in the
    // background; the window is the one its return activates.
    if (window && s.background) {
      s.lastActive = window;
      return nullptr;
    }
    old = s.active;
    wasAppActive = s.appActive;
    // Nothing is sent when the same window is asked for while the program is active, or when null
    // is asked for while null is active. The same window asked for while inactive still goes
    // through the full activation.
    if (old == window && (wasAppActive || !window)) return old;
    s.active = window;
    // Clearing the activation with null leaves appActive as it was.
    if (window) s.appActive = true;
  }
  ReleaseCaptureOf(old);
  // old may have been destroyed after it was recorded, so it only gets messages if it still
  // exists.
  if (old && IsWindow(old)) {
    SendMessageA(old, WM_NCACTIVATE, FALSE, 0);
    SendMessageA(old, WM_ACTIVATE, MAKEWPARAM(WA_INACTIVE, 0), reinterpret_cast<LPARAM>(window));
  }
  if (!window) return old;
  if (!wasAppActive) {
    for (auto& t : WindowTable::Get().TopLevel())
      SendMessageA(t->handle, WM_ACTIVATEAPP, TRUE, kOtherProgramThread);
  }
  WindowTable::Get().MoveTopLevel(window, HWND_TOP);
  SendMessageA(window, WM_NCACTIVATE, TRUE, 0);
  auto w = PeekWindowRecord(window);
  // The high word of wParam is 1 when the window is minimized.
  SendMessageA(window, WM_ACTIVATE, MAKEWPARAM(WA_ACTIVE, w && w->minimized ? 1 : 0),
               reinterpret_cast<LPARAM>(old));
  return old;
}

HWND GetActiveWindow() {
  auto& s = FocusState::Get();
  std::lock_guard<std::recursive_mutex> lock(s.mutex);
  return s.active;
}

// No other program's windows are tracked, so the foreground window is the active one.
HWND GetForegroundWindow() { return GetActiveWindow(); }

// LeaveBackground runs first, so an explicit request brings the program to the front instead of
// only being recorded in lastActive.
BOOL SetForegroundWindow(HWND window) {
  if (!IsWindow(window)) return FALSE;
  LeaveBackground();
  SetActiveWindow(window);
  return TRUE;
}

// Focusing a window first activates its root. The call returns the previous focus, or null when
// the window is unknown, being destroyed, blocked from input, or the program is in the background.
// SetFocus(nullptr) skips those checks and only sends WM_KILLFOCUS.
HWND SetFocus(HWND window) {
  auto& s = FocusState::Get();
  if (window) {
    auto w = FindWindowRecord(window);
    if (!w || w->destroying || IsInputBlocked(window)) return nullptr;
    HWND root = RootOf(window);
    if (GetActiveWindow() != root) SetActiveWindow(root);
    {
      std::lock_guard<std::recursive_mutex> lock(s.mutex);
      // In the background SetActiveWindow only recorded the root, so the focus is refused rather
      // than set in a program that is not in front.
      if (s.background) return nullptr;  // the keys are another program's
    }
  }
  HWND old;
  {
    std::lock_guard<std::recursive_mutex> lock(s.mutex);
    old = s.focus;
    if (old == window) return old;
    s.focus = window;
  }
  if (old && IsWindow(old)) SendMessageA(old, WM_KILLFOCUS, reinterpret_cast<WPARAM>(window), 0);
  {
    std::lock_guard<std::recursive_mutex> lock(s.mutex);
    // In that case WM_SETFOCUS is not sent, and the caller still gets the old focus.
    if (s.focus != window) return old;  // a WM_KILLFOCUS handler moved it
  }
  if (window) SendMessageA(window, WM_SETFOCUS, reinterpret_cast<WPARAM>(old), 0);
  return old;
}

HWND GetFocus() {
  auto& s = FocusState::Get();
  std::lock_guard<std::recursive_mutex> lock(s.mutex);
  return s.focus;
}

// window is not checked. Setting the same window again sends nothing, and SetCapture(nullptr)
// tells the old holder with an lParam of 0.
HWND SetCapture(HWND window) {
  auto& s = FocusState::Get();
  HWND old;
  {
    std::lock_guard<std::recursive_mutex> lock(s.mutex);
    old = s.capture;
    s.capture = window;
  }
  if (old && old != window) SendMessageA(old, WM_CAPTURECHANGED, 0, reinterpret_cast<LPARAM>(window));
  return old;
}

BOOL ReleaseCapture() {
  auto& s = FocusState::Get();
  HWND old;
  {
    std::lock_guard<std::recursive_mutex> lock(s.mutex);
    old = s.capture;
    s.capture = nullptr;
  }
  // ReleaseCapture returns TRUE even when nothing held the capture.
  if (old) SendMessageA(old, WM_CAPTURECHANGED, 0, 0);
  return TRUE;
}

HWND GetCapture() {
  auto& s = FocusState::Get();
  std::lock_guard<std::recursive_mutex> lock(s.mutex);
  return s.capture;
}

// Reads and clears the pressed-since bit. For example, a byte of 0x81 returns 0x8001 and leaves
// 0x80, so the next call returns 0x8000. Masking with 0xFF keeps any int within the 256 bytes.
SHORT GetAsyncKeyState(int virtualKey) {
  auto& s = FocusState::Get();
  std::lock_guard<std::recursive_mutex> lock(s.mutex);
  BYTE& key = s.asyncKeys[virtualKey & 0xFF];
  const SHORT state = static_cast<SHORT>(((key & 0x80) ? 0x8000 : 0) | (key & 0x01));
  key = static_cast<BYTE>(key & ~0x01);
  return state;
}

namespace ui {
bool AsyncKeyDown(int virtualKey) {
  auto& s = FocusState::Get();
  std::lock_guard<std::recursive_mutex> lock(s.mutex);
  return (s.asyncKeys[virtualKey & 0xFF] & 0x80) != 0;
}
}  // namespace ui

BOOL GetCursorPos(LPPOINT point) {
  if (!point) return FALSE;
  auto& s = FocusState::Get();
  std::lock_guard<std::recursive_mutex> lock(s.mutex);
  *point = s.cursor;
  return TRUE;
}

// Only the stored point changes. No mouse message is sent and the point is not checked against any
// range.
BOOL SetCursorPos(int x, int y) {
  auto& s = FocusState::Get();
  std::lock_guard<std::recursive_mutex> lock(s.mutex);
  s.cursor = POINT{x, y};
  return TRUE;
}

UINT GetDoubleClickTime() { return 500; }

// Replaces any earlier caret of this thread's queue, starting again from Caret{} defaults for
// position and hide count. The bitmap is ignored.
BOOL CreateCaret(HWND window, HBITMAP, int width, int height) {
  if (!IsWindow(window)) return FALSE;
  auto q = CurrentQueue();
  q->caret = Caret{};
  q->caret.owner = window;
  q->caret.width = width;
  q->caret.height = height;
  return TRUE;
}

BOOL DestroyCaret() {
  auto q = CurrentQueue();
  if (!q->caret.owner) return FALSE;
  q->caret = Caret{};
  return TRUE;
}

BOOL ShowCaret(HWND window) {
  auto q = CurrentQueue();
  if (!q->caret.owner || (window && window != q->caret.owner)) return FALSE;
  // Hiding is counted, so Hide, Hide, Show leaves a count of 1. Showing at zero stays at zero and
  // still returns TRUE.
  if (q->caret.hideCount > 0) --q->caret.hideCount;
  return TRUE;
}

BOOL HideCaret(HWND window) {
  auto q = CurrentQueue();
  if (!q->caret.owner || (window && window != q->caret.owner)) return FALSE;
  ++q->caret.hideCount;
  return TRUE;
}

BOOL SetCaretPos(int x, int y) {
  auto q = CurrentQueue();
  if (!q->caret.owner) return FALSE;
  q->caret.pos = POINT{x, y};
  return TRUE;
}

BOOL GetCaretPos(LPPOINT point) {
  auto q = CurrentQueue();
  if (!point || !q->caret.owner) return FALSE;
  *point = q->caret.pos;
  return TRUE;
}
