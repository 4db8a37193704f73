/*
 * Implements the mmio entry points over MmioFile, which holds a whole RIFF file in memory with one
 * read position. Handles are the object's address, checked against a process-wide set of live
 * files before use, so unknown or closed handles are refused without being dereferenced. Descend
 * and Ascend walk chunk headers bounded by the file size and by any parent chunk. Read and Seek
 * move the same position, and open allows only read access.
 */
#include "platform/audio/mmio_file.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <mutex>
#include <set>

#include "platform/audio/stored_file.h"

namespace {

std::mutex& LiveMutex() {
  // Heap-allocated and never destroyed, so lookups keep working whatever order statics are torn
  // down in.
  static std::mutex* m = new std::mutex;
  return *m;
}

std::set<MmioFile*>& Live() {
  static std::set<MmioFile*>* live = new std::set<MmioFile*>;
  return *live;
}

const FOURCC kRiff = mmioFOURCC('R', 'I', 'F', 'F');
const FOURCC kList = mmioFOURCC('L', 'I', 'S', 'T');

}  // namespace

MmioFile* MmioFile::FromHandle(HMMIO h) {
  auto* file = reinterpret_cast<MmioFile*>(h);
  std::lock_guard<std::mutex> lock(LiveMutex());
  return Live().count(file) != 0 ? file : nullptr;
}

void MmioFile::Register(MmioFile* file) {
  std::lock_guard<std::mutex> lock(LiveMutex());
  Live().insert(file);
}

void MmioFile::Unregister(MmioFile* file) {
  std::lock_guard<std::mutex> lock(LiveMutex());
  Live().erase(file);
}

bool MmioFile::ReadDword(size_t at, DWORD& value) const {
  // Testing `at` first keeps the subtraction from wrapping: with 10 bytes, at 8 leaves 2, which is
  // too short.
  if (at > bytes_.size() || bytes_.size() - at < 4) return false;
  std::memcpy(&value, bytes_.data() + at, 4);  // RIFF numbers are little-endian, as is the host
  return true;
}

MMRESULT MmioFile::Descend(MMCKINFO& ck, const MMCKINFO* parent, UINT flags) {
  size_t end = bytes_.size();
  // Inside a parent, the search stops at the end of the parent's data.
  if (parent != nullptr)
    end = std::min<size_t>(end, static_cast<size_t>(parent->dwDataOffset) + parent->cksize);
  const FOURCC wantId = ck.ckid;
  const FOURCC wantType = ck.fccType;
  size_t at = position_;
  while (at + 8 <= end) {
    MMCKINFO found{};
    ReadDword(at, found.ckid);
    ReadDword(at + 4, found.cksize);
    found.dwDataOffset = static_cast<DWORD>(at + 8);
    const bool isForm = found.ckid == kRiff || found.ckid == kList;
    if (isForm && !ReadDword(at + 8, found.fccType)) return MMIOERR_CHUNKNOTFOUND;
    bool match = true;
    // Later flags override earlier ones. With none given, the first chunk found matches.
    if (flags & MMIO_FINDRIFF) match = found.ckid == kRiff && found.fccType == wantType;
    if (flags & MMIO_FINDLIST) match = found.ckid == kList && found.fccType == wantType;
    if (flags & MMIO_FINDCHUNK) match = found.ckid == wantId;
    if (match) {
      ck = found;
      // Form chunks skip their 4-byte type too, so a following Descend finds their subchunks.
      position_ = at + 8 + (isForm ? 4 : 0);
      return MMSYSERR_NOERROR;
    }
    // Skip by the declared length, padded to even; stop at the end.
    const uint64_t next = static_cast<uint64_t>(at) + 8 + found.cksize + (found.cksize & 1);
    if (next > end) break;
    at = static_cast<size_t>(next);
  }
  return MMIOERR_CHUNKNOTFOUND;
}

MMRESULT MmioFile::Ascend(MMCKINFO& ck) {
  // Moves past the chunk's data and its pad byte; a chunk claiming more than the file holds leaves
  // the position at the end of the file.
  const uint64_t end = static_cast<uint64_t>(ck.dwDataOffset) + ck.cksize + (ck.cksize & 1);
  if (end > bytes_.size()) {
    position_ = bytes_.size();
    return MMIOERR_CANNOTSEEK;
  }
  position_ = static_cast<size_t>(end);
  return MMSYSERR_NOERROR;
}

LONG MmioFile::Read(char* buffer, LONG n) {
  if (n <= 0) return 0;
  // Clamped to the bytes left, so a read at the end returns 0.
  const size_t count = std::min(static_cast<size_t>(n), bytes_.size() - position_);
  if (count == 0) return 0;
  std::memcpy(buffer, bytes_.data() + position_, count);
  position_ += count;
  return static_cast<LONG>(count);
}

LONG MmioFile::Seek(LONG offset, int origin) {
  int64_t base = 0;
  if (origin == SEEK_CUR) base = static_cast<int64_t>(position_);
  if (origin == SEEK_END) base = static_cast<int64_t>(bytes_.size());
  const int64_t target = base + offset;
  // The target may equal the file size; out of range returns -1 and leaves the position unchanged.
  // Any origin other than SEEK_CUR or SEEK_END counts from the start.
  if (target < 0 || target > static_cast<int64_t>(bytes_.size())) return -1;
  position_ = static_cast<size_t>(target);
  return static_cast<LONG>(target);
}

HMMIO mmioOpenA(LPSTR name, LPMMIOINFO info, DWORD flags) {
  std::vector<uint8_t> bytes;
  // Only read access is accepted, and the whole file is read here.
  if ((flags & 0x3) != MMIO_READ || !ReadStoredFile(name, bytes)) {
    if (info != nullptr) info->wErrorRet = MMIOERR_CANNOTOPEN;
    return nullptr;
  }
  auto* file = new MmioFile(std::move(bytes));
  MmioFile::Register(file);
  return file->Handle();
}

MMRESULT mmioDescend(HMMIO h, LPMMCKINFO ck, const MMCKINFO* parent, UINT flags) {
  MmioFile* file = MmioFile::FromHandle(h);
  if (file == nullptr) return MMSYSERR_INVALHANDLE;
  if (ck == nullptr) return MMSYSERR_INVALPARAM;
  return file->Descend(*ck, parent, flags);
}

MMRESULT mmioAscend(HMMIO h, LPMMCKINFO ck, UINT) {
  MmioFile* file = MmioFile::FromHandle(h);
  if (file == nullptr) return MMSYSERR_INVALHANDLE;
  if (ck == nullptr) return MMSYSERR_INVALPARAM;
  return file->Ascend(*ck);
}

LONG mmioRead(HMMIO h, HPSTR buffer, LONG n) {
  MmioFile* file = MmioFile::FromHandle(h);
  if (file == nullptr || buffer == nullptr) return -1;
  return file->Read(buffer, n);
}

LONG mmioSeek(HMMIO h, LONG offset, int origin) {
  MmioFile* file = MmioFile::FromHandle(h);
  return file != nullptr ? file->Seek(offset, origin) : -1;
}

MMRESULT mmioClose(HMMIO h, UINT) {
  MmioFile* file = MmioFile::FromHandle(h);
  if (file == nullptr) return MMSYSERR_INVALHANDLE;
  // Unregistered before the delete, so the handle fails every later lookup.
  MmioFile::Unregister(file);
  delete file;
  return MMSYSERR_NOERROR;
}
