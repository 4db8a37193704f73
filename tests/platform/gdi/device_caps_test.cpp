// GetDeviceCaps answers the desktop's figures for every kind of DC.
#include <gtest/gtest.h>

#include <cstdint>

#include "platform/gdi/wingdi.h"

namespace {

// A memory DC and a surface DC must give identical figures. Indexes 0, -1 and 117 must give 0.
TEST(GdiDeviceCaps, EveryDcAnswersTheDesktop) {
  uint32_t pixels[4 * 3] = {};
  HDC memory = CreateCompatibleDC(nullptr);
  // A 4 x 3 buffer of 32-bit pixels backs the surface.
  HDC surface = CreateSurfaceDC(pixels, 4, 3, 16, 24);  // the depth of the target does not matter
  ASSERT_TRUE(memory && surface);
  const struct {
    int index;
    int expected;
  } cases[] = {
      {HORZRES, 1024},  {VERTRES, 768}, {BITSPIXEL, 32}, {PLANES, 1}, {LOGPIXELSX, 96},
      {LOGPIXELSY, 96}, {0, 0},         {-1, 0},         {117, 0},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(GetDeviceCaps(memory, c.index), c.expected) << c.index;
    EXPECT_EQ(GetDeviceCaps(surface, c.index), c.expected) << c.index;
  }
  DeleteDC(surface);
  DeleteDC(memory);
}

// A null handle, a deleted DC and a pen passed off as a DC must each answer 0 instead of failing.
TEST(GdiDeviceCaps, BadDcGivesZero) {
  HDC gone = CreateCompatibleDC(nullptr);
  DeleteDC(gone);
  HGDIOBJ pen = CreatePen(PS_SOLID, 1, RGB(0, 0, 0));
  EXPECT_EQ(GetDeviceCaps(nullptr, BITSPIXEL), 0);
  EXPECT_EQ(GetDeviceCaps(gone, BITSPIXEL), 0);
  EXPECT_EQ(GetDeviceCaps(reinterpret_cast<HDC>(pen), BITSPIXEL), 0);
  DeleteObject(pen);
}

}  // namespace
