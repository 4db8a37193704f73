/*
 * Edits seed inputs with a xorshift64* generator whose state_ is the only state kept. Mutate
 * copies the input and applies one to four EditOnce calls, each drawing its kind, position and
 * values from Below. A given seed and order of calls therefore gives the same outputs each run.
 */
#include "tests/fuzz/mutator.h"

#include <cstring>

namespace {

const uint8_t kEdgeBytes[] = {0x00, 0x01, 0x7F, 0x80, 0xFF, 0xFE, 0x10, 0x40};
const uint32_t kEdgeWords[] = {0u, 1u, 0x7FFFFFFFu, 0x80000000u, 0xFFFFFFFFu, 0xFFFFu, 0x10000u, 0x40000000u};

}  // namespace

uint32_t Mutator::Below(uint32_t bound) {
  // xorshift64*
  state_ ^= state_ >> 12;
  state_ ^= state_ << 25;
  state_ ^= state_ >> 27;
  return static_cast<uint32_t>((state_ * 0x2545F4914F6CDD1Dull) >> 32) % bound;
}

void Mutator::EditOnce(std::vector<uint8_t>& bytes) {
  const uint32_t kind = Below(7);
  // An empty input can only grow: every kind but 6 appends one random byte, and kind 6 falls to
  // the default branch, which inserts at position 0.
  if (bytes.empty() && kind != 6) {
    bytes.push_back(static_cast<uint8_t>(Below(256)));
    return;
  }
  const size_t at = bytes.empty() ? 0 : Below(static_cast<uint32_t>(bytes.size()));
  switch (kind) {
    case 0:
      bytes[at] ^= static_cast<uint8_t>(1u << Below(8));
      break;
    case 1:
      bytes[at] = kEdgeBytes[Below(sizeof kEdgeBytes)];
      break;
    case 2:
      // Only when four bytes remain from at; otherwise this edit does nothing. The word is copied
      // in host byte order.
      if (bytes.size() - at >= 4) {
        uint32_t w = kEdgeWords[Below(sizeof kEdgeWords / sizeof kEdgeWords[0])];
        std::memcpy(&bytes[at], &w, 4);
      }
      break;
    case 3:
      bytes.resize(at);
      break;
    case 4: {
      // A run of the input repeated in place (more records, deeper nesting).
      size_t n = 1 + Below(static_cast<uint32_t>(bytes.size() - at < 64 ? bytes.size() - at : 64));
      std::vector<uint8_t> run(bytes.begin() + at, bytes.begin() + at + n);
      bytes.insert(bytes.begin() + at, run.begin(), run.end());
      break;
    }
    case 5:
      bytes.erase(bytes.begin() + at, bytes.begin() + at + 1 + Below(static_cast<uint32_t>(bytes.size() - at)));
      break;
    default: {
      size_t n = 1 + Below(8);
      for (size_t i = 0; i < n; ++i) bytes.insert(bytes.begin() + at, static_cast<uint8_t>(Below(256)));
      break;
    }
  }
}

std::vector<uint8_t> Mutator::Mutate(const std::vector<uint8_t>& input) {
  std::vector<uint8_t> out = input;
  const uint32_t edits = 1 + Below(4);
  for (uint32_t i = 0; i < edits; ++i) EditOnce(out);
  return out;
}
