// A texture of one level, in A8R8G8B8 or X8R8G8B8.
#pragma once

#include <memory>

#include "platform/d3d/d3d9.h"
#include "platform/d3d/ref_counted.h"
#include "platform/d3d/surface.h"

class Device;

class Texture final : public IDirect3DTexture9, public RefCounted {
 public:
  // Binds the device for its lifetime.
  Texture(Device* device, UINT width, UINT height, D3DFORMAT format, DWORD usage, D3DPOOL pool);
  ~Texture() override;

  ULONG AddRef() override { return AddRefExternal(); }
  ULONG Release() override { return ReleaseExternal(); }
  HRESULT GetDevice(IDirect3DDevice9** ppDevice) override;
  D3DRESOURCETYPE GetType() override { return D3DRTYPE_TEXTURE; }
  DWORD GetLevelCount() override { return 1; }
  HRESULT GetLevelDesc(UINT Level, D3DSURFACE_DESC* pDesc) override;
  HRESULT GetSurfaceLevel(UINT Level, IDirect3DSurface9** ppSurfaceLevel) override;
  HRESULT LockRect(UINT Level, D3DLOCKED_RECT* pLockedRect, const RECT* pRect, DWORD Flags) override;
  HRESULT UnlockRect(UINT Level) override;

  // Our own texture behind an interface pointer, or null.
  static Texture* From(IDirect3DBaseTexture9* texture);

  Surface& level() { return *level_; }
  Device* device() const { return device_; }

 private:
  Device* device_;
  std::unique_ptr<Surface> level_;
};
