// PNG snapshots of the editor's dialogs: the dialog is painted through the
// window surfaces and written beside the test program (the tests' own
// working folder is removed at their end).
#pragma once

#include <unistd.h>

#include <filesystem>
#include <string>

#include "platform/gdi/wingdi.h"
#include "platform/ui/window_surfaces.h"
#include "platform/ui/winuser.h"
#include "tests/platform/ui/paint_support.h"

namespace snapshot {

// The painting helpers of the paint tests, reached without a paint fixture.
struct Paint : painttest::PaintTest {
  using PaintTest::Colours;
  using PaintTest::PaintAll;
  using PaintTest::Pixel;
};

// Install before the dialog's window is made.
inline void Install() { ui::InstallWindowSurfaces(); }
inline void Uninstall() { ui::SetPaintBackend(nullptr); }

// Paints the top-level window and writes "<pid>_<file>"; the number of
// distinct colours of its client area (0 when nothing was written).
inline int Write(HWND top, const std::string& file) {
  RedrawWindow(top, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE);
  ui::PaintPendingTree(top);
  auto surface = ui::CurrentWindowSurfaces()->SurfaceOf(top);
  if (!surface) return 0;
  std::error_code ec;
  const auto folder = std::filesystem::read_symlink("/proc/self/exe", ec).parent_path();
  const std::string path = (folder / (std::to_string(getpid()) + "_" + file)).string();
  HDC dc = CreateSurfaceDC(surface->pixels.data(), surface->width, surface->height, surface->width * 4, 32);
  const BOOL ok = WritePng(dc, path.c_str());
  DeleteDC(dc);
  if (!ok) return 0;
  int colours = 0;
  uint32_t seen[16] = {};
  for (uint32_t pixel : surface->pixels) {
    bool known = false;
    for (int i = 0; i < colours; ++i) known = known || seen[i] == pixel;
    if (!known && colours < 16) seen[colours++] = pixel;
  }
  return colours;
}

}  // namespace snapshot
