// Dialog snapshots for the editor tests: the window is painted through the
// window surfaces and written as a PNG beside the test program (the test's
// own working folder is removed when it ends).
#pragma once

#include <unistd.h>

#include <filesystem>
#include <string>

#include "tests/platform/ui/paint_support.h"

namespace snapshot {

// The painting helpers of the paint tests, reached without a paint fixture.
struct Paint : painttest::PaintTest {
  using PaintTest::Colours;
  using PaintTest::PaintAll;
  using PaintTest::Pixel;
};

// Paints the top-level window now and writes "<pid>_<name>" beside the
// test program; false when it has no surface or the file cannot be written.
inline bool Write(HWND top, const std::string& name) {
  Paint::PaintAll(top);
  auto surface = ui::CurrentWindowSurfaces()->SurfaceOf(top);
  if (!surface) return false;
  std::error_code ec;
  std::filesystem::path folder = std::filesystem::read_symlink("/proc/self/exe", ec).parent_path();
  std::string file = (folder / (std::to_string(getpid()) + "_" + name)).string();
  HDC dc = CreateSurfaceDC(surface->pixels.data(), surface->width, surface->height, surface->width * 4, 32);
  BOOL ok = WritePng(dc, file.c_str());
  DeleteDC(dc);
  return ok != FALSE;
}

}  // namespace snapshot
