#include "platform/ui/harness.h"

#include "platform/core/clock.h"
#include "platform/core/cp932.h"
#include "platform/ui/dialog_state.h"
#include "platform/ui/focus_state.h"
#include "platform/ui/ime_input.h"
#include "platform/ui/menu_script.h"
#include "platform/ui/message_queue.h"
#include "platform/ui/track_limits.h"
#include "platform/ui/window_internal.h"
#include "platform/ui/window_ops.h"
#include "platform/ui/window_table.h"

using namespace ui;

namespace {

LPARAM KeyLParam(int vk, bool up) {
  uint32_t lp = 1u | (static_cast<uint32_t>(vk & 0xFF) << 16);
  if (up) lp |= 0xC0000000u;
  return static_cast<LPARAM>(lp);
}

void SetAsync(int vk, bool down) {
  auto& s = FocusState::Get();
  std::lock_guard<std::recursive_mutex> lock(s.mutex);
  if (down) {
    s.asyncKeys[vk & 0xFF] |= 0x80;
  } else {
    s.asyncKeys[vk & 0xFF] &= ~0x80;
  }
}

bool AsyncDown(int vk) { return (GetAsyncKeyState(vk) & 0x8000) != 0; }

HWND KeyTarget() {
  HWND f = GetFocus();
  return f ? f : GetActiveWindow();
}

void PostKey(int vk, bool up) {
  HWND target = KeyTarget();
  SetAsync(vk, !up);
  if (!target || IsInputBlocked(target)) return;
  bool alt = AsyncDown(VK_MENU) && vk != VK_MENU;
  UINT msg = up ? (alt ? WM_SYSKEYUP : WM_KEYUP) : (alt ? WM_SYSKEYDOWN : WM_KEYDOWN);
  PostInputMessage(target, msg, static_cast<WPARAM>(vk), KeyLParam(vk, up));
}

void HoldModifiers(UINT modifiers, bool down) {
  if (modifiers & MK_SHIFT) down ? harness::KeyDown(VK_SHIFT) : harness::KeyUp(VK_SHIFT);
  if (modifiers & MK_CONTROL) down ? harness::KeyDown(VK_CONTROL) : harness::KeyUp(VK_CONTROL);
  if (modifiers & FALT) down ? harness::KeyDown(VK_MENU) : harness::KeyUp(VK_MENU);
}

WPARAM MouseKeys(UINT modifiers) {
  WPARAM k = modifiers & (MK_SHIFT | MK_CONTROL);
  if (AsyncDown(VK_LBUTTON)) k |= MK_LBUTTON;
  if (AsyncDown(VK_RBUTTON)) k |= MK_RBUTTON;
  return k;
}

// The window that gets mouse input at a screen point (capture first).
HWND MouseTarget(HWND hint, POINT screen) {
  HWND c = GetCapture();
  if (c) return c;
  HWND at = WindowFromPoint(screen);
  return at ? at : hint;
}

void PostMouse(HWND window, POINT screen, UINT msg, UINT modifiers) {
  SetCursorPos(screen.x, screen.y);
  HWND target = MouseTarget(window, screen);
  if (!target || IsInputBlocked(RootOf(target))) return;
  if (IsInputBlocked(target)) return;
  POINT p = screen;
  ScreenToClient(target, &p);
  PostInputMessage(target, msg, MouseKeys(modifiers),
                   MAKELPARAM(static_cast<WORD>(p.x), static_cast<WORD>(p.y)));
}

void Activate(HWND target) {
  HWND root = RootOf(target);
  if (!root || IsInputBlocked(root) || GetActiveWindow() == root) return;
  LRESULT r = SendMessageA(target, WM_MOUSEACTIVATE, reinterpret_cast<WPARAM>(root),
                           MAKELPARAM(HTCLIENT, WM_LBUTTONDOWN));
  if (r != MA_NOACTIVATE) SetActiveWindow(root);
}

POINT ToScreen(HWND window, int x, int y) {
  POINT p{x, y};
  ClientToScreen(window, &p);
  return p;
}

void Button(HWND window, int x, int y, UINT modifiers, bool right, bool doubleClick) {
  if (!IsWindow(window)) return;
  HoldModifiers(modifiers, true);
  harness::Pump();
  POINT s = ToScreen(window, x, y);
  HWND target = MouseTarget(window, s);
  Activate(target);
  PostMouse(window, s, WM_MOUSEMOVE, modifiers);
  harness::Pump();
  int vk = right ? VK_RBUTTON : VK_LBUTTON;
  UINT down = right ? WM_RBUTTONDOWN : WM_LBUTTONDOWN;
  UINT up = right ? WM_RBUTTONUP : WM_LBUTTONUP;
  UINT dbl = right ? WM_RBUTTONDBLCLK : WM_LBUTTONDBLCLK;
  for (int i = 0; i < (doubleClick ? 2 : 1); ++i) {
    HWND t = MouseTarget(window, s);
    auto w = PeekWindowRecord(t);
    bool dblClass = w && (w->cls->style & CS_DBLCLKS);
    SetAsync(vk, true);
    PostMouse(window, s, (i == 1 && dblClass) ? dbl : down, modifiers);
    harness::Pump();
    SetAsync(vk, false);
    PostMouse(window, s, up, modifiers);
    harness::Pump();
  }
  HoldModifiers(modifiers, false);
  harness::Pump();
}

bool CentreOf(HWND dialog, int id, HWND* control, POINT* centre) {
  HWND c = GetDlgItem(dialog, id);
  if (!c) return false;
  RECT r;
  GetClientRect(c, &r);
  *control = c;
  *centre = POINT{r.right / 2, r.bottom / 2};
  return true;
}

class HarnessWindowService : public WindowService {
 public:
  HWND ActiveWindow() override { return GetActiveWindow(); }
  void CloseMainWindow(HWND window, MainWindowClose how) override {
    if (how == MAINWND_DESTROY) {
      DestroyWindow(window);
    } else {
      PostMessageA(window, WM_CLOSE, 0, 0);
    }
  }
};

}  // namespace

namespace harness {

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
    s.cursor = POINT{0, 0};
    std::fill(s.asyncKeys, s.asyncKeys + 256, 0);
  }
  ResetPopupScript();
  headless::ResetServices();
  static HarnessWindowService* service = new HarnessWindowService();
  SetWindowService(service);
}

void Pump() {
  MSG m;
  while (PeekMessageA(&m, nullptr, 0, 0, PM_REMOVE)) {
    if (m.message == WM_QUIT) {
      PostQuitMessage(static_cast<int>(m.wParam));
      return;
    }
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

void Click(HWND window, int x, int y, UINT modifiers) { Button(window, x, y, modifiers, false, false); }
void DoubleClick(HWND window, int x, int y, UINT modifiers) { Button(window, x, y, modifiers, false, true); }
void RightClick(HWND window, int x, int y, UINT modifiers) { Button(window, x, y, modifiers, true, false); }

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

void MoveMouse(HWND window, int x, int y, UINT modifiers) {
  PostMouse(window, ToScreen(window, x, y), WM_MOUSEMOVE, modifiers);
  Pump();
}

void MouseDown(HWND window, int x, int y, bool right) {
  POINT s = ToScreen(window, x, y);
  Activate(MouseTarget(window, s));
  SetAsync(right ? VK_RBUTTON : VK_LBUTTON, true);
  PostMouse(window, s, right ? WM_RBUTTONDOWN : WM_LBUTTONDOWN, 0);
  Pump();
}

void MouseUp(HWND window, int x, int y, bool right) {
  SetAsync(right ? VK_RBUTTON : VK_LBUTTON, false);
  PostMouse(window, ToScreen(window, x, y), right ? WM_RBUTTONUP : WM_LBUTTONUP, 0);
  Pump();
}

void TurnWheel(HWND window, int x, int y, int delta, UINT modifiers) {
  HoldModifiers(modifiers, true);
  POINT s = ToScreen(window, x, y);
  SetCursorPos(s.x, s.y);
  HWND target = KeyTarget();
  if (target && !IsInputBlocked(target)) {
    WPARAM wp =
        MAKEWPARAM(static_cast<DWORD>(MouseKeys(modifiers)), static_cast<DWORD>(static_cast<WORD>(delta)));
    PostInputMessage(target, WM_MOUSEWHEEL, wp, MAKELPARAM(static_cast<WORD>(s.x), static_cast<WORD>(s.y)));
  }
  Pump();
  HoldModifiers(modifiers, false);
}

void ResizeByUser(HWND window, int width, int height) {
  ResizeFromHost(window, width, height);
  Pump();
}

void KeyDown(int virtualKey) {
  PostKey(virtualKey, false);
  Pump();
}

void KeyUp(int virtualKey) {
  PostKey(virtualKey, true);
  Pump();
}

void PressKey(int virtualKey, UINT modifiers) {
  HoldModifiers(modifiers, true);
  KeyDown(virtualKey);
  KeyUp(virtualKey);
  HoldModifiers(modifiers, false);
}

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
