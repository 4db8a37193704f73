/*
 * Wraps the Win32 file calls so the data and log writers get 1-or-0 results, with fixed sharing
 * and sequential-scan flags on every open.
 */
#include "platform/core/file_wrappers.h"

namespace {
constexpr DWORD kShare = FILE_SHARE_READ | FILE_SHARE_WRITE;
constexpr DWORD kFlags = FILE_ATTRIBUTE_NORMAL | FILE_FLAG_SEQUENTIAL_SCAN;
}  // namespace

int OpenFileRead(HANDLE* file, const char* path) {
  *file = CreateFileA(path, GENERIC_READ, kShare, nullptr, OPEN_EXISTING, kFlags, nullptr);
  return *file != INVALID_HANDLE_VALUE;
}

int CreateFileTruncate(HANDLE* file, const char* path) {
  *file = CreateFileA(path, GENERIC_WRITE, kShare, nullptr, CREATE_ALWAYS, kFlags, nullptr);
  if (*file == INVALID_HANDLE_VALUE) return 0;
  // If rewinding or truncating the new file fails, the handle is marked failed before it is closed
  // and the call gives 0.
  if (!SeekBegin(*file) || !SetEndOfFile(*file)) {
    SetFileFailed(*file);
    CloseFile(file);
    return 0;
  }
  return 1;
}

int OpenFileWriteExisting(HANDLE* file, const char* path) {
  *file = CreateFileA(path, GENERIC_WRITE, kShare, nullptr, OPEN_EXISTING, kFlags, nullptr);
  return *file != INVALID_HANDLE_VALUE;
}

int ReadBytesH(HANDLE file, void* buffer, DWORD count) {
  DWORD moved = 0;
  return ReadFile(file, buffer, count, &moved, nullptr) ? 1 : 0;
}

int ReadBytes(HANDLE* file, void* buffer, DWORD count) { return ReadBytesH(*file, buffer, count); }

int WriteBytes(HANDLE file, const void* buffer, DWORD count) {
  DWORD moved = 0;
  // A write counts only when every byte was written.
  return WriteFile(file, buffer, count, &moved, nullptr) && moved == count ? 1 : 0;
}

int SeekBegin(HANDLE file) {
  return SetFilePointer(file, 0, nullptr, FILE_BEGIN) != INVALID_SET_FILE_POINTER;
}

int SeekEnd(HANDLE file) { return SetFilePointer(file, 0, nullptr, FILE_END) != INVALID_SET_FILE_POINTER; }

int CloseFile(HANDLE* file) {
  BOOL ok = CloseHandle(*file);
  *file = INVALID_HANDLE_VALUE;
  return ok ? 1 : 0;
}
