/*
 * Implements the Win32 file and directory calls over host files. A name is first mapped to a host
 * path, then reached inside the game folder with game_folder::Reach, and the *at calls act on the
 * reached folder's descriptor. Each open file is registered as a kernel object; ReadFile,
 * WriteFile, SetFilePointer and the rest dispatch to its FileObject methods, found through a
 * per-thread cache of the last handle. Writing with CREATE_ALWAYS or TRUNCATE_EXISTING goes to a
 * locked temporary beside the target, committed on close, after any interrupted group save is
 * finished and stale temporaries are removed. Other opens use the file in place, and failures are
 * reported as Win32 codes through SetLastError.
 */
#include "platform/core/files.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/core/cp932.h"
#include "platform/core/game_folder.h"
#include "platform/core/host_file.h"
#include "platform/core/host_path.h"

namespace {

HANDLE Fail(DWORD error) {
  SetLastError(error);
  return INVALID_HANDLE_VALUE;
}

BOOL FailBool(DWORD error) {
  SetLastError(error);
  return FALSE;
}

// The last file this thread used: field-by-field readers and writers call
// in here for every field.
struct LastFile {
  // closes holds the value of KernelObjectCloses() when the pair was stored; any close since then
  // makes the pair stale.
  HANDLE handle = nullptr;
  FileObject* file = nullptr;
  uint64_t closes = 0;
};
thread_local LastFile t_lastFile;

FileObject* FindFile(HANDLE handle) {
  uint64_t closes = KernelObjectCloses();
  // A null handle is never served from the cache, and the cache is refilled only when a lookup
  // succeeds.
  if (handle == t_lastFile.handle && closes == t_lastFile.closes && handle) return t_lastFile.file;
  auto* file = LookupKernelObjectAs<FileObject>(handle);
  if (file) t_lastFile = {handle, file, closes};
  return file;
}

FileObject* Lookup(HANDLE file) {
  FileObject* object = FindFile(file);
  if (!object) SetLastError(ERROR_INVALID_HANDLE);
  return object;
}

bool IsFolder(const std::string& host) {
  struct stat st;
  return stat(host.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// Win32 read-only: the owner may not write (root included, unlike access()).
bool IsReadOnly(const struct stat& st) { return (st.st_mode & S_IWUSR) == 0; }

// When this program started, in seconds since the epoch (0 if unknown).
long long ProgramStartSeconds() {
  // Computed once per process. /proc/self/stat is split after its last ')' because the command
  // name may hold spaces. The loop reads fields 3 to 22, leaving field 22, the start in clock
  // ticks after boot, which is divided by the tick rate and added to btime from /proc/stat.
  static const long long start = [] {
    std::ifstream self("/proc/self/stat");
    std::string line;
    std::getline(self, line);
    size_t close = line.rfind(')');
    if (close == std::string::npos || close + 2 > line.size()) return 0LL;
    std::istringstream fields(line.substr(close + 2));
    std::string field;
    for (int i = 3; i <= 22 && fields >> field; ++i) {
    }
    long long ticks = std::atoll(field.c_str());
    std::ifstream kernel("/proc/stat");
    std::string key;
    long long boot = 0;
    while (kernel >> key)
      if (key == "btime" && kernel >> boot) break;
    long hz = sysconf(_SC_CLK_TCK);
    // E.g. btime 1000000 and 250 ticks at 100 per second give 1000002; a missing btime or tick
    // rate gives 0.
    return boot > 0 && hz > 0 ? boot + ticks / hz : 0LL;
  }();
  return start;
}

// A save in progress (in any program) holds a lock on its temporary; a
// killed one's lock is gone with it.
bool HeldBySave(const game_folder::Folder& dir, const char* name) {
  int fd = openat(dir.fd(), name, O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
  // A temporary that cannot be opened counts as held, so it is left in place.
  if (fd < 0) return true;
  // The non-blocking exclusive lock fails while any save holds its lock on the file.
  bool held = flock(fd, LOCK_EX | LOCK_NB) != 0;
  close(fd);
  return held;
}

// Temporaries left beside the target by saves killed before they ended:
// only those older than this program and held by no save in progress.
void RemoveStaleTemps(const game_folder::Folder& dir, const std::string& target) {
  long long start = ProgramStartSeconds();
  // With no known start time, no temporary can be shown to predate this program, so none is
  // removed.
  if (start == 0) return;
  const std::string stem = safe_save::TempStem(target);
  int fd = openat(dir.fd(), ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  DIR* listing = fd < 0 ? nullptr : fdopendir(fd);
  if (!listing) {
    if (fd >= 0) close(fd);
    return;
  }
  while (dirent* e = readdir(listing)) {
    struct stat st;
    if (!safe_save::IsTempOf(e->d_name, stem) ||
        fstatat(dir.fd(), e->d_name, &st, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISREG(st.st_mode))
      continue;
    // A regular file with the target's temporary stem is removed only if it was modified before
    // this program started and is not locked.
    if (st.st_mtime < start && !HeldBySave(dir, e->d_name)) unlinkat(dir.fd(), e->d_name, 0);
  }
  closedir(listing);
}

// A new temporary beside the target, named by its stem and six letters or
// digits; its descriptor (-1 with errno set) and *name.
int CreateTemp(const game_folder::Folder& dir, const std::string& stem, std::string* name) {
  static const char kLetters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
  for (int tries = 0; tries < 100; ++tries) {
    unsigned char draw[6];
    if (getrandom(draw, sizeof draw, 0) != static_cast<ssize_t>(sizeof draw)) return -1;
    *name = stem;
    // Each random byte picks one of the 62 characters by remainder; O_EXCL makes the open fail
    // rather than reuse an existing name.
    for (unsigned char c : draw) *name += kLetters[c % (sizeof kLetters - 1)];
    int fd = openat(dir.fd(), name->c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    // Only a name already taken leads to another try, up to 100; any other error, or a failed
    // getrandom, ends the search at once.
    if (fd >= 0 || errno != EEXIST) return fd;
  }
  errno = EEXIST;
  return -1;
}

// The error of a place that could not be reached, as the system gives it.
DWORD ReachError(int error) { return error == ENOENT ? ERROR_PATH_NOT_FOUND : ErrorFromErrno(error); }

// A safe save: a temporary file beside the target, committed on close. The
// target is reached without leaving the game folder.
HANDLE CreateSafeSave(LPCSTR name, const std::string& named, bool mustExist) {
  game_folder::Place at, target;
  // Both reaches of the name must succeed: at supplies the folder kept as namedDir, and target
  // supplies the folder and name that the temporary and the commit use.
  if (int error = game_folder::Reach(named, false, &at)) return Fail(ReachError(error));
  if (int error = game_folder::Reach(named, true, &target)) return Fail(ReachError(error));
  // A group save that a crash or a failed rename interrupted is finished
  // first: its files are older than this one, and its record still needs
  // temporaries that the clean-up below would remove.
  for (const game_folder::Place* place : {&at, &target})
    if (int error = safe_save::FinishRecord(place->folder, safe_save::FolderOf(place->path)))
      return Fail(ErrorFromErrno(error));
  const int dir = target.folder.fd();
  struct stat st;
  bool exists = fstatat(dir, target.name.c_str(), &st, 0) == 0;
  if (mustExist && !exists) return Fail(ERROR_FILE_NOT_FOUND);
  // The host's own check as well: a file of another owner may be closed to us.
  bool writable = !exists || faccessat(dir, target.name.c_str(), W_OK, AT_EACCESS) == 0;
  // An existing directory, a file without the owner write bit, or one the host refuses fails
  // before any temporary is made.
  if (exists && (S_ISDIR(st.st_mode) || IsReadOnly(st) || !writable)) return Fail(ERROR_ACCESS_DENIED);
  RemoveStaleTemps(target.folder, target.name);
  std::string temp;
  int fd = CreateTemp(target.folder, safe_save::TempStem(target.name), &temp);
  if (fd < 0) return Fail(ErrorFromErrno(errno));
  // The new temporary is locked at once, so HeldBySave in any program leaves it alone while this
  // save runs.
  flock(fd, LOCK_EX);
  mode_t mode = 0666;
  if (exists) {
    mode = st.st_mode & 07777;
  } else {
    // umask can only be read by setting it, so it is set to 0 and put back at once. With umask 022
    // a new file gets 0644; an existing target's permission bits are copied instead.
    mode_t mask = umask(0);
    umask(mask);
    mode &= ~mask;
  }
  fchmod(fd, mode);
  // The last error is set on success too, so callers can tell a replaced file from a new one.
  SetLastError(exists ? ERROR_ALREADY_EXISTS : ERROR_SUCCESS);
  safe_save::Finished save;
  save.fd = fd;
  save.dir = target.folder;
  save.dirPath = safe_save::FolderOf(target.path);
  save.temp = temp;
  save.target = target.name;
  save.name = name;
  save.namedDir = at.folder;
  save.folder = safe_save::FolderOf(named);
  save.named = named;
  return RegisterKernelObject(new HostFile(save));
}

int OpenFlags(DWORD access, DWORD disposition) {
  // Access with neither read nor write opens read-only; OPEN_EXISTING adds no flags.
  bool read = access & GENERIC_READ, write = access & GENERIC_WRITE;
  int flags = O_CLOEXEC | (read && write ? O_RDWR : write ? O_WRONLY : O_RDONLY);
  if (disposition == CREATE_NEW) flags |= O_CREAT | O_EXCL;
  if (disposition == OPEN_ALWAYS) flags |= O_CREAT;
  if (disposition == CREATE_ALWAYS) flags |= O_CREAT | O_TRUNC;
  if (disposition == TRUNCATE_EXISTING) flags |= O_TRUNC;
  return flags;
}

// A file opened as it is; one that is written or may be created is reached
// without leaving the game folder.
HANDLE OpenInPlace(const std::string& host, DWORD access, DWORD disposition) {
  const int flags = OpenFlags(access, disposition);
  // A pure read open skips the game-folder walk. A missing file in a missing folder gives
  // ERROR_PATH_NOT_FOUND; other failures give the open's own error.
  if (!(access & GENERIC_WRITE) && !(flags & (O_CREAT | O_TRUNC))) {
    struct stat st;
    bool exists = stat(host.c_str(), &st) == 0;
    if (!exists && !IsFolder(safe_save::FolderOf(host))) return Fail(ERROR_PATH_NOT_FOUND);
    int fd = OpenRegularFileForReading(host);
    if (fd < 0) return Fail(ErrorFromErrno(errno));
    SetLastError(ERROR_SUCCESS);
    return RegisterKernelObject(new HostFile(fd));
  }
  game_folder::Place place;
  if (int error = game_folder::Reach(host, true, &place)) return Fail(ReachError(error));
  const int dir = place.folder.fd();
  struct stat st;
  bool exists = fstatat(dir, place.name.c_str(), &st, 0) == 0;
  // Only a regular file is opened: a FIFO or a device would wait or answer.
  if (exists && !S_ISREG(st.st_mode)) return Fail(ERROR_ACCESS_DENIED);
  // Writing to a file without the owner write bit is refused, as for a Win32 read-only file.
  if (exists && (access & GENERIC_WRITE) && IsReadOnly(st)) return Fail(ERROR_ACCESS_DENIED);
  LookedAt(host);
  // O_NONBLOCK keeps the open from waiting if a FIFO replaced the file after the check; O_NOFOLLOW
  // is added only when place.inside is set.
  int fd =
      openat(dir, place.name.c_str(), flags | O_NONBLOCK | O_NOCTTY | (place.inside ? O_NOFOLLOW : 0), 0666);
  if (fd < 0) return Fail(errno == EEXIST ? ERROR_FILE_EXISTS : ErrorFromErrno(errno));
  const int status = fcntl(fd, F_GETFL);
  // The descriptor itself must be a regular file; once that is confirmed, blocking mode is
  // restored for later reads and writes.
  if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || status < 0 ||
      fcntl(fd, F_SETFL, status & ~O_NONBLOCK) != 0) {
    close(fd);
    return Fail(ERROR_ACCESS_DENIED);
  }
  SetLastError(exists && (disposition == OPEN_ALWAYS || disposition == CREATE_ALWAYS) ? ERROR_ALREADY_EXISTS
                                                                                      : ERROR_SUCCESS);
  return RegisterKernelObject(new HostFile(fd));
}

bool MapOrFail(LPCSTR name, std::string& host, bool forCreate) {
  if (MapToHostPath(name, host, forCreate)) return true;
  // A name over MAX_PATH - 1 bytes gives ERROR_FILENAME_EXCED_RANGE; any other failed mapping, a
  // null name included, gives ERROR_INVALID_NAME.
  SetLastError(name && std::strlen(name) > MAX_PATH - 1 ? ERROR_FILENAME_EXCED_RANGE : ERROR_INVALID_NAME);
  return false;
}

bool HostToStored(const std::string& host, std::string& stored) {
  if (!cp932::FromUtf8(host, stored)) return false;
  for (size_t i = 0; i < stored.size(); ++i) {
    // The trail byte of each two-byte character is stepped over, so only a single-byte slash
    // becomes a backslash.
    if (_ismbblead(static_cast<unsigned char>(stored[i])) && i + 1 < stored.size()) {
      ++i;
    } else if (stored[i] == '/') {
      stored[i] = '\\';
    }
  }
  return true;
}

// Copies text into a caller's buffer the Win32 way: the length without the
// NUL on success, the size needed (with the NUL) when it does not fit.
DWORD CopyOut(const std::string& text, DWORD size, LPSTR buffer) {
  // E.g. a 4-byte text into a 4-byte buffer returns 5 and writes nothing; into a 5-byte buffer it
  // writes the text and its NUL and returns 4.
  if (!buffer || size < text.size() + 1) return static_cast<DWORD>(text.size() + 1);
  std::memcpy(buffer, text.c_str(), text.size() + 1);
  return static_cast<DWORD>(text.size());
}

}  // namespace

HANDLE CreateFileA(LPCSTR name, DWORD access, DWORD, LPSECURITY_ATTRIBUTES, DWORD disposition, DWORD,
                   HANDLE) {
  // Only the five dispositions from CREATE_NEW to TRUNCATE_EXISTING are accepted. The name is
  // mapped for creation unless the disposition needs an existing file.
  if (disposition < CREATE_NEW || disposition > TRUNCATE_EXISTING) return Fail(ERROR_INVALID_PARAMETER);
  std::string host;
  if (!MapOrFail(name, host, disposition != OPEN_EXISTING && disposition != TRUNCATE_EXISTING))
    return INVALID_HANDLE_VALUE;
  bool write = access & GENERIC_WRITE;
  // Writing with CREATE_ALWAYS or TRUNCATE_EXISTING goes through a safe save, which for
  // TRUNCATE_EXISTING needs the target to exist; every other open uses the file in place.
  if (write && (disposition == CREATE_ALWAYS || disposition == TRUNCATE_EXISTING))
    return CreateSafeSave(name, host, disposition == TRUNCATE_EXISTING);
  return OpenInPlace(host, access, disposition);
}

BOOL ReadFile(HANDLE file, LPVOID buffer, DWORD count, LPDWORD read, LPOVERLAPPED) {
  // The count is zeroed first so a bad handle reports 0 bytes; on an error, the count moved so far
  // is still reported.
  if (read) *read = 0;
  FileObject* f = Lookup(file);
  if (!f) return FALSE;
  DWORD moved = 0;
  DWORD error = f->Read(buffer, count, &moved);
  if (read) *read = moved;
  return error ? FailBool(error) : TRUE;
}

BOOL WriteFile(HANDLE file, LPCVOID buffer, DWORD count, LPDWORD written, LPOVERLAPPED) {
  if (written) *written = 0;
  FileObject* f = Lookup(file);
  if (!f) return FALSE;
  DWORD moved = 0;
  DWORD error = f->Write(buffer, count, &moved);
  if (written) *written = moved;
  // A failed write marks the file failed, which FileHasFailed reports later.
  if (error) f->set_failed();
  return error ? FailBool(error) : TRUE;
}

DWORD SetFilePointer(HANDLE file, LONG distance, PLONG distanceHigh, DWORD method) {
  FileObject* f = Lookup(file);
  if (!f || method > FILE_END) {
    if (f) SetLastError(ERROR_INVALID_PARAMETER);
    return INVALID_SET_FILE_POINTER;
  }
  // With distanceHigh, the two halves form one 64-bit move, e.g. high -1 and low 0xFFFFFFF0 give
  // -16; without it, distance is sign-extended.
  int64_t move = distanceHigh ? (static_cast<int64_t>(*distanceHigh) << 32) | static_cast<uint32_t>(distance)
                              : static_cast<int64_t>(distance);
  int64_t position = 0;
  DWORD error = f->Seek(move, method, &position);
  if (error) {
    SetLastError(error);
    return INVALID_SET_FILE_POINTER;
  }
  if (distanceHigh) *distanceHigh = static_cast<LONG>(position >> 32);
  // The last error is cleared on success, since a low half of 0xFFFFFFFF equals
  // INVALID_SET_FILE_POINTER and only GetLastError tells the two apart.
  SetLastError(ERROR_SUCCESS);
  return static_cast<DWORD>(position);
}

BOOL SetEndOfFile(HANDLE file) {
  FileObject* f = Lookup(file);
  if (!f) return FALSE;
  DWORD error = f->Truncate();
  return error ? FailBool(error) : TRUE;
}

DWORD GetFileSize(HANDLE file, LPDWORD high) {
  FileObject* f = Lookup(file);
  int64_t size = 0;
  // On failure the high half is left untouched.
  if (!f || f->Size(&size) != 0) return INVALID_FILE_SIZE;
  if (high) *high = static_cast<DWORD>(static_cast<uint64_t>(size) >> 32);
  return static_cast<DWORD>(size);
}

BOOL FlushFileBuffers(HANDLE file) {
  FileObject* f = Lookup(file);
  if (!f) return FALSE;
  DWORD error = f->Flush();
  return error ? FailBool(error) : TRUE;
}

BOOL FileHasFailed(HANDLE file) {
  // FindFile is used rather than Lookup, which leaves the last error alone; an unknown handle
  // counts as failed.
  FileObject* f = FindFile(file);
  return !f || f->failed();
}

void SetFileFailed(HANDLE file) {
  if (FileObject* f = FindFile(file)) f->set_failed();
}

BOOL DeleteFileA(LPCSTR name) {
  std::string host;
  game_folder::Place place;
  if (!MapOrFail(name, host, false)) return FALSE;
  if (int error = game_folder::Reach(host, false, &place)) return FailBool(ReachError(error));
  struct stat st;
  // Directories are refused with ERROR_ACCESS_DENIED rather than passed to unlinkat.
  if (fstatat(place.folder.fd(), place.name.c_str(), &st, 0) == 0 && S_ISDIR(st.st_mode))
    return FailBool(ERROR_ACCESS_DENIED);
  return unlinkat(place.folder.fd(), place.name.c_str(), 0) == 0 ? TRUE : FailBool(ErrorFromErrno(errno));
}

BOOL MoveFileA(LPCSTR existing, LPCSTR newName) {
  std::string from, to;
  game_folder::Place source, target;
  if (!MapOrFail(existing, from, false) || !MapOrFail(newName, to, true)) return FALSE;
  if (int error = game_folder::Reach(from, false, &source)) return FailBool(ReachError(error));
  if (int error = game_folder::Reach(to, false, &target)) return FailBool(ReachError(error));
  struct stat st;
  if (fstatat(source.folder.fd(), source.name.c_str(), &st, 0) != 0) return FailBool(ErrorFromErrno(errno));
  // An existing target fails with ERROR_ALREADY_EXISTS, so renameat never replaces a file.
  if (fstatat(target.folder.fd(), target.name.c_str(), &st, 0) == 0) return FailBool(ERROR_ALREADY_EXISTS);
  if (renameat(source.folder.fd(), source.name.c_str(), target.folder.fd(), target.name.c_str()) == 0)
    return TRUE;
  return FailBool(errno == EXDEV ? ERROR_NOT_SAME_DEVICE : ErrorFromErrno(errno));
}

BOOL CopyFileA(LPCSTR existing, LPCSTR newName, BOOL failIfExists) {
  if (failIfExists && GetFileAttributesA(newName) != INVALID_FILE_ATTRIBUTES)
    return FailBool(ERROR_FILE_EXISTS);
  // The copy goes through CreateFileA, so the new file is written as a safe save. Blocks of 64 KB
  // are copied until a read gives no more bytes. A short write marks the output failed before it
  // is closed, and success needs both the copy and the close.
  HANDLE in = CreateFileA(existing, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
  if (in == INVALID_HANDLE_VALUE) return FALSE;
  HANDLE out = CreateFileA(newName, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
  if (out == INVALID_HANDLE_VALUE) {
    CloseHandle(in);
    return FALSE;
  }
  char buf[65536];
  DWORD n = 0;
  bool ok = true;
  while (ok && ReadFile(in, buf, sizeof buf, &n, nullptr) && n > 0) {
    DWORD w = 0;
    ok = WriteFile(out, buf, n, &w, nullptr) && w == n;
  }
  CloseHandle(in);
  if (!ok) SetFileFailed(out);
  return CloseHandle(out) && ok;
}

std::string LinkLeadingOut(LPCSTR name, std::string* target) {
  if (!name) return "";
  const std::string stored = name;
  // Tries each prefix ending at a single-byte separator, then the whole name, e.g. "a", "a\b",
  // then "a\b\c". The first prefix whose Reach gives kLeadsOut is returned, with its link target
  // in CP932 in *target, or *target cleared if the link is unreadable. Any other reach error or
  // unmappable prefix gives an empty result, as does a name with no such prefix.
  for (size_t i = 0; i <= stored.size(); ++i) {
    if (i < stored.size() && _ismbblead(static_cast<unsigned char>(stored[i])) && i + 1 < stored.size()) {
      ++i;
      continue;
    }
    if ((i < stored.size() && stored[i] != '\\' && stored[i] != '/') || i == 0) continue;
    const std::string part = stored.substr(0, i);
    std::string host;
    game_folder::Place place;
    if (!MapToHostPath(part.c_str(), host, false)) return "";
    const int error = game_folder::Reach(host, true, &place);
    if (error == 0) continue;
    if (error != game_folder::kLeadsOut) return "";
    std::vector<char> words(4096);
    const ssize_t n = readlink(host.c_str(), words.data(), words.size() - 1);
    if (target && (n < 0 || !cp932::FromUtf8(std::string(words.data(), static_cast<size_t>(n)), *target)))
      target->clear();
    return part;
  }
  return "";
}

BOOL CreateDirectoryA(LPCSTR name, LPSECURITY_ATTRIBUTES) {
  std::string host;
  game_folder::Place place;
  if (!MapOrFail(name, host, true)) return FALSE;
  if (int error = game_folder::Reach(host, false, &place)) return FailBool(ReachError(error));
  return mkdirat(place.folder.fd(), place.name.c_str(), 0777) == 0 ? TRUE : FailBool(ErrorFromErrno(errno));
}

BOOL RemoveDirectoryA(LPCSTR name) {
  std::string host;
  game_folder::Place place;
  if (!MapOrFail(name, host, false)) return FALSE;
  if (int error = game_folder::Reach(host, false, &place)) return FailBool(ReachError(error));
  if (unlinkat(place.folder.fd(), place.name.c_str(), AT_REMOVEDIR) == 0) return TRUE;
  return FailBool(errno == ENOTEMPTY ? 145 : ErrorFromErrno(errno));
}

DWORD GetFileAttributesA(LPCSTR name) {
  std::string host;
  if (!MapOrFail(name, host, false)) return INVALID_FILE_ATTRIBUTES;
  struct stat st;
  // stat follows links, so a link reports its target. Only the directory and read-only bits are
  // reported, and a file with neither is FILE_ATTRIBUTE_NORMAL.
  if (stat(host.c_str(), &st) != 0) {
    SetLastError(ErrorFromErrno(errno));
    return INVALID_FILE_ATTRIBUTES;
  }
  DWORD attributes = S_ISDIR(st.st_mode) ? FILE_ATTRIBUTE_DIRECTORY : 0;
  if (IsReadOnly(st)) attributes |= FILE_ATTRIBUTE_READONLY;
  return attributes ? attributes : FILE_ATTRIBUTE_NORMAL;
}

DWORD GetCurrentDirectoryA(DWORD size, LPSTR buffer) {
  std::vector<char> cwd(4096);
  // The buffer doubles from 4096 bytes for as long as getcwd reports ERANGE.
  while (!getcwd(cwd.data(), cwd.size())) {
    if (errno != ERANGE) return (SetLastError(ErrorFromErrno(errno)), 0);
    cwd.resize(cwd.size() * 2);
  }
  std::string stored;
  if (!HostToStored(cwd.data(), stored)) return (SetLastError(ERROR_INVALID_NAME), 0);
  return CopyOut(stored, size, buffer);
}

BOOL SetCurrentDirectoryA(LPCSTR name) {
  std::string host;
  if (!MapOrFail(name, host, false)) return FALSE;
  return chdir(host.c_str()) == 0 ? TRUE : FailBool(ErrorFromErrno(errno));
}

DWORD GetFullPathNameA(LPCSTR name, DWORD size, LPSTR buffer, LPSTR* filePart) {
  if (filePart) *filePart = nullptr;
  if (!name || !*name) return (SetLastError(ERROR_INVALID_PARAMETER), 0);
  std::string path = name;
  bool absolute = path[0] == '\\' || path[0] == '/';
  if (!absolute) {
    DWORD need = GetCurrentDirectoryA(0, nullptr);
    // need counts the NUL, so the text is cut by one byte after it is filled.
    std::string cwd(need, '\0');
    if (!need || GetCurrentDirectoryA(need, cwd.data()) == 0) return 0;
    cwd.resize(need - 1);
    path = cwd + "\\" + path;
  }
  // Resolve "." and ".." per component (components split at single-byte
  // separators only).
  std::vector<std::string> parts;
  std::string part;
  auto flush = [&] {
    if (part == "..") {
      if (!parts.empty()) parts.pop_back();
    } else if (!part.empty() && part != ".") {
      parts.push_back(part);
    }
    part.clear();
  };
  // E.g. "\a\.\b\..\c" gives the parts a and c, and so "\a\c"; a ".." at the root is dropped.
  for (size_t i = 0; i < path.size(); ++i) {
    char c = path[i];
    if (_ismbblead(static_cast<unsigned char>(c)) && i + 1 < path.size()) {
      part += c;
      part += path[++i];
    } else if (c == '\\' || c == '/') {
      flush();
    } else {
      part += c;
    }
  }
  flush();
  std::string full;
  for (const std::string& p : parts) full += "\\" + p;
  // A path that resolves to nothing becomes the root, a single backslash.
  if (full.empty()) full = "\\";
  DWORD r = CopyOut(full, size, buffer);
  // The file part is set only when the copy succeeded, and points at the last component inside
  // buffer.
  if (r == full.size() && filePart && !parts.empty()) *filePart = buffer + full.size() - parts.back().size();
  return r;
}
