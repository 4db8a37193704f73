#include "platform/core/host_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

#include "platform/core/last_error.h"

namespace {

// Bytes still allowed before writes fail (tests only; negative = no limit).
thread_local long long t_writeBudget = -1;

// Called between the look at a file and its open (tests only).
thread_local void (*t_lookWatch)(const char* host) = nullptr;

// Gathered bytes of a safe save before they go to the host.
constexpr size_t kPendingLimit = 1 << 18;

}  // namespace

int OpenRegularFileForReading(const std::string& host) {
  // Looked at first, so that a device is not even opened; the open itself
  // never waits, in case a FIFO took the file's place meanwhile.
  struct stat st;
  if (stat(host.c_str(), &st) != 0) return -1;
  if (!S_ISREG(st.st_mode)) {
    errno = EACCES;
    return -1;
  }
  LookedAt(host);
  int fd = open(host.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
  if (fd < 0) return -1;
  int flags = fcntl(fd, F_GETFL);
  if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || flags < 0 ||
      fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) != 0) {
    close(fd);
    errno = EACCES;
    return -1;
  }
  return fd;
}

void LookedAt(const std::string& host) {
  if (t_lookWatch) t_lookWatch(host.c_str());
}

void WatchOpensAfterTheLook(void (*watch)(const char* host)) { t_lookWatch = watch; }

void SimulateWriteFailureAfter(long long bytes) { t_writeBudget = bytes; }

HostFile::HostFile(int fd) { save_.fd = fd; }

HostFile::HostFile(const safe_save::Finished& save) : save_(save) {}

HostFile::~HostFile() {
  if (save_.fd >= 0) close(save_.fd);
}

DWORD HostFile::Fail(DWORD error) {
  if (!error_) error_ = error;
  set_failed();
  return error;
}

DWORD HostFile::Read(void* buffer, DWORD count, DWORD* moved) {
  *moved = 0;
  if (DWORD error = FlushPending()) return error;
  DWORD done = 0;
  while (done < count) {
    ssize_t r = read(save_.fd, static_cast<char*>(buffer) + done, count - done);
    if (r < 0 && errno == EINTR) continue;
    if (r < 0) {
      *moved = done;
      return ERROR_READ_FAULT;
    }
    if (r == 0) break;
    done += static_cast<DWORD>(r);
  }
  *moved = done;
  return 0;
}

DWORD HostFile::Write(const void* buffer, DWORD count, DWORD* moved) {
  DWORD allowed = count;
  if (t_writeBudget >= 0 && static_cast<long long>(count) > t_writeBudget)
    allowed = static_cast<DWORD>(t_writeBudget);
  const char* bytes = static_cast<const char*>(buffer);
  DWORD error = 0;
  if (save_.target.empty()) {
    error = WriteOut(bytes, allowed);
  } else if (pending_.size() + allowed <= kPendingLimit) {
    pending_.append(bytes, allowed);
  } else {
    error = FlushPending();
    if (!error && allowed >= kPendingLimit) error = WriteOut(bytes, allowed);
    if (!error && allowed < kPendingLimit) pending_.append(bytes, allowed);
  }
  if (t_writeBudget >= 0) t_writeBudget -= allowed;
  *moved = error ? 0 : allowed;
  if (error) return Fail(error);
  if (allowed < count) return Fail(ERROR_DISK_FULL);
  return 0;
}

DWORD HostFile::WriteOut(const char* bytes, size_t count) {
  size_t done = 0;
  while (done < count) {
    ssize_t w = write(save_.fd, bytes + done, count - done);
    if (w < 0 && errno == EINTR) continue;
    if (w < 0) return ErrorFromErrno(errno);
    if (w == 0) return ERROR_DISK_FULL;
    done += static_cast<size_t>(w);
  }
  return 0;
}

DWORD HostFile::FlushPending() {
  if (pending_.empty()) return 0;
  DWORD error = WriteOut(pending_.data(), pending_.size());
  pending_.clear();
  return error ? Fail(error) : 0;
}

DWORD HostFile::Seek(int64_t distance, DWORD method, int64_t* position) {
  if (DWORD error = FlushPending()) return error;
  int whence = method == 0 ? SEEK_SET : method == 1 ? SEEK_CUR : SEEK_END;
  off_t r = lseek(save_.fd, static_cast<off_t>(distance), whence);
  if (r < 0) return ERROR_INVALID_PARAMETER;
  *position = r;
  return 0;
}

DWORD HostFile::Size(int64_t* size) {
  if (DWORD error = FlushPending()) return error;
  off_t cur = lseek(save_.fd, 0, SEEK_CUR);
  off_t end = lseek(save_.fd, 0, SEEK_END);
  if (cur < 0 || end < 0) return ERROR_INVALID_HANDLE;
  lseek(save_.fd, cur, SEEK_SET);
  *size = end;
  return 0;
}

DWORD HostFile::Truncate() {
  if (DWORD error = FlushPending()) return error;
  off_t cur = lseek(save_.fd, 0, SEEK_CUR);
  if (cur < 0 || ftruncate(save_.fd, cur) != 0) return Fail(ErrorFromErrno(errno));
  return 0;
}

DWORD HostFile::Flush() {
  if (DWORD error = FlushPending()) return error;
  if (fsync(save_.fd) != 0 && errno != EINVAL) return Fail(ErrorFromErrno(errno));
  return 0;
}

BOOL HostFile::Close() {
  if (!save_.target.empty()) return Commit();
  int r = close(save_.fd);
  save_.fd = -1;
  return r == 0 ? TRUE : FALSE;
}

// The last step of a safe save: the old file is replaced only by a complete,
// flushed new one.
BOOL HostFile::Commit() {
  if (!failed() && FlushPending() == 0 && fsync(save_.fd) != 0) Fail(ErrorFromErrno(errno));
  const bool ok = !failed();
  // In a group it is committed with the others, or none.
  if (ok && safe_save::JoinGroup(save_)) {
    save_.fd = -1;
    return TRUE;
  }
  const DWORD failure = error_ ? error_ : ERROR_WRITE_FAULT;
  if (!ok) safe_save::FailGroup(failure);
  // Renamed while still open: the temporary's lock keeps other programs'
  // clean-up away from it until it is in place.
  int renameError = ok ? safe_save::RenameIntoPlace(save_.dir, save_.dirPath, save_.temp, save_.target) : 0;
  close(save_.fd);
  save_.fd = -1;
  if (ok && !renameError) {
    safe_save::SyncFolder(save_.dir);
    return TRUE;
  }
  unlinkat(save_.dir.fd(), save_.temp.c_str(), 0);
  SetLastError(ok ? ErrorFromErrno(renameError) : failure);
  return FALSE;
}
