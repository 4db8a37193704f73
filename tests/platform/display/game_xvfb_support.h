// Running a child program under a private Xvfb server (used by the SDL tests): finding Xvfb,
// spawning with an argument vector and a pipe for its output, reading it
// with a time limit and waiting for the child.
#pragma once

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "tests/support/child_processes.h"
#include "tests/support/test_time.h"

namespace xvfb {

inline const char* FindXvfb() {
  for (const char* p : {"/usr/bin/Xvfb", "/usr/local/bin/Xvfb"}) {
    if (access(p, X_OK) == 0) return p;
  }
  return nullptr;
}

// What a pipe gives until it closes or timeoutMs passes.
inline std::string ReadAll(int fd, int timeoutMs) {
  std::string out;
  char buffer[256];
  for (const long end = testsupport::NowMs() + testsupport::WaitMs(timeoutMs); testsupport::NowMs() < end;) {
    pollfd p{fd, POLLIN, 0};
    if (poll(&p, 1, 100) <= 0) continue;
    ssize_t n = read(fd, buffer, sizeof buffer);
    if (n <= 0) break;
    out.append(buffer, static_cast<size_t>(n));
  }
  return out;
}

// Starts args[0] with exactly env; its stdout goes to outFd (when >= 0). It
// runs in a process group of its own and ends with the test
// (tests/support/child_processes.h).
inline pid_t Spawn(const std::vector<std::string>& args, const std::vector<std::string>& env, int outFd) {
  return testsupport::StartChild(args, env, outFd);
}

// The child's exit status; -1 when it had to be stopped after timeoutMs (or
// once the test's time runs out), with what it started.
inline int WaitFor(pid_t pid, int timeoutMs) {
  if (pid <= 0) return -1;  // kill(-1) would signal every process we may signal
  int status = 0;
  for (const long end = testsupport::NowMs() + testsupport::WaitMs(timeoutMs); testsupport::NowMs() < end;) {
    if (waitpid(pid, &status, WNOHANG) == pid) {
      testsupport::Reaped(pid);
      return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  testsupport::EndChild(pid);
  waitpid(pid, nullptr, 0);
  testsupport::Reaped(pid);
  return -1;
}

// Runs a tool (xdotool) on a display, its output dropped, and waits for it:
// its exit status, -1 when it had to be stopped after timeoutMs.
inline int RunTool(const std::vector<std::string>& args, const std::string& displayEnv,
                   int timeoutMs = 60000) {
  int null = open("/dev/null", O_WRONLY | O_CLOEXEC);
  pid_t pid = Spawn(args, {displayEnv, "PATH=/usr/bin:/bin"}, null);
  if (null >= 0) close(null);
  return pid > 0 ? WaitFor(pid, timeoutMs) : -1;
}

// A child's report, read line by line as it comes.
class Report {
 public:
  explicit Report(int fd, int patienceMs = 60000) : fd_(fd), patienceMs_(patienceMs) {}
  // Waits until a line starting with prefix came (the whole line, or "").
  std::string WaitFor(const std::string& prefix) {
    for (const long end = testsupport::NowMs() + testsupport::WaitMs(patienceMs_); testsupport::NowMs() < end;) {
      size_t at = 0;
      while (true) {
        size_t end = text_.find('\n', at);
        if (end == std::string::npos) break;
        std::string line = text_.substr(at, end - at);
        at = end + 1;
        if (line.rfind(prefix, 0) == 0) {
          text_.erase(0, at);
          return line;
        }
      }
      pollfd p{fd_, POLLIN, 0};
      if (poll(&p, 1, 100) <= 0) continue;
      char buffer[512];
      ssize_t n = read(fd_, buffer, sizeof buffer);
      if (n <= 0) break;
      text_.append(buffer, static_cast<size_t>(n));
      seen_.append(buffer, static_cast<size_t>(n));
    }
    return "";
  }
  const std::string& Seen() const { return seen_; }

 private:
  int fd_;
  int patienceMs_;
  std::string text_, seen_;
};

// Starts a window manager (openbox unless another command is given) on a
// display and waits until running() sees it manage the screen; one that
// ends before that (a busy machine's server not yet taking it) is started
// again. Its pid, to stop it with.
inline pid_t StartWindowManager(const std::string& displayEnv, const std::function<bool()>& running,
                                int patienceMs = 60000,
                                const std::vector<std::string>& command = {"/usr/bin/openbox",
                                                                           "--sm-disable"}) {
  pid_t pid = -1;
  for (const long end = testsupport::NowMs() + testsupport::WaitMs(patienceMs);
       testsupport::NowMs() < end && !running();) {
    int status = 0;
    if (pid > 0 && waitpid(pid, &status, WNOHANG) == pid) {
      testsupport::Reaped(pid);
      pid = -1;
    }
    if (pid <= 0) pid = Spawn(command, {displayEnv, "PATH=/usr/bin:/bin", "HOME=/tmp"}, -1);
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  }
  return pid;
}

// An Xvfb server on a free display number (its screen "WIDTHxHEIGHT"),
// stopped when this goes away.
class Server {
 public:
  explicit Server(const char* binary, const std::string& size = "1024x768") {
    int fds[2];
    if (pipe(fds) != 0) return;
    fcntl(fds[0], F_SETFD, FD_CLOEXEC);
    pid_ = Spawn(
        {binary, "-displayfd", std::to_string(fds[1]), "-screen", "0", size + "x24", "-nolisten", "tcp"},
        {"PATH=/usr/bin:/bin"}, -1);
    close(fds[1]);
    std::string number = ReadAll(fds[0], 30000);  // a busy machine's Xvfb takes seconds
    close(fds[0]);
    while (!number.empty() && (number.back() == '\n' || number.back() == ' ')) number.pop_back();
    if (pid_ > 0 && !number.empty()) display_ = ":" + number;
  }
  ~Server() {
    if (pid_ <= 0) return;
    kill(pid_, SIGTERM);
    WaitFor(pid_, 5000);
  }
  Server(const Server&) = delete;
  Server& operator=(const Server&) = delete;
  const std::string& Display() const { return display_; }
  pid_t Pid() const { return pid_; }

 private:
  pid_t pid_ = -1;
  std::string display_;
};

// Runs a child program on the server with the SDL back end; its exit code
// (-1 when it could not start) and everything it printed.
struct ChildResult {
  int exitCode = -1;
  std::string report;
};
inline ChildResult RunSdlChild(const Server& server, const std::string& program, int timeoutMs,
                               const std::vector<std::string>& arguments = {}) {
  ChildResult result;
  int out[2];
  if (pipe(out) != 0) return result;
  std::vector<std::string> args{program};
  args.insert(args.end(), arguments.begin(), arguments.end());
  pid_t child = Spawn(args,
                      {"DISPLAY=" + server.Display(), "SDL_VIDEODRIVER=x11", "CV_DISPLAY=sdl",
                       "SDL_AUDIODRIVER=dummy", "ASAN_OPTIONS=detect_leaks=0", "PATH=/usr/bin:/bin"},
                      out[1]);
  close(out[1]);
  if (child <= 0) {
    close(out[0]);
    return result;
  }
  result.report = ReadAll(out[0], timeoutMs);
  close(out[0]);
  result.exitCode = WaitFor(child, timeoutMs);
  return result;
}

}  // namespace xvfb
