/*
 * Gives process handles on two kinds of process. WatchChildProcess registers a shared ChildState
 * and starts a detached Reap thread; handles on a child read ended and exitCode under the state's
 * lock and wait on its condition variable. Any other process is reached through a pidfd, and only
 * when the installed reach check admits it; waiting then polls the pidfd. Reap removes a child
 * from the registry once it is reaped, so OpenProcess finds a child by its pid only until then.
 */
#include "platform/core/process_handles.h"

#include <poll.h>
#include <signal.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <condition_variable>
#include <map>
#include <memory>
#include <mutex>
#include <thread>

#include "platform/core/last_error.h"

namespace {

// What this program knows of one of its children. The reaper thread keeps
// the child unreaped (a zombie at worst) until it has taken the lock, so a
// kill under the lock never reaches a reused id.
struct ChildState {
  pid_t pid = 0;
  std::mutex lock;
  std::condition_variable ended_cv;
  bool ended = false;
  // Set by Terminate under the lock, so a SIGKILL death reports terminateCode.
  bool terminated = false;
  DWORD terminateCode = 0;
  DWORD exitCode = 0;
};

struct ChildRegistry {
  std::mutex lock;
  // Children not yet reaped, keyed by pid; Reap erases each one after it has ended.
  std::map<pid_t, std::shared_ptr<ChildState>> running;
};

ChildRegistry& Children() {
  static ChildRegistry* registry = new ChildRegistry;  // reaper threads may outlive main
  return *registry;
}

std::atomic<ProcessReachCheck> g_reachCheck{nullptr};

// Worked cases: exit(2) gives 2. Terminate(5) followed by a SIGKILL death gives 5. SIGKILL without
// Terminate, SIGTERM, or a status that is neither exited nor signalled (sig 0) falls to
// STATUS_CONTROL_C_EXIT.
DWORD CodeForStatus(int status, const ChildState& child) {
  if (WIFEXITED(status)) return static_cast<DWORD>(WEXITSTATUS(status));
  int sig = WIFSIGNALED(status) ? WTERMSIG(status) : 0;
  if (child.terminated && sig == SIGKILL) return child.terminateCode;
  switch (sig) {
    case SIGSEGV:
    case SIGBUS:
      return STATUS_ACCESS_VIOLATION;
    case SIGILL:
      return STATUS_ILLEGAL_INSTRUCTION;
    case SIGFPE:
      return STATUS_INTEGER_DIVIDE_BY_ZERO;
    case SIGABRT:
      return ABORT_EXIT_CODE;
    default:
      return STATUS_CONTROL_C_EXIT;
  }
}

void Reap(std::shared_ptr<ChildState> child) {
  siginfo_t info{};
  // WNOWAIT waits for the end but leaves the child unreaped, so its pid cannot be reused before
  // the lock below is taken.
  while (waitid(P_PID, static_cast<id_t>(child->pid), &info, WEXITED | WNOWAIT) != 0 && errno == EINTR) {
  }
  {
    std::lock_guard<std::mutex> hold(child->lock);
    int status = 0;
    // The child is reaped under the lock, so Terminate either kills a pid that is still held or
    // sees ended.
    while (waitpid(child->pid, &status, 0) < 0 && errno == EINTR) {
    }
    child->exitCode = CodeForStatus(status, *child);
    child->ended = true;
  }
  child->ended_cv.notify_all();
  std::lock_guard<std::mutex> hold(Children().lock);
  // This runs after ended is set, so a FindChild that wins the race gets a state that is already
  // ended.
  Children().running.erase(child->pid);
}

// A handle on a process: one of our children, or another process reached
// through a pidfd (which always names that very process, never a reused id).
class ProcessObject : public KernelObject {
 public:
  // pid_ may be read from child_ because child_ is declared first.
  explicit ProcessObject(std::shared_ptr<ChildState> child) : child_(std::move(child)), pid_(child_->pid) {}
  ProcessObject(int pidfd, pid_t pid) : pidfd_(pidfd), pid_(pid) {}
  BOOL Close() override {
    if (pidfd_ >= 0) ::close(pidfd_);
    // Cleared so that a second Close does not close the descriptor again.
    pidfd_ = -1;
    return TRUE;
  }

  DWORD Pid() const { return static_cast<DWORD>(pid_); }

  bool Terminate(DWORD code) {
    if (child_) {
      std::lock_guard<std::mutex> hold(child_->lock);
      // A child that has already ended counts as terminated, with no signal sent.
      if (child_->ended) return true;
      child_->terminated = true;
      child_->terminateCode = code;
      return kill(pid_, SIGKILL) == 0;
    }
    // ESRCH means the process has already gone: success, but no code is recorded, so ExitCode
    // gives 0.
    if (syscall(SYS_pidfd_send_signal, pidfd_, SIGKILL, nullptr, 0) != 0) return errno == ESRCH;
    // Recorded on this handle only; another handle on the same process still reports 0.
    terminated_ = true;
    terminateCode_ = code;
    return true;
  }

  // True when the process has ended within the time.
  bool Wait(DWORD milliseconds) {
    if (child_) {
      std::unique_lock<std::mutex> hold(child_->lock);
      auto ended = [&] { return child_->ended; };
      if (milliseconds == INFINITE) {
        child_->ended_cv.wait(hold, ended);
        return true;
      }
      return child_->ended_cv.wait_for(hold, std::chrono::milliseconds(milliseconds), ended);
    }
    // The pidfd becomes readable when the process ends.
    struct pollfd p {
      pidfd_, POLLIN, 0
    };
    // poll takes an int, so the time is capped at 0x7FFFFFFF ms; INFINITE becomes -1, which
    // blocks.
    int timeout = milliseconds == INFINITE ? -1 : static_cast<int>(std::min<DWORD>(milliseconds, 0x7FFFFFFF));
    int rc;
    while ((rc = poll(&p, 1, timeout)) < 0 && errno == EINTR) {
    }
    return rc > 0;
  }

  DWORD ExitCode() {
    if (child_) {
      std::lock_guard<std::mutex> hold(child_->lock);
      return child_->ended ? child_->exitCode : STILL_ACTIVE;
    }
    // Wait(0) is a single poll that does not block.
    if (!Wait(0)) return STILL_ACTIVE;
    // The real exit status of a process that is not a child is not known here.
    return terminated_ ? terminateCode_ : 0;
  }

 private:
  std::shared_ptr<ChildState> child_;
  int pidfd_ = -1;
  pid_t pid_;
  bool terminated_ = false;
  DWORD terminateCode_ = 0;
};

std::shared_ptr<ChildState> FindChild(pid_t pid) {
  std::lock_guard<std::mutex> hold(Children().lock);
  auto it = Children().running.find(pid);
  return it == Children().running.end() ? nullptr : it->second;
}

ProcessObject* LookupProcess(HANDLE handle) {
  auto* process = LookupKernelObjectAs<ProcessObject>(handle);
  if (!process) SetLastError(ERROR_INVALID_HANDLE);
  return process;
}

}  // namespace

DWORD GetCurrentProcessId() { return static_cast<DWORD>(getpid()); }

// The child is registered before its Reap thread starts, so Reap's erase always finds the entry.
HANDLE WatchChildProcess(pid_t pid, bool wantHandle) {
  auto child = std::make_shared<ChildState>();
  child->pid = pid;
  {
    std::lock_guard<std::mutex> hold(Children().lock);
    Children().running[pid] = child;
  }
  std::thread(Reap, child).detach();
  return wantHandle ? RegisterKernelObject(new ProcessObject(child)) : nullptr;
}

void SetProcessReachCheck(ProcessReachCheck check) { g_reachCheck = check; }

HANDLE OpenProcess(DWORD, BOOL, DWORD processId) {
  pid_t pid = static_cast<pid_t>(processId);
  // A processId above INT_MAX turns negative as pid_t (0x80000000 does) and is refused.
  if (processId == 0 || pid <= 0) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  // A child of this program is reached without asking the reach check.
  if (auto child = FindChild(pid)) return RegisterKernelObject(new ProcessObject(child));
  ProcessReachCheck check = g_reachCheck;
  // This program's own id is refused even when the check admits it.
  if (processId == GetCurrentProcessId() || !check || !check(processId)) {
    SetLastError(ERROR_ACCESS_DENIED);
    return nullptr;
  }
  int fd = static_cast<int>(syscall(SYS_pidfd_open, pid, 0));
  if (fd < 0) {
    // ESRCH (no such process) gives ERROR_INVALID_PARAMETER; every other failure gives access
    // denied.
    SetLastError(errno == ESRCH ? ERROR_INVALID_PARAMETER : ERROR_ACCESS_DENIED);
    return nullptr;
  }
  return RegisterKernelObject(new ProcessObject(fd, pid));
}

BOOL TerminateProcess(HANDLE process, UINT exitCode) {
  ProcessObject* p = LookupProcess(process);
  if (!p) return FALSE;
  if (!p->Terminate(exitCode)) {
    SetLastError(ERROR_ACCESS_DENIED);
    return FALSE;
  }
  return TRUE;
}

DWORD WaitForSingleObject(HANDLE object, DWORD milliseconds) {
  ProcessObject* p = LookupProcess(object);
  if (!p) return WAIT_FAILED;
  return p->Wait(milliseconds) ? WAIT_OBJECT_0 : WAIT_TIMEOUT;
}

BOOL GetExitCodeProcess(HANDLE process, LPDWORD exitCode) {
  ProcessObject* p = LookupProcess(process);
  if (!p || !exitCode) {
    // A bad handle already set ERROR_INVALID_HANDLE; only a null exitCode sets the error here.
    if (p) SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  *exitCode = p->ExitCode();
  return TRUE;
}

DWORD GetProcessId(HANDLE process) {
  ProcessObject* p = LookupProcess(process);
  return p ? p->Pid() : 0;
}
