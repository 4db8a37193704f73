// Picture effects: waves and stripes drawn strip by strip through the
// textured-draw batch, and HSV shifts on a surface's pixels.
#pragma once

#include "game/engine/surface_desc.h"

// Draws source (sx, sy, w, h) at (x, y) in strips displaced along a sine
// wave (see WaveStrips).
void DDBltWave(SurfaceDesc* dest, int x, int y, int w, int h, double cycles, double amplitude, double phase,
               int strip, SurfaceDesc* src, int sx, int sy, int mode, int columns);
// Draws source (sx, sy, w, h) at (x, y) in whole strips, alternate strips
// moved by -offset and +offset (see StripeStrips).
void DDBltStripes(SurfaceDesc* dest, int x, int y, int w, int h, int strip, int offset, SurfaceDesc* src, int sx,
                  int sy, int mode, int columns);
// Recolours a rectangle in place; pixels with alpha 0 are left alone; an
// alpha argument other than 255 scales each pixel's alpha.
void DDShiftHsv(SurfaceDesc* lpSD, int x, int y, int w, int h, int hueDelta, int saturationDelta, int valueDelta,
                int alpha);
// Writes the recoloured pixels of source's rectangle into the same
// rectangle of dest (same size), every pixel, alpha scaled by the argument.
void DDCopyShiftHsv(SurfaceDesc* dest, int x, int y, int w, int h, SurfaceDesc* src, int hueDelta,
                    int saturationDelta, int valueDelta, int alpha);
// Recolours a rectangle with 16-bit shifts (the character textures).
void RecolourSurface(SurfaceDesc* lpSD, int x, int y, int w, int h, WORD hueShift, WORD saturationShift,
                     WORD valueShift);
