#include "framework/hook.h"

#include "platform/core/process_reset.h"
#include "reportlog/report_log.h"

namespace {

const char kProp[] = "cHook";

struct HookState {
  HHOOK hook = nullptr;
  int ctrlHeld = 0;
};
HookState& State() {
  static HookState state;
  return state;
}

// The window whose input context holds what the user composes in the active
// window. Win32 shares one default context between a dialog and its
// controls; here each window has its own, so the focused control's is asked.
HWND ContextWindow(HWND active) {
  HWND focus = GetFocus();
  return focus && (focus == active || IsChild(active, focus)) ? focus : active;
}

// 1 when the active window's input method holds a composition string;
// -1 when no input-method context can be had.
int Composing(HWND active) {
  HWND window = ContextWindow(active);
  HIMC context = ImmGetContext(window);
  if (!context) {
    ECMSP("Err ImmGetContext");
    return -1;
  }
  LONG length = ImmGetCompositionStringA(context, GCS_COMPSTR, nullptr, 0);
  ImmReleaseContext(window, context);
  return length > 0 ? 1 : 0;
}

}  // namespace

int cHook::Install(HWND window, int modeless, int spare) {
  m_hWnd = window;
  m_bModeless = modeless;
  m_nSpare = spare;
  SetPropA(window, kProp, this);
  HookState& s = State();
  if (!s.hook) s.hook = SetWindowsHookExA(WH_KEYBOARD, &HookProc, nullptr, GetCurrentThreadId());
  return s.hook ? 1 : 0;
}

int cHook::IsForwardedKey(int key) {
  switch (key) {
    case VK_SPACE:
    case VK_LEFT:
    case VK_UP:
    case VK_RIGHT:
    case VK_DOWN:
    case VK_DELETE:
      return 1;
    default:
      return (key >= VK_F1 && key <= VK_F8) ? 1 : 0;
  }
}

int cHook::IsCtrlHeld() { return State().ctrlHeld; }

void cHook::UninstallForTests() {
  HookState& s = State();
  if (s.hook) UnhookWindowsHookEx(s.hook);
  s = HookState{};
}

LRESULT CALLBACK cHook::HookProc(int code, WPARAM key, LPARAM lParam) {
  HookState& s = State();
  if (code < 0 || code == HC_NOREMOVE) return CallNextHookEx(s.hook, code, key, lParam);
  HWND active = GetActiveWindow();
  auto* hook = active ? static_cast<cHook*>(GetPropA(active, kProp)) : nullptr;
  if (!hook || hook->m_hWnd != active) return CallNextHookEx(s.hook, code, key, lParam);
  const int vk = static_cast<int>(key);
  // In a modeless dialog the accelerators take keys pressed with Ctrl.
  if (lParam & 0x80000000) {
    if (vk == VK_CONTROL) s.ctrlHeld = 0;
    if (!(hook->m_bModeless && s.ctrlHeld)) PostMessageA(active, WM_KEYUP, key, lParam);
    return CallNextHookEx(s.hook, code, key, lParam);
  }
  int composing = -2;  // not asked yet
  if (vk == VK_RETURN) {
    composing = Composing(active);
    if (composing == 1) return CallNextHookEx(s.hook, code, key, lParam);
  } else if (vk == VK_TAB) {
    return CallNextHookEx(s.hook, code, key, lParam);
  } else if (IsForwardedKey(vk)) {
    composing = Composing(active);
    if (composing == 0) {
      PostMessageA(active, WM_HOOKKEY, key, lParam);
      return CallNextHookEx(s.hook, code, key, lParam);
    }
  }
  if (vk == VK_CONTROL) s.ctrlHeld = 1;
  if (!(hook->m_bModeless && s.ctrlHeld)) PostMessageA(active, WM_KEYDOWN, key, lParam);
  return CallNextHookEx(s.hook, code, key, lParam);
}

namespace {
const ProcessResetPart kResetHook(RESET_FRAMEWORK, &cHook::UninstallForTests);
}  // namespace
