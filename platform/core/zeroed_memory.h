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

// A zeroed block of bytes of a fixed size, owned (moved, not copied). Not a
// vector: that constructs and destroys each byte, one call at a time in an
// unoptimised build.
class ZeroedBytes {
 public:
  explicit ZeroedBytes(std::size_t size)
      : data_(static_cast<unsigned char*>(AllocateZeroed(size))), size_(size) {}
  ZeroedBytes(ZeroedBytes&& other) noexcept : data_(other.data_), size_(other.size_) {
    other.data_ = nullptr;
    other.size_ = 0;
  }
  ZeroedBytes& operator=(ZeroedBytes&& other) noexcept {
    std::swap(data_, other.data_);
    std::swap(size_, other.size_);
    return *this;
  }
  ZeroedBytes(const ZeroedBytes&) = delete;
  ZeroedBytes& operator=(const ZeroedBytes&) = delete;
  ~ZeroedBytes() { FreeZeroed(data_, size_); }

  unsigned char* data() { return data_; }
  const unsigned char* data() const { return data_; }
  std::size_t size() const { return size_; }

 private:
  unsigned char* data_;
  std::size_t size_;
};
