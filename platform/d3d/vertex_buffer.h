// Vertex memory for DrawPrimitive.
#pragma once

#include <vector>

#include "platform/d3d/d3d9.h"
#include "platform/d3d/ref_counted.h"

class Device;

// The buffer holds the device bound from construction to destruction and counts its references
// through RefCounted.
class VertexBuffer final : public IDirect3DVertexBuffer9, public RefCounted {
 public:
  // Binds the device for its lifetime.
  VertexBuffer(Device* device, UINT length, DWORD usage, DWORD fvf, D3DPOOL pool);
  ~VertexBuffer() override;

  ULONG AddRef() override { return AddRefExternal(); }
  ULONG Release() override { return ReleaseExternal(); }
  HRESULT GetDevice(IDirect3DDevice9** ppDevice) override;
  D3DRESOURCETYPE GetType() override { return D3DRTYPE_VERTEXBUFFER; }
  HRESULT Lock(UINT OffsetToLock, UINT SizeToLock, void** ppbData, DWORD Flags) override;
  HRESULT Unlock() override;
  HRESULT GetDesc(D3DVERTEXBUFFER_DESC* pDesc) override;

  // Our own buffer behind an interface pointer, or null.
  static VertexBuffer* From(IDirect3DVertexBuffer9* buffer);

  // The buffer's contents as last written through Lock; its length is fixed at construction.
  const std::vector<uint8_t>& bytes() const { return bytes_; }
  // Read from the stored description, which keeps the pool passed to the constructor.
  D3DPOOL pool() const { return desc_.Pool; }

 private:
  Device* device_;
  D3DVERTEXBUFFER_DESC desc_{};
  std::vector<uint8_t> bytes_;
  // Set by Lock and cleared by Unlock; while set, a second Lock fails.
  bool locked_ = false;
};
