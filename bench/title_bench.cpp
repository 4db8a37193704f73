// The start a player waits for: from spawn to the title's first frame on
// screen, with the bundled game, headless and on an X server (DISPLAY, or
// an Xvfb of its own when none is named), each beside /bin/true started the
// same number of times in the same run, and on X full screen beside the
// window. Then the game left idle on X: its CPU time (user + system, from
// /proc) over ten seconds of wall time, as a share of one core, on its title
// in a window and full screen, and on the first stage's preparation menu
// (reached by keys sent through xdotool).
//
//   title_bench [--rounds N]
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "bench/bench_spawn.h"
#include "tests/platform/display/game_xvfb_support.h"

namespace {

// The environment of the game's runs: ours without CV_, DISPLAY and SDL_
// variables, plus extra.
std::vector<std::string> GameEnvironment(const std::vector<std::string>& extra) {
  return BenchEnvironment(extra, {"CV_", "DISPLAY=", "SDL_"});
}

// Starts the game in `folder`, told to write a byte to a pipe once its
// first frame is on screen (CV_FRAME_SHOWN_FD): its pid and the pipe's
// read end, or -1 and -1.
pid_t StartGame(const std::string& folder, std::vector<std::string> env, int* shownFd) {
  *shownFd = -1;
  int fds[2];
  if (pipe(fds) != 0) return -1;
  fcntl(fds[0], F_SETFD, FD_CLOEXEC);
  env.push_back("CV_FRAME_SHOWN_FD=" + std::to_string(fds[1]));
  pid_t pid = SpawnIn(CV_GAME_PROGRAM, folder, env);
  close(fds[1]);
  if (pid < 0) {
    close(fds[0]);
    return -1;
  }
  *shownFd = fds[0];
  return pid;
}

// Waits (up to 60 s) for the byte that says the first frame is on screen.
bool WaitForFirstFrame(int shownFd) {
  pollfd p{shownFd, POLLIN, 0};
  char byte = 0;
  return poll(&p, 1, 60000) == 1 && read(shownFd, &byte, 1) == 1;
}

void StopGame(pid_t pid, int shownFd) {
  close(shownFd);
  kill(pid, SIGKILL);
  waitpid(pid, nullptr, 0);
}

// Starts the game in `folder` and waits until its first frame is on
// screen; the game is then stopped. False when no frame came within 60 s.
bool RunToFirstFrame(const std::string& folder, const std::vector<std::string>& env) {
  int shownFd = -1;
  pid_t pid = StartGame(folder, env, &shownFd);
  if (pid < 0) return false;
  const bool shown = WaitForFirstFrame(shownFd);
  StopGame(pid, shownFd);
  return shown;
}

Samples TimeToTitle(const std::string& folder, const std::vector<std::string>& env, int rounds) {
  Samples samples;
  RunToFirstFrame(folder, env);  // the first run writes the user folder
  for (int r = 0; r < rounds; ++r) {
    bool shown = false;
    samples.Time([&] { shown = RunToFirstFrame(folder, env); });
    if (!shown) std::fprintf(stderr, "the game showed no frame\n");
  }
  return samples;
}

// CPU time (user + system) of a process so far, in seconds; -1 when unknown.
double CpuSeconds(pid_t pid) {
  std::string path = "/proc/" + std::to_string(pid) + "/stat";
  FILE* f = std::fopen(path.c_str(), "r");
  if (!f) return -1;
  char buffer[1024] = {};
  size_t n = std::fread(buffer, 1, sizeof buffer - 1, f);
  std::fclose(f);
  buffer[n] = 0;
  const char* after = std::strrchr(buffer, ')');  // the name may hold spaces
  if (!after) return -1;
  unsigned long utime = 0, stime = 0;
  // Fields 3..: state, then 10 numbers, then utime (14) and stime (15).
  if (std::sscanf(after + 2, "%*c %*d %*d %*d %*d %*d %*u %*u %*u %*u %*u %lu %lu", &utime, &stime) != 2)
    return -1;
  return static_cast<double>(utime + stime) / static_cast<double>(sysconf(_SC_CLK_TCK));
}

// The CPU time the game takes over the next few seconds, as a share of one
// core; -1 when it cannot be read.
double CpuShareOver(pid_t pid, int seconds) {
  Samples wall;
  const double before = CpuSeconds(pid);
  wall.Time([&] { sleep(static_cast<unsigned>(seconds)); });
  const double after = CpuSeconds(pid);
  if (before < 0 || after < 0) return -1;
  return (after - before) / (wall.Min() / 1000.0);
}

// The game idle on its title: started as above, left to settle for two
// seconds after its first frame, then its CPU time over `seconds` of wall
// time, as a share of one core.
double IdleTitleCpuShare(const std::string& folder, const std::vector<std::string>& env, int seconds) {
  int shownFd = -1;
  pid_t pid = StartGame(folder, env, &shownFd);
  if (pid < 0) return -1;
  double share = -1;
  if (WaitForFirstFrame(shownFd)) {
    sleep(2);
    share = CpuShareOver(pid, seconds);
  }
  StopGame(pid, shownFd);
  return share;
}

// The game idle on the first stage of the bundled game: the keys of a new
// game through the preparation and the world map into the stage, sent
// through the X server with time between them for each screen to come.
double IdleStageCpuShare(const std::string& folder, const std::vector<std::string>& env,
                         const std::string& display, int seconds) {
  int shownFd = -1;
  pid_t pid = StartGame(folder, env, &shownFd);
  if (pid < 0) return -1;
  double share = -1;
  if (WaitForFirstFrame(shownFd)) {
    sleep(2);
    const std::string displayEnv = "DISPLAY=" + display;
    // Each key held for a few frames: the game reads its keys once a frame.
    auto press = [&](const char* key) {
      xvfb::RunTool({"/usr/bin/xdotool", "keydown", key}, displayEnv);
      usleep(100000);
      xvfb::RunTool({"/usr/bin/xdotool", "keyup", key}, displayEnv);
      usleep(400000);
    };
    // 初めから; the preparation's 移動 (row 8); on the world map up and
    // right onto 東の森, ステージに挑む; the opening message.
    const std::vector<std::vector<const char*>> steps = {
        {"z"},
        {"Down", "Down", "Down", "Down", "Down", "Down", "Down", "Down", "z"},
        {"Up", "Right", "Right", "Right", "Right"},
        {"Up", "z"},
        {"z", "z", "z", "z", "z", "z"}};
    for (const auto& keys : steps) {
      for (const char* key : keys) press(key);
      sleep(2);
    }
    share = CpuShareOver(pid, seconds);
  }
  StopGame(pid, shownFd);
  return share;
}

// Sets the game folder's window mode (System.ini): 0 full screen, 1 window.
void SetWindowMode(const std::string& folder, int mode) {
  FILE* f = std::fopen((folder + "/System.ini").c_str(), "wb");
  if (!f) return;
  std::fprintf(f, "WindowMode=%d\r\nColor=0\r\nVSync=1\r\nFrameRate=60\r\nShowFps=0\r\nEnglish=0\r\nExit\r\n",
               mode);
  std::fclose(f);
}

// A copy of the bundled game, ready to play (its data in place).
std::string BundledGameCopy() {
  char folder[] = "/tmp/cvtitle-XXXXXX";
  if (!mkdtemp(folder)) return "";
  namespace fs = std::filesystem;
  fs::copy(CV_DEFAULT_GAME_DIR, folder, fs::copy_options::recursive);
  if (!fs::exists(fs::path(folder) / "data"))
    fs::copy(fs::path(folder) / "default", fs::path(folder) / "data", fs::copy_options::recursive);
  return folder;
}

}  // namespace

int main(int argc, char** argv) {
  int rounds = 9;
  for (int i = 1; i < argc; ++i)
    if (!std::strcmp(argv[i], "--rounds") && i + 1 < argc) rounds = std::atoi(argv[++i]);
  const std::string game_folder = BundledGameCopy();
  if (game_folder.empty()) return 1;
  Samples headless =
      TimeToTitle(game_folder,
                  GameEnvironment({"CV_DISPLAY=headless", "CV_AUDIO=null", "SDL_AUDIODRIVER=dummy"}), rounds);
  std::unique_ptr<xvfb::Server> server;
  std::string display = getenv("DISPLAY") ? getenv("DISPLAY") : "";
  if (display.empty() && xvfb::FindXvfb()) {
    server = std::make_unique<xvfb::Server>(xvfb::FindXvfb());
    display = server->Display();
  }
  const std::vector<std::string> xEnv =
      GameEnvironment({"DISPLAY=" + display, "CV_DISPLAY=sdl", "SDL_VIDEODRIVER=x11", "CV_AUDIO=null",
                       "SDL_AUDIODRIVER=dummy"});
  const std::string full_folder = BundledGameCopy();
  SetWindowMode(full_folder, 0);
  Samples onX, onXFull;
  if (!display.empty()) {
    onX = TimeToTitle(game_folder, xEnv, rounds);
    onXFull = TimeToTitle(full_folder, xEnv, rounds);
  }
  Samples peer2 = TimeProgram("/bin/true", rounds);
  headless.Print("title, headless");
  onX.Print("title, on X");
  onXFull.Print("title, on X full screen");
  peer2.Print("/bin/true");
  PrintRatio("title headless / true", headless, peer2);
  PrintRatio("title on X / true", onX, peer2);
  PrintRatio("title on X full screen / window", onXFull, onX);
  if (!display.empty()) {
    const double title = IdleTitleCpuShare(game_folder, xEnv, 10);
    const double full = IdleTitleCpuShare(full_folder, xEnv, 10);
    const double stage = IdleStageCpuShare(game_folder, xEnv, display, 10);
    std::printf("game idle on its title, on X: %.1f %% of one core (its user + system time over 10 s)\n",
                title * 100);
    std::printf("game idle on its title, on X full screen: %.1f %% of one core; %.2f x the window\n",
                full * 100, title > 0 ? full / title : 0.0);
    std::printf("game idle on the first stage, on X: %.1f %% of one core; %.2f x the title\n", stage * 100,
                title > 0 ? stage / title : 0.0);
  }
  std::filesystem::remove_all(full_folder);
  std::filesystem::remove_all(game_folder);
  return 0;
}
