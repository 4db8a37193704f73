/*
 * Helpers for Direct3D 9 renderer tests: DeviceFixture builds a HAL device on a small back buffer
 * and in TearDown releases it, expecting no other references to remain. MakeTexture and
 * MakeCoordTexture build one-level A8R8G8B8 textures from a pixel function, DrawQuad draws a
 * textured pre-transformed quad, and the Read and Lock helpers copy pixels back row by row. Every
 * object a helper creates is released before it returns, except the texture it hands to the
 * caller.
 */
#include "d3d_test_support.h"

#include <cstring>

namespace d3dtest {

void DeviceFixture::CreateDevice(UINT width, UINT height, D3DFORMAT format) {
  // Cleared at the start as well as in TearDown, so switches set by an earlier test never reach
  // this device.
  DeviceTestSwitches::ResetAll();
  d3d_ = Direct3DCreate9(D3D_SDK_VERSION);
  ASSERT_NE(d3d_, nullptr);
  // Cleared so a second CreateDevice call in one test starts from default parameters.
  params_ = D3DPRESENT_PARAMETERS{};
  params_.BackBufferWidth = width;
  params_.BackBufferHeight = height;
  params_.BackBufferFormat = format;
  params_.BackBufferCount = 1;
  params_.SwapEffect = D3DSWAPEFFECT_DISCARD;
  params_.Windowed = FALSE;
  params_.Flags = D3DPRESENTFLAG_LOCKABLE_BACKBUFFER;
  params_.PresentationInterval = D3DPRESENT_INTERVAL_IMMEDIATE;
  ASSERT_EQ(
      d3d_->CreateDevice(0, D3DDEVTYPE_HAL, nullptr, D3DCREATE_HARDWARE_VERTEXPROCESSING, &params_, &device_),
      D3D_OK);
}

void DeviceFixture::TearDown() {
  if (device_) {
    // Release returns the remaining count; zero means no texture, surface or other holder still
    // keeps the device alive.
    EXPECT_EQ(device_->Release(), 0u);
  }
  if (d3d_) {
    EXPECT_EQ(d3d_->Release(), 0u);
  }
  DeviceTestSwitches::ResetAll();
}

IDirect3DTexture9* MakeTexture(IDirect3DDevice9* device, UINT w, UINT h, D3DPOOL pool, DWORD usage,
                               const std::function<uint32_t(int, int)>& pixel) {
  IDirect3DTexture9* texture = nullptr;
  EXPECT_EQ(device->CreateTexture(w, h, 1, usage, D3DFMT_A8R8G8B8, pool, &texture, nullptr), D3D_OK);
  // Creation failed; the EXPECT above has already recorded it.
  if (!texture) return nullptr;
  if (usage & D3DUSAGE_RENDERTARGET) {
    // Render targets are not lockable: fill through a system surface.
    IDirect3DSurface9* system = nullptr;
    // A system-memory surface of the same size and format can be locked, then copied into level 0
    // with UpdateSurface.
    EXPECT_EQ(device->CreateOffscreenPlainSurface(w, h, D3DFMT_A8R8G8B8, D3DPOOL_SYSTEMMEM, &system, nullptr),
              D3D_OK);
    D3DLOCKED_RECT lr;
    EXPECT_EQ(system->LockRect(&lr, nullptr, 0), D3D_OK);
    // Pitch is in bytes and may exceed w * 4, so each row start is found in bytes before indexing
    // 32-bit pixels.
    for (UINT y = 0; y < h; ++y)
      for (UINT x = 0; x < w; ++x)
        reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(lr.pBits) + y * lr.Pitch)[x] = pixel(x, y);
    system->UnlockRect();
    IDirect3DSurface9* level = nullptr;
    texture->GetSurfaceLevel(0, &level);
    EXPECT_EQ(device->UpdateSurface(system, nullptr, level, nullptr), D3D_OK);
    level->Release();
    system->Release();
    return texture;
  }
  D3DLOCKED_RECT lr;
  EXPECT_EQ(texture->LockRect(0, &lr, nullptr, 0), D3D_OK);
  for (UINT y = 0; y < h; ++y)
    for (UINT x = 0; x < w; ++x)
      reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(lr.pBits) + y * lr.Pitch)[x] = pixel(x, y);
  texture->UnlockRect(0);
  return texture;
}

IDirect3DTexture9* MakeCoordTexture(IDirect3DDevice9* device, UINT w, UINT h) {
  // Texel (3, 2), for example, is 0xFF000203.
  return MakeTexture(device, w, h, D3DPOOL_MANAGED, 0,
                     [](int x, int y) { return 0xFF000000u | static_cast<uint32_t>(y) << 8 | x; });
}

HRESULT DrawQuad(IDirect3DDevice9* device, IDirect3DTexture9* texture, int dx, int dy, int dw, int dh, int sx,
                 int sy, int sw, int sh, D3DCOLOR diffuse) {
  struct Vertex {
    float x, y, z, rhw;
    DWORD color;
    float u, v;
  };
  // With no texture the divisors stay 1, keeping u and v finite.
  float tw = 1, th = 1;
  if (texture) {
    D3DSURFACE_DESC desc;
    texture->GetLevelDesc(0, &desc);
    tw = static_cast<float>(desc.Width);
    th = static_cast<float>(desc.Height);
  }
  // The -0.5 puts texel centres on pixel centres; dx = 2, dw = 4 gives x0 = 1.5 and x1 = 5.5,
  // covering pixels 2 to 5.
  float x0 = dx - 0.5f, y0 = dy - 0.5f, x1 = dx + dw - 0.5f, y1 = dy + dh - 0.5f;
  // sx = 4, sw = 8 on a 16-wide texture gives u0 = 0.25 and u1 = 0.75.
  float u0 = sx / tw, v0 = sy / th, u1 = (sx + sw) / tw, v1 = (sy + sh) / th;
  // As a triangle strip, vertices 0-1-2 and 1-2-3 form the two triangles of the rectangle.
  Vertex quad[4] = {{x0, y0, 0, 1, diffuse, u0, v0},
                    {x0, y1, 0, 1, diffuse, u0, v1},
                    {x1, y0, 0, 1, diffuse, u1, v0},
                    {x1, y1, 0, 1, diffuse, u1, v1}};
  IDirect3DVertexBuffer9* vb = nullptr;
  HRESULT hr =
      device->CreateVertexBuffer(sizeof(quad), D3DUSAGE_WRITEONLY,
                                 D3DFVF_XYZRHW | D3DFVF_DIFFUSE | D3DFVF_TEX1, D3DPOOL_MANAGED, &vb, nullptr);
  // Nothing is bound yet, so there is nothing to undo.
  if (FAILED(hr)) return hr;
  void* data;
  // A size of 0 locks the whole buffer.
  vb->Lock(0, 0, &data, 0);
  std::memcpy(data, quad, sizeof(quad));
  vb->Unlock();
  device->SetStreamSource(0, vb, 0, sizeof(Vertex));
  device->SetFVF(D3DFVF_XYZRHW | D3DFVF_DIFFUSE | D3DFVF_TEX1);
  device->SetTexture(0, texture);
  hr = device->DrawPrimitive(D3DPT_TRIANGLESTRIP, 0, 2);
  // Unbinding the buffer and texture leaves the device no reference to either, so the Release
  // below frees the buffer.
  device->SetStreamSource(0, nullptr, 0, 0);
  device->SetTexture(0, nullptr);
  vb->Release();
  return hr;
}

std::vector<uint32_t> ReadTarget(IDirect3DDevice9* device, IDirect3DSurface9* target) {
  D3DSURFACE_DESC desc;
  target->GetDesc(&desc);
  IDirect3DSurface9* system = nullptr;
  // Made with the target's own size and format, which GetRenderTargetData requires of the
  // destination.
  EXPECT_EQ(device->CreateOffscreenPlainSurface(desc.Width, desc.Height, desc.Format, D3DPOOL_SYSTEMMEM,
                                                &system, nullptr),
            D3D_OK);
  EXPECT_EQ(device->GetRenderTargetData(target, system), D3D_OK);
  std::vector<uint32_t> pixels;
  D3DLOCKED_RECT lr;
  EXPECT_EQ(system->LockRect(&lr, nullptr, 0), D3D_OK);
  for (UINT y = 0; y < desc.Height; ++y) {
    const uint8_t* row = static_cast<const uint8_t*>(lr.pBits) + y * lr.Pitch;
    for (UINT x = 0; x < desc.Width; ++x) {
      // 16-bit formats take two bytes per pixel; memcpy reads them without an unaligned load and
      // each is widened into the result.
      if (desc.Format == D3DFMT_R5G6B5 || desc.Format == D3DFMT_A1R5G5B5) {
        uint16_t v;
        std::memcpy(&v, row + x * 2, 2);
        pixels.push_back(v);
      } else {
        pixels.push_back(reinterpret_cast<const uint32_t*>(row)[x]);
      }
    }
  }
  system->UnlockRect();
  system->Release();
  return pixels;
}

std::vector<uint32_t> ReadTexture(IDirect3DDevice9* device, IDirect3DTexture9* renderTarget) {
  IDirect3DSurface9* level = nullptr;
  renderTarget->GetSurfaceLevel(0, &level);
  std::vector<uint32_t> pixels = ReadTarget(device, level);
  level->Release();
  return pixels;
}

std::vector<uint32_t> ReadBackBuffer(IDirect3DDevice9* device) {
  IDirect3DSurface9* bb = nullptr;
  // An empty vector tells the caller there was no back buffer to read.
  if (device->GetBackBuffer(0, 0, D3DBACKBUFFER_TYPE_MONO, &bb) != D3D_OK) return {};
  std::vector<uint32_t> pixels = ReadTarget(device, bb);
  bb->Release();
  return pixels;
}

std::vector<uint32_t> LockTexture(IDirect3DTexture9* texture) {
  D3DSURFACE_DESC desc;
  texture->GetLevelDesc(0, &desc);
  D3DLOCKED_RECT lr;
  std::vector<uint32_t> pixels;
  // Only for lockable textures such as managed ones; render-target textures go through
  // ReadTexture.
  EXPECT_EQ(texture->LockRect(0, &lr, nullptr, 0), D3D_OK);
  for (UINT y = 0; y < desc.Height; ++y)
    for (UINT x = 0; x < desc.Width; ++x)
      pixels.push_back(
          reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(lr.pBits) + y * lr.Pitch)[x]);
  texture->UnlockRect(0);
  return pixels;
}

void SetEngineStates(IDirect3DDevice9* device) {
  device->SetRenderState(D3DRS_CULLMODE, D3DCULL_NONE);
  device->SetRenderState(D3DRS_ZENABLE, D3DZB_FALSE);
  // With these two blend factors the result is source * alpha + destination * (1 - alpha).
  device->SetRenderState(D3DRS_ALPHABLENDENABLE, TRUE);
  device->SetRenderState(D3DRS_SRCBLEND, D3DBLEND_SRCALPHA);
  device->SetRenderState(D3DRS_DESTBLEND, D3DBLEND_INVSRCALPHA);
  device->SetTextureStageState(0, D3DTSS_COLORARG1, D3DTA_TEXTURE);
  device->SetTextureStageState(0, D3DTSS_COLORARG2, D3DTA_DIFFUSE);
  // Colour is texture times diffuse, while alpha comes from the texture alone.
  device->SetTextureStageState(0, D3DTSS_COLOROP, D3DTOP_MODULATE);
  device->SetTextureStageState(0, D3DTSS_ALPHAOP, D3DTOP_SELECTARG1);
  device->SetTextureStageState(0, D3DTSS_ALPHAARG1, D3DTA_TEXTURE);
  device->SetTextureStageState(0, D3DTSS_ALPHAARG2, D3DTA_DIFFUSE);
}

}  // namespace d3dtest
