// Block transfers between pixel surfaces, in device coordinates, with
// silent clipping to both surfaces and the destination's clip rectangle.
#pragma once

#include "platform/gdi/pixel_surface.h"

class Blitter {
 public:
  // BitBlt: w x h pixels from (sx, sy) of src (null when the operation
  // uses no source) to (x, y) of dst. `pattern` is a raw value of dst.
  static void Bit(PixelSurface& dst, const RECT& clip, int x, int y, int w, int h, const PixelSurface* src,
                  int sx, int sy, DWORD rop, uint32_t pattern);
  // StretchBlt: a negative extent covers the pixels before its start edge
  // (x + w .. x - 1), read or written in reverse, so opposite signs mirror:
  // (x + w, -w) from (x, w) mirrors a block in place. `mode` is the
  // stretch mode.
  static void Stretch(PixelSurface& dst, const RECT& clip, int x, int y, int w, int h,
                      const PixelSurface& src, int sx, int sy, int sw, int sh, DWORD rop, int mode,
                      uint32_t pattern);
};
