/*
 * Reads back pixels from a window's part of its top-level surface. Prepare finds the window's
 * root, paints the root's pending tree, and gives the root's surface together with the window's
 * frame or client rectangle in surface coordinates. SnapshotWindow copies that rectangle row by
 * row into a new buffer and writes it as PNG through a surface DC; the pixel readers index a
 * single pixel. Pixels are 32-bit, with red, green and blue in bits 16 to 23, 8 to 15 and 0 to 7.
 */
#include "platform/display/snapshot.h"

#include <vector>

#include "platform/gdi/wingdi.h"
#include "platform/ui/window_surfaces.h"
#include "platform/ui/window_table.h"

namespace display {

namespace {

// The window's rectangle relative to its top-level surface, after painting
// what is pending; false when there is nothing to read.
bool Prepare(HWND window, bool client, std::shared_ptr<ui::WindowSurface>* surface, RECT* area) {
  ui::WindowSurfaces* surfaces = ui::CurrentWindowSurfaces();
  auto w = ui::PeekWindowRecord(window);
  if (!surfaces || !w) return false;
  HWND root = ui::RootOf(window);
  ui::PaintPendingTree(root);
  *surface = surfaces->PeekSurface(root);
  auto rw = ui::PeekWindowRecord(root);
  // The window is looked up again after painting, so the rectangles come from the records as they
  // stand afterwards; a window gone meanwhile gives false.
  w = ui::PeekWindowRecord(window);
  if (!*surface || !rw || !w) return false;
  RECT origin = ui::WindowRectOnScreen(*rw);
  RECT r = client ? ui::ClientRectOnScreen(*w) : ui::WindowRectOnScreen(*w);
  *area = RECT{r.left - origin.left, r.top - origin.top, r.right - origin.left, r.bottom - origin.top};
  return true;
}

COLORREF ReadPixel(HWND window, bool client, int x, int y) {
  std::shared_ptr<ui::WindowSurface> s;
  RECT a;
  if (!Prepare(window, client, &s, &a)) return CLR_INVALID;
  // The point must lie both inside the window's rectangle and inside the surface's bounds before
  // the pixel array is indexed.
  int sx = a.left + x, sy = a.top + y;
  if (x < 0 || y < 0 || sx >= a.right || sy >= a.bottom || sx >= s->width || sy >= s->height)
    return CLR_INVALID;
  uint32_t p = s->pixels[static_cast<size_t>(sy) * static_cast<size_t>(s->width) + static_cast<size_t>(sx)];
  return RGB(static_cast<BYTE>(p >> 16), static_cast<BYTE>(p >> 8), static_cast<BYTE>(p));
}

}  // namespace

BOOL SnapshotWindow(HWND window, const std::string& hostPngPath) {
  std::shared_ptr<ui::WindowSurface> s;
  RECT a;
  if (!Prepare(window, false, &s, &a)) return FALSE;
  int width = a.right - a.left, height = a.bottom - a.top;
  if (width <= 0 || height <= 0) return FALSE;
  // The buffer is zero-filled, so parts of the rectangle outside the surface come out as 0 pixels.
  std::vector<uint32_t> copy(static_cast<size_t>(width) * static_cast<size_t>(height), 0);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      int sx = a.left + x, sy = a.top + y;
      if (sx < 0 || sy < 0 || sx >= s->width || sy >= s->height) continue;
      copy[static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)] =
          s->pixels[static_cast<size_t>(sy) * static_cast<size_t>(s->width) + static_cast<size_t>(sx)];
    }
  }
  // The stride is width * 4 bytes for 32-bit pixels. The DC is deleted whether or not the write
  // succeeds.
  HDC dc = CreateSurfaceDC(copy.data(), width, height, width * 4, 32);
  if (!dc) return FALSE;
  BOOL ok = WritePng(dc, hostPngPath.c_str());
  DeleteDC(dc);
  return ok;
}

COLORREF ReadWindowPixel(HWND window, int x, int y) { return ReadPixel(window, false, x, y); }
COLORREF ReadClientPixel(HWND window, int x, int y) { return ReadPixel(window, true, x, y); }

}  // namespace display
