/*
 * Tests the rand replacement and crt_atoi. After a seed of 1 the generator gives the fixed
 * sequence starting 41, 18467. std::rand and crt_rand share that generator, and each thread keeps
 * its own seed. Test hooks script values and count draws.
 */
#include "platform/core/crt.h"

#include <gtest/gtest.h>

#include <thread>

namespace {

TEST(Crt, RandAfterSeedOneGivesTheClassicSequence) {
  srand(1);
  const int expected[] = {41, 18467, 6334, 26500, 19169};
  for (int e : expected) EXPECT_EQ(rand(), e);
  EXPECT_EQ(RAND_MAX, 32767);
}

TEST(Crt, EveryCallReachesOurGenerator) {
  crt_srand(1);
  EXPECT_EQ(std::rand(), 41);
  EXPECT_EQ(crt_rand(), 18467);
}

TEST(Crt, EachThreadStartsFromSeedOne) {
  srand(12345);
  rand();
  int first = -1, second = -1;
  std::thread t([&] {
    first = rand();
    second = rand();
  });
  t.join();
  EXPECT_EQ(first, 41);
  EXPECT_EQ(second, 18467);
}

TEST(Crt, SeedingOneThreadLeavesAnotherAlone) {
  srand(1);
  std::thread t([] { srand(999); });
  t.join();
  EXPECT_EQ(rand(), 41);
}

// Scripted values are returned before the generator is used. RandMod(100) on the scripted 32767
// gives 32767 % 100 = 67. The draw count includes scripted values and is kept per thread.
TEST(Crt, ScriptedValuesComeFirstAndDrawsAreCounted) {
  srand(1);
  crt_test::ResetRandDraws();
  crt_test::ScriptRand({7, 32767});
  EXPECT_EQ(rand(), 7);
  EXPECT_EQ(RandMod(100), 67);
  EXPECT_EQ(rand(), 41);  // the generator resumes from its own state
  EXPECT_EQ(crt_test::RandDraws(), 3u);
  std::thread t([] { EXPECT_EQ(crt_test::RandDraws(), 0u); });
  t.join();
  crt_test::ResetRandDraws();
}

// A bound of zero or less returns 0, but it still uses up a draw.
TEST(Crt, RandModOfZeroOrLessIsZeroAndStillDraws) {
  crt_test::ResetRandDraws();
  EXPECT_EQ(RandMod(0), 0);
  EXPECT_EQ(RandMod(-5), 0);
  EXPECT_EQ(crt_test::RandDraws(), 2u);
  crt_test::ResetRandDraws();
}

// A sign must be followed directly by digits, so " - 5" gives 0.
TEST(Crt, AtoiSaturatesAndStopsAtTheFirstNonDigit) {
  struct Case {
    const char* text;
    int value;
  } cases[] = {
      {"0", 0},
      {"123", 123},
      {"  \t42", 42},
      {"+17", 17},
      {"-17", -17},
      {"12ab3", 12},
      {"abc", 0},
      {"", 0},
      {"-", 0},
      {" - 5", 0},
      {"2147483647", INT_MAX},
      {"2147483648", INT_MAX},
      {"99999999999999999999999", INT_MAX},
      {"-2147483648", INT_MIN},
      {"-2147483649", INT_MIN},
      {"-99999999999999999999999", INT_MIN},
      {"0000000000000000000000012", 12},
  };
  for (const Case& c : cases) EXPECT_EQ(crt_atoi(c.text), c.value) << c.text;
  EXPECT_EQ(crt_atoi(nullptr), 0);
}

}  // namespace
