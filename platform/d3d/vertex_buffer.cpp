/*
 * A vertex buffer is a fixed-length byte array that the caller fills through Lock and Unlock, one
 * lock at a time. It binds its device for its lifetime, and a default-pool buffer registers with
 * the device until destruction.
 */
#include "platform/d3d/vertex_buffer.h"

#include "platform/d3d/device.h"

VertexBuffer::VertexBuffer(Device* device, UINT length, DWORD usage, DWORD fvf, D3DPOOL pool)
    : device_(device), bytes_(length) {
  // The format is always D3DFMT_UNKNOWN; usage, pool, length and FVF are kept as given.
  desc_ = D3DVERTEXBUFFER_DESC{D3DFMT_UNKNOWN, D3DRTYPE_VERTEXBUFFER, usage, pool, length, fvf};
  device_->Bind();
  if (pool == D3DPOOL_DEFAULT) device_->RegisterDefaultPool(this);
}

VertexBuffer::~VertexBuffer() {
  if (desc_.Pool == D3DPOOL_DEFAULT) device_->UnregisterDefaultPool(this);
  device_->Unbind();
}

HRESULT VertexBuffer::GetDevice(IDirect3DDevice9** ppDevice) {
  if (!ppDevice) return D3DERR_INVALIDCALL;
  *ppDevice = device_;
  device_->AddRef();
  return D3D_OK;
}

VertexBuffer* VertexBuffer::From(IDirect3DVertexBuffer9* buffer) {
  return dynamic_cast<VertexBuffer*>(buffer);
}

HRESULT VertexBuffer::Lock(UINT OffsetToLock, UINT SizeToLock, void** ppbData, DWORD) {
  // Checking the size against the room left after the offset cannot overflow. For 100 bytes at
  // offset 60, a size of 40 passes and 41 fails; a size of 0 is accepted.
  if (!ppbData || locked_ || OffsetToLock > bytes_.size() || SizeToLock > bytes_.size() - OffsetToLock)
    return D3DERR_INVALIDCALL;
  locked_ = true;
  *ppbData = bytes_.data() + OffsetToLock;
  return D3D_OK;
}

HRESULT VertexBuffer::Unlock() {
  if (!locked_) return D3DERR_INVALIDCALL;
  // Unlocking only clears the flag, since the caller wrote straight into bytes_.
  locked_ = false;
  return D3D_OK;
}

HRESULT VertexBuffer::GetDesc(D3DVERTEXBUFFER_DESC* pDesc) {
  if (!pDesc) return D3DERR_INVALIDCALL;
  *pDesc = desc_;
  return D3D_OK;
}
