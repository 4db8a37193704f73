// Painting tests: windows drawn into the window surfaces, read back by pixel
// and written as PNG files in the test's working folder.
#pragma once

#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/gdi/wingdi.h"
#include "platform/ui/commctrl.h"
#include "platform/ui/harness.h"
#include "platform/ui/window_surfaces.h"

namespace painttest {

class PaintTest : public ::testing::Test {
 protected:
  void SetUp() override {
    harness::Reset();
    ui::InstallWindowSurfaces();
    WNDCLASSA wc{};
    wc.lpfnWndProc = DefWindowProcA;
    wc.hbrBackground = reinterpret_cast<HBRUSH>(static_cast<INT_PTR>(COLOR_BTNFACE + 1));
    wc.lpszClassName = "PaintTestFrame";
    RegisterClassA(&wc);
  }
  void TearDown() override {
    harness::Reset();
    ui::SetPaintBackend(nullptr);
  }

  // A captioned top-level window with a client area of the given size.
  HWND MakeFrame(const char* title, int width, int height) {
    RECT r{0, 0, width, height};
    DWORD style = WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_VISIBLE;
    AdjustWindowRect(&r, style, FALSE);
    return CreateWindowExA(0, "PaintTestFrame", title, style, 40, 40, r.right - r.left, r.bottom - r.top,
                           nullptr, nullptr, nullptr, nullptr);
  }

  HWND Make(HWND parent, const char* cls, DWORD style, int x, int y, int cx, int cy, int id,
            const char* text = "", DWORD exStyle = 0) {
    return CreateWindowExA(exStyle, cls, text, WS_CHILD | WS_VISIBLE | style, x, y, cx, cy, parent,
                           reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), nullptr, nullptr);
  }

  // Paints the whole tree of a top-level window now.
  static void PaintAll(HWND top) {
    RedrawWindow(top, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE);
    ui::PaintPendingTree(top);
  }

  // The colour at a client point of a window, read from its top-level surface.
  static COLORREF Pixel(HWND window, int x, int y) {
    HWND top = GetAncestor(window, GA_ROOT);
    auto surface = ui::CurrentWindowSurfaces()->SurfaceOf(top);
    if (!surface) return CLR_INVALID;
    RECT outer{};
    GetWindowRect(top, &outer);
    POINT p{x, y};
    ClientToScreen(window, &p);
    int sx = p.x - outer.left;
    int sy = p.y - outer.top;
    if (sx < 0 || sy < 0 || sx >= surface->width || sy >= surface->height) return CLR_INVALID;
    uint32_t v = surface->pixels[static_cast<size_t>(sy) * surface->width + sx];
    return RGB((v >> 16) & 0xFF, (v >> 8) & 0xFF, v & 0xFF);
  }

  // Writes the top-level window's pixels as a PNG.
  static bool Snapshot(HWND top, const std::string& file) {
    auto surface = ui::CurrentWindowSurfaces()->SurfaceOf(top);
    if (!surface) return false;
    HDC dc = CreateSurfaceDC(surface->pixels.data(), surface->width, surface->height, surface->width * 4, 32);
    // One name per process: one-process passes of this program run side by side.
    BOOL ok = WritePng(dc, (std::to_string(getpid()) + "_" + file).c_str());
    DeleteDC(dc);
    return ok != FALSE;
  }

  // Number of distinct colours inside a client rectangle of a window: a
  // painted control shows more than one.
  static int Colours(HWND window, const RECT& r) {
    std::vector<COLORREF> seen;
    for (int y = r.top; y < r.bottom; ++y)
      for (int x = r.left; x < r.right; ++x) {
        COLORREF c = Pixel(window, x, y);
        if (std::find(seen.begin(), seen.end(), c) == seen.end()) seen.push_back(c);
      }
    return static_cast<int>(seen.size());
  }
};

}  // namespace painttest
