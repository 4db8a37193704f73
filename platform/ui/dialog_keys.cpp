// The dialog keys: IsDialogMessageA and the tab and group order.
#include <cctype>
#include <string>
#include <utility>
#include <vector>

#include "platform/ui/commctrl.h"
#include "platform/ui/dialog_state.h"
#include "platform/ui/marked_letter.h"
#include "platform/ui/window_table.h"

using namespace ui;

namespace {

std::vector<HWND> Controls(HWND dialog) {
  std::vector<HWND> out;
  for (HWND c = GetWindow(dialog, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT)) out.push_back(c);
  return out;
}

bool Usable(HWND c) { return IsWindowVisible(c) && IsWindowEnabled(c); }

DWORD Style(HWND c) { return static_cast<DWORD>(GetWindowLongA(c, GWL_STYLE)); }

int IndexOf(const std::vector<HWND>& v, HWND h) {
  for (size_t i = 0; i < v.size(); ++i) {
    if (v[i] == h) return static_cast<int>(i);
  }
  return -1;
}

// The direct child of dialog that holds window (window itself when direct).
HWND DirectChild(HWND dialog, HWND window) {
  while (window && GetParent(window) != dialog) {
    if (!(Style(window) & WS_CHILD)) return nullptr;
    window = GetParent(window);
  }
  return window;
}

void FocusControl(HWND control) {
  LRESULT code = SendMessageA(control, WM_GETDLGCODE, 0, 0);
  SetFocus(control);
  if (code & DLGC_HASSETSEL) SendMessageA(control, kEmSetSel, 0, -1);
}

UINT DefaultId(HWND dialog) {
  LRESULT dw = SendMessageA(dialog, DM_GETDEFID, 0, 0);
  return HIWORD(static_cast<DWORD>(dw)) == DC_HASDEFID ? LOWORD(static_cast<DWORD>(dw)) : IDOK;
}

void PressButton(HWND dialog, UINT id) {
  HWND button = GetDlgItem(dialog, static_cast<int>(id));
  if (button && !IsWindowEnabled(button)) return;
  SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(id, kBnClicked), reinterpret_cast<LPARAM>(button));
}

// A key the dialog itself receives while one of its controls has the focus
// is a copy of that control's key (the keyboard hook posts one), so it is
// the control that decides.
bool IsCopy(HWND dialog, const MSG* msg) {
  HWND focus = GetFocus();
  return msg->hwnd == dialog && focus && IsChild(dialog, focus);
}

// The window whose key a message is.
HWND KeyOwner(HWND dialog, const MSG* msg) { return IsCopy(dialog, msg) ? GetFocus() : msg->hwnd; }

// What the control answered for the last key pressed in it: the copy of
// that key, which comes after the key was served, is decided as the key
// was (Enter closing a dropped list has closed it by then, and would press
// the default button as a second key).
struct KeyAnswer {
  HWND control = nullptr;
  WPARAM key = 0;
  LRESULT code = 0;
};
thread_local KeyAnswer t_lastKey;

LRESULT KeyCode(HWND dialog, MSG* msg) {
  HWND target = KeyOwner(dialog, msg);
  const LRESULT code = SendMessageA(target, WM_GETDLGCODE, msg->wParam, reinterpret_cast<LPARAM>(msg));
  if (IsCopy(dialog, msg)) {
    const KeyAnswer last = std::exchange(t_lastKey, KeyAnswer{});
    return last.control == target && last.key == msg->wParam ? last.code : code;
  }
  if (target != dialog) t_lastKey = KeyAnswer{target, msg->wParam, code};
  return code;
}

// The dialog whose buttons Enter and Escape press: a dialog inside another
// (a property-sheet page) passes them to the one around it.
HWND ButtonsDialog(HWND dialog) {
  while ((Style(dialog) & WS_CHILD) && GetParent(dialog) && FindDialogState(GetParent(dialog)))
    dialog = GetParent(dialog);
  return dialog;
}

bool HandleKeyDown(HWND dialog, MSG* msg) {
  HWND focus = GetFocus();
  HWND target = KeyOwner(dialog, msg);
  LRESULT code = KeyCode(dialog, msg);
  if (code & DLGC_WANTMESSAGE) return false;
  bool shift = (GetKeyState(VK_SHIFT) & 0x8000) != 0;
  switch (msg->wParam) {
    case VK_TAB: {
      if (code & DLGC_WANTTAB) return false;
      HWND next = GetNextDlgTabItem(dialog, focus && IsChild(dialog, focus) ? focus : nullptr, shift);
      if (next) FocusControl(next);
      return true;
    }
    case VK_LEFT:
    case VK_UP:
    case VK_RIGHT:
    case VK_DOWN: {
      if (code & DLGC_WANTARROWS) return false;
      bool back = msg->wParam == VK_LEFT || msg->wParam == VK_UP;
      HWND next = GetNextDlgGroupItem(dialog, focus, back);
      if (next && next != focus) {
        FocusControl(next);
        if (SendMessageA(next, WM_GETDLGCODE, 0, 0) & DLGC_RADIOBUTTON) SendMessageA(next, kBmClick, 0, 0);
      }
      return true;
    }
    case VK_ESCAPE:
    case VK_CANCEL:
      PressButton(ButtonsDialog(dialog), IDCANCEL);
      return true;
    case VK_RETURN: {
      if (code & DLGC_WANTALLKEYS) return false;
      // A focused push button is the one Enter presses; else the default id.
      if ((code & (DLGC_DEFPUSHBUTTON | DLGC_UNDEFPUSHBUTTON)) && focus == target) {
        PressButton(GetParent(target), static_cast<UINT>(GetDlgCtrlID(target)));
        return true;
      }
      HWND buttons = ButtonsDialog(dialog);
      PressButton(buttons, DefaultId(buttons));
      return true;
    }
    default:
      return false;
  }
}

bool HandleChar(HWND target, MSG* msg) {
  LRESULT code = SendMessageA(target, WM_GETDLGCODE, msg->wParam, reinterpret_cast<LPARAM>(msg));
  if (code & (DLGC_WANTCHARS | DLGC_WANTMESSAGE)) return false;
  switch (msg->wParam) {
    case '\t':
      return !(code & DLGC_WANTTAB);
    case '\r':
    case 0x1B:
      return !(code & DLGC_WANTALLKEYS);
    default:
      return false;
  }
}

// The letter marked by "&" in a control's text (0 when none).
int MnemonicOf(HWND c) {
  char text[256];
  GetWindowTextA(c, text, sizeof text);
  return ui::MarkedLetter(text);
}

// A letter typed in a dialog (alone on a control that takes no characters,
// or with Alt) goes to the control whose text marks it, searched from the
// one after the focus: a button is clicked, a label gives the focus to the
// control after it. A letter no control of a dialog inside another (a
// property-sheet page) marks goes to the one around it, as a sheet takes
// its buttons' letters from anywhere on it.
bool HandleMnemonic(HWND dialog, WPARAM ch) {
  const int letter = ch < 0x80 ? std::toupper(static_cast<int>(ch)) : 0;
  if (!std::isalnum(letter)) return false;
  std::vector<HWND> all = Controls(dialog);
  const int n = static_cast<int>(all.size());
  const int focus = IndexOf(all, DirectChild(dialog, GetFocus()));
  for (int step = 1; step <= n; ++step) {
    HWND c = all[static_cast<size_t>(((focus < 0 ? -1 : focus) + step + n) % n)];
    if (!Usable(c)) continue;
    const LRESULT code = SendMessageA(c, WM_GETDLGCODE, 0, 0);
    if ((code & DLGC_STATIC) && (Style(c) & SS_NOPREFIX)) continue;
    if (MnemonicOf(c) != letter) continue;
    const bool group = (code & DLGC_BUTTON) && (Style(c) & 0x0F) == BS_GROUPBOX;
    if ((code & DLGC_STATIC) || group) {
      HWND next = GetNextDlgTabItem(dialog, c, FALSE);
      if (next) FocusControl(next);
      return true;
    }
    if (code & (DLGC_DEFPUSHBUTTON | DLGC_UNDEFPUSHBUTTON)) {
      PressButton(dialog, static_cast<UINT>(GetDlgCtrlID(c)));
    } else if (code & (DLGC_BUTTON | DLGC_RADIOBUTTON)) {
      FocusControl(c);
      SendMessageA(c, kBmClick, 0, 0);
    } else {
      FocusControl(c);
    }
    return true;
  }
  HWND outer = ButtonsDialog(dialog);
  return outer != dialog && HandleMnemonic(outer, ch);
}

}  // namespace

HWND GetNextDlgTabItem(HWND dialog, HWND control, BOOL previous) {
  std::vector<HWND> all = Controls(dialog);
  std::vector<HWND> stops;
  for (HWND c : all) {
    if (Usable(c) && (Style(c) & WS_TABSTOP)) stops.push_back(c);
  }
  if (stops.empty()) return nullptr;
  HWND from = control ? DirectChild(dialog, control) : nullptr;
  int start = IndexOf(all, from);
  if (start < 0) return previous ? stops.back() : stops.front();
  int n = static_cast<int>(all.size());
  for (int step = 1; step <= n; ++step) {
    int i = previous ? (start - step + n) % n : (start + step) % n;
    HWND c = all[static_cast<size_t>(i)];
    if (Usable(c) && (Style(c) & WS_TABSTOP)) return c;
  }
  return control;
}

HWND GetNextDlgGroupItem(HWND dialog, HWND control, BOOL previous) {
  std::vector<HWND> all = Controls(dialog);
  HWND from = control ? DirectChild(dialog, control) : nullptr;
  int at = IndexOf(all, from);
  if (at < 0) return GetNextDlgTabItem(dialog, nullptr, FALSE);
  int first = at;
  while (first > 0 && !(Style(all[static_cast<size_t>(first)]) & WS_GROUP)) --first;
  int last = at + 1;
  while (last < static_cast<int>(all.size()) && !(Style(all[static_cast<size_t>(last)]) & WS_GROUP)) ++last;
  int n = last - first;
  for (int step = 1; step <= n; ++step) {
    int i = previous ? first + ((at - first - step) % n + n) % n : first + (at - first + step) % n;
    HWND c = all[static_cast<size_t>(i)];
    if (Usable(c)) return c;
  }
  return from;
}

BOOL IsDialogMessageA(HWND dialog, LPMSG msg) {
  if (!msg || !IsWindow(dialog)) return FALSE;
  if (msg->hwnd != dialog && !IsChild(dialog, msg->hwnd)) return FALSE;
  bool handled = false;
  if (msg->message == WM_KEYDOWN) {
    handled = HandleKeyDown(dialog, msg);
  } else if (msg->message == WM_CHAR) {
    HWND target = KeyOwner(dialog, msg);
    handled = HandleChar(target, msg);
    if (!handled && !(SendMessageA(target, WM_GETDLGCODE, msg->wParam, reinterpret_cast<LPARAM>(msg)) &
                      (DLGC_WANTCHARS | DLGC_WANTMESSAGE)))
      handled = HandleMnemonic(dialog, msg->wParam);
  } else if (msg->message == WM_SYSCHAR) {
    handled = HandleMnemonic(dialog, msg->wParam);
  }
  if (!handled) {
    TranslateMessage(msg);
    DispatchMessageA(msg);
  }
  return TRUE;
}
