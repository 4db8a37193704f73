/*
 * Implements the shared fixtures and file writers. EngineFixture starts the engine on its own
 * 8-slot table with magenta as the key colour, and DrawingFixture starts it on the game's tables.
 * Pixels are read and written by pairing SurfaceDesc::ReadBack at 32 bits with WriteBack, and
 * indexed as y * nPitch + x, so nPitch counts pixels. WriteBmp and WritePng build picture files
 * from a pixel function.
 */
#include "dd_test_support.h"

#include <fstream>
#include <vector>

#include "platform/gdi/png_writer.h"

namespace ddtest {

void EngineFixture::SetUp() {
  // DDInit returns 1 on success; the fixture's table_ and images_ are the tables the image tests
  // fill.
  ASSERT_EQ(DDInit(1, nullptr, 640, 480, 32, 0, 1, 1, 60, 0, table_, images_, kSlots), 1);
  // Magenta becomes the key colour, which the present and image tests expect to read back as 0.
  DDSetTransmit(255, 0, 255);
}

void EngineFixture::TearDown() { DDRelease(); }

void DrawingFixture::SetUp() {
  // Unlike EngineFixture, no key colour is set here.
  ASSERT_EQ(DDInit(1, nullptr, 640, 480, 32, 0, 1, 1, 60, 0, g_Surfaces, g_ImageTable.data(), kImageSlotCount), 1);
}

void DrawingFixture::TearDown() { DDRelease(); }

void DrawingFixture::MakeBlank(SurfaceDesc* sd, int w, int h) {
  ASSERT_TRUE(DDCreateSurface(sd, w, h, 1, 0, DTMEMORYTYPE_VIDEO_RT, 0, 0));
  Paint(sd, [](int, int) { return 0u; });
}

// Over the whole read-back area, which may be wider than the surface.
void DrawingFixture::Paint(SurfaceDesc* sd, const PixelFn& paint) {
  PixelAccess a;
  ASSERT_EQ(SurfaceDesc::ReadBack(sd, 32, &a), 1);
  for (int y = 0; y < a.nHeight; ++y)
    for (int x = 0; x < a.nWidth; ++x) static_cast<uint32_t*>(a.lpBits)[static_cast<size_t>(y) * a.nPitch + x] = paint(x, y);
  SurfaceDesc::WriteBack(&a);
}

uint32_t DrawingFixture::Pixel(SurfaceDesc* sd, int x, int y) { return PixelAt(sd, x, y); }

uint32_t PixelAt(SurfaceDesc* lpSD, int x, int y) {
  PixelAccess a;
  // If ReadBack fails, 0xDEADBEEF is returned instead of a pixel.
  if (!SurfaceDesc::ReadBack(lpSD, 32, &a)) return 0xDEADBEEF;
  uint32_t p = static_cast<const uint32_t*>(a.lpBits)[static_cast<size_t>(y) * a.nPitch + x];
  SurfaceDesc::WriteBack(&a);
  return p;
}

void Paint(SurfaceDesc* lpSD, int w, int h, const PixelFn& pixel) {
  PixelAccess a;
  ASSERT_TRUE(SurfaceDesc::ReadBack(lpSD, 32, &a));
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) static_cast<uint32_t*>(a.lpBits)[static_cast<size_t>(y) * a.nPitch + x] = pixel(x, y);
  SurfaceDesc::WriteBack(&a);
}

namespace {

// Writes v little-endian; 54 becomes the bytes 36 00 00 00.
void Put32(std::string& out, uint32_t v) {
  for (int i = 0; i < 4; ++i) out += static_cast<char>(v >> (8 * i));
}

}  // namespace

void WriteBmp(const std::string& path, int w, int h, const PixelFn& pixel) {
  // BMP rows are padded to a multiple of 4 bytes: w = 5 gives 15 bytes, rounded up to 16.
  int rowBytes = (w * 3 + 3) & ~3;
  std::string out = "BM";
  // The file size is the 54-byte header plus the padded rows; the pixel data starts at offset 54,
  // after the 14-byte file header and the 40-byte info header.
  Put32(out, 54 + rowBytes * h);
  Put32(out, 0);
  Put32(out, 54);
  Put32(out, 40);
  Put32(out, w);
  Put32(out, h);
  out += std::string("\x01\x00\x18\x00", 4);  // planes, 24 bits
  // Compression, image size, both resolutions and both colour counts are all zero.
  for (int i = 0; i < 6; ++i) Put32(out, 0);
  // The file is bottom-up, so row h - 1 is written first, and each pixel goes out as blue, green,
  // red.
  for (int y = h - 1; y >= 0; --y) {
    std::string row;
    for (int x = 0; x < w; ++x) {
      uint32_t p = pixel(x, y);
      row += static_cast<char>(p & 0xFF);
      row += static_cast<char>((p >> 8) & 0xFF);
      row += static_cast<char>((p >> 16) & 0xFF);
    }
    row.resize(rowBytes, '\0');
    out += row;
  }
  WriteBytes(path, out);
}

void WritePng(const std::string& path, int w, int h, const PixelFn& pixel) {
  std::vector<uint32_t> pixels(static_cast<size_t>(w) * h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) pixels[static_cast<size_t>(y) * w + x] = pixel(x, y) & 0xFFFFFF;
  ASSERT_TRUE(WriteRgbPng(path, w, h, pixels.data(), w));
}

void WriteBytes(const std::string& path, const std::string& bytes) {
  // Binary mode writes the bytes unchanged, and an empty string leaves an empty file.
  std::ofstream(path, std::ios::binary) << bytes;
}

}  // namespace ddtest
