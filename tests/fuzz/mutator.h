// Mutations of seed inputs for the smoke run: the same sequence on every run
// (a fixed-seed generator), so a failure replays.
#pragma once

#include <cstdint>
#include <vector>

class Mutator {
 public:
  explicit Mutator(uint64_t seed) : state_(seed | 1) {}

  // A copy of `input` with one to four random edits: bit flips, bytes set to
  // edge values, 32-bit fields set to edge values, cuts, repeats, inserts.
  std::vector<uint8_t> Mutate(const std::vector<uint8_t>& input);
  // A number in [0, bound) (bound > 0).
  uint32_t Below(uint32_t bound);

 private:
  void EditOnce(std::vector<uint8_t>& bytes);

  uint64_t state_;
};
