/*
 * Lists a folder's program files and reads string resources out of them without running them.
 * ListProgramFiles searches the folder with FindFirstFileA and FindNextFileA. It keeps entries
 * that are not directories, whose name passes HasProgramName, and whose mapped host path is a
 * regular file with execute permission, then sorts them with LessIgnoringCase.
 * LoadStringFromProgram maps a stored path to a host path, requires a regular file there, and
 * hands it to res::LoadStringFromProgramFile.
 */
#include "platform/res/program_files.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>

#include "platform/core/find_files.h"
#include "platform/core/host_path.h"
#include "platform/res/resource.h"

namespace {

char LowerAscii(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// Compares ASCII-lowercased bytes as unsigned values, and a name that is a prefix of the other
// sorts first. Names equal ignoring case fall back to plain byte order, so "A.exe" (0x41) sorts
// before "a.exe" (0x61) and the order stays strict.
bool LessIgnoringCase(const std::string& a, const std::string& b) {
  size_t n = std::min(a.size(), b.size());
  for (size_t i = 0; i < n; ++i) {
    char x = LowerAscii(a[i]), y = LowerAscii(b[i]);
    if (x != y) return static_cast<unsigned char>(x) < static_cast<unsigned char>(y);
  }
  if (a.size() != b.size()) return a.size() < b.size();
  return a < b;
}

// "x.exe" (any case) or a name with no extension at all.
bool HasProgramName(const std::string& name) {
  // Only the last dot counts. "tool" has no dot and passes, and "app.v2.EXE" passes. ".exe" alone
  // fails because the dot must come after the first character.
  size_t dot = name.rfind('.');
  if (dot == std::string::npos) return true;
  std::string ext = name.substr(dot);
  std::transform(ext.begin(), ext.end(), ext.begin(), LowerAscii);
  return ext == ".exe" && dot > 0;
}

bool IsExecutableFile(const std::string& storedPath) {
  std::string host;
  if (!MapToHostPath(storedPath.c_str(), host)) return false;
  struct stat st;
  return stat(host.c_str(), &st) == 0 && S_ISREG(st.st_mode) && access(host.c_str(), X_OK) == 0;
}

// Adds a backslash unless one is already there, so prefix + "*" and prefix + name form stored
// paths. An empty folder gives an empty prefix, which searches "*" in the working folder.
std::string Prefix(const std::string& folder) {
  if (folder.empty()) return "";
  return folder.back() == '\\' ? folder : folder + "\\";
}

}  // namespace

std::vector<std::string> ListProgramFiles(const std::string& folder) {
  std::vector<std::string> names;
  std::string prefix = Prefix(folder);
  WIN32_FIND_DATAA data;
  HANDLE find = FindFirstFileA((prefix + "*").c_str(), &data);
  if (find == INVALID_HANDLE_VALUE) return names;
  do {
    std::string name = data.cFileName;
    if (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) continue;
    // cFileName holds only the name, so the execute check needs the prefix to form the full stored
    // path before mapping it to the host.
    if (HasProgramName(name) && IsExecutableFile(prefix + name)) names.push_back(name);
  } while (FindNextFileA(find, &data));
  FindClose(find);
  std::sort(names.begin(), names.end(), LessIgnoringCase);
  return names;
}

bool LoadStringFromProgram(LPCSTR path, UINT id, std::string& out) {
  std::string host;
  if (!path || !MapToHostPath(path, host)) return false;
  struct stat st;
  if (stat(host.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return false;
  return res::LoadStringFromProgramFile(host, id, out);
}
