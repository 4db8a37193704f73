#include "platform/display/host_input.h"

#include "platform/ui/focus_state.h"
#include "platform/ui/ime_input.h"
#include "platform/ui/message_queue.h"
#include "platform/ui/nonclient_paint.h"
#include "platform/ui/window_internal.h"
#include "platform/ui/window_table.h"

namespace display::host_input {

namespace {

void SetAsync(int vk, bool down) {
  auto& s = ui::FocusState::Get();
  std::lock_guard<std::recursive_mutex> lock(s.mutex);
  if (down) {
    s.asyncKeys[vk & 0xFF] |= 0x80;
  } else {
    s.asyncKeys[vk & 0xFF] &= static_cast<BYTE>(~0x80);
  }
}

bool AsyncDown(int vk) { return (GetAsyncKeyState(vk) & 0x8000) != 0; }

WPARAM MouseKeys() {
  WPARAM k = 0;
  if (AsyncDown(VK_LBUTTON)) k |= MK_LBUTTON;
  if (AsyncDown(VK_RBUTTON)) k |= MK_RBUTTON;
  if (AsyncDown(VK_MBUTTON)) k |= MK_MBUTTON;
  if (AsyncDown(VK_SHIFT)) k |= MK_SHIFT;
  if (AsyncDown(VK_CONTROL)) k |= MK_CONTROL;
  return k;
}

LPARAM PointParam(POINT p) { return MAKELPARAM(static_cast<WORD>(p.x), static_cast<WORD>(p.y)); }

HWND MouseTarget(POINT screen) {
  HWND c = GetCapture();
  return c ? c : WindowFromPoint(screen);
}

HWND KeyTarget() {
  HWND f = GetFocus();
  return f ? f : GetActiveWindow();
}

void ActivateFor(HWND target) {
  HWND root = ui::RootOf(target);
  if (!root || ui::IsInputBlocked(root) || GetActiveWindow() == root) return;
  LRESULT r = SendMessageA(target, WM_MOUSEACTIVATE, reinterpret_cast<WPARAM>(root),
                           MAKELPARAM(HTCLIENT, WM_LBUTTONDOWN));
  if (r != MA_NOACTIVATE && r != 4 /* MA_NOACTIVATEANDEAT */) SetActiveWindow(root);
}

UINT ButtonMessage(MouseButton b, bool down, bool dbl) {
  switch (b) {
    case MouseButton::kLeft:
      return down ? (dbl ? WM_LBUTTONDBLCLK : WM_LBUTTONDOWN) : WM_LBUTTONUP;
    case MouseButton::kRight:
      return down ? (dbl ? WM_RBUTTONDBLCLK : WM_RBUTTONDOWN) : WM_RBUTTONUP;
    case MouseButton::kMiddle:
      return down ? (dbl ? WM_MBUTTONDBLCLK : WM_MBUTTONDOWN) : WM_MBUTTONUP;
  }
  return WM_NULL;
}

int ButtonKey(MouseButton b) {
  return b == MouseButton::kLeft ? VK_LBUTTON : b == MouseButton::kRight ? VK_RBUTTON : VK_MBUTTON;
}

LPARAM KeyLParam(int vk, bool down, bool repeat) {
  uint32_t lp = 1u | (static_cast<uint32_t>(vk & 0xFF) << 16);
  if (repeat || !down) lp |= 0x40000000u;
  if (!down) lp |= 0x80000000u;
  return static_cast<LPARAM>(lp);
}

}  // namespace

void MouseMove(POINT screen) {
  SetCursorPos(screen.x, screen.y);
  HWND target = MouseTarget(screen);
  if (!target || ui::IsInputBlocked(target)) return;
  POINT p = screen;
  ScreenToClient(target, &p);
  ui::PostInputMessage(target, WM_MOUSEMOVE, MouseKeys(), PointParam(p));
}

void MouseButtonEvent(POINT screen, MouseButton button, bool down, int clicks) {
  SetCursorPos(screen.x, screen.y);
  HWND target = MouseTarget(screen);
  if (!target) return;
  if (down) ActivateFor(target);
  SetAsync(ButtonKey(button), down);
  if (ui::IsInputBlocked(target)) return;
  int hit = GetCapture() == target ? HTCLIENT : ui::NonClientHitTest(target, screen);
  if (hit != HTCLIENT) {
    if (down && button == MouseButton::kLeft)
      ui::PostInputMessage(target, WM_NCLBUTTONDOWN, hit, PointParam(screen));
    return;
  }
  auto w = ui::PeekWindowRecord(target);
  bool dbl = clicks >= 2 && w && w->cls && (w->cls->style & CS_DBLCLKS);
  POINT p = screen;
  ScreenToClient(target, &p);
  ui::PostInputMessage(target, ButtonMessage(button, down, dbl), MouseKeys(), PointParam(p));
}

void MouseWheel(POINT screen, int delta) {
  HWND target = KeyTarget();
  if (!target || ui::IsInputBlocked(target)) return;
  WPARAM wp = MAKEWPARAM(static_cast<DWORD>(MouseKeys()), static_cast<DWORD>(static_cast<WORD>(delta)));
  ui::PostInputMessage(target, WM_MOUSEWHEEL, wp, PointParam(screen));
}

void Key(int virtualKey, bool down, bool repeat) {
  SetAsync(virtualKey, down);
  if (virtualKey == VK_SHIFT || virtualKey == VK_CONTROL || virtualKey == VK_MENU) {
    // The sided keys follow the plain ones, as GetKeyState reads either.
    SetAsync(virtualKey == VK_SHIFT ? VK_LSHIFT : virtualKey == VK_CONTROL ? VK_LCONTROL : VK_LMENU, down);
  }
  HWND target = KeyTarget();
  if (!target || ui::IsInputBlocked(target)) return;
  bool alt = AsyncDown(VK_MENU) && !AsyncDown(VK_CONTROL);
  bool sys = alt || virtualKey == VK_MENU || virtualKey == VK_F10;
  UINT msg = down ? (sys ? WM_SYSKEYDOWN : WM_KEYDOWN) : (sys ? WM_SYSKEYUP : WM_KEYUP);
  ui::PostInputMessage(target, msg, static_cast<WPARAM>(virtualKey), KeyLParam(virtualKey, down, repeat));
}

bool KeyGivesCharacter(unsigned char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == ' ';
}

void Text(const std::string& cp932) {
  HWND target = KeyTarget();
  if (!target || ui::IsInputBlocked(target) || cp932.empty()) return;
  auto w = ui::PeekWindowRecord(target);
  bool composing = w && !w->ime.composition.empty();
  bool wide = false;
  for (unsigned char c : cp932) wide = wide || c >= 0x80;
  if (composing || wide) {
    ui::ImeSetComposition(target, cp932);
    ui::ImeCommit(target);
    return;
  }
  for (unsigned char c : cp932) {
    if (!KeyGivesCharacter(c)) PostMessageA(target, WM_CHAR, c, 1);
  }
}

void Composition(const std::string& cp932) {
  HWND target = KeyTarget();
  if (!target) return;
  auto w = ui::PeekWindowRecord(target);
  if (!w || (cp932.empty() && w->ime.composition.empty())) return;
  ui::ImeSetComposition(target, cp932);
}

void HostActivated(HWND topLevel) {
  HWND root = ui::RootOf(topLevel);
  if (!root || ui::IsInputBlocked(root)) return;
  SetActiveWindow(root);
}

void HostDeactivated() { ui::DeactivateApp(); }

}  // namespace display::host_input
