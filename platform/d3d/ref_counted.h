// Lifetime of the renderer's objects.
//
// Two counts: references the caller holds (AddRef/Release, what Release
// returns) and bindings the device holds (render target, textures, streams).
// Direct3D 9 keeps bindings out of the public count, and Reset looks only at
// the public one; the object dies when both reach zero.
#pragma once

#include <atomic>
#include <cstdint>

#include "platform/core/win32.h"

class RefCounted {
 public:
  RefCounted() = default;
  RefCounted(const RefCounted&) = delete;
  RefCounted& operator=(const RefCounted&) = delete;

  // Public reference count (starts at 1).
  ULONG AddRefExternal();
  ULONG ReleaseExternal();
  ULONG ExternalRefs() const;
  // A binding by the device.
  void Bind();
  void Unbind();

 protected:
  virtual ~RefCounted() = default;
  // Runs when the last public reference goes, before bindings are looked at.
  virtual void OnLastExternalRelease() {}

 private:
  void DropAndMaybeDelete(uint64_t amount);
  // Low 32 bits: public references; high 32 bits: bindings.
  std::atomic<uint64_t> counts_{1};
};
