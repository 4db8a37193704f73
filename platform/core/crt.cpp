/*
 * Gives each thread its own rand state: the generator seed, a queue of scripted values for tests,
 * and a draw count. crt_rand serves scripted values first and only then steps the generator, and
 * the C library's rand and srand forward here. The core reset replaces the state of the thread
 * that runs it with a fresh one.
 */
#include "platform/core/crt.h"

#include <deque>

#include "platform/core/process_reset.h"

namespace {

struct RandState {
  uint32_t seed = 1;
  std::deque<int> script;
  uint64_t draws = 0;
};

RandState& ThreadRand() {
  thread_local RandState state;
  return state;
}

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; }

}  // namespace

int crt_rand() {
  RandState& r = ThreadRand();
  ++r.draws;
  if (!r.script.empty()) {
    int value = r.script.front();
    r.script.pop_front();
    return value;
  }
  // From seed 1: 1 * 214013 + 2531011 = 2745024, and 2745024 >> 16 = 41, which is the first value
  // an unseeded thread draws.
  r.seed = r.seed * 214013u + 2531011u;
  return static_cast<int>((r.seed >> 16) & 0x7FFF);
}

void crt_srand(unsigned int seed) { ThreadRand().seed = seed; }

int RandMod(int n) {
  int value = crt_rand();
  return n > 0 ? value % n : 0;
}

int crt_atoi(const char* text) {
  if (!text) return 0;
  while (IsBlank(*text)) ++text;
  bool negative = false;
  if (*text == '+' || *text == '-') negative = *text++ == '-';
  int64_t value = 0;
  // The negative limit is 2147483648, so "-2147483648" reaches INT_MIN exactly.
  const int64_t limit = negative ? -static_cast<int64_t>(INT_MIN) : INT_MAX;
  for (; *text >= '0' && *text <= '9'; ++text) {
    value = value * 10 + (*text - '0');
    if (value > limit) value = limit;  // keeps saturating over any number of digits
  }
  return static_cast<int>(negative ? -value : value);
}

// The C library's names: these definitions take the place of glibc's.
extern "C" int rand() noexcept { return crt_rand(); }
extern "C" void srand(unsigned int seed) noexcept { crt_srand(seed); }

namespace crt_test {

void ScriptRand(const std::vector<int>& values) {
  std::deque<int>& script = ThreadRand().script;
  script.insert(script.end(), values.begin(), values.end());
}

void ClearRandScript() { ThreadRand().script.clear(); }

uint64_t RandDraws() { return ThreadRand().draws; }

void ResetRandDraws() { ThreadRand().draws = 0; }

}  // namespace crt_test

namespace {
const ProcessResetPart kResetRand(RESET_CORE, [] { ThreadRand() = RandState(); });
}  // namespace
