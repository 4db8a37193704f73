// Shared by the drawing-engine tests: an engine on a 640 x 480 screen with a
// small surface table or with the game's own, pixel reads and writes
// through the engine's pixel access, and image files written by hand.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>

#include "game/engine/dd_blit.h"
#include "game/engine/dd_device.h"
#include "game/engine/dd_surface.h"
#include "game/engine/image_table.h"

namespace ddtest {

using PixelFn = std::function<uint32_t(int x, int y)>;

// The engine with the transparent colour magenta and an 8-slot table.
class EngineFixture : public ::testing::Test {
 protected:
  static constexpr int kSlots = 8;
  void SetUp() override;
  void TearDown() override;
  SurfaceDesc* Screen() { return &lpDTCon->backBuffer; }

  SurfaceDesc table_[kSlots];
  ImageFileEntry images_[kSlots];
};

// The engine on the game's surface and image tables.
class DrawingFixture : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;
  SurfaceDesc* Screen() { return &lpDTCon->backBuffer; }

  // A blank render-target surface with a colour key, all pixels 0.
  static void MakeBlank(SurfaceDesc* sd, int w, int h);
  // Sets every pixel from paint(x, y).
  static void Paint(SurfaceDesc* sd, const PixelFn& paint);
  // One pixel as stored (ARGB).
  static uint32_t Pixel(SurfaceDesc* sd, int x, int y);
};

// One pixel of a surface as stored (ARGB).
uint32_t PixelAt(SurfaceDesc* lpSD, int x, int y);
// Writes pixel(x, y) into every pixel of the surface's w x h area.
void Paint(SurfaceDesc* lpSD, int w, int h, const PixelFn& pixel);
// A 24-bit bottom-up BMP of pixel(x, y) (0xRRGGBB) at a stored path.
void WriteBmp(const std::string& path, int w, int h, const PixelFn& pixel);
// An RGB PNG of pixel(x, y) at a stored path.
void WritePng(const std::string& path, int w, int h, const PixelFn& pixel);
// Writes raw bytes.
void WriteBytes(const std::string& path, const std::string& bytes);

}  // namespace ddtest
