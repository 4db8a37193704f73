// Headless start-up of the editor and the game, from spawn to exit, in a
// fresh empty folder each round (a first start: the programs write their
// report log, processor line included, and close). /bin/true is the peer:
// the cost of starting any process here.
//
//   startup_bench [--rounds N]
#include <stdlib.h>

#include <cstdio>
#include <cstring>
#include <filesystem>

#include "bench/bench_child.h"
#include "bench/bench_timer.h"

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
