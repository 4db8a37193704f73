// Helpers shared by the control window procedures (not part of the API).
#pragma once

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ui/commctrl.h"

namespace controls {

// Every control class reserves one pointer slot for its state object.
inline constexpr int kStateSlot = 0;
inline constexpr int kStateBytes = static_cast<int>(sizeof(LONG_PTR));

// WM_SETFONT (remembers the font, redraws when asked) and WM_GETFONT for
// every control.
LRESULT HandleFontMessage(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp);

// A control state that draws its whole client area in a public Paint().
template <class T>
concept PaintsItself = requires(T& state) {
  state.Paint();
};

// A window procedure that keeps a T (constructed with the window handle on
// WM_NCCREATE, deleted after WM_NCDESTROY) and hands it every message
// through T::Handle, and redraws it when it is enabled or disabled. A T
// that PaintsItself is sent WM_PAINT as Paint() and never has its
// background erased, since Paint covers it.
template <class T>
LRESULT CALLBACK StateProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
  T* state = reinterpret_cast<T*>(GetWindowLongPtrA(hwnd, kStateSlot));
  if (msg == WM_NCCREATE && state == nullptr) {
    state = new T(hwnd);
    SetWindowLongPtrA(hwnd, kStateSlot, reinterpret_cast<LONG_PTR>(state));
  }
  if (state == nullptr) return DefWindowProcA(hwnd, msg, wp, lp);
  if (msg == WM_SETFONT || msg == WM_GETFONT) return HandleFontMessage(hwnd, msg, wp, lp);
  if (msg == WM_ENABLE) InvalidateRect(hwnd, nullptr, TRUE);  // every control draws its enabled state
  if constexpr (PaintsItself<T>) {
    if (msg == WM_ERASEBKGND) return 1;
    if (msg == WM_PAINT) {
      state->Paint();
      return 0;
    }
  }
  LRESULT result = state->Handle(msg, wp, lp);
  if (msg == WM_NCDESTROY) {
    SetWindowLongPtrA(hwnd, kStateSlot, 0);
    delete state;
  }
  return result;
}

// The state object of a control of class T; null for another window.
template <class T>
T* StateOf(HWND hwnd) {
  return reinterpret_cast<T*>(GetWindowLongPtrA(hwnd, kStateSlot));
}

// Registers a control class whose procedure is StateProc<T>.
void RegisterStateClass(LPCSTR name, WNDPROC proc, UINT classStyle);

// WM_COMMAND(MAKEWPARAM(id, code), control) to the control's parent.
void NotifyCommand(HWND control, int code);
// WM_NOTIFY to the control's parent with hwndFrom, idFrom and code filled in.
LRESULT NotifyParent(HWND control, NMHDR* header, UINT code);
// WM_HSCROLL / WM_VSCROLL(MAKEWPARAM(code, pos), control) to the parent.
void NotifyScroll(HWND control, bool vertical, int code, int pos);

// The control's style bits.
DWORD StyleOf(HWND hwnd);
// True while the key is down as of the message being handled.
bool KeyHeld(int virtualKey);
// The client rectangle's size.
SIZE ClientSize(HWND hwnd);
// Mouse message coordinates.
POINT PointFromLParam(LPARAM lp);

// Copies text into a WM_GETTEXT-style buffer of max bytes: at most max - 1
// bytes, never half a double-byte character, always terminated. Returns the
// bytes copied.
int CopyOut(std::string_view text, char* buffer, int max);
// The CP932 character length (1 or 2) at offset i of text.
int CharLength(std::string_view text, size_t i);
// The largest prefix length <= limit that ends on a character boundary.
size_t CutAtCharBoundary(std::string_view text, size_t limit);
// Case-insensitive (ASCII letters) order for sorted lists.
int CompareItemText(std::string_view a, std::string_view b);

// Where a sorted list of items (each with a `text`) inserts text: after
// every item that does not order after it.
template <class Item>
int SortedPosition(const std::vector<Item>& items, std::string_view text) {
  auto it = std::upper_bound(items.begin(), items.end(), text, [](std::string_view t, const Item& item) {
    return CompareItemText(t, item.text) < 0;
  });
  return static_cast<int>(it - items.begin());
}

// The search of list and combo boxes: the first item after `start` (from
// the first when start is no item), wrapping round, whose text equals text
// (exact) or begins with it, case aside. -1 when none or text is null.
template <class Item>
int FindItemText(const std::vector<Item>& items, int start, const char* text, bool exact) {
  if (text == nullptr || items.empty()) return -1;
  std::string_view wanted(text);
  int count = static_cast<int>(items.size());
  int first = start >= 0 && start < count ? start + 1 : 0;
  for (int n = 0; n < count; ++n) {
    int i = (first + n) % count;
    std::string_view t = items[static_cast<size_t>(i)].text;
    if (!exact) t = t.substr(0, std::min(t.size(), wanted.size()));
    if (CompareItemText(t, wanted) == 0) return i;
  }
  return -1;
}

// A mark on an item (selection, anchor) once the item at `erased` is gone:
// -1 when it marked that item, one less when it stood after it.
int IndexAfterErase(int index, int erased);

// The process-local clipboard used by edits (Ctrl+C, Ctrl+X, Ctrl+V).
std::string ClipboardText();
void SetClipboardText(std::string_view text);

// Leaves the update region valid without drawing; the control's paint
// function will draw here once the drawing layer is in.
void ValidatePaint(HWND hwnd);

// The top row of list rows inside a list box's client area: rows begin 2
// pixels below the top of the window rectangle, whatever the border.
int ListRowsTop(HWND hwnd);

}  // namespace controls

namespace controls {

// Class registration, one per control file (controls_register.cpp calls them).
void RegisterStaticClass();
void RegisterButtonClass();
void RegisterEditClass();
void RegisterListBoxClass();
void RegisterComboBoxClass();
void RegisterScrollBarClass();
void RegisterUpDownClass();
void RegisterTrackbarClass();
void RegisterToolbarClass();
void RegisterStatusBarClass();
void RegisterTooltipClass();
void RegisterTabClass();

}  // namespace controls
