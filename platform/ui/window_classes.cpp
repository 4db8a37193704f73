// Window classes.
#include <cstring>

#include "platform/ui/window_table.h"

using namespace ui;

namespace {

// Shared by both register calls. A null name or procedure is refused. Negative extra byte counts
// are stored as zero. An integer-atom name is stored as "#" followed by its decimal value, so
// MAKEINTATOM(5) is kept as "#5". The result is whatever the table's AddClass returns.
ATOM AddClass(UINT style, WNDPROC proc, int clsExtra, int wndExtra, HINSTANCE instance, HICON icon,
              HCURSOR cursor, HBRUSH background, LPCSTR menuName, LPCSTR className, HICON iconSm) {
  if (!className || !proc) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  auto& table = WindowTable::Get();
  // The lock is held from the duplicate check through AddClass, so two threads registering the
  // same name cannot both pass the FindClass test.
  std::lock_guard<std::recursive_mutex> lock(table.Lock());
  if (table.FindClass(className)) {
    SetLastError(ERROR_CLASS_ALREADY_EXISTS);
    return 0;
  }
  auto cls = std::make_shared<WindowClass>();
  cls->name = IS_INTRESOURCE(className) ? "#" + std::to_string(reinterpret_cast<ULONG_PTR>(className))
                                        : std::string(className);
  cls->style = style;
  cls->proc = proc;
  cls->clsExtra = clsExtra < 0 ? 0 : clsExtra;
  cls->wndExtra = wndExtra < 0 ? 0 : wndExtra;
  cls->instance = instance;
  cls->icon = icon;
  cls->iconSm = iconSm;
  cls->cursor = cursor;
  cls->background = background;
  // An integer menu resource goes to menuId and a string goes to menuName. ClassMenu in the
  // lifecycle code tries menuId first.
  if (menuName) {
    if (IS_INTRESOURCE(menuName)) {
      cls->menuId = static_cast<int>(reinterpret_cast<ULONG_PTR>(menuName));
    } else {
      cls->menuName = menuName;
    }
  }
  return table.AddClass(cls);
}

}  // namespace

ATOM RegisterClassA(const WNDCLASSA* wc) {
  // A null pointer returns 0 without setting a last error, unlike RegisterClassExA.
  if (!wc) return 0;
  return AddClass(wc->style, wc->lpfnWndProc, wc->cbClsExtra, wc->cbWndExtra, wc->hInstance, wc->hIcon,
                  wc->hCursor, wc->hbrBackground, wc->lpszMenuName, wc->lpszClassName, nullptr);
}

ATOM RegisterClassExA(const WNDCLASSEXA* wc) {
  // cbSize must equal sizeof(WNDCLASSEXA) exactly. A larger or smaller value is refused.
  if (!wc || wc->cbSize != sizeof(WNDCLASSEXA)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  return AddClass(wc->style, wc->lpfnWndProc, wc->cbClsExtra, wc->cbWndExtra, wc->hInstance, wc->hIcon,
                  wc->hCursor, wc->hbrBackground, wc->lpszMenuName, wc->lpszClassName, wc->hIconSm);
}

// The instance argument is ignored. The lock covers the search, the scan over every window and the
// removal. A class still used by any window in the table is refused with ERROR_CLASS_HAS_WINDOWS.
BOOL UnregisterClassA(LPCSTR className, HINSTANCE) {
  auto& table = WindowTable::Get();
  std::lock_guard<std::recursive_mutex> lock(table.Lock());
  auto cls = table.FindClass(className);
  if (!cls) {
    SetLastError(ERROR_CANNOT_FIND_WND_CLASS);
    return FALSE;
  }
  for (auto& w : table.All()) {
    if (w->cls == cls) {
      SetLastError(ERROR_CLASS_HAS_WINDOWS);
      return FALSE;
    }
  }
  return table.RemoveClass(className) ? TRUE : FALSE;
}

BOOL GetClassInfoA(HINSTANCE, LPCSTR className, LPWNDCLASSA wc) {
  auto cls = WindowTable::Get().FindClass(className);
  // A null output pointer is reported as ERROR_CANNOT_FIND_WND_CLASS as well.
  if (!cls || !wc) {
    SetLastError(ERROR_CANNOT_FIND_WND_CLASS);
    return FALSE;
  }
  *wc = WNDCLASSA{};
  wc->style = cls->style;
  wc->lpfnWndProc = cls->proc;
  wc->cbClsExtra = cls->clsExtra;
  wc->cbWndExtra = cls->wndExtra;
  wc->hInstance = cls->instance;
  wc->hIcon = cls->icon;
  wc->hCursor = cls->cursor;
  wc->hbrBackground = cls->background;
  // The pointer is the stored name's own buffer, not a copy. lpszMenuName stays null from the
  // zeroing above.
  wc->lpszClassName = cls->name.c_str();
  return TRUE;
}

int GetClassNameA(HWND window, LPSTR buffer, int max) {
  auto w = FindWindowRecord(window);
  if (!w || !buffer || max <= 0) return 0;
  const std::string& name = w->cls->name;
  // At most max-1 characters are copied and the buffer is always terminated. For example, "#32770"
  // with max 4 gives "#32" and returns 3.
  int n = static_cast<int>(name.size()) < max - 1 ? static_cast<int>(name.size()) : max - 1;
  std::memcpy(buffer, name.data(), static_cast<size_t>(n));
  buffer[n] = '\0';
  return n;
}

ULONG_PTR GetClassLongPtrA(HWND window, int index) {
  auto w = FindWindowRecord(window);
  // A missing window returns 0 without setting a last error. Only the six indexes below are
  // answered.
  if (!w) return 0;
  switch (index) {
    case GCLP_WNDPROC:
      return reinterpret_cast<ULONG_PTR>(w->cls->proc);
    case GCLP_HINSTANCE:
      return reinterpret_cast<ULONG_PTR>(w->cls->instance);
    case GCL_STYLE:
      return w->cls->style;
    case GCL_CBWNDEXTRA:
      return static_cast<ULONG_PTR>(w->cls->wndExtra);
    case GCLP_HICON:
      return reinterpret_cast<ULONG_PTR>(w->cls->icon);
    case GCLP_HICONSM:
      return reinterpret_cast<ULONG_PTR>(w->cls->iconSm);
    default:
      SetLastError(ERROR_INVALID_INDEX);
      return 0;
  }
}
