/*
 * Builds the engine's four-vertex quads and the buffers they are drawn from. DDMakeQuad fills
 * screen positions and texture coordinates. DDWriteQuad copies one quad into a surface's vertex
 * buffer, and DDMakeQuadBuffers makes a batch vertex buffer with a matching index buffer.
 */
#include "game/engine/dd_quad.h"

#include <cstring>
#include <vector>

#include "game/engine/dd_state.h"

void DDMakeQuad(DDVertex* out, int dx, int dy, int dw, int dh, const SurfaceDesc* src, int sx, int sy, int sw, int sh,
                DWORD diffuse) {
  // The half-pixel shift lines texel centres up with pixel centres for Direct3D 9 pretransformed
  // vertices.
  float x0 = static_cast<float>(dx) - 0.5f, y0 = static_cast<float>(dy) - 0.5f;
  float x1 = static_cast<float>(dx + dw) - 0.5f, y1 = static_cast<float>(dy + dh) - 0.5f;
  float u0 = 0, v0 = 0, u1 = 0, v1 = 0;
  if (src && src->nTexWidth > 0 && src->nTexHeight > 0) {
    float tw = static_cast<float>(src->nTexWidth), th = static_cast<float>(src->nTexHeight);
    // Coordinates are divided by the padded texture size, not the image size: sx 0 and sw 100 on a
    // 128-wide texture give u from 0 to 0.78125.
    u0 = static_cast<float>(sx) / tw;
    v0 = static_cast<float>(sy) / th;
    u1 = static_cast<float>(sx + sw) / tw;
    v1 = static_cast<float>(sy + sh) / th;
  }
  out[0] = DDVertex{x0, y0, 0, 1, diffuse, u0, v0};
  out[1] = DDVertex{x0, y1, 0, 1, diffuse, u0, v1};
  out[2] = DDVertex{x1, y0, 0, 1, diffuse, u1, v0};
  out[3] = DDVertex{x1, y1, 0, 1, diffuse, u1, v1};
}

bool DDWriteQuad(IDirect3DVertexBuffer9* buffer, const DDVertex* quad) {
  void* data = nullptr;
  if (!buffer || FAILED(buffer->Lock(0, kDDQuadBytes, &data, 0))) return false;
  std::memcpy(data, quad, kDDQuadBytes);
  buffer->Unlock();
  return true;
}

bool DDMakeQuadBuffers(UINT quads, IDirect3DVertexBuffer9** vertices, IDirect3DIndexBuffer9** indices) {
  *vertices = nullptr;
  *indices = nullptr;
  if (FAILED(lpDevice->CreateVertexBuffer(quads * kDDQuadBytes, D3DUSAGE_WRITEONLY, kDDVertexFvf, D3DPOOL_MANAGED,
                                          vertices, nullptr)))
    return false;
  // Each quad takes four 16-bit indices, 8 bytes. They are filled 0, 1, 2, ... so each quad's
  // vertices are read in buffer order; only quads*4 up to 65536 gives distinct indices.
  if (FAILED(lpDevice->CreateIndexBuffer(quads * 8, D3DUSAGE_WRITEONLY, D3DFMT_INDEX16, D3DPOOL_MANAGED, indices,
                                         nullptr))) {
    (*vertices)->Release();
    *vertices = nullptr;
    return false;
  }
  void* data = nullptr;
  if (SUCCEEDED((*indices)->Lock(0, 0, &data, 0))) {
    auto* index = static_cast<WORD*>(data);
    for (UINT i = 0; i < quads * 4; ++i) index[i] = static_cast<WORD>(i);
    (*indices)->Unlock();
  }
  return true;
}
