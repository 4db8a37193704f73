#include "platform/core/whole_file.h"

#include <algorithm>
#include <atomic>

#include "platform/core/files.h"
#include "platform/core/process_reset.h"

namespace {

std::atomic<bool> g_ending{false};
static_assert(std::atomic<bool>::is_always_lock_free, "set from a signal handler");

template <typename Bytes>
bool ReadWithin(LPCSTR path, size_t limit, Bytes* out) {
  HANDLE file = CreateFileA(path, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
  if (file == INVALID_HANDLE_VALUE) return false;
  DWORD high = 0;
  const DWORD low = GetFileSize(file, &high);
  const uint64_t size = (uint64_t{high} << 32) | low;
  if (size > limit) {
    CloseHandle(file);
    SetLastError(ERROR_FILE_TOO_LARGE);
    return false;
  }
  Bytes bytes(static_cast<size_t>(size), 0);
  constexpr size_t kChunk = size_t{16} << 20;
  size_t done = 0;
  bool ok = true;
  DWORD moved = 0;
  // Past its first chunk a read gives up once the program is asked to end.
  auto givesUp = [&](size_t held) { return held >= kChunk && g_ending; };
  bool ending = false;
  while (ok && done < bytes.size()) {
    if ((ending = givesUp(done))) break;
    const DWORD want = static_cast<DWORD>(std::min(bytes.size() - done, kChunk));
    ok = ReadFile(file, bytes.data() + done, want, &moved, nullptr) != FALSE;
    if (moved == 0) break;  // the file got shorter meanwhile
    done += moved;
  }
  bytes.resize(done);
  // A file that grew meanwhile: the rest, up to a byte past the bound.
  uint8_t more[65536];
  while (ok && !ending && done == size && bytes.size() <= limit) {
    if ((ending = givesUp(bytes.size()))) break;
    ok = ReadFile(file, more, sizeof more, &moved, nullptr) != FALSE;
    if (moved == 0) break;
    bytes.insert(bytes.end(), more, more + moved);
  }
  const DWORD error = !ok ? GetLastError() : ending ? ERROR_OPERATION_ABORTED : ERROR_FILE_TOO_LARGE;
  CloseHandle(file);
  if (!ok || ending || bytes.size() > limit) {
    SetLastError(error);
    return false;
  }
  *out = std::move(bytes);
  return true;
}

}  // namespace

bool ReadWholeFile(LPCSTR path, size_t limit, std::string* bytes) { return ReadWithin(path, limit, bytes); }

bool ReadWholeFile(LPCSTR path, size_t limit, std::vector<uint8_t>* bytes) {
  return ReadWithin(path, limit, bytes);
}

void SetWholeFileReadsEnding(bool ending) { g_ending = ending; }

namespace {
const ProcessResetPart kResetEnding(RESET_CORE, [] { g_ending = false; });
}  // namespace
