// The pixels behind the windows: every top-level window owns a 32-bit
// surface as large as its window rectangle, and every DC of the window or of
// one of its children draws into it, moved to the window's origin and
// clipped to the part of the window that can be seen. A DC follows its
// window until it is released: each use places it anew (after moves,
// resizes, hiding) and marks the surface changed.
#pragma once

#include <atomic>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <vector>

#include "platform/gdi/wingdi.h"
#include "platform/ui/window_internal.h"

namespace ui {

// One top-level window's pixels: rows top-down, B, G, R, X bytes.
struct WindowSurface {
  int width = 0;
  int height = 0;
  std::vector<uint32_t> pixels;
  // Changes whenever a DC may have drawn into it (each use of a DC over it,
  // each release); values are never reused, not even by another surface.
  std::atomic<uint64_t> version{0};
};

// The paint back end of the window system (GetDC, BeginPaint, ...).
class WindowSurfaces : public PaintBackend {
 public:
  HDC AcquireDC(HWND window, bool wholeWindow) override;
  void ReleaseDC(HWND window, HDC dc) override;

  // The surface of a window's top-level window, made (or remade at a new
  // size) when missing. Null for a dead window.
  std::shared_ptr<WindowSurface> SurfaceOf(HWND window);
  // The surface as it is, without making one.
  std::shared_ptr<WindowSurface> PeekSurface(HWND window);

  // Called with the top-level window after a DC drawing into it is released
  // (the display back end shows the change). Null: nobody listens.
  void SetChangeListener(void (*listener)(HWND topLevel));

 private:
  struct Lease {
    std::shared_ptr<WindowSurface> surface;  // kept alive while the DC lives
    HWND root = nullptr;
    HWND window = nullptr;
    bool wholeWindow = false;
  };
  // Places a leased DC where its window is now, on its top-level window's
  // current surface, and marks that surface changed.
  static void PlaceDC(HDC dc, void* self, SurfacePlacement* placement);
  void Place(HDC dc, SurfacePlacement* placement);

  std::mutex mutex_;
  std::map<HDC, Lease> leases_;
  void (*listener_)(HWND) = nullptr;
};

// Installs the window surfaces as the paint back end (once) and returns them.
WindowSurfaces& InstallWindowSurfaces();
// The installed surfaces, or null before InstallWindowSurfaces.
WindowSurfaces* CurrentWindowSurfaces();

// Sends WM_PAINT now to the window and each of its descendants that waits
// for one (parents first), so its surface is up to date.
void PaintPendingTree(HWND window);

}  // namespace ui
