#include "platform/core/shell_file_operation.h"

#include <dirent.h>
#include <fcntl.h>
#include <stdlib.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <functional>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/cp932.h"
#include "platform/core/find_files.h"
#include "platform/core/game_folder.h"
#include "platform/core/host_file.h"
#include "platform/core/host_path.h"
#include "platform/core/last_error.h"
#include "platform/core/whole_file.h"

namespace {

// Deeper trees are refused, and a copy of more entries or bytes: links
// between folders can make a tree far larger than what lies on the disk.
// No file copied may be longer than a data file read whole.
constexpr int kMaxDepth = 64;
constexpr size_t kMaxCopiedEntries = 16384;
constexpr uint64_t kMaxCopiedBytes = uint64_t{1} << 30;
constexpr uint64_t kMaxFileBytes = whole_file::kDataBytes;

constexpr char kStagingPrefix[] = ".cvcopy-";
constexpr size_t kStagingLetters = 6;

// One copy's walk through its sources: the folders it is inside (a link
// back to one of them would never end), the entries made and the bytes
// counted (as looked at) or written so far.
struct Walk {
  std::vector<std::pair<dev_t, ino_t>> folders;
  size_t entries = 0;
  uint64_t bytes = 0;
};

// A source that could not be looked at, listed or opened: one this user may
// not read is told apart from a write refused.
int SourceError(int error) {
  if (error == EACCES || error == EPERM) return DE_ACCESSDENIEDSRC;
  if (error == ELOOP) return ERROR_CANT_RESOLVE_FILENAME;
  return ErrorFromErrno(error);
}

// Once the program is asked to end, a copy that has written a chunk gives
// up, as a whole-file read does.
bool GivesUp(const Walk& walk) { return walk.bytes >= whole_file::kChunkBytes && WholeFileReadsEnding(); }

// One source, as a host path.
struct Source {
  std::string host;
  bool fromWildcard = false;
};

// One target to build: either the copy of a single source (intoFolder
// false), or a folder receiving every source under its own name.
struct Target {
  std::string host;
  bool intoFolder = false;
  std::vector<std::string> sources;
  game_folder::Folder parent;            // the target's folder, as reached
  std::string wrapper;                   // the staging folder's name there
  game_folder::Folder staging;           // the staging folder
  std::vector<std::string> madeFolders;  // missing parents made for it, outermost first
};

std::vector<std::string> SplitList(LPCSTR list) {
  std::vector<std::string> out;
  if (!list) return out;
  for (const char* p = list; *p; p += std::strlen(p) + 1) out.emplace_back(p);
  return out;
}

// Index of the last single-byte backslash, or npos.
size_t LastSeparator(const std::string& stored) {
  size_t cut = std::string::npos;
  for (size_t i = 0; i < stored.size(); ++i) {
    if (_ismbblead(static_cast<unsigned char>(stored[i])) && i + 1 < stored.size()) {
      ++i;
    } else if (stored[i] == '\\' || stored[i] == '/') {
      cut = i;
    }
  }
  return cut;
}

std::string WithoutTrailingSeparator(std::string stored) {
  while (stored.size() > 1 && LastSeparator(stored) == stored.size() - 1) stored.pop_back();
  return stored;
}

bool Stat(const std::string& host, struct stat* st) { return stat(host.c_str(), st) == 0; }

bool IsFolder(const std::string& host) {
  struct stat st;
  return Stat(host, &st) && S_ISDIR(st.st_mode);
}

std::string ParentOf(const std::string& host) {
  size_t slash = host.rfind('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : host.substr(0, slash);
}

std::string NameOf(const std::string& host) {
  size_t slash = host.rfind('/');
  return slash == std::string::npos ? host : host.substr(slash + 1);
}

// The matches of a wildcard source through the folder listing.
int ExpandWildcard(const std::string& stored, std::vector<Source>& out) {
  size_t cut = LastSeparator(stored);
  std::string folder = cut == std::string::npos ? "" : stored.substr(0, cut + 1);
  WIN32_FIND_DATAA data;
  HANDLE find = FindFirstFileA(stored.c_str(), &data);
  if (find == INVALID_HANDLE_VALUE) {
    std::string host = ".";
    if (!folder.empty() && !MapToHostPath(folder.c_str(), host)) return ERROR_INVALID_NAME;
    return IsFolder(host) ? 0 : ERROR_PATH_NOT_FOUND;  // an empty folder has nothing to give
  }
  do {
    if (!std::strcmp(data.cFileName, ".") || !std::strcmp(data.cFileName, "..")) continue;
    Source s;
    s.fromWildcard = true;
    if (!MapToHostPath((folder + data.cFileName).c_str(), s.host)) return ERROR_INVALID_NAME;
    out.push_back(s);
  } while (FindNextFileA(find, &data));
  FindClose(find);
  return 0;
}

int CollectSources(LPCSTR list, std::vector<Source>& out) {
  std::vector<std::string> stored = SplitList(list);
  if (stored.empty()) return ERROR_INVALID_PARAMETER;
  for (const std::string& raw : stored) {
    std::string path = WithoutTrailingSeparator(raw);
    size_t cut = LastSeparator(path);
    std::string last = cut == std::string::npos ? path : path.substr(cut + 1);
    if (last.find_first_of("*?") != std::string::npos) {
      if (int error = ExpandWildcard(path, out)) return error;
      continue;
    }
    Source s;
    if (!MapToHostPath(path.c_str(), s.host)) return ERROR_INVALID_NAME;
    struct stat st;
    if (!Stat(s.host, &st)) return ERROR_FILE_NOT_FOUND;
    out.push_back(s);
  }
  return 0;
}

// The names in a folder, without "." and "..".
int FolderEntries(const std::string& host, std::vector<std::string>* names) {
  DIR* d = opendir(host.c_str());
  if (!d) return SourceError(errno);
  while (dirent* e = readdir(d)) {
    if (std::strcmp(e->d_name, ".") && std::strcmp(e->d_name, "..")) names->emplace_back(e->d_name);
  }
  closedir(d);
  return 0;
}

// The game folder's rule for a host path (see game_folder.h): the folder
// that holds it, reached without leaving the game folder when it lies in it.
int ReachPlace(const std::string& host, bool followLink, game_folder::Place* place) {
  const int error = game_folder::Reach(host, followLink, place);
  return error == 0 ? 0 : error == ENOENT ? ERROR_PATH_NOT_FOUND : ErrorFromErrno(error);
}

// Calls each(folder, entry) for every entry of the folder name in dir,
// reached without following a link, until one returns an error.
int ForEachEntryAt(int dir, const std::string& name,
                   const std::function<int(int, const std::string&)>& each) {
  int fd = openat(dir, name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
  if (fd < 0) return ErrorFromErrno(errno);
  DIR* d = fdopendir(fd);
  if (!d) {
    close(fd);
    return ErrorFromErrno(errno);
  }
  std::vector<std::string> names;
  while (dirent* e = readdir(d)) {
    if (std::strcmp(e->d_name, ".") && std::strcmp(e->d_name, "..")) names.emplace_back(e->d_name);
  }
  int error = 0;
  for (const std::string& n : names) {
    if ((error = each(dirfd(d), n))) break;
  }
  closedir(d);
  return error;
}

// Removes name in folder dir, a folder with everything in it; links are
// removed, never followed.
int RemoveTreeAt(int dir, const std::string& name, int depth) {
  if (depth > kMaxDepth) return ERROR_FILENAME_EXCED_RANGE;
  struct stat st;
  if (fstatat(dir, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0) return ErrorFromErrno(errno);
  if (!S_ISDIR(st.st_mode)) return unlinkat(dir, name.c_str(), 0) == 0 ? 0 : ErrorFromErrno(errno);
  if (int error = ForEachEntryAt(
          dir, name, [&](int at, const std::string& n) { return RemoveTreeAt(at, n, depth + 1); }))
    return error;
  return unlinkat(dir, name.c_str(), AT_REMOVEDIR) == 0 ? 0 : ErrorFromErrno(errno);
}

int RemoveTree(const std::string& host) {
  game_folder::Place place;
  if (int error = ReachPlace(host, false, &place)) return error;
  return RemoveTreeAt(place.folder.fd(), place.name, 0);
}

// Opens a source file as whole-file reads do; its reads never wait either
// (a file of the kernel's that would wait for more is no file to copy).
int OpenSource(const std::string& from, int* error) {
  int in = OpenRegularFileForReading(from);
  if (in < 0) {
    struct stat st;
    const int opened = errno;
    *error = opened == EACCES && Stat(from, &st) && !S_ISREG(st.st_mode) ? ERROR_BAD_FILE_TYPE
                                                                         : SourceError(opened);
    return -1;
  }
  const int flags = fcntl(in, F_GETFL);
  if (flags < 0 || fcntl(in, F_SETFL, flags | O_NONBLOCK) != 0) {
    *error = ErrorFromErrno(errno);
    close(in);
    return -1;
  }
  return in;
}

int CopyFileBytes(const std::string& from, int dir, const std::string& to, mode_t mode, Walk& walk) {
  // Only a regular file, and the open never waits (a FIFO may have taken its place).
  int error = 0;
  int in = OpenSource(from, &error);
  if (in < 0) return error;
  int out = openat(dir, to.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode & 0777);
  if (out < 0) {
    error = ErrorFromErrno(errno);
    close(in);
    return error;
  }
  char buffer[65536];
  // A file that grows while it is copied is copied up to the bounds.
  uint64_t copied = 0;
  for (;;) {
    if (GivesUp(walk)) {
      error = ERROR_OPERATION_ABORTED;
      break;
    }
    ssize_t n = read(in, buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      if (n < 0) error = errno == EAGAIN ? ERROR_BAD_FILE_TYPE : ERROR_READ_FAULT;
      break;
    }
    copied += static_cast<uint64_t>(n);
    walk.bytes += static_cast<uint64_t>(n);
    if (copied > kMaxFileBytes || walk.bytes > kMaxCopiedBytes) {
      error = copied > kMaxFileBytes ? ERROR_FILE_TOO_LARGE : ERROR_FILENAME_EXCED_RANGE;
      break;
    }
    for (ssize_t done = 0; done < n && !error;) {
      ssize_t w = write(out, buffer + done, static_cast<size_t>(n - done));
      if (w < 0 && errno == EINTR) continue;
      if (w <= 0) error = w < 0 ? ErrorFromErrno(errno) : ERROR_DISK_FULL;
      done += w > 0 ? w : 0;
    }
    if (error) break;
  }
  close(in);
  if (close(out) != 0 && !error) error = ErrorFromErrno(errno);
  return error;
}

// Copies the host path from (read as it is, links followed) to the new
// name `to` in folder dir, which the copy never leaves; depth is that of
// `to` below the staging folder. With dir -1 it only looks, so that a tree
// the copy would refuse is refused before anything is made.
int CopyTree(const std::string& from, int dir, const std::string& to, int depth, Walk& walk) {
  if (depth > kMaxDepth || ++walk.entries > kMaxCopiedEntries) return ERROR_FILENAME_EXCED_RANGE;
  if (GivesUp(walk)) return ERROR_OPERATION_ABORTED;
  struct stat st;
  if (!Stat(from, &st)) return SourceError(errno);
  if (S_ISREG(st.st_mode) && dir >= 0) return CopyFileBytes(from, dir, to, st.st_mode, walk);
  if (S_ISREG(st.st_mode)) {
    if (static_cast<uint64_t>(st.st_size) > kMaxFileBytes) return ERROR_FILE_TOO_LARGE;
    walk.bytes += static_cast<uint64_t>(st.st_size);
    if (walk.bytes > kMaxCopiedBytes) return ERROR_FILENAME_EXCED_RANGE;
    return faccessat(AT_FDCWD, from.c_str(), R_OK, AT_EACCESS) == 0 ? 0 : SourceError(errno);
  }
  if (!S_ISDIR(st.st_mode)) return ERROR_BAD_FILE_TYPE;  // a pipe, socket or device is no file to copy
  const std::pair<dev_t, ino_t> self{st.st_dev, st.st_ino};
  for (const auto& folder : walk.folders) {
    if (folder == self) return ERROR_CANT_RESOLVE_FILENAME;  // a link to a folder it is in
  }
  game_folder::Folder made;
  if (dir >= 0) {
    if (mkdirat(dir, to.c_str(), 0777) != 0) return ErrorFromErrno(errno);
    int sub = openat(dir, to.c_str(), O_PATH | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (sub < 0) return ErrorFromErrno(errno);
    made = game_folder::Folder(sub);
  }
  std::vector<std::string> names;
  if (int error = FolderEntries(from, &names)) return error;
  walk.folders.push_back(self);
  int error = 0;
  for (const std::string& n : names) {
    if ((error = CopyTree(from + "/" + n, dir < 0 ? -1 : made.fd(), n, depth + 1, walk))) break;
  }
  walk.folders.pop_back();
  return error;
}

bool SameIgnoringAsciiCase(const std::string& a, const std::string& b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    char x = a[i], y = b[i];
    if (x >= 'A' && x <= 'Z') x = static_cast<char>(x - 'A' + 'a');
    if (y >= 'A' && y <= 'Z') y = static_cast<char>(y - 'A' + 'a');
    if (x != y) return false;
  }
  return true;
}

// The entry of folder that is `name` but for case, else folder/name.
std::string EntryIgnoringCase(const std::string& folder, const std::string& name) {
  std::string exact = folder + "/" + name;
  struct stat st;
  if (lstat(exact.c_str(), &st) == 0) return exact;
  DIR* d = opendir(folder.c_str());
  if (!d) return exact;
  std::string found = exact;
  while (dirent* e = readdir(d)) {
    if (SameIgnoringAsciiCase(e->d_name, name)) {
      found = folder + "/" + e->d_name;
      break;
    }
  }
  closedir(d);
  return found;
}

// Moves the staged entry name of folder dir to target (a host path, under
// the game folder's rule): renamed when the target is missing or a file,
// merged entry by entry into an existing folder.
int Commit(int dir, const std::string& name, const std::string& target) {
  game_folder::Place place;
  if (int error = ReachPlace(target, true, &place)) return error;
  struct stat staged, st;
  if (fstatat(dir, name.c_str(), &staged, AT_SYMLINK_NOFOLLOW) != 0) return ErrorFromErrno(errno);
  const bool stagedFolder = S_ISDIR(staged.st_mode);
  const int at = place.folder.fd();
  if (fstatat(at, place.name.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0 ||
      (!S_ISDIR(st.st_mode) && !stagedFolder))
    return renameat(dir, name.c_str(), at, place.name.c_str()) == 0 ? 0 : ErrorFromErrno(errno);
  if (!S_ISDIR(st.st_mode) || !stagedFolder) return ERROR_ALREADY_EXISTS;  // a file and a folder of one name
  return ForEachEntryAt(dir, name, [&](int at, const std::string& n) {
    return Commit(at, n, EntryIgnoringCase(place.path, n));
  });
}

// The absolute form of a host path whose last components may not exist yet.
std::string Resolved(const std::string& host) {
  if (char* real = realpath(host.c_str(), nullptr)) {
    std::string out = real;
    free(real);
    return out;
  }
  const std::string parent = ParentOf(host);
  if (parent == host) return host;
  return Resolved(parent) + "/" + NameOf(host);
}

// True when `inner` is `outer` or lies inside it.
bool IsInside(const std::string& inner, const std::string& outer) {
  const std::string x = Resolved(inner), y = Resolved(outer);
  return x == y || y == "/" || (x.size() > y.size() && x.compare(0, y.size(), y) == 0 && x[y.size()] == '/');
}

// True when a source would be copied into itself.
bool CopiesIntoItself(const Target& t) {
  for (const std::string& s : t.sources) {
    const std::string copy = t.intoFolder ? t.host + "/" + NameOf(s) : t.host;
    if (IsInside(copy, s)) return true;
  }
  return false;
}

int MakeFolders(const std::string& host, std::vector<std::string>& made) {
  if (host.empty() || IsFolder(host)) return 0;
  if (int error = MakeFolders(ParentOf(host), made)) return error;
  game_folder::Place place;
  if (int error = ReachPlace(host, false, &place)) return error;
  if (mkdirat(place.folder.fd(), place.name.c_str(), 0777) != 0) return ErrorFromErrno(errno);
  made.push_back(host);
  return 0;
}

void RemoveMadeFolder(const std::string& host) {
  game_folder::Place place;
  if (ReachPlace(host, false, &place) == 0) unlinkat(place.folder.fd(), place.name.c_str(), AT_REMOVEDIR);
}

const char kStagingLettersUsed[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";

// Whether name is that of a staging folder.
bool IsStagingName(const std::string& name) {
  const size_t prefix = sizeof kStagingPrefix - 1;
  if (name.size() != prefix + kStagingLetters || name.compare(0, prefix, kStagingPrefix) != 0) return false;
  return name.find_first_not_of(kStagingLettersUsed, prefix) == std::string::npos;
}

// A staging folder of a copy under way is locked while it lives: a start
// that finds one unlocked knows its copy was cut off.
int LockStagingFolder(int dir, const std::string& name, bool wait) {
  int fd = openat(dir, name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
  if (fd < 0) return -1;
  if (flock(fd, LOCK_EX | (wait ? 0 : LOCK_NB)) != 0) {
    const int error = errno;
    close(fd);
    errno = error;
    return -1;
  }
  return fd;
}

// A new folder ".cvcopy-XXXXXX" in dir, locked; its name, or "" with errno set.
std::string MakeStagingFolder(int dir, game_folder::Folder* staging) {
  std::random_device random;
  for (int tries = 0; tries < 100; ++tries) {
    std::string name = kStagingPrefix;
    for (size_t i = 0; i < kStagingLetters; ++i)
      name += kStagingLettersUsed[random() % (sizeof kStagingLettersUsed - 1)];
    if (mkdirat(dir, name.c_str(), 0700) == 0) {
      const int fd = LockStagingFolder(dir, name, true);
      if (fd < 0) return "";
      *staging = game_folder::Folder(fd);
      return name;
    }
    if (errno != EEXIST) return "";
  }
  errno = EEXIST;
  return "";
}

// Looks at the sources of a target as its copy would take them.
int Look(const Target& t, Walk& look) {
  if (CopiesIntoItself(t)) return ERROR_INVALID_PARAMETER;
  for (const std::string& s : t.sources) {
    if (int error = CopyTree(s, -1, "", t.intoFolder ? 2 : 1, look)) return error;
  }
  return 0;
}

// Copies the sources into a staging folder beside the target, made in the
// target's folder as reached under the game folder's rule.
int Stage(Target& t, Walk& walk) {
  std::string parent = ParentOf(t.host);
  if (int error = MakeFolders(parent, t.madeFolders)) return error;
  if (int error = game_folder::ReachFolder(parent, &t.parent))
    return error == ENOENT ? ERROR_PATH_NOT_FOUND : ErrorFromErrno(error);
  t.wrapper = MakeStagingFolder(t.parent.fd(), &t.staging);
  if (t.wrapper.empty()) return ErrorFromErrno(errno);
  if (!t.intoFolder) return CopyTree(t.sources.front(), t.staging.fd(), "item", 1, walk);
  int fd;
  if (mkdirat(t.staging.fd(), "item", 0777) != 0) return ErrorFromErrno(errno);
  fd = openat(t.staging.fd(), "item", O_PATH | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
  if (fd < 0) return ErrorFromErrno(errno);
  game_folder::Folder item(fd);
  for (const std::string& s : t.sources) {
    if (int error = CopyTree(s, item.fd(), NameOf(s), 2, walk)) return error;
  }
  return 0;
}

int PlanCopy(const std::vector<Source>& sources, const SHFILEOPSTRUCTA& op, std::vector<Target>& targets) {
  std::vector<std::string> stored = SplitList(op.pTo);
  if (stored.empty()) return ERROR_INVALID_PARAMETER;
  std::vector<std::string> hosts;
  for (const std::string& raw : stored) {
    std::string host;
    if (!MapToHostPath(WithoutTrailingSeparator(raw).c_str(), host, true)) return ERROR_INVALID_NAME;
    hosts.push_back(host);
  }
  bool anyWildcard = false;
  for (const Source& s : sources) anyWildcard = anyWildcard || s.fromWildcard;
  if ((op.fFlags & FOF_MULTIDESTFILES) && !anyWildcard && hosts.size() > 1) {
    if (hosts.size() < sources.size()) return ERROR_INVALID_PARAMETER;
    for (size_t i = 0; i < sources.size(); ++i)
      targets.push_back(Target{hosts[i], false, {sources[i].host}, {}, {}, {}, {}});
    return 0;
  }
  const bool single = sources.size() == 1 && !anyWildcard;
  if (single && ((op.fFlags & FOF_MULTIDESTFILES) || !IsFolder(hosts[0]))) {
    targets.push_back(Target{hosts[0], false, {sources[0].host}, {}, {}, {}, {}});
    return 0;
  }
  Target t{hosts[0], true, {}, {}, {}, {}, {}};
  for (const Source& s : sources) t.sources.push_back(s.host);
  targets.push_back(t);
  return 0;
}

int Copy(const SHFILEOPSTRUCTA& op) {
  std::vector<Source> sources;
  if (int error = CollectSources(op.pFrom, sources)) return error;
  std::vector<Target> targets;
  if (int error = PlanCopy(sources, op, targets)) return error;
  // Every source is looked at, within the bounds of the whole copy, before
  // anything is made.
  Walk look;
  for (const Target& t : targets) {
    if (int error = Look(t, look)) return error;
  }
  int error = 0;
  Walk walk;
  for (Target& t : targets) {
    if ((error = Stage(t, walk))) break;
  }
  for (Target& t : targets) {
    if (!error && !t.wrapper.empty()) error = Commit(t.staging.fd(), "item", t.host);
  }
  for (Target& t : targets) {
    if (!t.wrapper.empty()) RemoveTreeAt(t.parent.fd(), t.wrapper, 0);
    for (size_t i = t.madeFolders.size(); error && i-- > 0;) RemoveMadeFolder(t.madeFolders[i]);
  }
  return error;
}

int Delete(const SHFILEOPSTRUCTA& op) {
  std::vector<Source> sources;
  if (int error = CollectSources(op.pFrom, sources)) return error;
  for (const Source& s : sources) {
    if (IsInside(".", s.host)) return ERROR_ACCESS_DENIED;  // the working folder or one above it
  }
  for (const Source& s : sources) {
    if (int error = RemoveTree(s.host)) return error;
  }
  return 0;
}

}  // namespace

int RemoveCutOffCopies(LPCSTR folder) {
  std::string host;
  if (!folder || !MapToHostPath(folder, host)) return ERROR_INVALID_NAME;
  game_folder::Folder at;
  if (int error = game_folder::ReachFolder(host, &at))
    return error == ENOENT ? ERROR_PATH_NOT_FOUND : ErrorFromErrno(error);
  int first = 0;
  const int error = ForEachEntryAt(at.fd(), ".", [&](int dir, const std::string& name) {
    struct stat st;
    // Only a folder of this user's by the staging name, never through a link.
    if (!IsStagingName(name) || fstatat(dir, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0 ||
        !S_ISDIR(st.st_mode) || st.st_uid != geteuid())
      return 0;
    const int lock = LockStagingFolder(dir, name, false);
    if (lock < 0) return 0;  // a copy under way
    const int removed = RemoveTreeAt(dir, name, 0);
    close(lock);
    if (!first) first = removed;
    return 0;
  });
  return error ? error : first;
}

int SHFileOperationA(LPSHFILEOPSTRUCTA operation) {
  if (!operation) return ERROR_INVALID_PARAMETER;
  operation->fAnyOperationsAborted = FALSE;
  switch (operation->wFunc) {
    case FO_COPY:
      return Copy(*operation);
    case FO_DELETE:
      return Delete(*operation);
    default:
      return ERROR_INVALID_PARAMETER;
  }
}
