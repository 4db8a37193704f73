// A drawing engine on a headless 640 x 480 device with the game's surface
// table, and pixel helpers for the tests of the drawing services.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>

#include "game/engine/dd_blit.h"
#include "game/engine/dd_device.h"
#include "game/engine/dd_surface.h"
#include "game/engine/image_table.h"

class DrawingFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(DDInit(1, nullptr, 640, 480, 32, 0, 1, 1, 60, 0, g_Surfaces, g_ImageTable.data(), kImageSlotCount),
              1);
  }
  void TearDown() override { DDRelease(); }

  SurfaceDesc* Screen() { return &lpDTCon->backBuffer; }

  // A blank render-target surface with a colour key, all pixels 0.
  static void MakeBlank(SurfaceDesc* sd, int w, int h) {
    ASSERT_TRUE(DDCreateSurface(sd, w, h, 1, 0, DTMEMORYTYPE_VIDEO_RT, 0, 0));
    Paint(sd, [](int, int) { return 0u; });
  }

  // Sets every pixel from paint(x, y).
  static void Paint(SurfaceDesc* sd, const std::function<uint32_t(int, int)>& paint) {
    PixelAccess a;
    ASSERT_EQ(SurfaceDesc::ReadBack(sd, 32, &a), 1);
    for (int y = 0; y < a.nHeight; ++y)
      for (int x = 0; x < a.nWidth; ++x) static_cast<uint32_t*>(a.lpBits)[y * a.nPitch + x] = paint(x, y);
    SurfaceDesc::WriteBack(&a);
  }

  static uint32_t Pixel(SurfaceDesc* sd, int x, int y) {
    PixelAccess a;
    if (!SurfaceDesc::ReadBack(sd, 32, &a)) return 0xDEADBEEF;
    const uint32_t p = static_cast<uint32_t*>(a.lpBits)[y * a.nPitch + x];
    SurfaceDesc::WriteBack(&a);
    return p;
  }
};
