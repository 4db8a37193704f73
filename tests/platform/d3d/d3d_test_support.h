// Small helpers shared by the renderer tests: a device on a small back
// buffer, textures filled from pixel lists, engine-style quad draws and
// read-back of render targets.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <vector>

#include "platform/d3d/d3d9.h"
#include "platform/d3d/device_test_switches.h"

namespace d3dtest {

// A device with a lockable full-screen back buffer of the given size.
class DeviceFixture : public ::testing::Test {
 protected:
  void SetUp() override { CreateDevice(16, 12, D3DFMT_X8R8G8B8); }
  void TearDown() override;
  void CreateDevice(UINT width, UINT height, D3DFORMAT format);

  IDirect3D9* d3d_ = nullptr;
  IDirect3DDevice9* device_ = nullptr;
  D3DPRESENT_PARAMETERS params_{};
};

// A texture (one level) of the pool and usage, filled with pixel(x, y).
IDirect3DTexture9* MakeTexture(IDirect3DDevice9* device, UINT w, UINT h, D3DPOOL pool, DWORD usage,
                               const std::function<uint32_t(int, int)>& pixel);
// A texture whose texels all differ: 0xFF000000 | y << 8 | x.
IDirect3DTexture9* MakeCoordTexture(IDirect3DDevice9* device, UINT w, UINT h);

// Draws source (sx, sy, sw, sh) of the texture at (dx, dy, dw, dh) the way the
// engine does: one vertex buffer quad, top-left, bottom-left, top-right,
// bottom-right, at pixel - 0.5, u = x / texture width.
HRESULT DrawQuad(IDirect3DDevice9* device, IDirect3DTexture9* texture, int dx, int dy, int dw, int dh, int sx,
                 int sy, int sw, int sh, D3DCOLOR diffuse = 0xFFFFFFFF);

// All pixels of a render target (texture level or back buffer), row by row,
// read through GetRenderTargetData.
std::vector<uint32_t> ReadTarget(IDirect3DDevice9* device, IDirect3DSurface9* target);
std::vector<uint32_t> ReadTexture(IDirect3DDevice9* device, IDirect3DTexture9* renderTarget);
// All pixels of the back buffer.
std::vector<uint32_t> ReadBackBuffer(IDirect3DDevice9* device);
// Pixels of a lockable texture.
std::vector<uint32_t> LockTexture(IDirect3DTexture9* texture);

// Sets the engine's default states: no culling, alpha blending over.
void SetEngineStates(IDirect3DDevice9* device);

}  // namespace d3dtest
