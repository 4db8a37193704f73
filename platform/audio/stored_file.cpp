#include "platform/audio/stored_file.h"

#include <unistd.h>

#include <cstdio>
#include <string>

#include "platform/core/host_file.h"
#include "platform/core/host_path.h"

bool ReadStoredFile(const char* path, std::vector<uint8_t>& bytes) {
  std::string host;
  if (path == nullptr || !MapToHostPath(path, host)) return false;
  std::FILE* f = nullptr;
  const int fd = OpenRegularFileForReading(host);
  if (fd < 0 || (f = fdopen(fd, "rb")) == nullptr) {
    if (fd >= 0) close(fd);
    return false;
  }
  std::vector<uint8_t> data;
  uint8_t chunk[65536];
  size_t n;
  while ((n = std::fread(chunk, 1, sizeof chunk, f)) > 0) data.insert(data.end(), chunk, chunk + n);
  const bool ok = std::ferror(f) == 0;
  std::fclose(f);
  if (ok) bytes = std::move(data);
  return ok;
}
