/*
 * Opens, reads and writes data files. A read loads the whole file (or its start) into a
 * memory-backed handle and checks the 4-byte version header, setting g_ReadVersion and
 * g_bNewerFile; writes go straight to the host file. The detail functions are the slow paths
 * behind the inline header reads: a look-up that refreshes the thread's last-memory cache, host
 * reads and remaining-byte queries, a short memory read, and a count not wholly in memory. A short
 * read, a short write or an impossible count marks the file failed.
 */
#include "datamodel/data_file.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstring>
#include <string>

#include "datamodel/serial.h"
#include "platform/core/file_wrappers.h"
#include "platform/core/kernel_object.h"
#include "platform/core/last_error.h"
#include "platform/core/memory_file.h"
#include "platform/core/whole_file.h"

namespace {

// The whole file (or its first `start` bytes) read at once into a memory
// handle, so that a load makes no system call per field.
// INVALID_HANDLE_VALUE when it cannot be read or is larger than any data
// file.
HANDLE ReadIntoMemory(const char* path, size_t start) {
  std::string bytes;
  if (!ReadFileStart(path, whole_file::kDataBytes, start, &bytes)) return INVALID_HANDLE_VALUE;
  return RegisterKernelObject(new MemoryFile(std::move(bytes)));
}

}  // namespace

namespace data_file_detail {

constinit thread_local LastMemory t_lastMemory;

MemoryFile* LookUpMemory(HANDLE file) {
  // The count first: a close during the look-up makes the next call look again.
  uint64_t closes = KernelObjectCloses();
  t_lastMemory = {file, LookupKernelObjectAs<MemoryFile>(file), closes};
  return t_lastMemory.memory;
}

int HostIntact(HANDLE file) { return FileHasFailed(file) ? 0 : 1; }

int64_t HostRemaining(HANDLE file) {
  LONG high = 0;
  DWORD low = SetFilePointer(file, 0, &high, FILE_CURRENT);
  // INVALID_SET_FILE_POINTER can also be the genuine low half of a position, so only a nonzero
  // last error counts as failure; then 0 bytes are reported.
  if (low == INVALID_SET_FILE_POINTER && GetLastError() != ERROR_SUCCESS) return 0;
  int64_t position = (static_cast<int64_t>(high) << 32) | low;
  DWORD sizeHigh = 0;
  DWORD sizeLow = GetFileSize(file, &sizeHigh);
  int64_t size = (static_cast<int64_t>(sizeHigh) << 32) | sizeLow;
  return size > position ? size - position : 0;
}

int HostRead(HANDLE file, void* buffer, DWORD count) {
  if (FileHasFailed(file)) return 0;
  DWORD moved = 0;
  if (!ReadFile(file, buffer, count, &moved, nullptr) || moved != count) {
    SetFileFailed(file);
    return 0;
  }
  return 1;
}

int MemoryReadRest(MemoryFile* memory, void* buffer, DWORD count) {
  if (memory->failed()) return 0;
  // Copies whatever is left and moves past it; when that is less than asked, the file is marked
  // failed. For example, with 3 bytes left and a 4-byte read, 3 are copied and 0 is returned. A
  // zero count returns 1.
  size_t n = std::min<size_t>(count, memory->Remaining());
  if (n) std::memcpy(buffer, memory->Cursor(), n);
  memory->Skip(n);
  if (n == count) return 1;
  memory->set_failed();
  return 0;
}

}  // namespace data_file_detail

namespace {

HANDLE OpenForRead(const char* path, size_t start) {
  // A null or empty path is opened as "err" instead.
  if (!path || !*path) path = "err";
  HANDLE file = ReadIntoMemory(path, start);
  if (file == INVALID_HANDLE_VALUE) {
    g_bNewerFile = 0;
    return INVALID_HANDLE_VALUE;
  }
  DWORD version = 0;
  if (!ReadField(file, &version, 4)) {
    // Too short for a header: no data file at all.
    CloseFile(&file);
    g_bNewerFile = 0;
    return INVALID_HANDLE_VALUE;
  }
  g_ReadVersion = version;
  if (g_ReadVersion > DATA_VERSION) {
    CloseFile(&file);
    g_bNewerFile = 1;
    return INVALID_HANDLE_VALUE;
  }
  g_bNewerFile = 0;
  return file;
}

}  // namespace

// SIZE_MAX as the start asks for the whole file.
HANDLE OpenDataFileForRead(const char* path) { return OpenForRead(path, SIZE_MAX); }

HANDLE OpenDataFileStartForRead(const char* path, size_t bytes) { return OpenForRead(path, bytes); }

int CreateDataFileForWrite(HANDLE* file, const char* path) {
  if (!CreateFileTruncate(file, path)) return 0;
  DWORD version = DATA_VERSION;
  WriteField(*file, &version, 4);
  return 1;
}

int CloseDataFile(HANDLE file) { return CloseFile(&file); }

int WriteField(HANDLE file, const void* buffer, DWORD count) {
  DWORD moved = 0;
  if (!WriteFile(file, buffer, count, &moved, nullptr) || moved != count) {
    SetFileFailed(file);
    return 0;
  }
  return 1;
}

int data_file_detail::ReadCountRest(HANDLE file, DWORD minBytes, int* count) {
  int32_t n = 0;
  if (!ReadField(file, &n, 4)) return 0;
  // The product is taken in 64 bits so a large count cannot overflow it. For example, 1000
  // elements of at least 4 bytes each need 4000 bytes left.
  if (n < 0 || static_cast<int64_t>(n) * minBytes > DataBytesRemaining(file)) {
    SetFileFailed(file);
    return 0;
  }
  *count = n;
  return 1;
}

int WriteCount(HANDLE file, size_t count) {
  // A count above INT_MAX is written as INT_MAX, since the stored count is a signed 32-bit value.
  int32_t n = count > INT_MAX ? INT_MAX : static_cast<int32_t>(count);
  return WriteField(file, &n, 4);
}
