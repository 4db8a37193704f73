#include "platform/core/whole_file.h"

#include <algorithm>
#include <atomic>
#include <cstdint>

#include "platform/core/files.h"
#include "platform/core/process_reset.h"

namespace {

std::atomic<bool> g_ending{false};
static_assert(std::atomic<bool>::is_always_lock_free, "set from a signal handler");

// Readings of a file that keeps growing before it is given up.
constexpr int kReadings = 3;

uint64_t SizeOf(HANDLE file) {
  DWORD high = 0;
  const DWORD low = GetFileSize(file, &high);
  return (uint64_t{high} << 32) | low;
}

// Past its first chunk a read gives up once the program is asked to end.
bool GivesUp(size_t held) { return held >= whole_file::kChunkBytes && g_ending; }

// Fills bytes from the file's position: 0, else the error. A file that got
// shorter leaves bytes shorter.
template <typename Bytes>
DWORD Fill(HANDLE file, Bytes& bytes) {
  size_t done = 0;
  while (done < bytes.size()) {
    if (GivesUp(done)) return ERROR_OPERATION_ABORTED;
    const DWORD want = static_cast<DWORD>(std::min(bytes.size() - done, whole_file::kChunkBytes));
    DWORD moved = 0;
    if (!ReadFile(file, bytes.data() + done, want, &moved, nullptr)) return GetLastError();
    if (moved == 0) break;
    done += moved;
  }
  bytes.resize(done);
  return 0;
}

// Counts the bytes past those held (held of them) up to the end, or a byte
// past the bound, holding none of them: 0 and their count in *more, else
// the error.
DWORD Rest(HANDLE file, size_t held, size_t limit, size_t* more) {
  char buffer[65536];
  *more = 0;
  for (;;) {
    if (GivesUp(held + *more)) return ERROR_OPERATION_ABORTED;
    if (held + *more > limit) return ERROR_FILE_TOO_LARGE;
    DWORD moved = 0;
    if (!ReadFile(file, buffer, sizeof buffer, &moved, nullptr)) return GetLastError();
    if (moved == 0) return 0;
    *more += moved;
  }
}

template <typename Bytes>
DWORD ReadWithin(HANDLE file, size_t limit, size_t start, Bytes* out) {
  // A file that grew while it was read is read again at the length seen,
  // after what was held is let go.
  uint64_t seen = 0;
  for (int reading = 1;; ++reading) {
    const uint64_t size = std::max(SizeOf(file), seen);
    if (size > limit) return ERROR_FILE_TOO_LARGE;
    Bytes bytes(static_cast<size_t>(std::min<uint64_t>(size, start)), 0);
    if (DWORD error = Fill(file, bytes)) return error;
    size_t more = 0;
    if (bytes.size() == size && size < start) {
      if (DWORD error = Rest(file, bytes.size(), limit, &more)) return error;
    }
    if (more == 0) {
      *out = std::move(bytes);
      return 0;
    }
    if (reading == kReadings) return ERROR_SHARING_VIOLATION;
    seen = bytes.size() + more;
    if (SetFilePointer(file, 0, nullptr, FILE_BEGIN) == INVALID_SET_FILE_POINTER) return GetLastError();
  }
}

template <typename Bytes>
bool Read(LPCSTR path, size_t limit, size_t start, Bytes* out) {
  HANDLE file = CreateFileA(path, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
  if (file == INVALID_HANDLE_VALUE) return false;
  const DWORD error = ReadWithin(file, limit, start, out);
  CloseHandle(file);
  if (error) SetLastError(error);
  return error == 0;
}

}  // namespace

bool ReadWholeFile(LPCSTR path, size_t limit, std::string* bytes) {
  return Read(path, limit, SIZE_MAX, bytes);
}

bool ReadWholeFile(LPCSTR path, size_t limit, std::vector<uint8_t>* bytes) {
  return Read(path, limit, SIZE_MAX, bytes);
}

bool ReadFileStart(LPCSTR path, size_t limit, size_t start, std::string* bytes) {
  return Read(path, limit, start, bytes);
}

void SetWholeFileReadsEnding(bool ending) { g_ending = ending; }

bool WholeFileReadsEnding() { return g_ending; }

namespace {
const ProcessResetPart kResetEnding(RESET_CORE, [] { g_ending = false; });
}  // namespace
