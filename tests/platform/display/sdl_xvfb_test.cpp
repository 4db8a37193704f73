// Runs a small SDL program under its own Xvfb server: a real dialog window
// must receive a click and typed text fed through SDL's event queue.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>
#include <thread>
#include <vector>

extern char** environ;

namespace {

const char* FindXvfb() {
  for (const char* p : {"/usr/bin/Xvfb", "/usr/local/bin/Xvfb"}) {
    if (access(p, X_OK) == 0) return p;
  }
  return nullptr;
}

// Reads what a pipe gives until it closes or timeoutMs passes.
std::string ReadAll(int fd, int timeoutMs) {
  std::string out;
  char buffer[256];
  for (int waited = 0; waited < timeoutMs; waited += 100) {
    pollfd p{fd, POLLIN, 0};
    if (poll(&p, 1, 100) <= 0) continue;
    ssize_t n = read(fd, buffer, sizeof buffer);
    if (n <= 0) break;
    out.append(buffer, static_cast<size_t>(n));
  }
  return out;
}

pid_t Spawn(const std::vector<std::string>& args, const std::vector<std::string>& env, int outFd) {
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  if (outFd >= 0) posix_spawn_file_actions_adddup2(&actions, outFd, 1);
  std::vector<char*> argv, envp;
  for (auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  for (auto& e : env) envp.push_back(const_cast<char*>(e.c_str()));
  envp.push_back(nullptr);
  pid_t pid = -1;
  if (posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), envp.data()) != 0) pid = -1;
  posix_spawn_file_actions_destroy(&actions);
  return pid;
}

// Waits for a child; -1 when it had to be stopped after timeoutMs.
int WaitFor(pid_t pid, int timeoutMs) {
  for (int waited = 0; waited < timeoutMs; waited += 50) {
    int status = 0;
    if (waitpid(pid, &status, WNOHANG) == pid) return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  kill(pid, SIGKILL);
  waitpid(pid, nullptr, 0);
  return -1;
}

// An Xvfb server on a free display number, stopped when this goes away.
class XvfbServer {
 public:
  explicit XvfbServer(const char* binary) {
    int fds[2];
    if (pipe(fds) != 0) return;
    fcntl(fds[0], F_SETFD, FD_CLOEXEC);
    pid_ = Spawn(
        {binary, "-displayfd", std::to_string(fds[1]), "-screen", "0", "1024x768x24", "-nolisten", "tcp"},
        {"PATH=/usr/bin:/bin"}, -1);
    close(fds[1]);
    std::string number = ReadAll(fds[0], 10000);
    close(fds[0]);
    while (!number.empty() && (number.back() == '\n' || number.back() == ' ')) number.pop_back();
    if (pid_ > 0 && !number.empty()) display_ = ":" + number;
  }
  ~XvfbServer() {
    if (pid_ <= 0) return;
    kill(pid_, SIGTERM);
    WaitFor(pid_, 5000);
  }
  const std::string& Display() const { return display_; }

 private:
  pid_t pid_ = -1;
  std::string display_;
};

TEST(SdlUnderXvfb, DialogWindowReceivesClickAndTypedText) {
  const char* xvfb = FindXvfb();
  if (!xvfb) GTEST_SKIP() << "Xvfb is not installed";
  XvfbServer server(xvfb);
  ASSERT_FALSE(server.Display().empty()) << "Xvfb did not start";
  int out[2];
  ASSERT_EQ(pipe(out), 0);
  pid_t child = Spawn({CV_SDL_CHILD_PATH},
                      {"DISPLAY=" + server.Display(), "SDL_VIDEODRIVER=x11", "CV_DISPLAY=sdl",
                       "SDL_AUDIODRIVER=dummy", "ASAN_OPTIONS=detect_leaks=0", "PATH=/usr/bin:/bin"},
                      out[1]);
  close(out[1]);
  ASSERT_GT(child, 0);
  std::string report = ReadAll(out[0], 30000);
  close(out[0]);
  int status = WaitFor(child, 30000);
  EXPECT_EQ(status, 0) << report;
  EXPECT_NE(report.find("clicked=1"), std::string::npos) << report;
}

}  // namespace
