// Files of several GiB for the tests of whole-file reads: sparse, so that
// they take no disk and are made at once.
#pragma once

#include <fcntl.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <string>

// A file of size bytes (all zero) at a host path, its folders made; false
// when it cannot be made.
inline bool MakeSparseFile(const std::string& host, uint64_t size) {
  std::error_code ec;
  const std::filesystem::path parent = std::filesystem::path(host).parent_path();
  if (!parent.empty()) std::filesystem::create_directories(parent, ec);
  const int fd = open(host.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) return false;
  const bool made = ftruncate(fd, static_cast<off_t>(size)) == 0;
  return close(fd) == 0 && made;
}
