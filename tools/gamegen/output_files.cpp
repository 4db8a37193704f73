/*
 * Windows helpers that create folders and write or read whole files, plus ByteWriter's multi-byte
 * encoders in little- and big-endian order.
 */
#include "tools/gamegen/output_files.h"

#include "platform/core/file_wrappers.h"
#include "platform/core/files.h"

int MakeFolder(const std::string& path) {
  // CreateDirectoryA fails on a folder that already exists, so the path's attributes then decide
  // success.
  if (CreateDirectoryA(path.c_str(), nullptr)) return 1;
  DWORD attributes = GetFileAttributesA(path.c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) ? 1 : 0;
}

int WriteWholeFile(const std::string& path, const std::vector<uint8_t>& bytes) {
  HANDLE file = INVALID_HANDLE_VALUE;
  if (!CreateFileTruncate(&file, path.c_str())) return 0;
  // An empty vector skips the write, but the file is still created or truncated; the close result
  // also decides success.
  int ok = bytes.empty() ? 1 : WriteBytes(file, bytes.data(), static_cast<DWORD>(bytes.size()));
  return CloseFile(&file) && ok ? 1 : 0;
}

int WriteWholeFile(const std::string& path, const std::string& text) {
  return WriteWholeFile(path, std::vector<uint8_t>(text.begin(), text.end()));
}

bool ReadWholeFile(const std::string& path, std::vector<uint8_t>& bytes) {
  HANDLE file = INVALID_HANDLE_VALUE;
  if (!OpenFileRead(&file, path.c_str())) return false;
  // Only the low 32 bits of the size are read.
  DWORD size = GetFileSize(file, nullptr);
  bytes.assign(size, 0);
  DWORD read = 0;
  bool ok = size == 0 || (ReadFile(file, bytes.data(), size, &read, nullptr) && read == size);
  CloseFile(&file);
  return ok;
}

void ByteWriter::U16(unsigned v) {
  U8(v & 0xFF);
  U8((v >> 8) & 0xFF);
}

void ByteWriter::U32(uint32_t v) {
  U16(v & 0xFFFF);
  U16(v >> 16);
}

void ByteWriter::U16Be(unsigned v) {
  U8((v >> 8) & 0xFF);
  U8(v & 0xFF);
}

void ByteWriter::U32Be(uint32_t v) {
  U16Be(v >> 16);
  U16Be(v & 0xFFFF);
}

void ByteWriter::Tag(const char* fourChars) {
  for (int i = 0; i < 4; ++i) U8(static_cast<uint8_t>(fourChars[i]));
}

void ByteWriter::PatchU32(std::size_t at, uint32_t v) {
  // Needs at + 4 <= Size().
  for (int i = 0; i < 4; ++i) bytes_[at + i] = static_cast<uint8_t>(v >> (8 * i));
}
