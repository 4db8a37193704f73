// The replay driver: runs a target on its seeds, on files named on the
// command line, and on a fixed number of mutations of the seeds.
//
//   fuzz_NAME [--game DIR] [--source DIR] [--mutations N] [--from K] [FILE|FOLDER]...
//
// --game and --source add the target's seeds (the generated game folder,
// the project's source tree). The mutations are the same on every run;
// --from K runs those from the K-th on (the inputs then only give them
// their bases: a long smoke run split in parts runs each once). The
// input being run is kept in the scratch folder named at the start, so a
// crash leaves it behind to replay.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "tests/fuzz/fuzz_target.h"
#include "tests/fuzz/mutator.h"
#include "tests/fuzz/scratch_file.h"
#include "tests/fuzz/seed_corpus.h"

#ifndef CV_FUZZ_TARGET
#error "CV_FUZZ_TARGET names the target"
#endif

namespace fs = std::filesystem;

namespace {

std::vector<uint8_t> ReadWhole(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void AddPath(std::vector<Seed>& inputs, const fs::path& path) {
  std::error_code ec;
  if (!fs::is_directory(path, ec)) {
    inputs.push_back({path.string(), ReadWhole(path)});
    return;
  }
  std::vector<fs::path> files;
  for (const auto& entry : fs::directory_iterator(path, ec))
    if (entry.is_regular_file(ec)) files.push_back(entry.path());
  std::sort(files.begin(), files.end());
  for (const fs::path& f : files) inputs.push_back({f.string(), ReadWhole(f)});
}

// Keeps the input where a crash leaves it, then runs it.
void Run(const std::vector<uint8_t>& input) {
  ScratchFile::Write("current", input.data(), input.size());
  LLVMFuzzerTestOneInput(input.data(), input.size());
}

int Usage() {
  std::fprintf(stderr, "usage: fuzz_%s [--game DIR] [--source DIR] [--mutations N] [--from K] [FILE|FOLDER]...\n",
               CV_FUZZ_TARGET);
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  std::string game, source;
  long mutations = 0, from = 0;
  std::vector<Seed> inputs;
  for (int i = 1; i < argc; ++i) {
    const bool hasValue = i + 1 < argc;
    if (!std::strcmp(argv[i], "--game") && hasValue) {
      game = argv[++i];
    } else if (!std::strcmp(argv[i], "--source") && hasValue) {
      source = argv[++i];
    } else if (!std::strcmp(argv[i], "--mutations") && hasValue) {
      mutations = std::strtol(argv[++i], nullptr, 10);
    } else if (!std::strcmp(argv[i], "--from") && hasValue) {
      from = std::strtol(argv[++i], nullptr, 10);
    } else if (argv[i][0] == '-') {
      return Usage();
    } else {
      AddPath(inputs, argv[i]);
    }
  }
  if (!game.empty() || !source.empty()) {
    std::vector<Seed> seeds = SeedCorpus::For(CV_FUZZ_TARGET, game, source);
    inputs.insert(inputs.end(), seeds.begin(), seeds.end());
  }
  if (inputs.empty()) {
    std::fprintf(stderr, "fuzz_%s: no input (is the game folder built?)\n", CV_FUZZ_TARGET);
    return 1;
  }
  std::fprintf(stderr, "fuzz_%s: inputs kept in %s\n", CV_FUZZ_TARGET, ScratchFile::Folder().c_str());
  if (from <= 0)
    for (const Seed& s : inputs) Run(s.bytes);
  Mutator mutator(std::hash<std::string>()(CV_FUZZ_TARGET));
  for (long i = 0; i < from + mutations; ++i) {
    std::vector<uint8_t> mutated = mutator.Mutate(inputs[static_cast<size_t>(i) % inputs.size()].bytes);
    if (i >= from) Run(mutated);
  }
  std::printf("fuzz_%s: %zu %s and mutations %ld to %ld run\n", CV_FUZZ_TARGET, inputs.size(),
              from <= 0 ? "seeds" : "bases (not run)", from, from + mutations - 1);
  return 0;
}
