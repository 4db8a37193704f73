// Files held in memory behind a HANDLE, so byte fixtures and byte output go
// through the same readers and writers as disk files.
#pragma once

#include <algorithm>
#include <string>

#include "platform/core/file_object.h"

class MemoryFile : public FileObject {
 public:
  explicit MemoryFile(std::string bytes) : bytes_(std::move(bytes)) {}

  DWORD Read(void* buffer, DWORD count, DWORD* moved) override;
  DWORD Write(const void* buffer, DWORD count, DWORD* moved) override;
  DWORD Seek(int64_t distance, DWORD method, int64_t* position) override;
  DWORD Size(int64_t* size) override;
  DWORD Truncate() override;

  const std::string& bytes() const { return bytes_; }
  // The bytes after the file pointer, for readers that take them in place.
  const char* Cursor() const { return bytes_.data() + pos_; }
  size_t Remaining() const { return pos_ < bytes_.size() ? bytes_.size() - pos_ : 0; }
  // Moves the file pointer over n bytes (at most the remaining ones).
  void Skip(size_t n) { pos_ += std::min(n, Remaining()); }
  // The next n bytes in place with the file pointer moved past them; null,
  // and nothing moved, when fewer remain.
  const char* Take(size_t n) {
    if (Remaining() < n) return nullptr;
    const char* bytes = Cursor();
    pos_ += n;
    return bytes;
  }

 private:
  std::string bytes_;
  size_t pos_ = 0;
};

// A read/write handle over a copy of `bytes`, positioned at the start.
HANDLE CreateMemoryFile(const std::string& bytes = {});
// The bytes a memory handle holds now (empty for any other handle).
std::string GetMemoryFileBytes(HANDLE file);
