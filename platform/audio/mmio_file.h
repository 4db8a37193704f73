// An open RIFF file for the mmio functions: the whole file in memory and a
// read position; every chunk walk is checked against the bytes present.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/audio/mmsystem.h"

class MmioFile {
 public:
  explicit MmioFile(std::vector<uint8_t> bytes) : bytes_(std::move(bytes)) {}

  // Live-handle check for the mmio entry points.
  static MmioFile* FromHandle(HMMIO h);
  HMMIO Handle() { return reinterpret_cast<HMMIO>(this); }
  static void Register(MmioFile* file);
  static void Unregister(MmioFile* file);

  MMRESULT Descend(MMCKINFO& ck, const MMCKINFO* parent, UINT flags);
  MMRESULT Ascend(MMCKINFO& ck);
  LONG Read(char* buffer, LONG n);
  LONG Seek(LONG offset, int origin);

 private:
  bool ReadDword(size_t at, DWORD& value) const;

  std::vector<uint8_t> bytes_;
  size_t position_ = 0;
};
