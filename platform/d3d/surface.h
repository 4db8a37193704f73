// A surface: a texture's level, the back buffer or an off-screen plain
// surface, holding its pixels.
#pragma once

#include "platform/d3d/d3d9.h"
#include "platform/d3d/pixel_buffer.h"
#include "platform/d3d/ref_counted.h"

class Device;
class Texture;

class Surface final : public IDirect3DSurface9, public RefCounted {
 public:
  // A standalone surface (back buffer, plain surface); binds the device.
  static Surface* CreateStandalone(Device* device, UINT width, UINT height, D3DFORMAT format, DWORD usage,
                                   D3DPOOL pool, bool lockable);
  // The level surface of a texture; its references are the texture's.
  Surface(Texture* container, UINT width, UINT height, D3DFORMAT format, DWORD usage, D3DPOOL pool);
  ~Surface() override;

  ULONG AddRef() override;
  ULONG Release() override;
  HRESULT GetDevice(IDirect3DDevice9** ppDevice) override;
  D3DRESOURCETYPE GetType() override { return D3DRTYPE_SURFACE; }
  HRESULT GetDesc(D3DSURFACE_DESC* pDesc) override;
  HRESULT LockRect(D3DLOCKED_RECT* pLockedRect, const RECT* pRect, DWORD Flags) override;
  HRESULT UnlockRect() override;

  // Our own surface behind an interface pointer, or null.
  static Surface* From(IDirect3DSurface9* surface);

  PixelBuffer& pixels() { return pixels_; }
  const D3DSURFACE_DESC& desc() const { return desc_; }
  bool isRenderTarget() const { return (desc_.Usage & D3DUSAGE_RENDERTARGET) != 0; }
  bool isLocked() const { return locked_; }
  Device* device() const;
  // What holds the references: the container texture, or the surface itself.
  RefCounted& owner();

 private:
  Surface(Device* device, UINT width, UINT height, D3DFORMAT format, DWORD usage, D3DPOOL pool,
          bool lockable);

  Device* device_ = nullptr;  // standalone surfaces only
  Texture* container_ = nullptr;
  D3DSURFACE_DESC desc_{};
  PixelBuffer pixels_;
  bool lockable_ = true;
  bool locked_ = false;
};
