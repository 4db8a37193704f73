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

// The folder below an absolute path from the environment, when it fits and
// is ours alone.
bool FolderBelow(const char* variable, const std::string& name, std::string* base) {
  const char* root = std::getenv(variable);
  if (!root || root[0] != '/') return false;
  *base = std::string(root) + "/" + name;
  return base->size() <= kMaxBaseLength && PrivateFolder(*base);
}

// The user's runtime folder first, then one in the temporary folder; when
// another user holds that name, one in the user's home, which nobody else
// can make for them.
std::string BaseFolder() {
  std::string base;
  if (FolderBelow("XDG_RUNTIME_DIR", "cv", &base)) return base;
  const char* temp = std::getenv("TMPDIR");
  std::string tempRoot = temp && temp[0] == '/' ? temp : "/tmp";
  base = tempRoot + "/cv-" + std::to_string(getuid());
  if (base.size() <= kMaxBaseLength && PrivateFolder(base)) return base;
  const char* home = std::getenv("HOME");
  if (home && home[0] == '/') mkdir((std::string(home) + "/.cache").c_str(), 0700);
  if (FolderBelow("HOME", ".cache/cv", &base)) return base;
  return std::string();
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
