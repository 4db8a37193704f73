// The pixel path: draws and fills onto surfaces that cannot be render
// targets, and draws from system-memory textures, by plain pixel copies
// (no blending; mode 1 skips fully transparent source pixels).
#pragma once

#include <cstdint>

#include "game/engine/surface_desc.h"

// Copies source (sx, sy, sw, sh) into (dx, dy, dw, dh), scaled by
// truncation; a negative source width reads leftwards. 1 when drawn.
int DDPixelCopy(SurfaceDesc* dest, int dx, int dy, int dw, int dh, SurfaceDesc* src, int sx, int sy, int sw, int sh,
                int mode);
// Writes the colour into every pixel of the rectangle inside the surface.
void DDPixelFill(SurfaceDesc* lpSD, int x, int y, int w, int h, DWORD color);
// An ARGB value in a 16-bit format: each channel c becomes c * max / 255.
uint16_t DDPack16(D3DFORMAT format, uint32_t argb);
