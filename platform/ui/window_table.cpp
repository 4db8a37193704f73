/*
 * Keeps the process-wide registry of window classes and live windows, plus the top-level z-order,
 * all behind one recursive mutex, so methods that lock can call one another. Handles and class
 * atoms are given out from counters and never reused. Around the table sit helpers that compute a
 * window's frame insets and its rectangles in screen coordinates, climbing parent links to reach
 * the top-level window.
 */
#include "platform/ui/window_table.h"

#include <algorithm>
#include <cctype>

#include "platform/core/process_reset.h"
#include "platform/ui/harness.h"

namespace ui {

namespace {

// An integer atom becomes '#' followed by its decimal value, so 49152 gives "#49152"; a string
// name is used as it is.
std::string ClassKey(LPCSTR nameOrAtom) {
  if (IS_INTRESOURCE(nameOrAtom)) {
    WORD atom = static_cast<WORD>(reinterpret_cast<ULONG_PTR>(nameOrAtom));
    if (atom == 0x8002) return "#32770";
    return "#" + std::to_string(atom);
  }
  return nameOrAtom;
}

}  // namespace

bool SameName(const std::string& a, const std::string& b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    // Each byte is compared after toupper, so only letter case is ignored.
    if (std::toupper(static_cast<unsigned char>(a[i])) != std::toupper(static_cast<unsigned char>(b[i])))
      return false;
  }
  return true;
}

WindowTable& WindowTable::Get() {
  static WindowTable* table = new WindowTable();  // lives for the whole run
  return *table;
}

std::shared_ptr<WindowClass> WindowTable::FindClass(LPCSTR nameOrAtom) {
  if (!nameOrAtom) return nullptr;
  std::lock_guard<std::recursive_mutex> lock(mutex_);
  std::string key = ClassKey(nameOrAtom);
  for (auto& c : classes_) {
    // A "#n" key also matches a class whose atom is n, so a class registered by name can be found
    // by its atom.
    if (SameName(c->name, key) || (key[0] == '#' && "#" + std::to_string(c->atom) == key)) return c;
  }
  return nullptr;
}

ATOM WindowTable::AddClass(std::shared_ptr<WindowClass> cls) {
  std::lock_guard<std::recursive_mutex> lock(mutex_);
  // Atoms count up from 0xC000 and are never reused after RemoveClass; a duplicate name is not
  // rejected.
  cls->atom = nextAtom_++;
  classes_.push_back(cls);
  return cls->atom;
}

bool WindowTable::RemoveClass(LPCSTR nameOrAtom) {
  std::lock_guard<std::recursive_mutex> lock(mutex_);
  // FindClass locks again, which the recursive mutex allows.
  auto cls = FindClass(nameOrAtom);
  if (!cls) return false;
  classes_.erase(std::find(classes_.begin(), classes_.end(), cls));
  return true;
}

HWND WindowTable::Add(WindowPtr window) {
  std::lock_guard<std::recursive_mutex> lock(mutex_);
  // Handles go 0x10000, 0x10004 and so on; the window is not put in the top-level list here.
  uintptr_t value = nextHandle_;
  nextHandle_ += 4;
  window->handle = reinterpret_cast<HWND>(value);
  windows_[value] = window;
  return window->handle;
}

WindowPtr WindowTable::Find(HWND handle) {
  std::lock_guard<std::recursive_mutex> lock(mutex_);
  auto it = windows_.find(reinterpret_cast<uintptr_t>(handle));
  return it == windows_.end() ? nullptr : it->second;
}

void WindowTable::Remove(HWND handle) {
  std::lock_guard<std::recursive_mutex> lock(mutex_);
  // The window leaves the top-level list as well, but not its parent's children.
  windows_.erase(reinterpret_cast<uintptr_t>(handle));
  RemoveTopLevel(handle);
}

std::vector<WindowPtr> WindowTable::TopLevel() {
  std::lock_guard<std::recursive_mutex> lock(mutex_);
  std::vector<WindowPtr> out;
  for (HWND h : topLevel_) {
    // Handles that no longer have a record are skipped.
    auto w = Find(h);
    if (w) out.push_back(w);
  }
  return out;
}

void WindowTable::AddTopLevel(HWND handle, bool atTop) {
  std::lock_guard<std::recursive_mutex> lock(mutex_);
  // Removing the handle first keeps it from appearing twice.
  RemoveTopLevel(handle);
  if (atTop) {
    topLevel_.insert(topLevel_.begin(), handle);
  } else {
    topLevel_.push_back(handle);
  }
}

void WindowTable::RemoveTopLevel(HWND handle) {
  std::lock_guard<std::recursive_mutex> lock(mutex_);
  topLevel_.erase(std::remove(topLevel_.begin(), topLevel_.end(), handle), topLevel_.end());
}

void WindowTable::MoveTopLevel(HWND handle, HWND insertAfter) {
  std::lock_guard<std::recursive_mutex> lock(mutex_);
  // Only a window already in the top-level list can be moved.
  if (std::find(topLevel_.begin(), topLevel_.end(), handle) == topLevel_.end()) return;
  RemoveTopLevel(handle);
  if (insertAfter == HWND_BOTTOM) {
    topLevel_.push_back(handle);
    return;
  }
  auto it = std::find(topLevel_.begin(), topLevel_.end(), insertAfter);
  // The special handles, or an insertAfter not in the list, put the window at the top. Otherwise
  // it goes just below insertAfter, since the list runs top first.
  if (insertAfter == HWND_TOP || insertAfter == HWND_TOPMOST || insertAfter == HWND_NOTOPMOST ||
      it == topLevel_.end()) {
    topLevel_.insert(topLevel_.begin(), handle);
  } else {
    topLevel_.insert(it + 1, handle);
  }
  LiftOwned(handle);
}

// Runs with the lock already held by its caller. For example, in {O, X, A} where O owns A, A is
// taken out and put back just before O, giving {A, O, X}. The same is then done for each window
// that A owns.
void WindowTable::LiftOwned(HWND owner) {
  std::vector<HWND> owned;
  for (HWND h : topLevel_) {
    auto w = Find(h);
    if (w && w->owner == owner && h != owner) owned.push_back(h);
  }
  if (owned.empty()) return;
  for (HWND h : owned) topLevel_.erase(std::remove(topLevel_.begin(), topLevel_.end(), h), topLevel_.end());
  // Just above the owner, in the order they had among themselves.
  auto at = std::find(topLevel_.begin(), topLevel_.end(), owner);
  topLevel_.insert(at, owned.begin(), owned.end());
  for (HWND h : owned) LiftOwned(h);
}

std::vector<WindowPtr> WindowTable::All() {
  std::lock_guard<std::recursive_mutex> lock(mutex_);
  std::vector<WindowPtr> out;
  for (auto& [k, w] : windows_) out.push_back(w);
  return out;
}

WindowPtr FindWindowRecord(HWND handle) {
  WindowPtr w = handle ? WindowTable::Get().Find(handle) : nullptr;
  // A null handle also sets the error.
  if (!w) SetLastError(ERROR_INVALID_WINDOW_HANDLE);
  return w;
}

WindowPtr PeekWindowRecord(HWND handle) { return handle ? WindowTable::Get().Find(handle) : nullptr; }

// Only one kind of frame is counted, tried in order thick, dialog, border, and edge widths are
// added to it. The caption needs every bit of WS_CAPTION. For a captioned thick-frame window with
// a menu, the top inset is kFrameSize + kCaptionHeight + kMenuHeight; children get no menu-bar
// height.
RECT FrameInsets(DWORD style, DWORD exStyle, bool hasMenu) {
  RECT r{0, 0, 0, 0};
  int frame = 0;
  if (style & WS_THICKFRAME) {
    frame = kFrameSize;
  } else if ((style & WS_DLGFRAME) || (exStyle & WS_EX_DLGMODALFRAME)) {
    frame = kDlgFrameSize;
  } else if (style & WS_BORDER) {
    frame = kBorderSize;
  }
  int edge = 0;
  if (exStyle & WS_EX_CLIENTEDGE) edge += kEdgeSize;
  if (exStyle & WS_EX_STATICEDGE) edge += kBorderSize;
  r.left = r.right = r.top = r.bottom = frame + edge;
  if ((style & WS_CAPTION) == WS_CAPTION) r.top += kCaptionHeight;
  if (hasMenu && !(style & WS_CHILD)) r.top += kMenuHeight;
  if (style & WS_VSCROLL) r.right += kScrollBarSize;
  if (style & WS_HSCROLL) r.bottom += kScrollBarSize;
  return r;
}

RECT WindowRectOnScreen(const Window& w) {
  RECT r = w.rect;
  HWND p = w.parent;
  // A child is offset by its parent's client origin on screen, which recurses up to the top-level
  // window.
  if ((w.style & WS_CHILD) && p) {
    auto pw = PeekWindowRecord(p);
    if (pw) {
      RECT pc = ClientRectOnScreen(*pw);
      r.left += pc.left;
      r.right += pc.left;
      r.top += pc.top;
      r.bottom += pc.top;
    }
  }
  return r;
}

RECT ClientRectOnScreen(const Window& w) {
  RECT r = WindowRectOnScreen(w);
  RECT in = FrameInsets(w.style, w.exStyle, w.menu != nullptr);
  RECT c{r.left + in.left, r.top + in.top, r.right - in.right, r.bottom - in.bottom};
  // A window smaller than its frame gets an empty client rectangle, not an inverted one.
  if (c.right < c.left) c.right = c.left;
  if (c.bottom < c.top) c.bottom = c.top;
  return c;
}

// Climbs WS_CHILD parent links, stopping at a missing parent record. An unknown window gives null.
HWND RootOf(HWND window) {
  auto w = PeekWindowRecord(window);
  while (w && (w->style & WS_CHILD) && w->parent) {
    auto p = PeekWindowRecord(w->parent);
    if (!p) break;
    w = p;
  }
  return w ? w->handle : nullptr;
}

}  // namespace ui

namespace {
const ProcessResetPart kResetWindows(RESET_WINDOWS, &harness::Reset);
}  // namespace
