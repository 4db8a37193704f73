// The start a player waits for: from spawn to the title's first frame on
// screen, with the bundled game, headless and on an X server (DISPLAY, or
// an Xvfb of its own when none is named), each beside /bin/true started the
// same number of times in the same run. Then the game left idle on its title
// on X: its CPU time (user + system, from /proc) over ten seconds of wall
// time, as a share of one core.
//
//   title_bench [--rounds N]
#include <stdlib.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "bench/bench_child.h"
#include "bench/bench_timer.h"
#include "tests/platform/display/game_xvfb_support.h"

namespace {

Samples TimeProgram(const char* program, int rounds) {
  Samples samples;
  for (int r = 0; r < rounds; ++r) {
    char folder[] = "/tmp/cvstart-XXXXXX";
    if (!mkdtemp(folder)) break;
    int status = 0;
    samples.Time([&] { status = bench::RunToExit(program, folder, bench::HeadlessEnvironment()); });
    if (status != 0) std::fprintf(stderr, "%s exited with %d\n", program, status);
    std::filesystem::remove_all(folder);
  }
  return samples;
}

// Starts the game in `folder` and waits until it says its first frame is on
// screen; the game is then stopped. False when no frame came within 60 s.
bool RunToFirstFrame(const std::string& folder, const std::vector<std::string>& env) {
  bench::ShownChild game(CV_GAME_PROGRAM, folder, env);
  return game.Wait();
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

// The game idle on its title: started as above, left to settle for two
// seconds after its first frame, then its CPU time over `seconds` of wall
// time, as a share of one core.
double IdleTitleCpuShare(const std::string& folder, const std::vector<std::string>& env, int seconds) {
  bench::ShownChild game(CV_GAME_PROGRAM, folder, env);
  if (!game.Wait()) return -1;
  sleep(2);
  Samples wall;
  double before = CpuSeconds(game.pid()), after = 0;
  wall.Time([&] { sleep(static_cast<unsigned>(seconds)); });
  after = CpuSeconds(game.pid());
  return before >= 0 && after >= 0 ? (after - before) / (wall.Min() / 1000.0) : -1;
}

}  // namespace

int main(int argc, char** argv) {
  int rounds = 9;
  for (int i = 1; i < argc; ++i)
    if (!std::strcmp(argv[i], "--rounds") && i + 1 < argc) rounds = std::atoi(argv[++i]);
  const std::string game_folder = bench::BundledGameCopy(CV_DEFAULT_GAME_DIR, "cvtitle");
  if (game_folder.empty()) return 1;
  Samples headless = TimeToTitle(
      game_folder, bench::ChildEnvironment({"CV_DISPLAY=headless", "CV_AUDIO=null", "SDL_AUDIODRIVER=dummy"}),
      rounds);
  std::unique_ptr<xvfb::Server> server;
  std::string display = getenv("DISPLAY") ? getenv("DISPLAY") : "";
  if (display.empty() && xvfb::FindXvfb()) {
    server = std::make_unique<xvfb::Server>(xvfb::FindXvfb());
    display = server->Display();
  }
  Samples onX;
  if (!display.empty())
    onX = TimeToTitle(game_folder,
                      bench::ChildEnvironment({"DISPLAY=" + display, "CV_DISPLAY=sdl", "SDL_VIDEODRIVER=x11",
                                               "CV_AUDIO=null", "SDL_AUDIODRIVER=dummy"}),
                      rounds);
  Samples peer2 = TimeProgram("/bin/true", rounds);
  headless.Print("title, headless");
  onX.Print("title, on X");
  peer2.Print("/bin/true");
  PrintRatio("title headless / true", headless, peer2);
  PrintRatio("title on X / true", onX, peer2);
  if (!display.empty()) {
    const double share = IdleTitleCpuShare(
        game_folder,
        bench::ChildEnvironment({"DISPLAY=" + display, "CV_DISPLAY=sdl", "SDL_VIDEODRIVER=x11",
                                 "CV_AUDIO=null", "SDL_AUDIODRIVER=dummy"}),
        10);
    std::printf("game idle on its title, on X: %.1f %% of one core (its user + system time over 10 s)\n",
                share * 100);
  }
  std::filesystem::remove_all(game_folder);
  return 0;
}
