// Headless start-up of the editor and the game, from spawn to exit, in a
// fresh empty folder each round (a first start: the programs write their
// report log, processor line included, and close). /bin/true is the peer:
// the cost of starting any process here.
//
//   startup_bench [--rounds N]
#include <spawn.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "bench/bench_timer.h"

extern char** environ;

namespace {

// Runs the program in `folder` headless; its exit status (-1 when it did not run).
int Run(const char* program, const std::string& folder) {
  std::vector<std::string> env = {"CV_DISPLAY=headless", "CV_AUDIO=null", "SDL_VIDEODRIVER=dummy",
                                  "SDL_AUDIODRIVER=dummy"};
  for (char** e = environ; *e; ++e)
    if (std::strncmp(*e, "CV_", 3) != 0) env.push_back(*e);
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
  if (rc != 0) return -1;
  int status = 0;
  waitpid(pid, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

Samples TimeProgram(const char* program, int rounds) {
  Samples samples;
  for (int r = 0; r < rounds; ++r) {
    char folder[] = "/tmp/cvstart-XXXXXX";
    if (!mkdtemp(folder)) break;
    int status = 0;
    samples.Time([&] { status = Run(program, folder); });
    if (status != 0) std::fprintf(stderr, "%s exited with %d\n", program, status);
    std::filesystem::remove_all(folder);
  }
  return samples;
}

}  // namespace

int main(int argc, char** argv) {
  int rounds = 9;
  for (int i = 1; i < argc; ++i)
    if (!std::strcmp(argv[i], "--rounds") && i + 1 < argc) rounds = std::atoi(argv[++i]);
  Samples editor = TimeProgram(CV_EDITOR_PROGRAM, rounds);
  Samples game = TimeProgram(CV_GAME_PROGRAM, rounds);
  Samples peer = TimeProgram("/bin/true", rounds);
  editor.Print("editor start-up");
  game.Print("game start-up");
  peer.Print("/bin/true");
  PrintRatio("editor / true", editor, peer);
  PrintRatio("game / true", game, peer);
  return 0;
}
