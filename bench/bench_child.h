// Child programs of the whole-program benchmarks (started as bench_spawn.h
// starts them): run to their exit, or until they say their first frame is on
// screen (CV_FRAME_SHOWN_FD), and bundled-game copies.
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

#include "bench/bench_spawn.h"

namespace bench {

// The environment of a headless run: ours without CV_, DISPLAY and SDL_ variables.
inline std::vector<std::string> HeadlessEnvironment() {
  return BenchEnvironment({"CV_DISPLAY=headless", "CV_AUDIO=null", "SDL_VIDEODRIVER=dummy", "SDL_AUDIODRIVER=dummy"},
                          {"CV_", "DISPLAY=", "SDL_"});
}

using ::RunToExit;

// A program started with CV_FRAME_SHOWN_FD: Wait() gives true once it says
// its first frame is on screen (false after `limit_ms`); the program is
// killed when this ends.
class ShownChild {
 public:
  ShownChild(const char* program, const std::string& folder, std::vector<std::string> env) {
    if (pipe(fds_) != 0) return;
    fcntl(fds_[0], F_SETFD, FD_CLOEXEC);
    env.push_back("CV_FRAME_SHOWN_FD=" + std::to_string(fds_[1]));
    pid_ = SpawnIn(program, folder, env);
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
