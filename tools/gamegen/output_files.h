// Writing the generated files: stored (backslash, relative) paths go
// through the core's path mapping, every file is a safe save.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// Creates a folder; an existing folder counts as success. 1 on success.
int MakeFolder(const std::string& path);
// Writes the bytes as the whole file. 1 on success.
int WriteWholeFile(const std::string& path, const std::vector<uint8_t>& bytes);
// The same for text bytes (CP932, written as given).
int WriteWholeFile(const std::string& path, const std::string& text);
// Reads a whole file; false when it cannot be read.
bool ReadWholeFile(const std::string& path, std::vector<uint8_t>& bytes);

// Little-endian byte builder for the binary files.
class ByteWriter {
 public:
  void U8(unsigned v) { bytes_.push_back(static_cast<uint8_t>(v)); }
  void U16(unsigned v);
  void U32(uint32_t v);
  void U16Be(unsigned v);
  void U32Be(uint32_t v);
  void Tag(const char* fourChars);
  void Append(const std::vector<uint8_t>& more) { bytes_.insert(bytes_.end(), more.begin(), more.end()); }
  // Overwrites four bytes at a position (little-endian).
  void PatchU32(std::size_t at, uint32_t v);
  std::size_t Size() const { return bytes_.size(); }
  const std::vector<uint8_t>& Bytes() const { return bytes_; }

 private:
  std::vector<uint8_t> bytes_;
};
