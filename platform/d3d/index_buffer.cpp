/*
 * Implements an index buffer kept in memory: a byte vector of the requested length plus a
 * descriptor recording format, usage and pool. The constructor calls the device's Bind and, for
 * the default pool, registers the buffer with the device; the destructor undoes both. Lock hands
 * out a pointer into the bytes, one lock at a time, until Unlock. IndexAt reads single indices
 * back.
 */
#include "platform/d3d/index_buffer.h"

#include <cstring>

#include "platform/d3d/device.h"

IndexBuffer::IndexBuffer(Device* device, UINT length, DWORD usage, D3DFORMAT format, D3DPOOL pool)
    : device_(device), bytes_(length) {
  desc_ = D3DINDEXBUFFER_DESC{format, D3DRTYPE_INDEXBUFFER, usage, pool, length};
  device_->Bind();
  if (pool == D3DPOOL_DEFAULT) device_->RegisterDefaultPool(this);
}

IndexBuffer::~IndexBuffer() {
  if (desc_.Pool == D3DPOOL_DEFAULT) device_->UnregisterDefaultPool(this);
  device_->Unbind();
}

HRESULT IndexBuffer::GetDevice(IDirect3DDevice9** ppDevice) {
  if (!ppDevice) return D3DERR_INVALIDCALL;
  *ppDevice = device_;
  device_->AddRef();
  return D3D_OK;
}

IndexBuffer* IndexBuffer::From(IDirect3DIndexBuffer9* buffer) { return dynamic_cast<IndexBuffer*>(buffer); }

HRESULT IndexBuffer::Lock(UINT OffsetToLock, UINT SizeToLock, void** ppbData, DWORD) {
  // The size check subtracts instead of adding, so Offset + Size cannot wrap; with 16 bytes,
  // offset 12 and size 8 fails because 8 > 4.
  if (!ppbData || locked_ || OffsetToLock > bytes_.size() || SizeToLock > bytes_.size() - OffsetToLock)
    return D3DERR_INVALIDCALL;
  locked_ = true;
  *ppbData = bytes_.data() + OffsetToLock;
  return D3D_OK;
}

HRESULT IndexBuffer::Unlock() {
  if (!locked_) return D3DERR_INVALIDCALL;
  locked_ = false;
  return D3D_OK;
}

HRESULT IndexBuffer::GetDesc(D3DINDEXBUFFER_DESC* pDesc) {
  if (!pDesc) return D3DERR_INVALIDCALL;
  *pDesc = desc_;
  return D3D_OK;
}

bool IndexBuffer::IndexAt(UINT i, UINT& index) const {
  // Any format other than INDEX32 is read as 16-bit indices.
  size_t size = desc_.Format == D3DFMT_INDEX32 ? 4 : 2;
  // Widened before adding 1, so i = UINT_MAX cannot wrap. With 16-bit indices in 10 bytes, i = 5
  // needs 12 bytes and fails.
  if ((static_cast<size_t>(i) + 1) * size > bytes_.size()) return false;
  if (size == 4) {
    uint32_t v;
    // memcpy reads an index at any alignment, in native byte order.
    std::memcpy(&v, bytes_.data() + i * size, 4);
    index = v;
  } else {
    uint16_t v;
    std::memcpy(&v, bytes_.data() + i * size, 2);
    index = v;
  }
  return true;
}
