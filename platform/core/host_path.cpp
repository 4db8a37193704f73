#include "platform/core/host_path.h"

#include <dirent.h>
#include <sys/stat.h>

#include <cstring>
#include <vector>

#include "platform/core/cp932.h"
#include "platform/core/win32.h"

namespace {

// Backslashes become slashes; the second byte of a double-byte character
// (which may be 0x5C) is copied as it is.
std::string ToSlashes(const char* path) {
  std::string out;
  for (size_t i = 0; path[i]; ++i) {
    unsigned char c = static_cast<unsigned char>(path[i]);
    if (_ismbblead(c) && path[i + 1]) {
      out += path[i];
      out += path[++i];
    } else {
      out += c == '\\' ? '/' : path[i];
    }
  }
  return out;
}

bool Exists(const std::string& host) {
  struct stat st;
  return lstat(host.c_str(), &st) == 0;
}

bool SameIgnoringAsciiCase(const char* a, const std::string& b) {
  size_t n = std::strlen(a);
  if (n != b.size()) return false;
  for (size_t i = 0; i < n; ++i) {
    unsigned char x = static_cast<unsigned char>(a[i]), y = static_cast<unsigned char>(b[i]);
    if (x >= 'A' && x <= 'Z') x = x - 'A' + 'a';
    if (y >= 'A' && y <= 'Z') y = y - 'A' + 'a';
    if (x != y) return false;
  }
  return true;
}

// The entry of folder `dir` whose name equals `name` but for ASCII case.
bool FindIgnoringCase(const std::string& dir, const std::string& name, std::string& found) {
  DIR* d = opendir(dir.empty() ? "." : dir.c_str());
  if (!d) return false;
  bool ok = false;
  while (dirent* e = readdir(d)) {
    if (SameIgnoringAsciiCase(e->d_name, name)) {
      found = e->d_name;
      ok = true;
      break;
    }
  }
  closedir(d);
  return ok;
}

std::vector<std::string> SplitComponents(const std::string& path) {
  std::vector<std::string> parts;
  size_t start = 0;
  while (start <= path.size()) {
    size_t slash = path.find('/', start);
    if (slash == std::string::npos) slash = path.size();
    if (slash > start) parts.push_back(path.substr(start, slash - start));
    start = slash + 1;
  }
  return parts;
}

// Matches each component against its folder's listing when the exact name
// is missing; an unmatched component is kept (the open then fails).
std::string ResolveCase(const std::string& utf8) {
  if (utf8.empty() || Exists(utf8)) return utf8;
  bool absolute = utf8[0] == '/';
  std::string resolved = absolute ? "/" : "";
  for (const std::string& part : SplitComponents(utf8)) {
    std::string dir = resolved;
    std::string candidate = resolved + part;
    if (part != "." && part != ".." && !Exists(candidate)) {
      std::string found;
      if (FindIgnoringCase(dir, part, found)) candidate = resolved + found;
    }
    resolved = candidate + "/";
  }
  if (!resolved.empty() && utf8.back() != '/' && resolved != "/") resolved.pop_back();
  return resolved;
}

}  // namespace

bool MapToHostPath(const char* path, std::string& host, bool forCreate) {
  (void)forCreate;  // an unmatched last component is kept as it is either way
  host.clear();
  if (!path) return false;
  if (std::strlen(path) > MAX_PATH - 1) return false;
  std::string slashed = ToSlashes(path);
  while (slashed.size() >= 2 && slashed[0] == '.' && slashed[1] == '/') slashed.erase(0, 2);
  if (slashed.empty()) return false;
  std::string utf8;
  if (!cp932::ToUtf8(slashed, utf8)) return false;
  host = ResolveCase(utf8);
  return true;
}
