#include "platform/core/scope_folder.h"

#include <limits.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace {

// Room left in a socket path (sun_path holds 108 bytes) after the scope
// folder, for "/" and a file name.
constexpr size_t kMaxBaseLength = 60;

// A folder that is ours alone: made when missing, then checked (not a link,
// owned by us, nobody else may write).
bool PrivateFolder(const std::string& path, bool create = true) {
  if (create && mkdir(path.c_str(), 0700) != 0 && errno != EEXIST) return false;
  struct stat st;
  if (lstat(path.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) return false;
  if (st.st_uid != getuid() || (st.st_mode & 022) != 0) return false;
  return true;
}

std::string BaseFolder() {
  const char* runtime = std::getenv("XDG_RUNTIME_DIR");
  if (runtime && runtime[0] == '/') {
    std::string base = std::string(runtime) + "/cv";
    if (base.size() <= kMaxBaseLength && PrivateFolder(base)) return base;
  }
  std::string base = "/tmp/cv-" + std::to_string(getuid());
  return PrivateFolder(base) ? base : std::string();
}

}  // namespace

std::string HashHex(const std::string& bytes) {
  uint64_t h = 14695981039346656037ull;
  for (unsigned char c : bytes) {
    h ^= c;
    h *= 1099511628211ull;
  }
  char text[17];
  std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(h));
  return text;
}

bool GetScopeFolderFor(const std::string& gameFolder, std::string& dir, bool create) {
  char resolved[PATH_MAX];
  if (!realpath(gameFolder.c_str(), resolved)) return false;
  std::string base = BaseFolder();
  if (base.empty()) return false;
  std::string folder = base + "/" + HashHex(resolved);
  if (!PrivateFolder(folder, create)) return false;
  dir = folder;
  return true;
}

bool GetScopeFolder(std::string& dir, bool create) { return GetScopeFolderFor(".", dir, create); }
