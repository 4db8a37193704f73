// Index memory for DrawIndexedPrimitive (16- or 32-bit indices).
#pragma once

#include <vector>

#include "platform/d3d/d3d9.h"
#include "platform/d3d/ref_counted.h"

class Device;

class IndexBuffer final : public IDirect3DIndexBuffer9, public RefCounted {
 public:
  // Binds the device for its lifetime.
  IndexBuffer(Device* device, UINT length, DWORD usage, D3DFORMAT format, D3DPOOL pool);
  ~IndexBuffer() override;

  ULONG AddRef() override { return AddRefExternal(); }
  ULONG Release() override { return ReleaseExternal(); }
  HRESULT GetDevice(IDirect3DDevice9** ppDevice) override;
  D3DRESOURCETYPE GetType() override { return D3DRTYPE_INDEXBUFFER; }
  HRESULT Lock(UINT OffsetToLock, UINT SizeToLock, void** ppbData, DWORD Flags) override;
  HRESULT Unlock() override;
  HRESULT GetDesc(D3DINDEXBUFFER_DESC* pDesc) override;

  // Our own buffer behind an interface pointer, or null.
  static IndexBuffer* From(IDirect3DIndexBuffer9* buffer);

  // Index number i, or false when it lies outside the buffer.
  bool IndexAt(UINT i, UINT& index) const;
  D3DPOOL pool() const { return desc_.Pool; }

 private:
  Device* device_;
  D3DINDEXBUFFER_DESC desc_{};
  std::vector<uint8_t> bytes_;
  bool locked_ = false;
};
