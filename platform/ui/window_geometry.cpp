// Rectangles, positions, z-order, showing and enabling.
#include <algorithm>
#include <utility>
#include <vector>

#include "platform/core/host_screen.h"
#include "platform/ui/dialog_state.h"
#include "platform/ui/window_internal.h"
#include "platform/ui/window_ops.h"
#include "platform/ui/window_table.h"

using namespace ui;

namespace {

// A host screen may be larger than the window system's screen, so windows
// are not held to the latter: the default largest size is the host's concern.
constexpr int kMaxTrackSize = 8192;

bool IsDesktop(HWND window) { return window == GetDesktopWindow(); }

RECT Rect(const ScreenBounds& b) { return RECT{b.left, b.top, b.right, b.bottom}; }

// The primary monitor's.
RECT ScreenRect() { return Rect(HostScreen()); }

// The host's work area is used when HostWorkArea supplies one. Otherwise it is the screen with
// kTaskBarHeight taken off the bottom.
RECT WorkArea() {
  ScreenBounds w{};
  if (HostWorkArea(&w)) return Rect(w);
  RECT r = ScreenRect();
  r.bottom -= kTaskBarHeight;
  return r;
}

// Every monitor, the primary first: a host's, or the fixed desktop.
std::vector<ui::MonitorRects> Monitors() {
  std::vector<ui::MonitorRects> all;
  for (const HostMonitor& m : HostMonitors()) all.push_back(ui::MonitorRects{Rect(m.area), Rect(m.work)});
  // With no host monitors a single fixed entry is added. This is why callers can use front()
  // without checking for an empty list.
  if (all.empty()) all.push_back(ui::MonitorRects{ScreenRect(), WorkArea()});
  return all;
}

// All monitors together.
RECT VirtualScreen() {
  // The bounding box of every monitor area. For example, {0,0,1920,1080} and {1920,-200,3200,824}
  // give {0,-200,3200,1080}.
  const std::vector<ui::MonitorRects> all = Monitors();
  RECT v = all.front().area;
  for (const ui::MonitorRects& m : all) {
    v.left = std::min(v.left, m.area.left);
    v.top = std::min(v.top, m.area.top);
    v.right = std::max(v.right, m.area.right);
    v.bottom = std::max(v.bottom, m.area.bottom);
  }
  return v;
}

// Width and height are computed in long long. Rectangles that only touch or are disjoint give 0.
long long Overlap(const RECT& a, const RECT& b) {
  const long long w = std::min(a.right, b.right) - std::max(a.left, b.left);
  const long long h = std::min(a.bottom, b.bottom) - std::max(a.top, b.top);
  return w > 0 && h > 0 ? w * h : 0;
}

// How far apart two rectangles lie (0 when they touch or overlap), squared.
long long Distance(const RECT& a, const RECT& b) {
  // For example, a {0,0,10,10} and b {13,14,20,20} give dx 3 and dy 4, so 25.
  const long long dx = std::max<long long>({0, b.left - a.right, a.left - b.right});
  const long long dy = std::max<long long>({0, b.top - a.bottom, a.top - b.bottom});
  return dx * dx + dy * dy;
}

// The front of a parent's children list is the top: DeepestAt takes the first child that matches.
// Top-level windows are reordered by the table instead.
void ReorderChild(const WindowPtr& w, HWND insertAfter) {
  std::lock_guard<std::recursive_mutex> lock(WindowTable::Get().Lock());
  if (!(w->style & WS_CHILD) || !w->parent) {
    WindowTable::Get().MoveTopLevel(w->handle, insertAfter);
    return;
  }
  auto p = PeekWindowRecord(w->parent);
  if (!p) return;
  auto& c = p->children;
  c.erase(std::remove(c.begin(), c.end(), w->handle), c.end());
  // The window is removed first, so it is never listed twice. HWND_BOTTOM appends it at the end.
  if (insertAfter == HWND_BOTTOM) {
    c.push_back(w->handle);
    return;
  }
  auto it = std::find(c.begin(), c.end(), insertAfter);
  // An insertAfter that is not a sibling, such as HWND_TOP or null, puts the window at the front.
  if (it == c.end()) {
    c.insert(c.begin(), w->handle);
  } else {
    c.insert(it + 1, w->handle);
  }
}

// Right and bottom edges are excluded.
bool ContainsPoint(const RECT& r, POINT p) {
  return p.x >= r.left && p.x < r.right && p.y >= r.top && p.y < r.bottom;
}

// A window that answers HTTRANSPARENT lets the point through to what lies
// beneath it (a static without SS_NOTIFY, a group box, a tool tip, a closed
// drop-down list below its field), enabled or not. Only
// windows of the calling thread are asked, so the lookup never blocks on
// another thread.
bool PassesPointThrough(const Window& w, POINT screen) {
  // Windows of other threads never pass the point through.
  if (w.thread != GetCurrentThreadId()) return false;
  // Each coordinate is truncated to 16 bits in the lParam.
  LRESULT hit = SendMessageA(w.handle, WM_NCHITTEST, 0,
                             MAKELPARAM(static_cast<WORD>(screen.x), static_cast<WORD>(screen.y)));
  return hit == HTTRANSPARENT;
}

HWND DeepestAt(HWND window, POINT screen) {
  auto w = PeekWindowRecord(window);
  if (!w) return nullptr;
  // The children are copied under the lock and the lock is released before WM_NCHITTEST is sent,
  // so the window procedure runs without the table lock.
  std::vector<HWND> children;
  {
    std::lock_guard<std::recursive_mutex> lock(WindowTable::Get().Lock());
    children = w->children;
  }
  // The search recurses into the first visible child that contains the point and does not pass it
  // through. If that child is disabled, the search stops at the current window.
  for (HWND c : children) {
    auto cw = PeekWindowRecord(c);
    if (!cw || !(cw->style & WS_VISIBLE)) continue;
    if (!ContainsPoint(WindowRectOnScreen(*cw), screen)) continue;
    if (PassesPointThrough(*cw, screen)) continue;
    if (cw->style & WS_DISABLED) return window;  // a disabled child takes no mouse input
    return DeepestAt(c, screen);
  }
  return window;
}

}  // namespace

BOOL GetWindowRect(HWND window, LPRECT rect) {
  if (!rect) return FALSE;
  // The desktop's rectangle is the host screen's, whatever its origin.
  if (IsDesktop(window)) {
    *rect = ScreenRect();
    return TRUE;
  }
  auto w = FindWindowRecord(window);
  if (!w) return FALSE;
  *rect = WindowRectOnScreen(*w);
  return TRUE;
}

BOOL GetClientRect(HWND window, LPRECT rect) {
  if (!rect) return FALSE;
  if (IsDesktop(window)) {
    *rect = ScreenRect();
    return TRUE;
  }
  auto w = FindWindowRecord(window);
  if (!w) return FALSE;
  RECT c = ClientRectOnScreen(*w);
  *rect = RECT{0, 0, c.right - c.left, c.bottom - c.top};
  return TRUE;
}

BOOL ScreenToClient(HWND window, LPPOINT point) {
  if (!point) return FALSE;
  // The desktop's client coordinates are screen coordinates, so the point is left unchanged.
  if (IsDesktop(window)) return TRUE;
  auto w = FindWindowRecord(window);
  if (!w) return FALSE;
  RECT c = ClientRectOnScreen(*w);
  point->x -= c.left;
  point->y -= c.top;
  return TRUE;
}

BOOL ClientToScreen(HWND window, LPPOINT point) {
  if (!point) return FALSE;
  if (IsDesktop(window)) return TRUE;
  auto w = FindWindowRecord(window);
  if (!w) return FALSE;
  RECT c = ClientRectOnScreen(*w);
  point->x += c.left;
  point->y += c.top;
  return TRUE;
}

// A null from or to stands for the screen. The return packs dx in the low word and dy in the high
// word. For example, a source client origin of (100,50) and a target of (30,20) shift every point
// by (70,30).
int MapWindowPoints(HWND from, HWND to, LPPOINT points, UINT count) {
  POINT origin{0, 0};
  if (from) ClientToScreen(from, &origin);
  POINT target{0, 0};
  if (to) ClientToScreen(to, &target);
  int dx = origin.x - target.x;
  int dy = origin.y - target.y;
  // A null points array skips the loop, but the offset is still returned.
  for (UINT i = 0; i < count && points; ++i) {
    points[i].x += dx;
    points[i].y += dy;
  }
  return static_cast<int>(MAKELONG(static_cast<WORD>(dx), static_cast<WORD>(dy)));
}

BOOL AdjustWindowRectEx(LPRECT rect, DWORD style, BOOL hasMenu, DWORD exStyle) {
  if (!rect) return FALSE;
  // The client scroll bars are not part of the adjustment (Win32 rule).
  RECT in = FrameInsets(style & ~(WS_HSCROLL | WS_VSCROLL), exStyle, hasMenu != FALSE);
  // Each edge moves outward by its inset, growing a client rectangle to the whole window's.
  rect->left -= in.left;
  rect->top -= in.top;
  rect->right += in.right;
  rect->bottom += in.bottom;
  return TRUE;
}

BOOL AdjustWindowRect(LPRECT rect, DWORD style, BOOL hasMenu) {
  return AdjustWindowRectEx(rect, style, hasMenu, 0);
}

// NOMOVE and NOSIZE are replaced with the current values before WM_WINDOWPOSCHANGING, so its
// handler sees and may change the real target. After the rectangle is stored, the order is:
// z-order, visibility, WM_WINDOWPOSCHANGED, WM_SIZE, WM_MOVE, then repaint.
BOOL SetWindowPos(HWND window, HWND insertAfter, int x, int y, int cx, int cy, UINT flags) {
  auto w = FindWindowRecord(window);
  if (!w) return FALSE;
  WINDOWPOS wp{window, insertAfter, x, y, cx, cy, flags};
  RECT old = w->rect;
  if (flags & SWP_NOMOVE) {
    wp.x = old.left;
    wp.y = old.top;
  }
  if (flags & SWP_NOSIZE) {
    wp.cx = old.right - old.left;
    wp.cy = old.bottom - old.top;
  }
  if (!(flags & SWP_NOSENDCHANGING))
    SendMessageA(window, WM_WINDOWPOSCHANGING, 0, reinterpret_cast<LPARAM>(&wp));
  // Negative sizes are clamped only after the handler has had its say.
  if (wp.cx < 0) wp.cx = 0;
  if (wp.cy < 0) wp.cy = 0;
  // The rectangle is stored before any later message, so the WM_WINDOWPOSCHANGED, WM_SIZE and
  // WM_MOVE handlers see the new place.
  w->rect = RECT{wp.x, wp.y, wp.x + wp.cx, wp.y + wp.cy};
  if (!(flags & SWP_NOZORDER)) ReorderChild(w, insertAfter);
  bool moved = old.left != w->rect.left || old.top != w->rect.top;
  // The old size is compared with the final size, after the handler's changes.
  bool sized = (old.right - old.left) != wp.cx || (old.bottom - old.top) != wp.cy;
  if (flags & SWP_SHOWWINDOW && !(w->style & WS_VISIBLE)) {
    w->style |= WS_VISIBLE;
    InvalidateRect(window, nullptr, TRUE);
  }
  if (flags & SWP_HIDEWINDOW && (w->style & WS_VISIBLE)) {
    w->style &= ~WS_VISIBLE;
    ForgetWindow(window);
  }
  SendMessageA(window, WM_WINDOWPOSCHANGED, 0, reinterpret_cast<LPARAM>(&wp));
  if (sized) {
    RECT c;
    GetClientRect(window, &c);
    // SIZE_MINIMIZED is never sent from here. Width and height are the client size, each taken to
    // 16 bits by MAKELPARAM.
    SendMessageA(window, WM_SIZE, w->maximized ? SIZE_MAXIMIZED : SIZE_RESTORED,
                 MAKELPARAM(static_cast<DWORD>(c.right), static_cast<DWORD>(c.bottom)));
  }
  if (moved) {
    POINT origin{0, 0};
    ClientToScreen(window, &origin);
    // A child reports its client origin relative to its parent's client area. A top-level window
    // reports it in screen coordinates.
    if ((w->style & WS_CHILD) && w->parent) ScreenToClient(w->parent, &origin);
    SendMessageA(window, WM_MOVE, 0, MAKELPARAM(static_cast<WORD>(origin.x), static_cast<WORD>(origin.y)));
  }
  if ((moved || sized) && !(flags & SWP_NOREDRAW)) InvalidateRect(window, nullptr, TRUE);
  return TRUE;
}

BOOL MoveWindow(HWND window, int x, int y, int width, int height, BOOL repaint) {
  return SetWindowPos(window, nullptr, x, y, width, height,
                      SWP_NOZORDER | SWP_NOACTIVATE | (repaint ? 0 : SWP_NOREDRAW));
}

BOOL BringWindowToTop(HWND window) {
  // HWND_TOP matches no sibling, so a child moves to the front of its parent's list.
  return SetWindowPos(window, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
}

BOOL GetWindowPlacement(HWND window, WINDOWPLACEMENT* placement) {
  auto w = FindWindowRecord(window);
  if (!w || !placement) return FALSE;
  placement->flags = 0;
  // -1 marks no minimized or maximized position. The normal position is the current rectangle even
  // while maximized.
  placement->showCmd = w->minimized ? SW_SHOWMINIMIZED : w->maximized ? SW_SHOWMAXIMIZED : SW_SHOWNORMAL;
  placement->ptMinPosition = POINT{-1, -1};
  placement->ptMaxPosition = POINT{-1, -1};
  placement->rcNormalPosition = w->rect;
  return TRUE;
}

BOOL SetWindowPlacement(HWND window, const WINDOWPLACEMENT* placement) {
  if (!placement) return FALSE;
  const RECT& r = placement->rcNormalPosition;
  // The rectangle is applied before showCmd, and the placement's flags are ignored. ShowWindow's
  // result is ignored too.
  if (!SetWindowPos(window, nullptr, r.left, r.top, r.right - r.left, r.bottom - r.top, SWP_NOZORDER))
    return FALSE;
  ShowWindow(window, static_cast<int>(placement->showCmd));
  return TRUE;
}

HWND WindowFromPoint(POINT point) {
  // Top-level windows are tried in table order. The first visible one that contains the point and
  // does not pass it through is searched down to its deepest child.
  for (auto& w : WindowTable::Get().TopLevel()) {
    if (!(w->style & WS_VISIBLE)) continue;
    if (!ContainsPoint(WindowRectOnScreen(*w), point)) continue;
    if (PassesPointThrough(*w, point)) continue;
    return DeepestAt(w->handle, point);
  }
  return nullptr;
}

// The point is relative to the parent's client area. Unlike WindowFromPoint, hidden, disabled and
// pass-through children count. Outside every child, the parent is returned only when its window
// rectangle holds the point.
HWND ChildWindowFromPoint(HWND parent, POINT point) {
  auto w = FindWindowRecord(parent);
  if (!w) return nullptr;
  RECT c = ClientRectOnScreen(*w);
  POINT screen{point.x + c.left, point.y + c.top};
  std::vector<HWND> children;
  {
    std::lock_guard<std::recursive_mutex> lock(WindowTable::Get().Lock());
    children = w->children;
  }
  for (HWND ch : children) {
    auto cw = PeekWindowRecord(ch);
    if (cw && ContainsPoint(WindowRectOnScreen(*cw), screen)) return ch;
  }
  RECT wr = WindowRectOnScreen(*w);
  return ContainsPoint(wr, screen) ? parent : nullptr;
}

namespace {

// Where a window of rectangle r lies inside the work area of its monitor
// (its top-left corner first when it is larger).
POINT InsideWorkArea(const RECT& r) {
  // For example, a work area {0,0,1920,1040} and an 800x600 window at (1500,900) give (1120,440).
  // When the window is wider than the work area, the outer max pins its left edge to work.left.
  const RECT work = MonitorOf(r).work;
  return POINT{std::max(std::min(r.left, work.right - (r.right - r.left)), work.left),
               std::max(std::min(r.top, work.bottom - (r.bottom - r.top)), work.top)};
}

// A top-level window that comes to the screen lies inside the work area
// of its monitor (its top-left corner first when it is larger). An unowned
// window made wholly off the screen is kept there on purpose and stays
// while it is still off it; one moved off every monitor (a place saved
// beside a monitor that has gone) and a window a kept one owns (a message
// box centred on it) come to the screen, on the nearest monitor.
void KeepInsideWorkArea(const WindowPtr& w) {
  // Children, minimized windows and maximized windows are never moved here.
  if ((w->style & WS_CHILD) || w->minimized || w->maximized) return;
  if (!w->owner && w->madeOffScreen && OffTheScreen(*w)) return;
  const POINT at = InsideWorkArea(w->rect);
  if (at.x != w->rect.left || at.y != w->rect.top)
    SetWindowPos(w->handle, nullptr, at.x, at.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

}  // namespace

namespace ui {

bool OffTheScreen(const Window& w) {
  if (w.style & WS_CHILD) return false;
  const RECT r = WindowRectOnScreen(w);
  // An empty window lies where its corner is.
  const RECT probe{r.left, r.top, std::max(r.right, r.left + 1), std::max(r.bottom, r.top + 1)};
  for (const MonitorRects& m : Monitors()) {
    if (Overlap(probe, m.area) > 0) return false;
  }
  return true;
}

// Moves the calling thread's visible top-level windows that are not wholly on the monitors back
// into a work area. A window kept off the screen on purpose is left alone.
void BringOntoMonitors() {
  const DWORD thread = GetCurrentThreadId();
  std::vector<WindowPtr> shown;
  for (const WindowPtr& w : WindowTable::Get().TopLevel()) {
    if (w->thread != thread || !(w->style & WS_VISIBLE) || (w->style & WS_CHILD) || w->destroying ||
        w->minimized || w->maximized)
      continue;
    if (!w->owner && w->madeOffScreen && OffTheScreen(*w)) continue;
    shown.push_back(w);
  }
  // Owners before the windows they own.
  auto depth = [](const WindowPtr& w) {
    int n = 0;
    // Depth counts root owners up the chain. It stops at 64 steps, so an owner cycle still ends.
    for (auto up = PeekWindowRecord(RootOf(w->owner)); up && n < 64; up = PeekWindowRecord(RootOf(up->owner)))
      ++n;
    return n;
  };
  std::stable_sort(shown.begin(), shown.end(),
                   [&](const WindowPtr& a, const WindowPtr& b) { return depth(a) < depth(b); });
  const std::vector<MonitorRects> all = Monitors();
  std::vector<std::pair<HWND, POINT>> moved;
  for (const WindowPtr& w : shown) {
    RECT r = w->rect;
    const RECT probe{r.left, r.top, std::max(r.right, r.left + 1), std::max(r.bottom, r.top + 1)};
    long long on = 0;
    for (const MonitorRects& m : all) on += Overlap(probe, m.area);
    // The window is skipped when the summed overlap with the monitor areas reaches its own area,
    // that is, when it is wholly on the monitors.
    if (on >= Overlap(probe, probe)) continue;
    const HWND owner = w->owner ? RootOf(w->owner) : nullptr;
    // An owned window is first shifted by its owner's recorded move, so it keeps its place
    // relative to the owner. For example, an owner moved by (-1920,0) makes a box at (2000,300)
    // start from (80,300) before clamping.
    for (const auto& [h, by] : moved) {
      if (h != owner) continue;
      r = RECT{r.left + by.x, r.top + by.y, r.right + by.x, r.bottom + by.y};
    }
    const POINT at = InsideWorkArea(r);
    if (at.x == w->rect.left && at.y == w->rect.top) continue;
    moved.push_back({w->handle, POINT{at.x - w->rect.left, at.y - w->rect.top}});
    SetWindowPos(w->handle, nullptr, at.x, at.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  }
}

// The monitor with the largest overlap wins. The strict > keeps the earliest on ties, so the
// primary wins when nothing overlaps. With nearest set and no overlap, the smallest squared
// distance chooses, starting from the primary.
MonitorRects MonitorOf(const RECT& r, bool nearest) {
  const std::vector<MonitorRects> all = Monitors();
  const RECT probe{r.left, r.top, std::max(r.right, r.left + 1), std::max(r.bottom, r.top + 1)};
  const MonitorRects* best = &all.front();
  long long most = 0;
  for (const MonitorRects& m : all) {
    const long long o = Overlap(probe, m.area);
    if (o > most) most = o, best = &m;
  }
  if (most > 0 || !nearest) return *best;
  long long least = Distance(probe, best->area);
  for (const MonitorRects& m : all) {
    const long long d = Distance(probe, m.area);
    if (d < least) least = d, best = &m;
  }
  return *best;
}

}  // namespace ui

BOOL ShowWindow(HWND window, int command) {
  auto w = FindWindowRecord(window);
  if (!w) return FALSE;
  // The result is the visibility before the call, not whether the call succeeded.
  BOOL wasVisible = (w->style & WS_VISIBLE) ? TRUE : FALSE;
  bool show = command != SW_HIDE;
  bool activate = show && !(w->style & WS_CHILD) && command != SW_SHOWNA && command != SW_SHOWNOACTIVATE &&
                  command != SW_SHOWMINNOACTIVE && command != SW_MINIMIZE;
  // The minimized and maximized flags are set before any message, so the WM_SIZE sent from
  // SetWindowPos reports the new state. Commands such as SW_SHOW leave both flags as they were.
  if (command == SW_MINIMIZE || command == SW_SHOWMINIMIZED || command == SW_SHOWMINNOACTIVE) {
    w->minimized = true;
  } else if (command == SW_MAXIMIZE) {
    w->minimized = false;
    w->maximized = true;
  } else if (command == SW_RESTORE || command == SW_SHOWNORMAL) {
    w->minimized = false;
    w->maximized = false;
  }
  // WM_SHOWWINDOW and the SetWindowPos follow only when visibility actually changes.
  if (show != (wasVisible != FALSE)) {
    SendMessageA(window, WM_SHOWWINDOW, show ? TRUE : FALSE, 0);
    // If the WM_SHOWWINDOW handler destroyed the window, the call stops here.
    if (!IsWindow(window)) return wasVisible;
    // The window is placed inside the work area before it is made visible, so it first appears
    // where it will stay.
    if (show) KeepInsideWorkArea(w);
    SetWindowPos(
        window, nullptr, 0, 0, 0, 0,
        SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | (show ? SWP_SHOWWINDOW : SWP_HIDEWINDOW));
  }
  // Activation happens even when the window was already visible. It is done for top-level windows
  // only, and never for the no-activate or minimize commands.
  if (activate && IsWindow(window)) SetActiveWindow(window);
  return wasVisible;
}

BOOL IsWindowVisible(HWND window) {
  auto w = PeekWindowRecord(window);
  // A window is visible only if it and every parent up to the top-level window have WS_VISIBLE. A
  // missing parent record gives FALSE.
  while (w) {
    if (!(w->style & WS_VISIBLE)) return FALSE;
    if (!(w->style & WS_CHILD) || !w->parent) return TRUE;
    w = PeekWindowRecord(w->parent);
  }
  return FALSE;
}

BOOL IsIconic(HWND window) {
  auto w = PeekWindowRecord(window);
  return w && w->minimized ? TRUE : FALSE;
}

BOOL IsZoomed(HWND window) {
  auto w = PeekWindowRecord(window);
  return w && w->maximized ? TRUE : FALSE;
}

BOOL EnableWindow(HWND window, BOOL enable) {
  auto w = FindWindowRecord(window);
  if (!w) return FALSE;
  // The result is the state before the call: TRUE if the window was disabled.
  BOOL wasDisabled = (w->style & WS_DISABLED) ? TRUE : FALSE;
  if (enable && wasDisabled) {
    w->style &= ~WS_DISABLED;
    SendMessageA(window, WM_ENABLE, TRUE, 0);
  } else if (!enable && !wasDisabled) {
    w->style |= WS_DISABLED;
    // On disabling, ForgetWindow runs before WM_ENABLE is sent.
    ForgetWindow(window);
    SendMessageA(window, WM_ENABLE, FALSE, 0);
  }
  return wasDisabled;
}

BOOL IsWindowEnabled(HWND window) {
  auto w = PeekWindowRecord(window);
  return w && !(w->style & WS_DISABLED) ? TRUE : FALSE;
}

namespace {

// A running modal dialog takes the input of its thread: only the dialog and
// the windows it owns (its pop-ups and boxes) get any, even when another
// window was enabled again meanwhile.
bool OutsideModal(const ui::WindowPtr& root) {
  HWND modal = ui::InnermostModal();
  // Windows of another thread are never blocked by this thread's modal dialog.
  if (!modal || root->thread != GetCurrentThreadId()) return false;
  // The walk goes owner by owner from the top-level window. Being the modal dialog, or being owned
  // by it at any depth, lets input through.
  for (auto w = root; w; w = w->owner ? PeekWindowRecord(w->owner) : nullptr) {
    if (w->handle == modal) return false;
  }
  return true;
}

}  // namespace

bool ui::IsInputBlocked(HWND window) {
  auto w = PeekWindowRecord(window);
  // A window with no record counts as blocked.
  if (!w) return true;
  while (w) {
    if (w->style & WS_DISABLED) return true;
    // Once the top-level window is reached with no disabled window on the way, the modal rule
    // decides.
    if (!(w->style & WS_CHILD) || !w->parent) return OutsideModal(w);
    w = PeekWindowRecord(w->parent);
  }
  return false;
}

int GetSystemMetrics(int index) {
  switch (index) {
    case SM_CXSCREEN:
    case SM_CXMAXIMIZED:
      // Screen sizes come from the primary monitor. Virtual-screen values cover every monitor.
      return ScreenRect().right - ScreenRect().left;
    case SM_CYSCREEN:
    case SM_CYMAXIMIZED:
      return ScreenRect().bottom - ScreenRect().top;
    case SM_CXFULLSCREEN:
      return WorkArea().right - WorkArea().left;
    case SM_CYFULLSCREEN:
      // The full-screen height is the work area minus one caption.
      return WorkArea().bottom - WorkArea().top - kCaptionHeight;
    case SM_CXVSCROLL:
    case SM_CYHSCROLL:
    case SM_CYVSCROLL:
    case SM_CXHSCROLL:
    case SM_CYVTHUMB:
    case SM_CXHTHUMB:
      return kScrollBarSize;
    case SM_CYCAPTION:
      return kCaptionHeight;
    case SM_CYMENU:
      return kMenuHeight;
    case SM_CXBORDER:
    case SM_CYBORDER:
      return kBorderSize;
    case SM_CXDLGFRAME:
    case SM_CYDLGFRAME:
      return kDlgFrameSize;
    case SM_CXFRAME:
    case SM_CYFRAME:
      return kFrameSize;
    case SM_CXEDGE:
    case SM_CYEDGE:
      return kEdgeSize;
    case SM_CXICON:
    case SM_CYICON:
    case SM_CXCURSOR:
    case SM_CYCURSOR:
      return 32;
    case SM_CXSMICON:
    case SM_CYSMICON:
      return 16;
    case SM_CYSMCAPTION:
      return 15;
    case SM_CXSIZE:
    case SM_CYSIZE:
      return 18;
    case SM_CXMIN:
      return 112;
    case SM_CYMIN:
      return 27;
    case SM_CXMINTRACK:
      return 112;
    case SM_CYMINTRACK:
      return 27;
    case SM_CXMAXTRACK:
    case SM_CYMAXTRACK:
      return kMaxTrackSize;
    case SM_CXDOUBLECLK:
    case SM_CYDOUBLECLK:
      return 4;
    case SM_XVIRTUALSCREEN:
      return VirtualScreen().left;
    case SM_YVIRTUALSCREEN:
      return VirtualScreen().top;
    case SM_CXVIRTUALSCREEN:
      return VirtualScreen().right - VirtualScreen().left;
    case SM_CYVIRTUALSCREEN:
      return VirtualScreen().bottom - VirtualScreen().top;
    case SM_CMONITORS:
      return static_cast<int>(Monitors().size());
    default:
      // Any index not listed returns 0.
      return 0;
  }
}

namespace {

// A monitor's handle is its place in Monitors(), plus one.
HMONITOR MonitorHandle(const RECT& r, DWORD flags) {
  // Handles are list positions plus one, so a null handle never names a monitor. The chosen area
  // is matched by its rectangle, so two monitors with identical areas map to the first of them.
  const std::vector<ui::MonitorRects> all = Monitors();
  const ui::MonitorRects m = ui::MonitorOf(r, flags == MONITOR_DEFAULTTONEAREST);
  // MonitorOf falls back to the primary when nothing overlaps. For DEFAULTTONULL that fallback is
  // turned into null here; any other flag except DEFAULTTONEAREST keeps the primary.
  if (flags == MONITOR_DEFAULTTONULL) {
    const RECT probe{r.left, r.top, std::max(r.right, r.left + 1), std::max(r.bottom, r.top + 1)};
    if (Overlap(probe, m.area) == 0) return nullptr;
  }
  for (size_t i = 0; i < all.size(); ++i) {
    const RECT& a = all[i].area;
    if (a.left == m.area.left && a.top == m.area.top && a.right == m.area.right && a.bottom == m.area.bottom)
      return reinterpret_cast<HMONITOR>(static_cast<uintptr_t>(i + 1));
  }
  return nullptr;
}

}  // namespace

HMONITOR MonitorFromRect(LPCRECT rect, DWORD flags) { return rect ? MonitorHandle(*rect, flags) : nullptr; }

HMONITOR MonitorFromWindow(HWND window, DWORD flags) {
  // The root window's rectangle decides the monitor. A null window gives null.
  auto w = PeekWindowRecord(window ? RootOf(window) : nullptr);
  return w ? MonitorHandle(WindowRectOnScreen(*w), flags) : nullptr;
}

BOOL GetMonitorInfoA(HMONITOR monitor, LPMONITORINFO info) {
  const std::vector<ui::MonitorRects> all = Monitors();
  const uintptr_t index = reinterpret_cast<uintptr_t>(monitor);
  // cbSize may be larger than MONITORINFO, but only its base fields are written. Handle 1 is the
  // primary monitor.
  if (!info || info->cbSize < sizeof(MONITORINFO) || index == 0 || index > all.size()) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  info->rcMonitor = all[index - 1].area;
  info->rcWork = all[index - 1].work;
  info->dwFlags = index == 1 ? MONITORINFOF_PRIMARY : 0;
  return TRUE;
}

BOOL SystemParametersInfoA(UINT action, UINT, LPVOID data, UINT) {
  // Only SPI_GETWORKAREA is answered. Every other action fails with ERROR_INVALID_PARAMETER.
  if (action == SPI_GETWORKAREA && data) {
    *static_cast<RECT*>(data) = WorkArea();
    return TRUE;
  }
  SetLastError(ERROR_INVALID_PARAMETER);
  return FALSE;
}
