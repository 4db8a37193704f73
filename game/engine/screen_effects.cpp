/*
 * Draws wave and stripe effects by handing the strip lists from WaveStrips and StripeStrips to one
 * sorted batch, where each strip is a separate DDBlt with its own source and destination offsets.
 * The HSV functions open a surface for 32-bit pixel access through SurfaceDesc::ReadBack and
 * rewrite its ARGB texels with ShiftHsvArgb. Every successful open is paired with a WriteBack,
 * which releases the lock and gives render targets their pixels back. A surface that does not open
 * at 32 bits is left unchanged.
 */
#include "game/engine/screen_effects.h"

#include <algorithm>

#include "game/engine/blt_strips.h"
#include "game/engine/dd_batch.h"
#include "game/engine/dd_blit.h"
#include "game/engine/dd_state.h"
#include "game/engine/hsv_shift.h"

namespace {

// The batch is begun before the strips and flushed after them, so all strips of one effect are
// submitted together.
void DrawStrips(SurfaceDesc* dest, const std::vector<BltStrip>& strips, SurfaceDesc* src, int mode) {
  DDBeginSortedBatch(0);
  for (const BltStrip& s : strips) DDBlt(dest, s.dx, s.dy, s.w, s.h, src, s.sx, s.sy, mode);
  DDFlushSortedBatch();
}

// nPitch counts pixels, because ReadBack divides the byte pitch by the pixel size, so a row starts
// at a plain uint32_t offset.
uint32_t* Row(const PixelAccess& a, int y) { return static_cast<uint32_t*>(a.lpBits) + y * a.nPitch; }

// Pixel access to a 32-bit surface (the texel layout the shifts read).
bool Open32(SurfaceDesc* lpSD, PixelAccess* access) {
  if (!lpDevice || !lpDTCon || !lpSD) return false;
  if (!SurfaceDesc::ReadBack(lpSD, lpDTCon->nColorDepth, access)) return false;
  if (access->nBitDepth == 32) return true;
  // A surface that opened at another depth is unlocked at once, so the lock is not left held when
  // callers skip it.
  SurfaceDesc::WriteBack(access);
  return false;
}

void ShiftInPlace(SurfaceDesc* lpSD, int x, int y, int w, int h, int hue, int saturation, int value, int alpha) {
  PixelAccess a;
  if (!Open32(lpSD, &a)) return;
  // Starting at max(y, 0) and max(x, 0) and stopping at the accessible size keeps a partly
  // off-surface rectangle inside the surface. For example, x = -5 with w = 10 touches only columns
  // 0 to 4.
  for (int j = std::max(y, 0); j < y + h && j < a.nHeight; ++j) {
    uint32_t* row = Row(a, j);
    for (int i = std::max(x, 0); i < x + w && i < a.nWidth; ++i) {
      // Pixels whose alpha is 0 keep their value untouched.
      if ((row[i] >> 24) == 0) continue;
      uint32_t c = ShiftHsvArgb(row[i], hue, saturation, value);
      // With alpha 255 the shifted pixel keeps its own alpha; any other value has ScaleAlpha
      // combine the old alpha with the argument.
      if (alpha != 255) c = (c & 0xFFFFFF) | ScaleAlpha(c >> 24, alpha) << 24;
      row[i] = c;
    }
  }
  SurfaceDesc::WriteBack(&a);
}

}  // namespace

void DDBltWave(SurfaceDesc* dest, int x, int y, int w, int h, double cycles, double amplitude, double phase,
               int strip, SurfaceDesc* src, int sx, int sy, int mode, int columns) {
  // A strip height of zero or below draws nothing.
  if (strip <= 0) return;
  DrawStrips(dest, WaveStrips(x, y, w, h, cycles, amplitude, phase, strip, sx, sy, columns), src, mode);
}

void DDBltStripes(SurfaceDesc* dest, int x, int y, int w, int h, int strip, int offset, SurfaceDesc* src, int sx,
                  int sy, int mode, int columns) {
  // A strip of 0 draws the whole rectangle as one blit, with no offset.
  if (strip == 0) {
    DDBlt(dest, x, y, w, h, src, sx, sy, mode);
    return;
  }
  DrawStrips(dest, StripeStrips(x, y, w, h, strip, offset, sx, sy, columns), src, mode);
}

void DDShiftHsv(SurfaceDesc* lpSD, int x, int y, int w, int h, int hueDelta, int saturationDelta, int valueDelta,
                int alpha) {
  ShiftInPlace(lpSD, x, y, w, h, hueDelta, saturationDelta, valueDelta, alpha);
}

void DDCopyShiftHsv(SurfaceDesc* dest, int x, int y, int w, int h, SurfaceDesc* src, int hueDelta,
                    int saturationDelta, int valueDelta, int alpha) {
  PixelAccess from, to;
  if (!Open32(src, &from)) return;
  // If dest cannot be opened, the source's lock is released before returning.
  if (!Open32(dest, &to)) {
    SurfaceDesc::WriteBack(&from);
    return;
  }
  // The bounds take the smallest of the rectangle and both surfaces, so a copy between surfaces of
  // different sizes stays inside both.
  const int bottom = std::min({y + h, from.nHeight, to.nHeight});
  const int right = std::min({x + w, from.nWidth, to.nWidth});
  for (int j = std::max(y, 0); j < bottom; ++j)
    for (int i = std::max(x, 0); i < right; ++i) {
      const uint32_t s = Row(from, j)[i];
      // Unlike ShiftInPlace, this writes every pixel, including those with alpha 0, and always
      // passes the source alpha through ScaleAlpha.
      Row(to, j)[i] = (ShiftHsvArgb(s, hueDelta, saturationDelta, valueDelta) & 0xFFFFFF) |
                      ScaleAlpha(s >> 24, alpha) << 24;
    }
  SurfaceDesc::WriteBack(&to);
  SurfaceDesc::WriteBack(&from);
}

void RecolourSurface(SurfaceDesc* lpSD, int x, int y, int w, int h, WORD hueShift, WORD saturationShift,
                     WORD valueShift) {
  // Casting each WORD to short reads values above 0x7FFF as negative deltas. For example, 0xFFF6
  // becomes -10.
  ShiftInPlace(lpSD, x, y, w, h, static_cast<short>(hueShift), static_cast<short>(saturationShift),
               static_cast<short>(valueShift), 255);
}
