// Writes the seed corpus of every fuzz target, for a fuzzing engine:
//
//   fuzz_corpus GAME_FOLDER SOURCE_FOLDER OUT_FOLDER
//
// gives OUT_FOLDER/<target>/<seed>.
#include <cstdio>
#include <filesystem>
#include <fstream>

#include "tests/fuzz/seed_corpus.h"

int main(int argc, char** argv) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: fuzz_corpus GAME_FOLDER SOURCE_FOLDER OUT_FOLDER\n");
    return 2;
  }
  for (const std::string& target : SeedCorpus::Targets()) {
    std::filesystem::path folder = std::filesystem::path(argv[3]) / target;
    std::filesystem::create_directories(folder);
    std::vector<Seed> seeds = SeedCorpus::For(target, argv[1], argv[2]);
    for (const Seed& s : seeds) {
      std::ofstream out(folder / s.name, std::ios::binary);
      out.write(reinterpret_cast<const char*>(s.bytes.data()), static_cast<std::streamsize>(s.bytes.size()));
    }
    std::printf("%s: %zu seeds\n", target.c_str(), seeds.size());
  }
  return 0;
}
