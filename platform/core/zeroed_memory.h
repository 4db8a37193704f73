// Storage that comes zeroed without being written: large blocks are fresh
// pages of the system, in whole large pages where it gives them, so a
// buffer that is filled at once pays for its memory only once and with
// few page faults.
#pragma once

#include <cstddef>
#include <new>
#include <utility>

void* AllocateZeroed(std::size_t bytes);
void FreeZeroed(void* block, std::size_t bytes);

template <class T>
struct ZeroedAllocator {
  using value_type = T;
  ZeroedAllocator() = default;
  template <class U>
  ZeroedAllocator(const ZeroedAllocator<U>&) {}
  T* allocate(std::size_t n) { return static_cast<T*>(AllocateZeroed(n * sizeof(T))); }
  void deallocate(T* p, std::size_t n) { FreeZeroed(p, n * sizeof(T)); }
  // A new element keeps the block's zero.
  template <class U>
  void construct(U*) noexcept {}
  template <class U, class... A>
  void construct(U* p, A&&... args) {
    ::new (static_cast<void*>(p)) U(std::forward<A>(args)...);
  }
  template <class U>
  bool operator==(const ZeroedAllocator<U>&) const {
    return true;
  }
  template <class U>
  bool operator!=(const ZeroedAllocator<U>&) const {
    return false;
  }
};
