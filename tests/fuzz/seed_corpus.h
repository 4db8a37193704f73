// Seed inputs of the fuzz targets: the files of the bundled game that a
// target reads, and small inputs built here for what the game has none of.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct Seed {
  std::string name;  // a file name for the corpus folder
  std::vector<uint8_t> bytes;
};

class SeedCorpus {
 public:
  // Seed files larger than this are left out (they slow an engine down).
  static constexpr size_t kMaxSeedBytes = 64 * 1024;

  // Every target's name, as its program is named after "fuzz_".
  static const std::vector<std::string>& Targets();
  // The seeds of one target: from gameFolder (the generated game; may be
  // empty) and sourceFolder (the project's own resource scripts; may be
  // empty), then the built ones. Empty for an unknown target.
  static std::vector<Seed> For(const std::string& target, const std::string& gameFolder,
                               const std::string& sourceFolder);
};
