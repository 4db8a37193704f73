// Child programs of the whole-program benchmarks: started in a folder with
// an environment of their own, run to their exit, or until they say their
// first frame is on screen (CV_FRAME_SHOWN_FD), and bundled-game copies.
#pragma once

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

extern char** environ;

namespace bench {

// Our environment without CV_, DISPLAY and SDL_ variables, plus `extra`.
inline std::vector<std::string> ChildEnvironment(const std::vector<std::string>& extra) {
  std::vector<std::string> env = extra;
  for (char** e = environ; *e; ++e)
    if (std::strncmp(*e, "CV_", 3) != 0 && std::strncmp(*e, "DISPLAY=", 8) != 0 &&
        std::strncmp(*e, "SDL_", 4) != 0)
      env.push_back(*e);
  return env;
}

// The environment of a headless run.
inline std::vector<std::string> HeadlessEnvironment() {
  return ChildEnvironment(
      {"CV_DISPLAY=headless", "CV_AUDIO=null", "SDL_VIDEODRIVER=dummy", "SDL_AUDIODRIVER=dummy"});
}

// Starts `program` in `folder`; its process id, or -1.
inline pid_t Spawn(const char* program, const std::string& folder, std::vector<std::string> env) {
  std::vector<char*> envp;
  for (std::string& e : env) envp.push_back(e.data());
  envp.push_back(nullptr);
  char* argv[] = {const_cast<char*>(program), nullptr};
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addchdir_np(&actions, folder.c_str());
  pid_t pid = 0;
  int rc = posix_spawn(&pid, program, &actions, nullptr, argv, envp.data());
  posix_spawn_file_actions_destroy(&actions);
  return rc == 0 ? pid : -1;
}

// Runs `program` in `folder` to its end; its exit status (-1 when it did not run).
inline int RunToExit(const char* program, const std::string& folder, const std::vector<std::string>& env) {
  pid_t pid = Spawn(program, folder, env);
  if (pid < 0) return -1;
  int status = 0;
  waitpid(pid, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// A program started with CV_FRAME_SHOWN_FD: Wait() gives true once it says
// its first frame is on screen (false after `limit_ms`); the program is
// killed when this ends.
class ShownChild {
 public:
  ShownChild(const char* program, const std::string& folder, std::vector<std::string> env) {
    if (pipe(fds_) != 0) return;
    fcntl(fds_[0], F_SETFD, FD_CLOEXEC);
    env.push_back("CV_FRAME_SHOWN_FD=" + std::to_string(fds_[1]));
    pid_ = Spawn(program, folder, env);
    close(fds_[1]);
  }
  ~ShownChild() {
    if (fds_[0] >= 0) close(fds_[0]);
    Stop();
  }
  ShownChild(const ShownChild&) = delete;
  ShownChild& operator=(const ShownChild&) = delete;

  bool Wait(int limit_ms = 60000) {
    if (pid_ <= 0) return false;
    pollfd p{fds_[0], POLLIN, 0};
    char byte = 0;
    return poll(&p, 1, limit_ms) == 1 && read(fds_[0], &byte, 1) == 1;
  }
  pid_t pid() const { return pid_; }
  // Kills the program; the CPU time it used (user + system, ms).
  double Stop() {
    if (pid_ <= 0) return 0;
    kill(pid_, SIGKILL);
    rusage usage{};
    wait4(pid_, nullptr, 0, &usage);
    pid_ = -1;
    return (usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) * 1e3 +
           (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e3;
  }

 private:
  int fds_[2] = {-1, -1};
  pid_t pid_ = -1;
};

// A copy of the bundled game in a new folder under /tmp, its data in place
// ("default" copied to "data"); "" on failure.
inline std::string BundledGameCopy(const char* game_dir, const char* pattern_prefix) {
  std::string pattern = std::string("/tmp/") + pattern_prefix + "-XXXXXX";
  if (!mkdtemp(pattern.data())) return "";
  namespace fs = std::filesystem;
  fs::copy(game_dir, pattern, fs::copy_options::recursive);
  if (!fs::exists(fs::path(pattern) / "data"))
    fs::copy(fs::path(pattern) / "default", fs::path(pattern) / "data", fs::copy_options::recursive);
  return pattern;
}

}  // namespace bench
