// Data files: a 4-byte version header, then a record or a table body.
// Opening checks the header; reading is checked against the bytes left, and
// a damaged file is marked on its handle (FileHasFailed) so that the whole
// load fails and commits nothing.
#pragma once

#include <cstdint>
#include <cstring>

#include "platform/core/files.h"
#include "platform/core/kernel_object.h"
#include "platform/core/last_error.h"
#include "platform/core/memory_file.h"

namespace data_file_detail {

// The memory file behind the handle last used on this thread (null for any
// other kind of handle), kept while no handle has been closed: a field read
// is then a bounds check and a copy.
struct LastMemory {
  HANDLE handle = nullptr;
  MemoryFile* memory = nullptr;
  uint64_t closes = 0;
};
extern constinit thread_local LastMemory t_lastMemory;

// Looks the handle up and keeps it as the last one.
MemoryFile* LookUpMemory(HANDLE file);

// A null handle finds the empty starting entry or looks up nothing: both
// give null. The fields are read straight off the thread-local, never
// through a reference to it: the sanitizer checks such a reference's address
// for null with an add of the thread pointer, which the linker turns into
// a lea for a program, leaving the jump to test some earlier flags.
inline MemoryFile* MemoryOf(HANDLE file) {
  if (file == t_lastMemory.handle && KernelObjectCloses() == t_lastMemory.closes) return t_lastMemory.memory;
  return LookUpMemory(file);
}

// The same operations on a handle that is not held in memory, and a read
// that the memory file cannot give in full.
int HostIntact(HANDLE file);
int64_t HostRemaining(HANDLE file);
int HostRead(HANDLE file, void* buffer, DWORD count);
int MemoryReadRest(MemoryFile* memory, void* buffer, DWORD count);
// ReadCount on a handle whose count is not wholly in memory.
int ReadCountRest(HANDLE file, DWORD minBytes, int* count);

}  // namespace data_file_detail

// Opens a data file and reads its header into g_ReadVersion. Refuses a file
// newer than DATA_VERSION (g_bNewerFile := 1); any other outcome sets
// g_bNewerFile to 0. Gives INVALID_HANDLE_VALUE on failure.
HANDLE OpenDataFileForRead(const char* path);
// The same for only the first `bytes` of the file (a header), the rest
// unread; a file larger than any data file is refused all the same.
HANDLE OpenDataFileStartForRead(const char* path, size_t bytes);
// Creates a data file (a safe save) and writes the header. 1 on success.
int CreateDataFileForWrite(HANDLE* file, const char* path);
// Closes a data file. 1 when it closed cleanly (for a file being written:
// every write succeeded and the file was committed), else 0.
int CloseDataFile(HANDLE file);

// 1 while no read or write on the file has failed.
inline int DataFileIntact(HANDLE file) {
  if (MemoryFile* memory = data_file_detail::MemoryOf(file)) return memory->failed() ? 0 : 1;
  return data_file_detail::HostIntact(file);
}
// Bytes between the file pointer and the end (0 for a bad handle).
inline int64_t DataBytesRemaining(HANDLE file) {
  if (MemoryFile* memory = data_file_detail::MemoryOf(file)) {
    SetLastError(ERROR_SUCCESS);  // as the file-pointer query does
    return static_cast<int64_t>(memory->Remaining());
  }
  return data_file_detail::HostRemaining(file);
}
// Reads exactly count bytes; a short read marks the file damaged. Nothing
// is read from a file already marked. 1 on success.
inline int ReadField(HANDLE file, void* buffer, DWORD count) {
  if (MemoryFile* memory = data_file_detail::MemoryOf(file)) {
    const char* bytes = memory->failed() || !count ? nullptr : memory->Take(count);
    if (!bytes) return data_file_detail::MemoryReadRest(memory, buffer, count);
    std::memcpy(buffer, bytes, count);
    return 1;
  }
  return data_file_detail::HostRead(file, buffer, count);
}
// Writes count bytes; a failed write marks the file (the save then fails).
int WriteField(HANDLE file, const void* buffer, DWORD count);
// Reads a signed 32-bit element count; a negative count or one that the
// remaining bytes cannot hold at minBytes per element marks the file damaged.
inline int ReadCount(HANDLE file, DWORD minBytes, int* count) {
  MemoryFile* memory = data_file_detail::MemoryOf(file);
  const char* bytes = memory && !memory->failed() ? memory->Take(4) : nullptr;
  if (!bytes) return data_file_detail::ReadCountRest(file, minBytes, count);
  int32_t n = 0;
  std::memcpy(&n, bytes, 4);
  if (n < 0) {
    memory->set_failed();
    return 0;
  }
  SetLastError(ERROR_SUCCESS);  // as the remaining-bytes query does
  if (static_cast<uint64_t>(n) * minBytes > memory->Remaining()) {
    memory->set_failed();
    return 0;
  }
  *count = n;
  return 1;
}
// Writes an element count.
int WriteCount(HANDLE file, size_t count);
