#include "platform/ui/window_surfaces.h"

#include <algorithm>

#include "platform/ui/window_table.h"

namespace ui {

namespace {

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

std::shared_ptr<WindowSurface> NewSurface(int width, int height) {
  auto s = std::make_shared<WindowSurface>();
  s->width = std::max(width, 1);
  s->height = std::max(height, 1);
  s->pixels.assign(static_cast<size_t>(s->width) * static_cast<size_t>(s->height), 0x00C0C0C0u);
  return s;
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
  if (current && current->width == width && current->height == height) return current;
  auto made = NewSurface(width, height);
  // Stored as a holder so the window's extension and open DCs share it.
  SetWindowExtension(root, kExtSurface, std::make_shared<std::shared_ptr<WindowSurface>>(made));
  return made;
}

HDC WindowSurfaces::AcquireDC(HWND window, bool wholeWindow) {
  auto w = PeekWindowRecord(window);
  if (!w) return nullptr;
  auto surface = SurfaceOf(window);
  auto rw = PeekWindowRecord(RootOf(window));
  if (!surface || !rw) return nullptr;
  HDC dc = CreateSurfaceDC(surface->pixels.data(), surface->width, surface->height, surface->width * 4, 32);
  if (!dc) return nullptr;
  RECT rootRect = WindowRectOnScreen(*rw);
  RECT target = wholeWindow ? WindowRectOnScreen(*w) : ClientRectOnScreen(*w);
  RECT visible = VisibleArea(*w, target);
  SetViewportOrgEx(dc, target.left - rootRect.left, target.top - rootRect.top, nullptr);
  IntersectClipRect(dc, visible.left - target.left, visible.top - target.top, visible.right - target.left,
                    visible.bottom - target.top);
  std::lock_guard<std::mutex> lock(mutex_);
  leases_[dc] = Lease{surface, rw->handle};
  return dc;
}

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
  ++lease.surface->version;
  if (listener) listener(lease.root);
}

void WindowSurfaces::SetChangeListener(void (*listener)(HWND)) {
  std::lock_guard<std::mutex> lock(mutex_);
  listener_ = listener;
}

WindowSurfaces& InstallWindowSurfaces() {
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
    if (auto again = PeekWindowRecord(window)) children = again->children;
  }
  // Bottom of the z-order first, so the top child paints last.
  for (auto it = children.rbegin(); it != children.rend(); ++it) PaintPendingTree(*it);
}

}  // namespace ui
