// The C runtime behaviours the data relies on: the classic per-thread 15-bit
// rand() and a saturating atoi.
//
// rand() and srand() keep the C library's names and signatures: this layer
// defines them (crt.cpp), and a program's own definitions take precedence
// over the shared C library's, so every call to rand() or std::rand() in the
// programs reaches this generator and never glibc's. Include this header
// (not <cstdlib>) for them: it also sets RAND_MAX to 32767.
#pragma once

#include <climits>
#include <cstdint>
#include <cstdlib>
#include <vector>

#undef RAND_MAX
#define RAND_MAX 32767

// The next number of the calling thread's generator, 0 to 32767
// (state = state * 214013 + 2531011; result (state >> 16) & 0x7FFF).
// Each thread starts as if seeded with 1.
int crt_rand();
// Seeds the calling thread's generator.
void crt_srand(unsigned int seed);

// rand() % n, defined for n <= 0 (result 0). Draws one number either way.
int RandMod(int n);

// atoi with defined overflow: leading blanks, an optional sign, then digits
// up to the first other byte; values out of range give INT_MAX or INT_MIN.
int crt_atoi(const char* text);

// Test hooks, per thread.
namespace crt_test {
// The next draws of this thread return these values (taken as they are),
// then the generator goes on from its own state.
void ScriptRand(const std::vector<int>& values);
void ClearRandScript();
// Draws this thread has made (scripted or not) since the last reset.
uint64_t RandDraws();
void ResetRandDraws();
}  // namespace crt_test
