/*
 * A texture with exactly one level surface, which it owns and which points back to it for its
 * reference counts. Every per-level call accepts only level 0 and forwards to that surface. The
 * texture binds its device and registers with it when it is in the default pool.
 */
#include "platform/d3d/texture.h"

#include "platform/d3d/device.h"

Texture::Texture(Device* device, UINT width, UINT height, D3DFORMAT format, DWORD usage, D3DPOOL pool)
    : device_(device), level_(std::make_unique<Surface>(this, width, height, format, usage, pool)) {
  device_->Bind();
  if (pool == D3DPOOL_DEFAULT) device_->RegisterDefaultPool(this);
}

Texture::~Texture() {
  // The pool is read from the level, so this must run before level_ is reset.
  if (level_->desc().Pool == D3DPOOL_DEFAULT) device_->UnregisterDefaultPool(this);
  level_.reset();
  device_->Unbind();
}

HRESULT Texture::GetDevice(IDirect3DDevice9** ppDevice) {
  if (!ppDevice) return D3DERR_INVALIDCALL;
  *ppDevice = device_;
  device_->AddRef();
  return D3D_OK;
}

Texture* Texture::From(IDirect3DBaseTexture9* texture) { return dynamic_cast<Texture*>(texture); }

HRESULT Texture::GetLevelDesc(UINT Level, D3DSURFACE_DESC* pDesc) {
  if (Level != 0) return D3DERR_INVALIDCALL;
  return level_->GetDesc(pDesc);
}

HRESULT Texture::GetSurfaceLevel(UINT Level, IDirect3DSurface9** ppSurfaceLevel) {
  if (Level != 0 || !ppSurfaceLevel) return D3DERR_INVALIDCALL;
  // The reference handed out with the surface is counted on the texture, the surface's owner.
  AddRefExternal();
  *ppSurfaceLevel = level_.get();
  return D3D_OK;
}

HRESULT Texture::LockRect(UINT Level, D3DLOCKED_RECT* pLockedRect, const RECT* pRect, DWORD Flags) {
  if (Level != 0) return D3DERR_INVALIDCALL;
  return level_->LockRect(pLockedRect, pRect, Flags);
}

HRESULT Texture::UnlockRect(UINT Level) {
  if (Level != 0) return D3DERR_INVALIDCALL;
  return level_->UnlockRect();
}
