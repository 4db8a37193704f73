// A file of the fuzzing process's own, for readers that take a path: a
// private folder made on first use, each input written over the last.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

class ScratchFile {
 public:
  // Writes the bytes to `name` in the process's folder; the absolute host
  // path (which the path mapping passes through), or empty on failure.
  static std::string Write(const std::string& name, const uint8_t* data, size_t size);
  // The process's folder (made on first use; removed when the process ends).
  static const std::string& Folder();
};
