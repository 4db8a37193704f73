// A step that may never return (a wait on a pipe, a loop of links) run in a
// child process under a watchdog, so that a test sees it instead of hanging.
#pragma once

#include <poll.h>
#include <signal.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <functional>

// Waits up to limitMs for the process to end (it stays unreaped); false when
// it has not ended by then.
inline bool WaitForEnd(pid_t pid, int limitMs) {
  const int pidfd = static_cast<int>(syscall(SYS_pidfd_open, pid, 0));
  if (pidfd < 0) return false;
  pollfd ended{pidfd, POLLIN, 0};
  int ready;
  while ((ready = poll(&ended, 1, limitMs)) < 0 && errno == EINTR) {
  }
  close(pidfd);
  return ready == 1;
}

// Runs step in a child process: its exit code, or -1 when it has not
// returned within the watchdog's limit (the child is then killed).
inline int InChild(const std::function<int()>& step, int limitMs = 60000) {
  const pid_t child = fork();
  if (child < 0) return -2;
  if (child == 0) _exit(step());
  const bool returned = WaitForEnd(child, limitMs);
  if (!returned) kill(child, SIGKILL);
  int status = 0;
  waitpid(child, &status, 0);
  return returned && WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}
