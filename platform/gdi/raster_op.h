// Ternary raster operations (ROP3) on raw pixel values.
#pragma once

#include <cstdint>

#include "platform/gdi/wingdi.h"

// The result of `rop` for pattern, source and destination bits.
inline uint32_t ApplyRop3(DWORD rop, uint32_t pat, uint32_t src, uint32_t dst) {
  switch (rop) {
    case SRCCOPY:
      return src;
    case SRCAND:
      return src & dst;
    case SRCPAINT:
      return src | dst;
    case SRCINVERT:
      return src ^ dst;
    case PATCOPY:
      return pat;
    case BLACKNESS:
      return 0;
    case WHITENESS:
      return 0xFFFFFFFFu;
    case DSTINVERT:
      return ~dst;
    case PATINVERT:
      return pat ^ dst;
  }
  // Bit n of the operation index is the result for P, S, D = n's bits 2, 1, 0.
  uint32_t index = (rop >> 16) & 0xFF, out = 0;
  for (uint32_t n = 0; n < 8; ++n) {
    if (!((index >> n) & 1)) continue;
    out |= ((n & 4) ? pat : ~pat) & ((n & 2) ? src : ~src) & ((n & 1) ? dst : ~dst);
  }
  return out;
}

inline bool RopUsesSource(DWORD rop) {
  uint32_t i = (rop >> 16) & 0xFF;
  return ((i >> 2) & 0x33) != (i & 0x33);
}

inline bool RopUsesPattern(DWORD rop) {
  uint32_t i = (rop >> 16) & 0xFF;
  return ((i >> 4) & 0x0F) != (i & 0x0F);
}
