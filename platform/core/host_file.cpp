#include "platform/core/host_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <vector>

#include "platform/core/last_error.h"
#include "platform/core/safe_save_group.h"

namespace {

// Bytes still allowed before writes fail (tests only; negative = no limit).
thread_local long long t_writeBudget = -1;

void SyncFolderOf(const std::string& path) {
  size_t slash = path.rfind('/');
  std::string dir = slash == std::string::npos ? "." : slash == 0 ? "/" : path.substr(0, slash);
  int fd = open(dir.c_str(), O_RDONLY | O_DIRECTORY);
  if (fd < 0) return;
  fsync(fd);
  close(fd);
}

}  // namespace

struct SafeSaveGroup::State {
  struct Finished {
    int fd;
    std::string temp, target;
  };
  std::vector<Finished> finished;
  bool failed = false;

  // Removes every finished temporary that was not committed.
  void Discard() {
    for (Finished& f : finished) {
      unlink(f.temp.c_str());
      close(f.fd);
    }
    finished.clear();
  }
};

namespace {
thread_local SafeSaveGroup::State* t_group = nullptr;
}  // namespace

SafeSaveGroup::SafeSaveGroup() {
  if (t_group) return;
  state_ = new State;
  t_group = state_;
}

SafeSaveGroup::~SafeSaveGroup() {
  if (!state_) return;
  state_->Discard();
  t_group = nullptr;
  delete state_;
}

int SafeSaveGroup::Commit() {
  if (!state_) return 1;
  bool ok = !state_->failed;
  size_t done = 0;
  for (; ok && done < state_->finished.size(); ++done) {
    State::Finished& f = state_->finished[done];
    // Renamed while still open, as a single save is.
    ok = rename(f.temp.c_str(), f.target.c_str()) == 0;
    if (!ok) break;
    close(f.fd);
    SyncFolderOf(f.target);
  }
  state_->finished.erase(state_->finished.begin(), state_->finished.begin() + static_cast<long>(done));
  state_->Discard();
  state_->failed = false;
  if (!ok) SetLastError(ERROR_WRITE_FAULT);
  return ok ? 1 : 0;
}

void SimulateWriteFailureAfter(long long bytes) { t_writeBudget = bytes; }

HostFile::HostFile(int fd, std::string tempPath, std::string target)
    : fd_(fd), tempPath_(std::move(tempPath)), target_(std::move(target)) {}

HostFile::~HostFile() {
  if (fd_ >= 0) close(fd_);
}

namespace {
// Gathered bytes of a safe save before they go to the host.
constexpr size_t kPendingLimit = 1 << 18;
}  // namespace

DWORD HostFile::Read(void* buffer, DWORD count, DWORD* moved) {
  *moved = 0;
  if (DWORD error = FlushPending()) return error;
  DWORD done = 0;
  while (done < count) {
    ssize_t r = read(fd_, static_cast<char*>(buffer) + done, count - done);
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
  if (target_.empty()) {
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
  if (error || allowed < count) {
    set_failed();
    return ERROR_DISK_FULL;
  }
  return 0;
}

DWORD HostFile::WriteOut(const char* bytes, size_t count) {
  size_t done = 0;
  while (done < count) {
    ssize_t w = write(fd_, bytes + done, count - done);
    if (w < 0 && errno == EINTR) continue;
    if (w <= 0) return ERROR_DISK_FULL;
    done += static_cast<size_t>(w);
  }
  return 0;
}

DWORD HostFile::FlushPending() {
  if (pending_.empty()) return 0;
  DWORD error = WriteOut(pending_.data(), pending_.size());
  pending_.clear();
  if (error) set_failed();
  return error;
}

DWORD HostFile::Seek(int64_t distance, DWORD method, int64_t* position) {
  if (DWORD error = FlushPending()) return error;
  int whence = method == 0 ? SEEK_SET : method == 1 ? SEEK_CUR : SEEK_END;
  off_t r = lseek(fd_, static_cast<off_t>(distance), whence);
  if (r < 0) return ERROR_INVALID_PARAMETER;
  *position = r;
  return 0;
}

DWORD HostFile::Size(int64_t* size) {
  if (DWORD error = FlushPending()) return error;
  off_t cur = lseek(fd_, 0, SEEK_CUR);
  off_t end = lseek(fd_, 0, SEEK_END);
  if (cur < 0 || end < 0) return ERROR_INVALID_HANDLE;
  lseek(fd_, cur, SEEK_SET);
  *size = end;
  return 0;
}

DWORD HostFile::Truncate() {
  if (DWORD error = FlushPending()) return error;
  off_t cur = lseek(fd_, 0, SEEK_CUR);
  if (cur < 0 || ftruncate(fd_, cur) != 0) {
    set_failed();
    return ErrorFromErrno(errno);
  }
  return 0;
}

DWORD HostFile::Flush() {
  if (DWORD error = FlushPending()) return error;
  if (fsync(fd_) != 0 && errno != EINVAL) {
    set_failed();
    return ERROR_WRITE_FAULT;
  }
  return 0;
}

BOOL HostFile::Close() {
  if (!target_.empty()) return Commit();
  int r = close(fd_);
  fd_ = -1;
  return r == 0 ? TRUE : FALSE;
}

// The last step of a safe save: the old file is replaced only by a complete,
// flushed new one.
BOOL HostFile::Commit() {
  bool ok = !failed() && FlushPending() == 0 && fsync(fd_) == 0;
  if (t_group) {
    // The group commits it with the others, or none.
    if (ok) {
      t_group->finished.push_back({fd_, tempPath_, target_});
      fd_ = -1;
      return TRUE;
    }
    t_group->failed = true;
  }
  // Renamed while still open: the temporary's lock keeps other programs'
  // clean-up away from it until it is in place.
  bool renamed = ok && rename(tempPath_.c_str(), target_.c_str()) == 0;
  close(fd_);
  fd_ = -1;
  if (renamed) {
    SyncFolderOf(target_);
    return TRUE;
  }
  unlink(tempPath_.c_str());
  SetLastError(ERROR_WRITE_FAULT);
  return FALSE;
}
