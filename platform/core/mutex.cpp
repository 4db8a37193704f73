#include "platform/core/mutex.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <string>

#include "platform/core/last_error.h"
#include "platform/core/scope_folder.h"

namespace {

class MutexObject : public KernelObject {
 public:
  explicit MutexObject(int fd) : fd_(fd) {}
  BOOL Close() override {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
    return TRUE;
  }
  DWORD owner = 0;  // thread id of the owner, 0 when not owned
  int count = 0;    // recursive ownership count

 private:
  int fd_;
};

// Identifies the calling thread for ownership (not the window system's ids).
DWORD ThisThread() {
  static std::atomic<DWORD> next{1};
  static thread_local DWORD id = next++;
  return id;
}

int OpenLockFile(const std::string& path) {
  return ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
}

// Every holder keeps a shared lock on the name's file; whoever can take it
// exclusively is alone, so the name is new. The guard file serialises the
// test and the change to a shared lock across processes.
bool TakeNameLock(const std::string& dir, const std::string& name, int* fd, bool* existed) {
  std::string key = HashHex(name);
  int guard = OpenLockFile(dir + "/mutex-" + key + ".guard");
  if (guard < 0) return false;
  bool ok = false;
  if (flock(guard, LOCK_EX) == 0) {
    int lock = OpenLockFile(dir + "/mutex-" + key + ".lock");
    if (lock >= 0) {
      *existed = flock(lock, LOCK_EX | LOCK_NB) != 0;
      if (flock(lock, LOCK_SH) == 0) {
        *fd = lock;
        ok = true;
      } else {
        ::close(lock);
      }
    }
    flock(guard, LOCK_UN);
  }
  ::close(guard);
  return ok;
}

}  // namespace

HANDLE CreateMutexA(LPSECURITY_ATTRIBUTES, BOOL initialOwner, LPCSTR name) {
  int fd = -1;
  bool existed = false;
  if (name && *name) {
    std::string dir;
    if (!GetScopeFolder(dir) || !TakeNameLock(dir, name, &fd, &existed)) {
      SetLastError(ERROR_ACCESS_DENIED);
      return nullptr;
    }
  }
  auto* object = new MutexObject(fd);
  if (initialOwner && !existed) {
    object->owner = ThisThread();
    object->count = 1;
  }
  HANDLE handle = RegisterKernelObject(object);
  SetLastError(existed ? ERROR_ALREADY_EXISTS : ERROR_SUCCESS);
  return handle;
}

BOOL ReleaseMutex(HANDLE mutex) {
  auto* object = LookupKernelObjectAs<MutexObject>(mutex);
  if (!object) {
    SetLastError(ERROR_INVALID_HANDLE);
    return FALSE;
  }
  if (object->count == 0 || object->owner != ThisThread()) {
    SetLastError(ERROR_NOT_OWNER);
    return FALSE;
  }
  if (--object->count == 0) object->owner = 0;
  return TRUE;
}
