#include "tests/support/child_processes.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/mman.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <mutex>
#include <new>

namespace testsupport {

namespace {

// The children not yet waited for: a plain table of atomics, read from a
// signal handler, the watchdog or the sentinel without a lock, in memory
// shared with the sentinel.
constexpr int kMostChildren = 512;
std::atomic<pid_t>* const g_children = [] {
  void* shared = mmap(nullptr, sizeof(std::atomic<pid_t>) * kMostChildren, PROT_READ | PROT_WRITE,
                      MAP_SHARED | MAP_ANONYMOUS, -1, 0);
  return shared == MAP_FAILED ? new std::atomic<pid_t>[kMostChildren]() : new (shared) std::atomic<pid_t>[kMostChildren]();
}();

// Kills the group of each child in the table, and the child.
void KillGroups(bool onlyOurs);

// The sentinel: a process that outlives this one by a moment however it
// ends (killed outright too) and then kills the groups of the children not
// yet waited for, with what those started in them. It waits for the end of
// a pipe only this process writes to, and holds none of its other files
// (a test runner reading this program's output sees it end).
void StartSentinel() {
  int fds[2];
  if (pipe2(fds, O_CLOEXEC) != 0) return;
  const pid_t pid = fork();
  if (pid == 0) {
    for (int sig : {SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGPIPE}) signal(sig, SIG_IGN);
    setpgid(0, 0);  // away from a terminal's signals to this program's group
    const int null = open("/dev/null", O_RDWR);
    dup2(fds[0], 0);
    dup2(null, 1);
    dup2(null, 2);
    close_range(3, ~0U, 0);
    char c;
    while (read(0, &c, 1) != 0) {
    }
    KillGroups(false);
    _exit(0);
  }
  close(fds[0]);
  if (pid < 0) close(fds[1]);
  // fds[1] stays open, unwritten, until this process ends.
}

void Remember(pid_t pid) {
  for (int i = 0; i < kMostChildren; ++i) {
    auto& slot = g_children[i];
    pid_t empty = 0;
    if (slot.compare_exchange_strong(empty, pid)) return;
  }
}

void Forget(pid_t pid) {
  for (int i = 0; i < kMostChildren; ++i) {
    auto& slot = g_children[i];
    pid_t was = pid;
    if (slot.compare_exchange_strong(was, 0)) return;
  }
}

// True while pid is a child of this process not yet waited for (alive or
// ended), so its number still names its group and no other process's.
bool StillOurs(pid_t pid) {
  siginfo_t info{};
  return waitid(P_PID, static_cast<id_t>(pid), &info, WEXITED | WNOHANG | WNOWAIT) == 0;
}

void KillGroups(bool onlyOurs) {
  for (int i = 0; i < kMostChildren; ++i) {
    const pid_t pid = g_children[i].load();
    if (pid <= 0 || (onlyOurs && !StillOurs(pid))) continue;
    kill(-pid, SIGKILL);
    kill(pid, SIGKILL);
  }
}

}  // namespace

pid_t StartChild(const std::vector<std::string>& args, const std::vector<std::string>& env, int outFd,
                 int errFd, bool newSession) {
  if (args.empty()) return -1;
  static std::once_flag sentinel;
  std::call_once(sentinel, StartSentinel);
  std::vector<char*> argv, envp;
  for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  for (const std::string& e : env) envp.push_back(const_cast<char*>(e.c_str()));
  envp.push_back(nullptr);
  const pid_t parent = getpid();
  const pid_t pid = fork();
  if (pid == 0) {
    // Only calls a forked child of a threaded process may make.
    if (newSession) {
      setsid();
    } else {
      setpgid(0, 0);
    }
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    if (getppid() != parent) _exit(127);  // the parent ended before the signal was asked for
    if (outFd >= 0 && dup2(outFd, 1) < 0) _exit(127);
    if (errFd >= 0 && dup2(errFd, 2) < 0) _exit(127);
    execve(argv[0], argv.data(), envp.data());
    _exit(127);
  }
  if (pid < 0) return -1;
  // Also set here: a kill of the group right after the start reaches it.
  if (!newSession) setpgid(pid, pid);
  Remember(pid);
  return pid;
}

void EndChild(pid_t pid) {
  if (pid <= 0 || !StillOurs(pid)) return;
  kill(-pid, SIGKILL);
  kill(pid, SIGKILL);
}

void Reaped(pid_t pid) {
  if (pid <= 0) return;
  kill(-pid, SIGKILL);  // nothing when the group is empty
  Forget(pid);
}

void EndEveryChild() { KillGroups(true); }

}  // namespace testsupport
