/*
 * A surface is either standalone, holding its own references and a binding on the device, or a
 * texture's level, whose AddRef and Release go to the texture through owner(). Default-pool
 * standalone surfaces register with the device and unregister on destruction. LockRect hands out a
 * pointer into the pixel buffer, and UnlockRect marks the buffer written.
 */
#include "platform/d3d/surface.h"

#include "platform/d3d/device.h"
#include "platform/d3d/texture.h"

Surface* Surface::CreateStandalone(Device* device, UINT width, UINT height, D3DFORMAT format, DWORD usage,
                                   D3DPOOL pool, bool lockable) {
  return new Surface(device, width, height, format, usage, pool, lockable);
}

Surface::Surface(Device* device, UINT width, UINT height, D3DFORMAT format, DWORD usage, D3DPOOL pool,
                 bool lockable)
    : device_(device),
      pixels_(static_cast<int>(width), static_cast<int>(height), format),
      lockable_(lockable) {
  // Multisample type and quality are always none and zero.
  desc_ = D3DSURFACE_DESC{format, D3DRTYPE_SURFACE, usage, pool, D3DMULTISAMPLE_NONE, 0, width, height};
  device_->Bind();
  if (pool == D3DPOOL_DEFAULT) device_->RegisterDefaultPool(this);
}

// A texture level: lockable unless it lives in the default pool without
// being dynamic (render targets are read through GetRenderTargetData).
Surface::Surface(Texture* container, UINT width, UINT height, D3DFORMAT format, DWORD usage, D3DPOOL pool)
    : container_(container),
      pixels_(static_cast<int>(width), static_cast<int>(height), format),
      lockable_(pool != D3DPOOL_DEFAULT || (usage & D3DUSAGE_DYNAMIC) != 0) {
  desc_ = D3DSURFACE_DESC{format, D3DRTYPE_SURFACE, usage, pool, D3DMULTISAMPLE_NONE, 0, width, height};
}

Surface::~Surface() {
  if (device_) {
    if (desc_.Pool == D3DPOOL_DEFAULT) device_->UnregisterDefaultPool(this);
    device_->Unbind();
  }
}

ULONG Surface::AddRef() { return owner().AddRefExternal(); }
ULONG Surface::Release() { return owner().ReleaseExternal(); }

// Level surfaces share the texture's counts, so releasing one the caller got from GetSurfaceLevel
// releases the texture.
RefCounted& Surface::owner() { return container_ ? static_cast<RefCounted&>(*container_) : *this; }

Device* Surface::device() const { return container_ ? container_->device() : device_; }

HRESULT Surface::GetDevice(IDirect3DDevice9** ppDevice) {
  if (!ppDevice) return D3DERR_INVALIDCALL;
  *ppDevice = device();
  (*ppDevice)->AddRef();
  return D3D_OK;
}

Surface* Surface::From(IDirect3DSurface9* surface) { return dynamic_cast<Surface*>(surface); }

HRESULT Surface::GetDesc(D3DSURFACE_DESC* pDesc) {
  if (!pDesc) return D3DERR_INVALIDCALL;
  *pDesc = desc_;
  return D3D_OK;
}

HRESULT Surface::LockRect(D3DLOCKED_RECT* pLockedRect, const RECT* pRect, DWORD) {
  // Only one lock at a time; Flags is ignored.
  if (!pLockedRect || !lockable_ || locked_) return D3DERR_INVALIDCALL;
  int x = 0, y = 0;
  if (pRect) {
    // The rectangle must be non-empty and lie inside the buffer; right and bottom are exclusive.
    if (pRect->left < 0 || pRect->top < 0 || pRect->left >= pRect->right || pRect->top >= pRect->bottom ||
        pRect->right > pixels_.width() || pRect->bottom > pixels_.height())
      return D3DERR_INVALIDCALL;
    x = pRect->left;
    y = pRect->top;
  }
  locked_ = true;
  pLockedRect->Pitch = pixels_.pitch();
  // pBits points at the rectangle's top-left, while Pitch stays the full row pitch. Left 4, top 2
  // in a 4-byte format gives row 2 plus 16 bytes.
  pLockedRect->pBits = pixels_.Row(y) + x * PixelBuffer::BytesPerPixel(pixels_.format());
  return D3D_OK;
}

HRESULT Surface::UnlockRect() {
  if (!locked_) return D3DERR_INVALIDCALL;
  locked_ = false;
  // Unlock records the write whether or not the caller changed any pixels.
  pixels_.MarkWritten();
  return D3D_OK;
}
