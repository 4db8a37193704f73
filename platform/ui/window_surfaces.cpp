/*
 * Gives each top-level window a pixel surface the size of its window rectangle, and gives out DCs
 * that draw into it for the window or any of its children. Each DC is recorded in a lease. Every
 * time the DC is used, Place moves its origin to the window's current position and clips it to the
 * visible part, remaking the surface when the size has changed. ReleaseDC drops the lease, marks
 * the surface changed and tells the listener. PaintPendingTree flushes pending WM_PAINTs down a
 * window tree.
 */
#include "platform/ui/window_surfaces.h"

#include <algorithm>

#include "platform/ui/window_table.h"

namespace ui {

namespace {

// An intersection that is empty is clamped to zero size rather than left inverted. For example,
// {0,0,10,10} and {20,0,30,10} give left 20 and right 10, so right becomes 20.
RECT Intersect(const RECT& a, const RECT& b) {
  RECT r{std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
         std::min(a.bottom, b.bottom)};
  if (r.right < r.left) r.right = r.left;
  if (r.bottom < r.top) r.bottom = r.top;
  return r;
}

// The part of a window (of its client area or whole rectangle) that can be
// seen on its top-level surface, in screen coordinates: empty when the
// window or an ancestor below the top level is hidden.
RECT VisibleArea(const Window& w, const RECT& target) {
  RECT area = target;
  // A top-level window's own visibility is not checked here; only children and their ancestors
  // below the top level are.
  if ((w.style & WS_CHILD) && !(w.style & WS_VISIBLE)) return RECT{0, 0, 0, 0};
  HWND p = (w.style & WS_CHILD) ? w.parent : nullptr;
  while (p) {
    auto pw = PeekWindowRecord(p);
    if (!pw) break;
    if ((pw->style & WS_CHILD) && !(pw->style & WS_VISIBLE)) return RECT{0, 0, 0, 0};
    area = Intersect(area, ClientRectOnScreen(*pw));
    p = (pw->style & WS_CHILD) ? pw->parent : nullptr;
  }
  return area;
}

// Sizes are raised to at least 1×1, and the pixels start filled with one fixed value.
std::shared_ptr<WindowSurface> NewSurface(int width, int height) {
  auto s = std::make_shared<WindowSurface>();
  s->width = std::max(width, 1);
  s->height = std::max(height, 1);
  s->pixels.assign(static_cast<size_t>(s->width) * static_cast<size_t>(s->height), 0x00C0C0C0u);
  return s;
}

void MarkChanged(WindowSurface& surface) {
  // A single process-wide counter, so no version value repeats across surfaces; the first one
  // given out is 1.
  static std::atomic<uint64_t> last{0};
  surface.version = last.fetch_add(1, std::memory_order_relaxed) + 1;
}

WindowSurfaces*& Installed() {
  static WindowSurfaces* surfaces = nullptr;
  return surfaces;
}

}  // namespace

std::shared_ptr<WindowSurface> WindowSurfaces::PeekSurface(HWND window) {
  HWND root = RootOf(window);
  if (!root) return nullptr;
  auto* holder = GetWindowExtensionAs<std::shared_ptr<WindowSurface>>(root, kExtSurface);
  return holder ? *holder : nullptr;
}

std::shared_ptr<WindowSurface> WindowSurfaces::SurfaceOf(HWND window) {
  HWND root = RootOf(window);
  auto rw = PeekWindowRecord(root);
  if (!rw) return nullptr;
  RECT r = WindowRectOnScreen(*rw);
  int width = std::max<int>(r.right - r.left, 1);
  int height = std::max<int>(r.bottom - r.top, 1);
  auto current = PeekSurface(root);
  // A surface is reused only while its size matches. A new one starts fresh with no pixels copied,
  // and leases still holding the old one keep it alive.
  if (current && current->width == width && current->height == height) return current;
  auto made = NewSurface(width, height);
  // Stored as a holder so the window's extension and open DCs share it.
  SetWindowExtension(root, kExtSurface, std::make_shared<std::shared_ptr<WindowSurface>>(made));
  return made;
}

HDC WindowSurfaces::AcquireDC(HWND window, bool wholeWindow) {
  auto surface = SurfaceOf(window);
  if (!surface) return nullptr;
  // Stride is width × 4 because each pixel is 32 bits.
  HDC dc = CreateSurfaceDC(surface->pixels.data(), surface->width, surface->height, surface->width * 4, 32);
  if (!dc) return nullptr;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    leases_[dc] = Lease{surface, RootOf(window), window, wholeWindow};
  }
  SetSurfaceDCPlacer(dc, &WindowSurfaces::PlaceDC, this);
  return dc;
}

void WindowSurfaces::PlaceDC(HDC dc, void* self, SurfacePlacement* placement) {
  static_cast<WindowSurfaces*>(self)->Place(dc, placement);
}

// A DC held across moves and resizes keeps drawing where its window is now,
// as a window DC does on Windows.
void WindowSurfaces::Place(HDC dc, SurfacePlacement* placement) {
  // The lease is copied under the lock, and the window work runs without it. For example, with the
  // root at (100,50) and a child's client area at (110,80), the offset is (10,30).
  Lease lease;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    auto it = leases_.find(dc);
    if (it == leases_.end()) return;
    lease = it->second;
  }
  auto w = PeekWindowRecord(lease.window);
  auto surface = w ? SurfaceOf(lease.window) : nullptr;
  auto rw = surface ? PeekWindowRecord(RootOf(lease.window)) : nullptr;
  if (!rw) {
    placement->bounds = RECT{0, 0, 0, 0};  // the window is gone: nothing shows
    return;
  }
  RECT rootRect = WindowRectOnScreen(*rw);
  RECT target = lease.wholeWindow ? WindowRectOnScreen(*w) : ClientRectOnScreen(*w);
  RECT visible = VisibleArea(*w, target);
  placement->pixels = surface->pixels.data();
  placement->width = surface->width;
  placement->height = surface->height;
  placement->stride = surface->width * 4;
  placement->offset = POINT{target.left - rootRect.left, target.top - rootRect.top};
  placement->bounds = RECT{visible.left - rootRect.left, visible.top - rootRect.top,
                           visible.right - rootRect.left, visible.bottom - rootRect.top};
  MarkChanged(*surface);
  // If the surface was remade, the lease is moved to it so a later release marks the new surface.
  if (surface == lease.surface) return;
  std::lock_guard<std::mutex> lock(mutex_);
  auto it = leases_.find(dc);
  if (it != leases_.end()) it->second = Lease{surface, rw->handle, lease.window, lease.wholeWindow};
}

// The listener is copied under the lock and called after it is released; the window argument is
// unused.
void WindowSurfaces::ReleaseDC(HWND, HDC dc) {
  Lease lease;
  void (*listener)(HWND) = nullptr;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    auto it = leases_.find(dc);
    if (it == leases_.end()) return;
    lease = it->second;
    leases_.erase(it);
    listener = listener_;
  }
  DeleteDC(dc);
  MarkChanged(*lease.surface);
  if (listener) listener(lease.root);
}

void WindowSurfaces::SetChangeListener(void (*listener)(HWND)) {
  std::lock_guard<std::mutex> lock(mutex_);
  listener_ = listener;
}

WindowSurfaces& InstallWindowSurfaces() {
  // The object is created only once, but it is set as the paint back end on every call.
  if (!Installed()) Installed() = new WindowSurfaces();  // lives for the whole run
  SetPaintBackend(Installed());
  return *Installed();
}

WindowSurfaces* CurrentWindowSurfaces() { return Installed(); }

void PaintPendingTree(HWND window) {
  auto w = PeekWindowRecord(window);
  if (!w) return;
  if (w->needsPaint) UpdateWindow(window);
  std::vector<HWND> children;
  {
    std::lock_guard<std::recursive_mutex> lock(WindowTable::Get().Lock());
    // Looked up again because UpdateWindow may have destroyed the window.
    if (auto again = PeekWindowRecord(window)) children = again->children;
  }
  // Bottom of the z-order first, so the top child paints last.
  for (auto it = children.rbegin(); it != children.rend(); ++it) PaintPendingTree(*it);
}

}  // namespace ui
