// Kernel objects behind HANDLE values (files, find handles, and whatever
// other layers add): a handle is the address of a live KernelObject, checked
// against the table of live objects before every use.
#pragma once

#include <atomic>
#include <cstdint>

#include "platform/core/win32.h"

// Base of every object that CloseHandle (or FindClose) can close.
class KernelObject {
 public:
  KernelObject() = default;
  virtual ~KernelObject() = default;
  KernelObject(const KernelObject&) = delete;
  KernelObject& operator=(const KernelObject&) = delete;
  // Releases the object's resources; the result is CloseHandle's.
  virtual BOOL Close() { return TRUE; }
};

// Registers a new object and gives its handle (the object is owned by the
// table until the handle is closed).
HANDLE RegisterKernelObject(KernelObject* object);
// The live object for a handle, or null (a closed, foreign or invalid handle).
KernelObject* LookupKernelObject(HANDLE handle);
namespace kernel_object_detail {
// Bumped (release) by every close.
extern constinit std::atomic<uint64_t> g_closes;
}  // namespace kernel_object_detail

// Counts every close so far: a look-up made while the count stays the same
// is still valid.
inline uint64_t KernelObjectCloses() {
  return kernel_object_detail::g_closes.load(std::memory_order_acquire);
}
// The live object of type T for a handle, or null.
template <class T>
T* LookupKernelObjectAs(HANDLE handle) {
  return dynamic_cast<T*>(LookupKernelObject(handle));
}
// Removes the object from the table, calls its Close and deletes it.
// FALSE with ERROR_INVALID_HANDLE for a handle that is not live.
BOOL CloseHandle(HANDLE handle);
