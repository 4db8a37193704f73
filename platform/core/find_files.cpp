/*
 * Lists a folder for the Win32 find API. FindFirstFileA splits the stored pattern, maps its folder
 * to a host path, and reads the matching entries at once into a FindSearch registered as a kernel
 * object. It sorts them by CP932 name and fills the first. FindNextFileA hands out the rest in
 * that order through the search's cursor. Each entry is stat'ed at listing time, so later changes
 * to the folder are not seen by a running search.
 */
#include "platform/core/find_files.h"

#include <dirent.h>
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <string>
#include <vector>

#include "platform/core/cp932.h"
#include "platform/core/host_path.h"

namespace {

struct FoundEntry {
  std::string name;  // CP932
  struct stat st;
};

// The entries of one search, listed at FindFirstFileA.
class FindSearch : public KernelObject {
 public:
  std::vector<FoundEntry> entries;
  // Index of the entry FindNextFileA gives next; FindFirstFileA sets it to 1 after filling entry
  // 0.
  size_t next = 0;
};

char Lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

bool EqualIgnoringCase(const std::string& a, const std::string& b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (Lower(a[i]) != Lower(b[i])) return false;
  return true;
}

// Pattern of the last component against a UTF-8 host name.
bool Matches(const std::string& pattern, const std::string& name) {
  if (pattern == "*" || pattern == "*.*") return true;
  // For "*.txt", ext is ".txt" and the name must be longer than it, so a name of just ".txt" does
  // not match; a pattern with a second '*' such as "*.t*" falls through to exact comparison.
  if (pattern.size() > 2 && pattern[0] == '*' && pattern[1] == '.' &&
      pattern.find('*', 1) == std::string::npos) {
    std::string ext = pattern.substr(1);
    return name.size() > ext.size() && EqualIgnoringCase(name.substr(name.size() - ext.size()), ext);
  }
  return EqualIgnoringCase(pattern, name);
}

// Splits the stored pattern at its last single-byte separator.
void SplitPattern(const std::string& stored, std::string& folder, std::string& last) {
  size_t cut = std::string::npos;
  for (size_t i = 0; i < stored.size(); ++i) {
    // Skips the trail byte of a CP932 double-byte character, because a trail byte can have the
    // value of a backslash.
    if (_ismbblead(static_cast<unsigned char>(stored[i])) && i + 1 < stored.size()) {
      ++i;
    } else if (stored[i] == '\\' || stored[i] == '/') {
      cut = i;
    }
  }
  // The folder keeps its separator: "data\\*.sav" gives folder "data\\" and last "*.sav".
  folder = cut == std::string::npos ? "" : stored.substr(0, cut + 1);
  last = cut == std::string::npos ? stored : stored.substr(cut + 1);
}

void Fill(const FoundEntry& e, LPWIN32_FIND_DATAA data) {
  std::memset(data, 0, sizeof *data);
  DWORD attributes = S_ISDIR(e.st.st_mode) ? FILE_ATTRIBUTE_DIRECTORY : 0;
  if ((e.st.st_mode & S_IWUSR) == 0) attributes |= FILE_ATTRIBUTE_READONLY;
  // FILE_ATTRIBUTE_NORMAL is used only when no other attribute applies.
  data->dwFileAttributes = attributes ? attributes : FILE_ATTRIBUTE_NORMAL;
  uint64_t size = static_cast<uint64_t>(e.st.st_size);
  data->nFileSizeHigh = static_cast<DWORD>(size >> 32);
  data->nFileSizeLow = static_cast<DWORD>(size);
  // Windows file time: 100 ns units since 1601.
  uint64_t t = (static_cast<uint64_t>(e.st.st_mtime) + 11644473600ull) * 10000000ull;
  data->ftLastWriteTime = {static_cast<DWORD>(t), static_cast<DWORD>(t >> 32)};
  data->ftCreationTime = data->ftLastAccessTime = data->ftLastWriteTime;
  // The memset leaves the terminator in place, and names longer than MAX_PATH - 1 were already
  // dropped while listing.
  std::memcpy(data->cFileName, e.name.c_str(), std::min<size_t>(e.name.size(), MAX_PATH - 1));
}

}  // namespace

HANDLE FindFirstFileA(LPCSTR pattern, LPWIN32_FIND_DATAA data) {
  if (!pattern || !data) return (SetLastError(ERROR_INVALID_PARAMETER), INVALID_HANDLE_VALUE);
  std::string folder, last, hostFolder, utf8Pattern;
  SplitPattern(pattern, folder, last);
  // An empty folder part means the pattern names only a last component, so the working folder is
  // listed.
  if (!MapToHostPath(folder.empty() ? "." : folder.c_str(), hostFolder) || !cp932::ToUtf8(last, utf8Pattern))
    return (SetLastError(ERROR_INVALID_NAME), INVALID_HANDLE_VALUE);
  DIR* dir = opendir(hostFolder.c_str());
  if (!dir) {
    SetLastError(errno == EACCES || errno == EPERM ? ERROR_ACCESS_DENIED : ERROR_PATH_NOT_FOUND);
    return INVALID_HANDLE_VALUE;
  }
  auto* search = new FindSearch;
  while (dirent* e = readdir(dir)) {
    std::string name = e->d_name;
    FoundEntry found;
    if (!Matches(utf8Pattern, name) || !cp932::FromUtf8(name, found.name)) continue;
    if (found.name.size() > MAX_PATH - 1) continue;
    // stat follows links, so a link reports its target; entries that vanished or whose link leads
    // nowhere are skipped.
    if (stat((hostFolder + "/" + name).c_str(), &found.st) != 0) continue;
    search->entries.push_back(std::move(found));
  }
  closedir(dir);
  // A stable order: the host lists in no defined order.
  std::sort(search->entries.begin(), search->entries.end(),
            [](const FoundEntry& a, const FoundEntry& b) { return a.name < b.name; });
  // Checked after filtering, so a folder whose entries were all skipped also reports
  // ERROR_FILE_NOT_FOUND.
  if (search->entries.empty()) {
    delete search;
    return (SetLastError(ERROR_FILE_NOT_FOUND), INVALID_HANDLE_VALUE);
  }
  Fill(search->entries[0], data);
  search->next = 1;
  return RegisterKernelObject(search);
}

BOOL FindNextFileA(HANDLE find, LPWIN32_FIND_DATAA data) {
  auto* search = LookupKernelObjectAs<FindSearch>(find);
  if (!search || !data) return (SetLastError(ERROR_INVALID_HANDLE), FALSE);
  if (search->next >= search->entries.size()) return (SetLastError(ERROR_NO_MORE_FILES), FALSE);
  Fill(search->entries[search->next++], data);
  return TRUE;
}

BOOL FindClose(HANDLE find) {
  // Refuses handles of other kernel object kinds, so FindClose never closes a file handle.
  if (!LookupKernelObjectAs<FindSearch>(find)) return (SetLastError(ERROR_INVALID_HANDLE), FALSE);
  return CloseHandle(find);
}
