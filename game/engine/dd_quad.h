// The engine's vertex and quad: four vertices top-left, bottom-left,
// top-right, bottom-right at pixel - 0.5, drawn as a triangle strip.
#pragma once

#include "game/engine/surface_desc.h"
#include "platform/d3d/d3d9.h"

struct DDVertex {
  float x, y, z, rhw;
  DWORD diffuse;
  float u, v;
};
static_assert(sizeof(DDVertex) == 28, "a vertex is 28 bytes");

inline constexpr DWORD kDDVertexFvf = D3DFVF_XYZRHW | D3DFVF_DIFFUSE | D3DFVF_TEX1;
inline constexpr UINT kDDQuadBytes = 4 * sizeof(DDVertex);

// The quad of (dx, dy, dw, dh) showing source (sx, sy, sw, sh) of src
// (null: no texture coordinates).
void DDMakeQuad(DDVertex* out, int dx, int dy, int dw, int dh, const SurfaceDesc* src, int sx, int sy, int sw, int sh,
                DWORD diffuse);
// Copies one quad into a vertex buffer. false when it cannot be locked.
bool DDWriteQuad(IDirect3DVertexBuffer9* buffer, const DDVertex* quad);
// Makes a buffer for n quads and an index buffer 0..4n-1; false on failure
// (both left null).
bool DDMakeQuadBuffers(UINT quads, IDirect3DVertexBuffer9** vertices, IDirect3DIndexBuffer9** indices);
