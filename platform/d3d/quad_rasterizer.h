// Draws one axis-aligned textured quad onto a pixel buffer.
//
// Fixed rules (where Direct3D 9 leaves room, this renderer decides):
// - Coverage: pixel centres sit at integer coordinates; a quad from x0 to x1
//   covers the pixels px with x0 <= px < x1 (same for rows). With vertices at
//   pixel - 0.5, a quad at (dx - 0.5) .. (dx + dw - 0.5) covers dx .. dx+dw-1.
// - Texels: texture coordinates are turned into texel positions (u * width,
//   snapped to the nearest integer when within 1/1024 of it) and sampled at
//   pixel centres with point sampling and wrap addressing: covered column i of
//   a quad drawn from source x sx, width sw, to width dw reads texel
//   floor(sx + (i + 0.5) * sw / dw). A negative sw (u decreasing to the right)
//   mirrors; likewise for rows.
// - Colour: stage 0 only. Arguments TEXTURE, DIFFUSE, TFACTOR, CURRENT (the
//   diffuse colour at stage 0); operations SELECTARG1, SELECTARG2, MODULATE;
//   colour DISABLE gives the diffuse colour, alpha DISABLE the diffuse alpha.
//   Other operations act as SELECTARG1. Without a texture, TEXTURE reads as
//   opaque white. The quad's diffuse colour is that of its first vertex.
// - MODULATE and blending round to nearest: (x * y + 127) / 255, and a blend
//   s * fs + d * fd is (s * fs + d * fd + 127) / 255, capped at 255. Blending
//   applies the same factors to all four channels (no separate alpha blend).
// - Every draw is clipped to the target.
#pragma once

#include <cstdint>

#include "platform/d3d/d3d9.h"
#include "platform/d3d/pixel_buffer.h"

// The 28-byte vertex of the XYZRHW | DIFFUSE | TEX1 format.
struct QuadVertex {
  float x, y, z, rhw;
  D3DCOLOR diffuse;
  float u, v;
};
static_assert(sizeof(QuadVertex) == 28);

// Texture-stage values of stage 0.
struct StageState {
  DWORD colorOp = D3DTOP_MODULATE;
  DWORD colorArg1 = D3DTA_TEXTURE;
  DWORD colorArg2 = D3DTA_CURRENT;
  DWORD alphaOp = D3DTOP_SELECTARG1;
  DWORD alphaArg1 = D3DTA_TEXTURE;
  DWORD alphaArg2 = D3DTA_CURRENT;
};

// Everything a draw reads besides the vertices and the two buffers.
struct DrawStates {
  StageState stage;
  D3DCOLOR textureFactor = 0xFFFFFFFF;
  bool blendEnable = false;
  DWORD srcBlend = D3DBLEND_ONE;
  DWORD destBlend = D3DBLEND_ZERO;
};

class QuadRasterizer {
 public:
  // Draws the quad spanned by four vertices (any order) onto target, reading
  // texture (may be null). Returns false, drawing nothing, when the vertices
  // do not form an axis-aligned rectangle with an axis-aligned texture mapping.
  static bool DrawQuad(PixelBuffer& target, const PixelBuffer* texture, const QuadVertex* v,
                       const DrawStates& states);

  // (x * y + 127) / 255 for x * y up to 255 * 255 (exposed for tests).
  static uint32_t MulDiv255(uint32_t x, uint32_t y) {
    uint32_t t = x * y + 128;
    return (t + (t >> 8)) >> 8;
  }
};
