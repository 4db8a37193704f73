/*
 * Drives the window system as a user would for headless tests. Each call builds a mouse or key
 * input, or IME or WM_CHAR traffic, delivers it, and pumps the calling thread's queue so its
 * effects have happened before the call returns. Modifiers are pressed and released as real keys
 * around clicks, wheel turns and key presses, so HeldModifiers and the async key state see them.
 * OnIdle actions let a test act while a modal loop is waiting. Reset wipes windows, queues, the
 * focus state and services.
 */
#include "platform/ui/harness.h"

#include "platform/core/clock.h"
#include "platform/core/cp932.h"
#include "platform/ui/dialog_state.h"
#include "platform/ui/focus_state.h"
#include "platform/ui/ime_input.h"
#include "platform/ui/input_translation.h"
#include "platform/ui/menu_script.h"
#include "platform/ui/message_queue.h"
#include "platform/ui/track_limits.h"
#include "platform/ui/window_internal.h"
#include "platform/ui/window_ops.h"
#include "platform/ui/window_service.h"
#include "platform/ui/window_table.h"

#include <memory>
#include <utility>

using namespace ui;

namespace {

bool AsyncDown(int vk) { return AsyncKeyDown(vk); }

// Returns the focus, else the active window. It is null when the program has neither, as after
// SwitchToOtherProgram.
HWND KeyTarget() {
  HWND f = GetFocus();
  return f ? f : GetActiveWindow();
}

// A down of a key that is already down counts as a repeat. For keys with left and right forms the
// sided key is looked up, falling back to the plain virtual key when SidedKey gives 0.
void PostKey(int vk, bool down, bool keypad) {
  KeyInput k;
  k.virtualKey = vk;
  k.down = down;
  k.extended = IsExtendedKey(vk, keypad);
  int sided = SidedKey(vk, ScanCode(vk), k.extended);
  k.repeat = down && AsyncDown(sided ? sided : vk);
  k.modifiers = HeldModifiers(vk, down);
  DeliverKey(k);
}

// Shift, Control and Alt go down and come up in the same order. Each goes through KeyDown or
// KeyUp, so each is pumped.
void HoldModifiers(UINT modifiers, bool down) {
  if (modifiers & MK_SHIFT) down ? harness::KeyDown(VK_SHIFT) : harness::KeyUp(VK_SHIFT);
  if (modifiers & MK_CONTROL) down ? harness::KeyDown(VK_CONTROL) : harness::KeyUp(VK_CONTROL);
  if (modifiers & FALT) down ? harness::KeyDown(VK_MENU) : harness::KeyUp(VK_MENU);
}

// FALT is not mapped here. Alt reaches in.modifiers only because HoldModifiers pressed VK_MENU and
// HeldModifiers reports it.
UINT FromMouseKeys(UINT mouseKeys) {
  UINT m = 0;
  if (mouseKeys & MK_SHIFT) m |= kShiftHeld;
  if (mouseKeys & MK_CONTROL) m |= kControlHeld;
  return m;
}

// Mouse input at a screen point; window gets it when none lies under the
// point (tests click windows they never showed).
void SendMouse(HWND window, POINT screen, MouseAction action, MouseButton button = MouseButton::kLeft,
               int clicks = 1, UINT mouseKeys = 0) {
  MouseInput in;
  in.action = action;
  in.screen = screen;
  in.button = button;
  in.clicks = clicks;
  in.modifiers = HeldModifiers() | FromMouseKeys(mouseKeys);
  in.fallback = window;
  DeliverMouse(in);
}

POINT ToScreen(HWND window, int x, int y) {
  POINT p{x, y};
  ClientToScreen(window, &p);
  return p;
}

// Holds the modifiers, moves the mouse to the point, then sends one down/up pair per click,
// pumping between steps. The second pair of a double click carries clicks 2.
void Button(HWND window, int x, int y, UINT modifiers, MouseButton button, bool doubleClick) {
  if (!IsWindow(window)) return;
  HoldModifiers(modifiers, true);
  harness::Pump();
  POINT s = ToScreen(window, x, y);
  SendMouse(window, s, MouseAction::kMove, button, 1, modifiers);
  harness::Pump();
  for (int i = 1; i <= (doubleClick ? 2 : 1); ++i) {
    // A press that starts a loop of its own waiting for the release (a
    // caption drag) gets it when that loop goes idle, as a hand's release
    // would come.
    auto releasePending = std::make_shared<bool>(true);
    // Both copies of the lambda share one flag, so whichever runs first sends the release and the
    // other does nothing. Each down therefore gets exactly one up, and an idle action left queued
    // later becomes a no-op.
    auto release = [=] {
      if (!std::exchange(*releasePending, false)) return;
      SendMouse(window, s, MouseAction::kUp, button, i, modifiers);
    };
    SendMouse(window, s, MouseAction::kDown, button, i, modifiers);
    harness::OnIdle(release);
    harness::Pump();
    release();
    harness::Pump();
  }
  HoldModifiers(modifiers, false);
  harness::Pump();
}

// The centre is in the control's own client coordinates. For example, an 80 by 24 client area
// gives (40, 12).
bool CentreOf(HWND dialog, int id, HWND* control, POINT* centre) {
  HWND c = GetDlgItem(dialog, id);
  if (!c) return false;
  RECT r;
  GetClientRect(c, &r);
  *control = c;
  *centre = POINT{r.right / 2, r.bottom / 2};
  return true;
}

}  // namespace

namespace harness {

// Top-level windows are destroyed first so their destruction messages run before the queues are
// emptied. Posted messages, timers, hooks and the quit flag are cleared under the queue mutex. The
// window service is reinstalled last, after the services are reset.
void Reset() {
  for (auto& w : WindowTable::Get().TopLevel()) {
    if (IsWindow(w->handle)) DestroyWindow(w->handle);
  }
  auto q = CurrentQueue();
  {
    std::lock_guard<std::mutex> lock(q->Mutex());
    q->posted.clear();
    q->timers.clear();
    q->hooks.clear();
    q->quitPosted = false;
  }
  q->idleActions.clear();
  std::fill(q->keyState, q->keyState + 256, 0);
  q->caret = Caret{};
  auto& s = FocusState::Get();
  {
    std::lock_guard<std::recursive_mutex> lock(s.mutex);
    s.focus = s.active = s.capture = s.lastActive = nullptr;
    s.appActive = false;
    s.background = false;
    s.cursor = POINT{0, 0};
    std::fill(s.asyncKeys, s.asyncKeys + 256, 0);
  }
  ResetPopupScript();
  headless::ResetServices();
  InstallWindowService();
}

void Pump() {
  MSG m;
  while (PeekMessageA(&m, nullptr, 0, 0, PM_REMOVE)) {
    // WM_QUIT is posted again so the caller's own loop still sees it. Messages behind it stay
    // queued.
    if (m.message == WM_QUIT) {
      PostQuitMessage(static_cast<int>(m.wParam));
      return;
    }
    // Only messages of windows whose root has dialog state go through IsDialogMessageA. A message
    // it consumes is not translated or dispatched.
    HWND root = RootOf(m.hwnd);
    DialogState* st = root ? FindDialogState(root) : nullptr;
    // A modal dialog's loop would do the same when the harness pumps in its idle time.
    if (st && IsDialogMessageA(root, &m)) continue;
    TranslateMessage(&m);
    DispatchMessageA(&m);
  }
}

void OnIdle(std::function<void()> action) { CurrentQueue()->idleActions.push_back(std::move(action)); }

void PressButtonWhenIdle(int id) {
  OnIdle([id] {
    // The active window is looked up when the action runs, so it is the modal dialog opened after
    // this call.
    HWND active = GetActiveWindow();
    if (active) ClickControl(active, id);
  });
}

void PressKeyWhenIdle(int virtualKey) {
  OnIdle([virtualKey] {
    KeyDown(virtualKey);
    KeyUp(virtualKey);
  });
}

void Click(HWND window, int x, int y, UINT modifiers) {
  Button(window, x, y, modifiers, MouseButton::kLeft, false);
}
void DoubleClick(HWND window, int x, int y, UINT modifiers) {
  Button(window, x, y, modifiers, MouseButton::kLeft, true);
}
void RightClick(HWND window, int x, int y, UINT modifiers) {
  Button(window, x, y, modifiers, MouseButton::kRight, false);
}
void MiddleClick(HWND window, int x, int y, UINT modifiers) {
  Button(window, x, y, modifiers, MouseButton::kMiddle, false);
}

bool ClickControl(HWND dialog, int id, UINT modifiers) {
  HWND c;
  POINT p;
  if (!CentreOf(dialog, id, &c, &p)) return false;
  Click(c, p.x, p.y, modifiers);
  return true;
}

bool DoubleClickControl(HWND dialog, int id, UINT modifiers) {
  HWND c;
  POINT p;
  if (!CentreOf(dialog, id, &c, &p)) return false;
  DoubleClick(c, p.x, p.y, modifiers);
  return true;
}

// MoveMouse, MouseDown and MouseUp send a single event with no modifiers held as keys, then pump
// once.
void MoveMouse(HWND window, int x, int y, UINT modifiers) {
  SendMouse(window, ToScreen(window, x, y), MouseAction::kMove, MouseButton::kLeft, 1, modifiers);
  Pump();
}

void MouseDown(HWND window, int x, int y, bool right) {
  SendMouse(window, ToScreen(window, x, y), MouseAction::kDown,
            right ? MouseButton::kRight : MouseButton::kLeft);
  Pump();
}

void MouseUp(HWND window, int x, int y, bool right) {
  SendMouse(window, ToScreen(window, x, y), MouseAction::kUp,
            right ? MouseButton::kRight : MouseButton::kLeft);
  Pump();
}

// Unlike SendMouse this sets no fallback window, and the modifiers come from the keys just held.
void TurnWheel(HWND window, int x, int y, int delta, UINT modifiers) {
  HoldModifiers(modifiers, true);
  MouseInput in;
  in.action = MouseAction::kWheel;
  in.screen = ToScreen(window, x, y);
  in.wheelDelta = delta;
  in.modifiers = HeldModifiers();
  DeliverMouse(in);
  Pump();
  HoldModifiers(modifiers, false);
}

void ResizeByUser(HWND window, int width, int height) {
  ResizeFromHost(window, width, height);
  Pump();
}

void KeyDown(int virtualKey, bool keypad) {
  PostKey(virtualKey, true, keypad);
  Pump();
}

void KeyUp(int virtualKey, bool keypad) {
  PostKey(virtualKey, false, keypad);
  Pump();
}

void PressKey(int virtualKey, UINT modifiers) {
  HoldModifiers(modifiers, true);
  KeyDown(virtualKey);
  KeyUp(virtualKey);
  HoldModifiers(modifiers, false);
}

// Each byte is posted separately, so a CP932 double-byte character arrives as two WM_CHAR, lead
// byte first. An input-blocked target gets nothing, while Compose does not check this.
void TypeText(const std::string& text) {
  HWND target = KeyTarget();
  if (!target || IsInputBlocked(target)) return;
  for (unsigned char c : text) PostMessageA(target, WM_CHAR, c, 1);
  Pump();
}

void Compose(const std::string& text) {
  HWND target = KeyTarget();
  if (!target) return;
  ImeSetComposition(target, text);
  Pump();
}

void CommitComposition() {
  HWND target = KeyTarget();
  if (!target) return;
  ImeCommit(target);
  Pump();
}

void TypeComposed(const std::string& text) {
  Compose(text);
  CommitComposition();
}

void QueuePopupMenuChoice(UINT id) { QueuePopupAnswer(id); }
int PopupMenusShown() { return ui::PopupMenusShown(); }

bool ChooseMenuItem(HWND window, UINT id) {
  bool ok = MenuBarCommand(window, id);
  Pump();
  return ok;
}

// The buffer has one extra byte for the terminator and is cut down to the count actually copied.
std::string WindowText(HWND window) {
  int n = GetWindowTextLengthA(window);
  std::string s(static_cast<size_t>(n) + 1, '\0');
  int got = GetWindowTextA(window, s.data(), n + 1);
  s.resize(static_cast<size_t>(got));
  return s;
}

std::string ControlText(HWND dialog, int id) {
  HWND c = GetDlgItem(dialog, id);
  return c ? WindowText(c) : std::string();
}

HWND Control(HWND dialog, int id) { return GetDlgItem(dialog, id); }

// Every queue is woken so waiting threads re-check their timers, but only the calling thread is
// pumped.
void AdvanceTime(DWORD milliseconds) {
  AdvanceVirtualClock(milliseconds);
  for (auto& q : AllQueues()) q->Wake();
  Pump();
}

void SwitchToOtherProgram() {
  DeactivateApp();
  Pump();
}

void ReturnFromOtherProgram() {
  ReactivateApp();
  Pump();
}

}  // namespace harness
