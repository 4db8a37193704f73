/*
 * MemoryFile's file operations over a byte string and a file pointer, and helpers that register
 * one as a handle and read its bytes back.
 */
#include "platform/core/memory_file.h"

#include <cstring>

DWORD MemoryFile::Read(void* buffer, DWORD count, DWORD* moved) {
  // At or past the end, nothing is read and success is still given; size 10, pos 8, count 5 reads
  // 2.
  size_t n = pos_ >= bytes_.size() ? 0 : std::min<size_t>(count, bytes_.size() - pos_);
  if (n) std::memcpy(buffer, bytes_.data() + pos_, n);
  pos_ += n;
  *moved = static_cast<DWORD>(n);
  return 0;
}

DWORD MemoryFile::Write(const void* buffer, DWORD count, DWORD* moved) {
  // A pointer sought past the end leaves a gap, filled with zero bytes first.
  if (pos_ > bytes_.size()) bytes_.resize(pos_, '\0');
  size_t end = pos_ + count;
  if (end > bytes_.size()) bytes_.resize(end);
  if (count) std::memcpy(&bytes_[pos_], buffer, count);
  pos_ = end;
  *moved = count;
  return 0;
}

DWORD MemoryFile::Seek(int64_t distance, DWORD method, int64_t* position) {
  int64_t base = method == 0   ? 0
                 : method == 1 ? static_cast<int64_t>(pos_)
                               : static_cast<int64_t>(bytes_.size());
  int64_t target = base + distance;
  // Only a negative target is refused; a pointer past the end is allowed.
  if (target < 0) return ERROR_INVALID_PARAMETER;
  pos_ = static_cast<size_t>(target);
  *position = target;
  return 0;
}

DWORD MemoryFile::Size(int64_t* size) {
  *size = static_cast<int64_t>(bytes_.size());
  return 0;
}

DWORD MemoryFile::Truncate() {
  // With the pointer past the end, this lengthens the file with zero bytes.
  bytes_.resize(pos_, '\0');
  return 0;
}

HANDLE CreateMemoryFile(const std::string& bytes) { return RegisterKernelObject(new MemoryFile(bytes)); }

std::string GetMemoryFileBytes(HANDLE file) {
  auto* memory = LookupKernelObjectAs<MemoryFile>(file);
  return memory ? memory->bytes() : std::string();
}
