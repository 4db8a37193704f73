// Window longs, properties, text and the window hierarchy.
#include <algorithm>
#include <cstring>

#include "platform/ui/cross_process.h"
#include "platform/ui/window_ops.h"
#include "platform/ui/window_table.h"

using namespace ui;

namespace {

// Checks that a slot of the given size fits wholly inside the window's extra bytes and sets
// ERROR_INVALID_INDEX when it does not. For example, with 8 extra bytes a LONG at index 4 fits (4
// + 4 = 8), while one at index 5 fails (5 + 4 = 9).
bool ExtraSlot(const WindowPtr& w, int index, size_t size) {
  if (index < 0 || static_cast<size_t>(index) + size > w->extra.size()) {
    SetLastError(ERROR_INVALID_INDEX);
    return false;
  }
  return true;
}

// memcpy reads slots at any byte offset, aligned or not. A LONG slot is widened to LONG_PTR with
// its sign kept.
LONG_PTR ReadExtra(const WindowPtr& w, int index, size_t size) {
  LONG_PTR v = 0;
  if (size == sizeof(LONG)) {
    LONG l;
    std::memcpy(&l, &w->extra[static_cast<size_t>(index)], sizeof l);
    v = l;
  } else {
    std::memcpy(&v, &w->extra[static_cast<size_t>(index)], sizeof v);
  }
  return v;
}

void WriteExtra(const WindowPtr& w, int index, size_t size, LONG_PTR value) {
  if (size == sizeof(LONG)) {
    // A LONG slot keeps only the low part of the value; SetWindowLongA passes a LONG, so nothing
    // is lost there.
    LONG l = static_cast<LONG>(value);
    std::memcpy(&w->extra[static_cast<size_t>(index)], &l, sizeof l);
  } else {
    std::memcpy(&w->extra[static_cast<size_t>(index)], &value, sizeof value);
  }
}

// WM_STYLECHANGING goes first with a STYLESTRUCT the window procedure may rewrite; only the
// styleNew it leaves behind is stored. WM_STYLECHANGED then reports the stored value with the old
// one. The old value is read after WM_STYLECHANGING, so any change made during that message counts
// as old. A window that becomes disabled loses focus, activation, capture and the caret through
// ForgetWindow.
LONG SetStyle(const WindowPtr& w, int index, DWORD value) {
  STYLESTRUCT ss{index == GWL_STYLE ? w->style : w->exStyle, value};
  SendMessageA(w->handle, WM_STYLECHANGING, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&ss));
  DWORD old = index == GWL_STYLE ? w->style : w->exStyle;
  if (index == GWL_STYLE) {
    // WS_VISIBLE is ShowWindow's; keep the window's actual visibility.
    w->style = (ss.styleNew & ~WS_VISIBLE) | (w->style & WS_VISIBLE);
    if ((w->style & WS_DISABLED) && !(old & WS_DISABLED)) ForgetWindow(w->handle);
  } else {
    w->exStyle = ss.styleNew;
  }
  ss.styleOld = old;
  SendMessageA(w->handle, WM_STYLECHANGED, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&ss));
  return static_cast<LONG>(old);
}

}  // namespace

// The GWL_ indexes are matched first, and any other index is a byte offset into the window's extra
// bytes. A return of 0 can mean an unknown window, a bad index or a stored zero; check the last
// error to tell them apart.
LONG GetWindowLongA(HWND window, int index) {
  auto w = FindWindowRecord(window);
  if (!w) return 0;
  switch (index) {
    case GWL_STYLE:
      return static_cast<LONG>(w->style);
    case GWL_EXSTYLE:
      return static_cast<LONG>(w->exStyle);
    case GWL_ID:
      return static_cast<LONG>(w->id);
    default:
      if (!ExtraSlot(w, index, sizeof(LONG))) return 0;
      return static_cast<LONG>(ReadExtra(w, index, sizeof(LONG)));
  }
}

LONG SetWindowLongA(HWND window, int index, LONG value) {
  auto w = FindWindowRecord(window);
  if (!w) return 0;
  switch (index) {
    case GWL_STYLE:
    case GWL_EXSTYLE:
      return SetStyle(w, index, static_cast<DWORD>(value));
    case GWL_ID: {
      LONG old = static_cast<LONG>(w->id);
      w->id = value;
      return old;
    }
    default: {
      if (!ExtraSlot(w, index, sizeof(LONG))) return 0;
      LONG old = static_cast<LONG>(ReadExtra(w, index, sizeof(LONG)));
      WriteExtra(w, index, sizeof(LONG), value);
      return old;
    }
  }
}

LONG_PTR GetWindowLongPtrA(HWND window, int index) {
  auto w = FindWindowRecord(window);
  if (!w) return 0;
  switch (index) {
    case GWLP_WNDPROC:
      return reinterpret_cast<LONG_PTR>(w->proc);
    case GWLP_HINSTANCE:
      return reinterpret_cast<LONG_PTR>(w->instance);
    case GWLP_HWNDPARENT:
      // Children report their parent and top-level windows their owner, the same answer GetParent
      // gives.
      return reinterpret_cast<LONG_PTR>((w->style & WS_CHILD) ? w->parent : w->owner);
    case GWLP_USERDATA:
      return w->userData;
    case GWLP_ID:
      return w->id;
    case GWL_STYLE:
    case GWL_EXSTYLE:
      // Styles are read as a LONG and then sign-extended.
      return GetWindowLongA(window, index);
    default:
      if (!ExtraSlot(w, index, sizeof(LONG_PTR))) return 0;
      return ReadExtra(w, index, sizeof(LONG_PTR));
  }
}

LONG_PTR SetWindowLongPtrA(HWND window, int index, LONG_PTR value) {
  auto w = FindWindowRecord(window);
  if (!w) return 0;
  LONG_PTR old = 0;
  switch (index) {
    case GWLP_WNDPROC:
      old = reinterpret_cast<LONG_PTR>(w->proc);
      // A zero value leaves the procedure in place but still returns the current one.
      if (value) w->proc = reinterpret_cast<WNDPROC>(value);
      return old;
    case GWLP_HINSTANCE:
      old = reinterpret_cast<LONG_PTR>(w->instance);
      w->instance = reinterpret_cast<HINSTANCE>(value);
      return old;
    case GWLP_HWNDPARENT:
      // For a child this reparents it and returns the old parent. For a top-level window only the
      // owner changes, and it is stored as the root of the given window, so naming a child as
      // owner makes its top-level window the owner.
      if (w->style & WS_CHILD)
        return reinterpret_cast<LONG_PTR>(SetParent(window, reinterpret_cast<HWND>(value)));
      old = reinterpret_cast<LONG_PTR>(w->owner);
      w->owner = RootOf(reinterpret_cast<HWND>(value));
      return old;
    case GWLP_USERDATA:
      old = w->userData;
      w->userData = value;
      return old;
    case GWLP_ID:
      old = w->id;
      w->id = value;
      return old;
    case GWL_STYLE:
    case GWL_EXSTYLE:
      return SetStyle(w, index, static_cast<DWORD>(value));
    default:
      if (!ExtraSlot(w, index, sizeof(LONG_PTR))) return 0;
      old = ReadExtra(w, index, sizeof(LONG_PTR));
      WriteExtra(w, index, sizeof(LONG_PTR), value);
      return old;
  }
}

// A null procedure yields 0 and calls nothing.
LRESULT CallWindowProcA(WNDPROC proc, HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (!proc) return 0;
  return proc(window, message, wParam, lParam);
}

// Property names are compared case-insensitively, so setting an existing name replaces its data
// and adds no duplicate. Set reports an unknown window through the last error, while Get and
// Remove leave the last error untouched.
BOOL SetPropA(HWND window, LPCSTR name, HANDLE data) {
  auto w = FindWindowRecord(window);
  if (!w || !name) return FALSE;
  for (auto& p : w->props) {
    if (SameName(p.first, name)) {
      p.second = data;
      return TRUE;
    }
  }
  w->props.emplace_back(name, data);
  return TRUE;
}

HANDLE GetPropA(HWND window, LPCSTR name) {
  auto w = PeekWindowRecord(window);
  if (!w || !name) return nullptr;
  for (auto& p : w->props) {
    if (SameName(p.first, name)) return p.second;
  }
  return nullptr;
}

HANDLE RemovePropA(HWND window, LPCSTR name) {
  auto w = PeekWindowRecord(window);
  if (!w || !name) return nullptr;
  for (auto it = w->props.begin(); it != w->props.end(); ++it) {
    if (SameName(it->first, name)) {
      HANDLE h = it->second;
      w->props.erase(it);
      return h;
    }
  }
  return nullptr;
}

BOOL SetWindowTextA(HWND window, LPCSTR text) {
  if (!IsWindow(window)) return FALSE;
  // A null text is sent as an empty string. The result is TRUE whenever the window's WM_SETTEXT
  // handling returns nonzero.
  return SendMessageA(window, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text ? text : "")) ? TRUE : FALSE;
}

int GetWindowTextA(HWND window, LPSTR buffer, int max) {
  // The buffer is emptied before the window is checked, so a caller gets an empty string for a
  // dead window too.
  if (!buffer || max <= 0) return 0;
  buffer[0] = '\0';
  if (!IsWindow(window)) return 0;
  return static_cast<int>(
      SendMessageA(window, WM_GETTEXT, static_cast<WPARAM>(max), reinterpret_cast<LPARAM>(buffer)));
}

int GetWindowTextLengthA(HWND window) {
  return static_cast<int>(SendMessageA(window, WM_GETTEXTLENGTH, 0, 0));
}

HWND GetParent(HWND window) {
  auto w = FindWindowRecord(window);
  if (!w) return nullptr;
  return (w->style & WS_CHILD) ? w->parent : w->owner;
}

// The window is unlinked from its old parent's children, or from the top-level list, and then
// linked in at the top of the new z-order. A null or unknown new parent makes it a top-level
// window with WS_CHILD cleared. The return value is the old parent, which is null for a window
// that was top-level.
HWND SetParent(HWND child, HWND newParent) {
  auto w = FindWindowRecord(child);
  if (!w) return nullptr;
  HWND old = w->parent;
  auto& table = WindowTable::Get();
  std::lock_guard<std::recursive_mutex> lock(table.Lock());
  if (old) {
    auto p = PeekWindowRecord(old);
    if (p) p->children.erase(std::remove(p->children.begin(), p->children.end(), child), p->children.end());
  } else {
    table.RemoveTopLevel(child);
  }
  auto np = PeekWindowRecord(newParent);
  if (np) {
    w->parent = newParent;
    np->children.insert(np->children.begin(), child);
  } else {
    w->parent = nullptr;
    w->style &= ~WS_CHILD;
    table.AddTopLevel(child, true);
  }
  return old;
}

HWND GetAncestor(HWND window, UINT flags) {
  auto w = FindWindowRecord(window);
  if (!w) return nullptr;
  switch (flags) {
    case GA_PARENT:
      // The desktop stands in as the parent of a top-level window.
      return (w->style & WS_CHILD) ? w->parent : GetDesktopWindow();
    case GA_ROOT:
      return RootOf(window);
    case GA_ROOTOWNER: {
      HWND r = RootOf(window);
      // Follows the owner chain from the top-level window up to the first one that has no owner.
      for (auto rw = PeekWindowRecord(r); rw && rw->owner; rw = PeekWindowRecord(rw->owner)) r = rw->owner;
      return r;
    }
    default:
      return nullptr;
  }
}

namespace {

// Returns a copy taken under the lock, so callers can walk it without holding the lock. A WS_CHILD
// window with no parent counts as a top-level sibling.
std::vector<HWND> Siblings(const WindowPtr& w) {
  std::lock_guard<std::recursive_mutex> lock(WindowTable::Get().Lock());
  if ((w->style & WS_CHILD) && w->parent) {
    auto p = PeekWindowRecord(w->parent);
    return p ? p->children : std::vector<HWND>{};
  }
  std::vector<HWND> out;
  for (auto& t : WindowTable::Get().TopLevel()) out.push_back(t->handle);
  return out;
}

}  // namespace

// Sibling lists run from the top of the z-order down, so NEXT is the window just below. For
// siblings {A, B, C} and B, NEXT gives C and PREV gives A, while NEXT on C gives null.
HWND GetWindow(HWND window, UINT relation) {
  auto w = FindWindowRecord(window);
  if (!w) return nullptr;
  if (relation == GW_OWNER) return w->owner;
  if (relation == GW_CHILD) {
    std::lock_guard<std::recursive_mutex> lock(WindowTable::Get().Lock());
    return w->children.empty() ? nullptr : w->children.front();
  }
  auto sib = Siblings(w);
  if (sib.empty()) return nullptr;
  auto it = std::find(sib.begin(), sib.end(), window);
  switch (relation) {
    case GW_HWNDFIRST:
      return sib.front();
    case GW_HWNDLAST:
      return sib.back();
    case GW_HWNDNEXT:
      return (it == sib.end() || it + 1 == sib.end()) ? nullptr : *(it + 1);
    case GW_HWNDPREV:
      return (it == sib.end() || it == sib.begin()) ? nullptr : *(it - 1);
    default:
      return nullptr;
  }
}

HWND GetTopWindow(HWND window) {
  // A null window asks for the topmost top-level window.
  if (!window) {
    auto top = WindowTable::Get().TopLevel();
    return top.empty() ? nullptr : top.front()->handle;
  }
  return GetWindow(window, GW_CHILD);
}

// Only WS_CHILD links are followed, so the walk stops at the top-level window and owners never
// count. A window is not its own child.
BOOL IsChild(HWND parent, HWND child) {
  auto w = PeekWindowRecord(child);
  while (w && (w->style & WS_CHILD) && w->parent) {
    if (w->parent == parent) return TRUE;
    w = PeekWindowRecord(w->parent);
  }
  return FALSE;
}

namespace {

// Visits depth-first, each child before its own children. The children are copied under the lock
// and the procedure runs outside it, so it may create or destroy windows; any child destroyed
// meanwhile is skipped. Returns false once the procedure stops the walk.
bool EnumTree(HWND parent, WNDENUMPROC proc, LPARAM lParam) {
  auto w = PeekWindowRecord(parent);
  if (!w) return true;
  std::vector<HWND> children;
  {
    std::lock_guard<std::recursive_mutex> lock(WindowTable::Get().Lock());
    children = w->children;
  }
  for (HWND c : children) {
    if (!IsWindow(c)) continue;
    if (!proc(c, lParam)) return false;
    if (!EnumTree(c, proc, lParam)) return false;
  }
  return true;
}

}  // namespace

BOOL EnumChildWindows(HWND parent, WNDENUMPROC proc, LPARAM lParam) {
  if (!proc) return FALSE;
  // TRUE is returned even if the procedure stopped early. An unknown parent enumerates nothing.
  EnumTree(parent, proc, lParam);
  return TRUE;
}

BOOL EnumWindows(WNDENUMPROC proc, LPARAM lParam) {
  if (!proc) return FALSE;
  // Walks a snapshot of the top-level windows, topmost first.
  for (auto& w : WindowTable::Get().TopLevel()) {
    if (!proc(w->handle, lParam)) break;
  }
  return TRUE;
}

HWND FindWindowA(LPCSTR className, LPCSTR windowName) {
  HWND local = FindLocalWindow(className, windowName);
  return local ? local : FindForeignWindow(className, windowName);
}

// A class name that matches no class gives null without scanning. A null class or title matches
// any window. Titles are compared case-sensitively, and only top-level windows are searched,
// topmost first.
HWND ui::FindLocalWindow(LPCSTR className, LPCSTR windowName) {
  auto cls = className ? WindowTable::Get().FindClass(className) : nullptr;
  if (className && !cls) return nullptr;
  std::lock_guard<std::recursive_mutex> hold(WindowTable::Get().Lock());  // titles change on other threads
  for (auto& w : WindowTable::Get().TopLevel()) {
    if (cls && w->cls != cls) continue;
    if (windowName && w->text != windowName) continue;
    return w->handle;
  }
  return nullptr;
}

// The table's handles start at 0x10000, so this value never names a window record.
HWND GetDesktopWindow() { return reinterpret_cast<HWND>(static_cast<uintptr_t>(0x10)); }
