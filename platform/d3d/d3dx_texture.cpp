// D3DXCreateTexture and D3DXCreateTextureFromFileExA.

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/whole_file.h"
#include "platform/d3d/d3dx9.h"
#include "platform/d3d/device.h"
#include "platform/d3d/image_decoder.h"
#include "platform/d3d/texture.h"

namespace {

UINT NextPow2(UINT n) {
  UINT p = 1;
  while (p < n && p < (1u << 30)) p <<= 1;
  return p;
}

bool IsDefaultSize(UINT n) {
  return n == 0 || n == D3DX_DEFAULT || n == D3DX_DEFAULT_NONPOW2 || n == D3DX_FROM_FILE;
}

// Sizes as the device can take them: powers of two and squares only when
// its capabilities demand them.
void FitToDevice(UINT& w, UINT& h) {
  DWORD caps = Device::TextureCaps();
  if (caps & D3DPTEXTURECAPS_POW2) {
    w = NextPow2(w);
    h = NextPow2(h);
  }
  if (caps & D3DPTEXTURECAPS_SQUAREONLY) w = h = std::max(w, h);
}

D3DFORMAT TextureFormat(D3DFORMAT f) { return f == D3DFMT_X8R8G8B8 ? D3DFMT_X8R8G8B8 : D3DFMT_A8R8G8B8; }

// Puts the image into the texture: unscaled at the top-left with no filter
// (the rest stays 0x00000000), else scaled by point sampling.
void FillTexture(PixelBuffer& to, const DecodedImage& image, bool scale) {
  int tw = to.width(), th = to.height();
  if (!scale) {
    const int rows = std::min(th, image.height), columns = std::min(tw, image.width);
    if (to.is32()) {
      // 32-bit textures keep ARGB as it is (the X format with its alpha set).
      const uint32_t alpha = to.format() == D3DFMT_X8R8G8B8 ? 0xFF000000u : 0u;
      for (int y = 0; y < rows; ++y) {
        const uint32_t* from = image.argb.data() + static_cast<size_t>(y) * image.width;
        uint32_t* row = to.Row32(y);
        for (int x = 0; x < columns; ++x) row[x] = from[x] | alpha;
      }
      return;
    }
    for (int y = 0; y < rows; ++y)
      for (int x = 0; x < columns; ++x)
        to.SetArgb(x, y, image.argb[static_cast<size_t>(y) * image.width + x]);
    return;
  }
  for (int y = 0; y < th; ++y) {
    int sy = static_cast<int>((int64_t{y} * 2 + 1) * image.height / (int64_t{th} * 2));
    for (int x = 0; x < tw; ++x) {
      int sx = static_cast<int>((int64_t{x} * 2 + 1) * image.width / (int64_t{tw} * 2));
      to.SetArgb(x, y, image.argb[static_cast<size_t>(sy) * image.width + sx]);
    }
  }
}

}  // namespace

HRESULT D3DXCreateTexture(IDirect3DDevice9* pDevice, UINT Width, UINT Height, UINT, DWORD Usage,
                          D3DFORMAT Format, D3DPOOL Pool, IDirect3DTexture9** ppTexture) {
  if (!pDevice || !ppTexture) return D3DERR_INVALIDCALL;
  *ppTexture = nullptr;
  UINT w = IsDefaultSize(Width) ? 256 : Width;
  UINT h = IsDefaultSize(Height) ? 256 : Height;
  FitToDevice(w, h);
  return pDevice->CreateTexture(w, h, 1, Usage, TextureFormat(Format), Pool, ppTexture, nullptr);
}

HRESULT D3DXCreateTextureFromFileExA(IDirect3DDevice9* pDevice, LPCSTR pSrcFile, UINT Width, UINT Height,
                                     UINT, DWORD Usage, D3DFORMAT Format, D3DPOOL Pool, DWORD Filter, DWORD,
                                     D3DCOLOR ColorKey, D3DXIMAGE_INFO* pSrcInfo, PALETTEENTRY*,
                                     IDirect3DTexture9** ppTexture) {
  if (!pDevice || !pSrcFile || !ppTexture) return D3DERR_INVALIDCALL;
  *ppTexture = nullptr;
  std::vector<uint8_t> bytes;
  if (!ReadWholeFile(pSrcFile, whole_file::kPictureBytes, &bytes)) return D3DERR_NOTAVAILABLE;
  DecodedImage image;
  if (!ImageDecoder::Decode(bytes, image)) return D3DXERR_INVALIDDATA;
  if (ColorKey != 0)
    for (uint32_t& p : image.argb)
      if (p == ColorKey) p = 0;
  UINT w = IsDefaultSize(Width) ? static_cast<UINT>(image.width) : Width;
  UINT h = IsDefaultSize(Height) ? static_cast<UINT>(image.height) : Height;
  FitToDevice(w, h);
  IDirect3DTexture9* texture = nullptr;
  HRESULT hr = pDevice->CreateTexture(w, h, 1, Usage, TextureFormat(Format), Pool, &texture, nullptr);
  if (FAILED(hr)) return hr;
  FillTexture(Texture::From(texture)->level().pixels(), image, (Filter & 0xFF) != D3DX_FILTER_NONE);
  if (pSrcInfo) {
    *pSrcInfo = D3DXIMAGE_INFO{static_cast<UINT>(image.width),
                               static_cast<UINT>(image.height),
                               1,
                               1,
                               image.sourceFormat,
                               D3DRTYPE_TEXTURE,
                               image.fileFormat};
  }
  *ppTexture = texture;
  return D3D_OK;
}
