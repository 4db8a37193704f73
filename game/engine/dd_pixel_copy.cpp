/*
 * Draws and fills surfaces by writing pixels directly instead of going through the device.
 * DDPixelCopy and DDPixelFill open each surface with SurfaceDesc::ReadBack and wrap the opened
 * memory in Pixels, which keeps every access inside the surface and packs ARGB through DDPack16 on
 * 16-bit surfaces. Every surface that was opened is closed with WriteBack, whether or not anything
 * was drawn. Copy walks the destination rectangle and finds one source pixel for each destination
 * pixel, either one for one or through ScaledIndex.
 */
#include "game/engine/dd_pixel_copy.h"

#include <cstdint>

#include "game/engine/dd_state.h"

namespace {

bool Is32(D3DFORMAT f) { return f == D3DFMT_A8R8G8B8 || f == D3DFMT_X8R8G8B8; }
bool Is16(D3DFORMAT f) { return f == D3DFMT_R5G6B5 || f == D3DFMT_A1R5G5B5; }

// Scales one 8-bit channel to 0..max by truncation. With max 31, 0x80 gives 128*31/255 = 15, and
// only 255 reaches max; so the A1R5G5B5 alpha bit is set only for alpha 255.
uint32_t Field(uint32_t argb, int shift, uint32_t max) { return ((argb >> shift) & 0xFF) * max / 255; }

// Reads and writes pixels of one opened surface.
class Pixels {
 public:
  explicit Pixels(const PixelAccess& a) : a_(a) {}
  bool Inside(int x, int y) const { return x >= 0 && y >= 0 && x < a_.nWidth && y < a_.nHeight; }
  uint32_t Get(int x, int y) const { return static_cast<const uint32_t*>(a_.lpBits)[Offset(x, y)]; }
  void Put(int x, int y, uint32_t argb) {
    if (a_.nBytesPerPixel == 4)
      static_cast<uint32_t*>(a_.lpBits)[Offset(x, y)] = argb;
    else
      static_cast<uint16_t*>(a_.lpBits)[Offset(x, y)] = DDPack16(a_.format, argb);
  }

 private:
  size_t Offset(int x, int y) const { return static_cast<size_t>(y) * a_.nPitch + x; }
  const PixelAccess& a_;
};

// Source row or column n of a scaled draw; leftwards for a negative size.
int ScaledIndex(int start, int i, int size, int destSize) {
  // The 64-bit product keeps i*size from overflowing, and the division truncates toward zero. Size
  // 2 over destSize 4 gives n = 0,0,1,1. Size -4 over 4 gives n = 0,-1,-2,-3, and the -1 below
  // turns start 10 into 9,8,7,6.
  int n = static_cast<int>(static_cast<int64_t>(i) * size / destSize);
  return size < 0 ? start + n - 1 : start + n;
}

void Copy(Pixels& to, Pixels& from, int dx, int dy, int dw, int dh, int sx, int sy, int sw, int sh, int mode) {
  bool sameSize = sw == dw && sh == dh;
  for (int j = 0; j < dh; ++j) {
    int row = sameSize ? sy + j : ScaledIndex(sy, j, sh, dh);
    for (int i = 0; i < dw; ++i) {
      int col = sameSize ? sx + i : ScaledIndex(sx, i, sw, dw);
      if (!to.Inside(dx + i, dy + j) || !from.Inside(col, row)) continue;
      uint32_t p = from.Get(col, row);
      // Mode 1 skips pixels whose alpha byte is zero.
      if (mode == 1 && p < 0x01000000u) continue;
      to.Put(dx + i, dy + j, p);
    }
  }
}

}  // namespace

uint16_t DDPack16(D3DFORMAT format, uint32_t argb) {
  if (format == D3DFMT_R5G6B5)
    return static_cast<uint16_t>(Field(argb, 16, 31) << 11 | Field(argb, 8, 63) << 5 | Field(argb, 0, 31));
  return static_cast<uint16_t>(Field(argb, 24, 1) << 15 | Field(argb, 16, 31) << 10 | Field(argb, 8, 31) << 5 |
                               Field(argb, 0, 31));
}

int DDPixelCopy(SurfaceDesc* dest, int dx, int dy, int dw, int dh, SurfaceDesc* src, int sx, int sy, int sw, int sh,
                int mode) {
  // Copying a surface onto itself, an empty destination or a zero-size source draws nothing and
  // opens no surface.
  if (dest == src || dw <= 0 || dh <= 0 || sw == 0 || sh == 0) return 0;
  PixelAccess to, from;
  if (!SurfaceDesc::ReadBack(dest, 32, &to)) return 0;
  if (!SurfaceDesc::ReadBack(src, 32, &from)) {
    SurfaceDesc::WriteBack(&to);
    return 0;
  }
  // Only 32-bit sources are read, into 32- or 16-bit destinations; any other pair closes both
  // surfaces unchanged and returns 0.
  bool drawn = Is32(from.format) && (Is32(to.format) || Is16(to.format));
  if (drawn) {
    Pixels target(to), source(from);
    Copy(target, source, dx, dy, dw, dh, sx, sy, sw, sh, mode);
  }
  SurfaceDesc::WriteBack(&from);
  SurfaceDesc::WriteBack(&to);
  return drawn ? 1 : 0;
}

void DDPixelFill(SurfaceDesc* lpSD, int x, int y, int w, int h, DWORD color) {
  PixelAccess access;
  if (!SurfaceDesc::ReadBack(lpSD, 32, &access)) return;
  Pixels pixels(access);
  for (int j = y; j < y + h; ++j)
    for (int i = x; i < x + w; ++i)
      if (pixels.Inside(i, j)) pixels.Put(i, j, color);
  SurfaceDesc::WriteBack(&access);
}
