// Creating and destroying windows.
#include <algorithm>
#include <mutex>

#include "platform/core/process_handles.h"
#include "platform/ui/cross_process.h"
#include "platform/ui/message_queue.h"
#include "platform/ui/track_limits.h"
#include "platform/ui/window_internal.h"
#include "platform/ui/window_ops.h"
#include "platform/ui/window_table.h"

using namespace ui;

namespace ui {

// Runs once per process, from the start of CreateWindowExA. It registers the dialog class "#32770"
// with DefDlgProcA and DLGWINDOWEXTRA, then the control classes, so the class lookup that follows
// can find them.
void EnsureSystemClasses() {
  static std::once_flag once;
  std::call_once(once, [] {
    WNDCLASSA wc{};
    wc.style = CS_DBLCLKS | CS_SAVEBITS;
    wc.lpfnWndProc = DefDlgProcA;
    wc.cbWndExtra = DLGWINDOWEXTRA;
    wc.lpszClassName = "#32770";
    RegisterClassA(&wc);
    RegisterControlClasses();
  });
}

void SendSizeAndMove(HWND window) {
  auto w = PeekWindowRecord(window);
  if (!w) return;
  RECT c;
  GetClientRect(window, &c);
  // Unlike SetWindowPos, this also reports SIZE_MINIMIZED. The packing of both messages matches
  // SetWindowPos's.
  WPARAM kind = w->minimized ? SIZE_MINIMIZED : w->maximized ? SIZE_MAXIMIZED : SIZE_RESTORED;
  SendMessageA(window, WM_SIZE, kind, MAKELPARAM(static_cast<DWORD>(c.right), static_cast<DWORD>(c.bottom)));
  POINT origin{0, 0};
  ClientToScreen(window, &origin);
  if ((w->style & WS_CHILD) && w->parent) ScreenToClient(w->parent, &origin);
  SendMessageA(window, WM_MOVE, 0, MAKELPARAM(static_cast<WORD>(origin.x), static_cast<WORD>(origin.y)));
}

}  // namespace ui

namespace {

HWND ResolveOwner(HWND owner) {
  if (!owner) return nullptr;
  return RootOf(owner);
}

RECT InitialRect(DWORD style, int x, int y, int width, int height) {
  // A default x sets both x and y to 0 for every style, and the y argument is then ignored. A
  // default width gives 640x480 for a top-level window and 0x0 for a child.
  if (x == CW_USEDEFAULT) {
    x = (style & WS_CHILD) ? 0 : 0;
    y = (style & WS_CHILD) ? 0 : 0;
  }
  if (width == CW_USEDEFAULT) {
    width = (style & WS_CHILD) ? 0 : 640;
    height = (style & WS_CHILD) ? 0 : 480;
  }
  if (width < 0) width = 0;
  if (height < 0) height = 0;
  return RECT{x, y, x + width, y + height};
}

void LinkWindow(const WindowPtr& w) {
  // A child is appended at the end of its parent's list, the bottom of the z-order. A child whose
  // parent record is gone is linked nowhere.
  if ((w->style & WS_CHILD) && w->parent) {
    auto p = PeekWindowRecord(w->parent);
    std::lock_guard<std::recursive_mutex> lock(WindowTable::Get().Lock());
    if (p) p->children.push_back(w->handle);  // children start at the bottom: template order is tab order
  } else {
    WindowTable::Get().AddTopLevel(w->handle, true);
  }
}

// The window leaves its parent's list and the table under one lock hold.
void UnlinkWindow(const WindowPtr& w) {
  std::lock_guard<std::recursive_mutex> lock(WindowTable::Get().Lock());
  if (w->parent) {
    auto p = PeekWindowRecord(w->parent);
    if (p)
      p->children.erase(std::remove(p->children.begin(), p->children.end(), w->handle), p->children.end());
  }
  WindowTable::Get().Remove(w->handle);
}

void NotifyParent(const WindowPtr& w, UINT event) {
  if (!(w->style & WS_CHILD) || !w->parent || (w->exStyle & WS_EX_NOPARENTNOTIFY)) return;
  // The event goes in the low word and the child's id in the high word.
  SendMessageA(w->parent, WM_PARENTNOTIFY, MAKEWPARAM(event, static_cast<DWORD>(w->id)),
               reinterpret_cast<LPARAM>(w->handle));
}

HMENU ClassMenu(const WindowClass& cls, HINSTANCE instance) {
  if (cls.menuId) return LoadMenuA(instance, MAKEINTRESOURCEA(cls.menuId));
  if (!cls.menuName.empty()) return LoadMenuA(instance, cls.menuName.c_str());
  return nullptr;
}

// The destruction of one window and its children, in Win32 order.
void DestroyTree(HWND handle) {
  auto w = PeekWindowRecord(handle);
  if (!w) return;
  w->destroying = true;
  ForgetWindow(handle);
  SendMessageA(handle, WM_DESTROY, 0, 0);
  std::vector<HWND> children;
  {
    std::lock_guard<std::recursive_mutex> lock(WindowTable::Get().Lock());
    children = w->children;
  }
  // The children are copied under the lock and destroyed after it is released, since each
  // destruction sends messages and unlinks from this list.
  for (HWND c : children) DestroyTree(c);
  KillWindowTimers(handle);
  SendMessageA(handle, WM_NCDESTROY, 0, 0);
  if (w->menu && !(w->style & WS_CHILD)) DestroyMenu(w->menu);
  UnlinkWindow(w);
  w->destroyed = true;
  // Extensions are cleared here only when w->procedures is 0.
  if (w->procedures == 0) w->extensions.clear();
}

}  // namespace

HWND CreateWindowExA(DWORD exStyle, LPCSTR className, LPCSTR windowName, DWORD style, int x, int y, int width,
                     int height, HWND parent, HMENU menu, HINSTANCE instance, LPVOID param) {
  EnsureSystemClasses();
  auto cls = WindowTable::Get().FindClass(className);
  if (!cls) {
    SetLastError(ERROR_CANNOT_FIND_WND_CLASS);
    return nullptr;
  }
  // A child needs a live parent. For a child the menu argument is its id, while a top-level window
  // gets an owner resolved to its root and a menu, falling back to the class menu.
  if ((style & WS_CHILD) && !IsWindow(parent)) {
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return nullptr;
  }
  CurrentQueue();
  auto w = std::make_shared<Window>();
  w->cls = cls;
  w->proc = cls->proc;
  // WS_VISIBLE is removed and applied at the end through ShowWindow, after WM_CREATE.
  w->style = style & ~WS_VISIBLE;
  w->exStyle = exStyle;
  w->instance = instance;
  w->thread = GetCurrentThreadId();
  w->extra.assign(static_cast<size_t>(cls->wndExtra), 0);
  w->rect = InitialRect(style, x, y, width, height);
  if (style & WS_CHILD) {
    w->parent = parent;
    w->id = static_cast<LONG_PTR>(reinterpret_cast<intptr_t>(menu));
  } else {
    w->owner = ResolveOwner(parent);
    w->menu = menu ? menu : ClassMenu(*cls, instance);
  }
  // The record is added and linked before WM_NCCREATE, so handlers can already use the handle.
  HWND h = WindowTable::Get().Add(w);
  LinkWindow(w);
  // Recorded from the first rectangle. It lets an unowned window made off the screen stay there
  // when shown.
  w->madeOffScreen = OffTheScreen(*w);

  CREATESTRUCTA cs{};
  cs.lpCreateParams = param;
  cs.hInstance = instance;
  cs.hMenu = menu;
  cs.hwndParent = parent;
  cs.x = w->rect.left;
  cs.y = w->rect.top;
  cs.cx = w->rect.right - w->rect.left;
  cs.cy = w->rect.bottom - w->rect.top;
  cs.style = static_cast<LONG>(style);
  cs.lpszName = windowName;
  // For an integer-atom class name, the stored "#n" name is passed instead of the raw value.
  cs.lpszClass = IS_INTRESOURCE(className) ? cls->name.c_str() : className;
  cs.dwExStyle = exStyle;

  if (!(style & WS_CHILD)) AskTrackLimits(h, nullptr);
  // A false WM_NCCREATE sends WM_NCDESTROY without WM_DESTROY and returns null.
  if (!SendMessageA(h, WM_NCCREATE, 0, reinterpret_cast<LPARAM>(&cs))) {
    w->destroying = true;
    SendMessageA(h, WM_NCDESTROY, 0, 0);
    UnlinkWindow(w);
    return nullptr;
  }
  // A -1 from WM_CREATE destroys the window fully.
  if (SendMessageA(h, WM_CREATE, 0, reinterpret_cast<LPARAM>(&cs)) == -1) {
    DestroyWindow(h);
    return nullptr;
  }
  // A handler may have destroyed the window, so it is checked again before the size and move
  // messages are sent.
  if (!IsWindow(h)) return nullptr;
  SendSizeAndMove(h);
  w->sizeSent = true;
  NotifyParent(w, WM_CREATE);
  if (style & WS_VISIBLE) {
    ShowWindow(h, SW_SHOW);
  }
  return IsWindow(h) ? h : nullptr;
}

BOOL DestroyWindow(HWND window) {
  auto w = FindWindowRecord(window);
  // A window already being destroyed is refused, which stops repeated destruction.
  if (!w || w->destroying) return FALSE;
  // Owned windows go first, as on Win32.
  for (auto& other : WindowTable::Get().TopLevel()) {
    if (other->owner == window) DestroyWindow(other->handle);
  }
  if (w->style & WS_VISIBLE) ShowWindow(window, SW_HIDE);
  NotifyParent(w, WM_DESTROY);
  DestroyTree(window);
  return TRUE;
}

BOOL IsWindow(HWND window) {
  // A handle with no local record counts only when it is a foreign window that is still alive.
  return PeekWindowRecord(window) || (IsForeignWindow(window) && IsForeignWindowAlive(window)) ? TRUE : FALSE;
}

DWORD GetWindowThreadProcessId(HWND window, LPDWORD processId) {
  if (IsForeignWindow(window)) return ForeignWindowThreadProcessId(window, processId);
  auto w = FindWindowRecord(window);
  if (!w) return 0;
  if (processId) *processId = GetCurrentProcessId();
  return w->thread;
}

BOOL ui::SetWindowExtension(HWND window, int key, std::shared_ptr<void> data) {
  auto w = PeekWindowRecord(window);
  if (!w) return FALSE;
  // The earlier value's shared_ptr is replaced, so its own deleter releases it.
  w->extensions[key] = std::move(data);
  return TRUE;
}

void* ui::GetWindowExtension(HWND window, int key) {
  auto w = PeekWindowRecord(window);
  if (!w) return nullptr;
  auto it = w->extensions.find(key);
  return it == w->extensions.end() ? nullptr : it->second.get();
}
