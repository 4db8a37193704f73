/*
 * Tests the arithmetic helpers the rules share: percent rounding, clamped adds that report the
 * change made, operator-driven updates with overflow that wraps instead of trapping, percent
 * chances drawn from crt_rand, value comparisons, and the widest line of a text. Each case table
 * gives the inputs and the expected result; the chance tests reseed or script the generator so
 * they can check both the outcome and how many draws were used.
 */
#include "game/rules/value_helpers.h"

#include <gtest/gtest.h>

#include <climits>

#include "platform/core/crt.h"

namespace {

TEST(ValueHelpers, MulPercentRoundRoundsHalfAwayFromZero) {
  const struct {
    int a, b, result;
  } cases[] = {{5, 50, 3}, {-5, 50, -3}, {3, 50, 2}, {7, 0, 0}, {-3, 50, -2}, {200, 150, 300}};
  for (const auto& c : cases) EXPECT_EQ(MulPercentRound(c.a, c.b), c.result) << c.a << "," << c.b;
}

TEST(ValueHelpers, AddClampReportGivesTheChangeMade) {
  const struct {
    int value, delta, lo, hi, result, applied;
  } cases[] = {
      {10, 5, 0, 100, 15, 5},
      {95, 10, 0, 100, 100, 5},
      {3, -10, 0, 100, 0, -3},
      {50, 0, 0, 40, 40, -10},
      {INT_MAX, 1, INT_MIN, INT_MAX, INT_MIN, 1},  // both wrap
      {0, INT_MAX, INT_MIN, INT_MAX, INT_MAX, INT_MAX},
  };
  for (const auto& c : cases) {
    int p = c.value;
    // A marker showing that the applied change is always written.
    int applied = 12345;
    EXPECT_EQ(AddClampReport(&p, c.delta, c.lo, c.hi, &applied), c.result) << c.value << "+" << c.delta;
    EXPECT_EQ(p, c.result);
    EXPECT_EQ(applied, c.applied) << c.value << "+" << c.delta;
    int q = c.value;
    // The same sum without a report must give the same result.
    EXPECT_EQ(AddClamp(&q, c.delta, c.lo, c.hi), c.result);
  }
}

TEST(ValueHelpers, ApplyValueOpByOperator) {
  const struct {
    int value, operand, op, lo, hi, result;
  } cases[] = {
      {7, 3, kOpSet, 0, 100, 3},
      {7, 3, kOpAdd, 0, 100, 10},
      {7, 3, kOpSub, 0, 100, 4},
      {7, 3, kOpMul, 0, 100, 21},
      {7, 2, kOpDiv, 0, 100, 3},
      {-7, 2, kOpDiv, -100, 100, -3},  // toward zero
      {7, 0, kOpDiv, 0, 100, 7},       // operand 0 leaves the value
      {700, 0, kOpDiv, 0, 100, 100},   // ...and still clamps
      {-7, 3, kOpMod, -100, 100, -1},  // sign of the value
      {7, -3, kOpMod, -100, 100, 1},
      {7, 0, kOpMod, 0, 100, 7},
      {5, 50, kOpPercent, 0, 100, 3},
      {7, 3, 7, 0, 5, 5},  // unknown operator only clamps
      {-9, 3, -1, 0, 5, 0},
      {50, 200, kOpSet, 0, 100, 100},
      {50000, 50000, kOpMul, -1000, 1000, 1000},    // wraps negative: hi
      {-50000, 50000, kOpMul, -1000, 1000, -1000},  // wraps positive: lo
      {-4, -5, kOpMul, -1000, 1000, 20},
      {0, -5, kOpMul, -1000, 1000, 0},
      {INT_MIN, -1, kOpDiv, INT_MIN, INT_MAX, INT_MIN},  // wraps, no trap
      {INT_MIN, -1, kOpMod, INT_MIN, INT_MAX, 0},
      {INT_MAX, 1, kOpAdd, INT_MIN, INT_MAX, INT_MIN},
  };
  for (const auto& c : cases) {
    // Each case runs the operator on a fresh copy, then checks both the return value and the
    // updated variable.
    int p = c.value;
    EXPECT_EQ(ApplyValueOp(&p, c.operand, c.op, c.lo, c.hi), c.result)
        << c.value << " op" << c.op << " " << c.operand;
    EXPECT_EQ(p, c.result);
  }
}

TEST(ValueHelpers, ApplyValueOpScaledTakesTheOperandAsPercentOfBase) {
  int p = 10;
  // With scaling on, 50% of base 30 is 15, added to 10.
  EXPECT_EQ(ApplyValueOpScaled(&p, 50, kOpAdd, 1, 30, 0, 1000), 25);  // 10 + 15
  p = 10;
  // With scaling off, the operand 50 is added as it is.
  EXPECT_EQ(ApplyValueOpScaled(&p, 50, kOpAdd, 0, 30, 0, 1000), 60);
  p = 10;
  EXPECT_EQ(ApplyValueOpScaled(&p, 5, kOpSet, 1, 5, 0, 1000), 0);  // 5 % of 5 rounds to 0
}

TEST(ValueHelpers, ChancePercentDrawsOnlyForPositiveChances) {
  const struct {
    int p;
    bool draws;
    int alwaysTrue;  // 1 always, 0 never, -1 either
  } cases[] = {{0, false, 0}, {-5, false, 0}, {1, true, -1}, {100, true, 1}, {250, true, 1}};
  for (const auto& c : cases) {
    crt_srand(7);
    // The comma operator uses up one draw when the call is expected to draw and takes the one
    // after, so the check below shows whether exactly one draw or none was used.
    int expectedNext = c.draws ? (crt_rand(), crt_rand()) : crt_rand();
    crt_srand(7);
    bool result = ChancePercent(c.p);
    EXPECT_EQ(crt_rand(), expectedNext) << c.p;
    // -1 skips the result check: a 1% chance depends on the draw.
    if (c.alwaysTrue >= 0) {
      EXPECT_EQ(result, c.alwaysTrue == 1) << c.p;
    }
  }
}

TEST(ValueHelpers, ChancePercentComparesWithTheDrawnNumber) {
  // Draws 49 and 50 give (r mod 100) + 1 of 50 and 51.
  const struct {
    int draw, p;
    bool result;
  } cases[] = {{49, 50, true}, {50, 50, false}, {149, 50, true}, {99, 99, false}, {0, 1, true}};
  for (const auto& c : cases) {
    // The next crt_rand returns this draw: 149 gives 49 + 1 = 50, which passes at 50; 99 gives
    // 100, which fails at 99; 0 gives 1, which passes at 1.
    crt_test::ScriptRand({c.draw});
    EXPECT_EQ(ChancePercent(c.p), c.result) << c.draw << " " << c.p;
  }
  // Cleared so later tests draw from the seeded generator again.
  crt_test::ClearRandScript();
}

TEST(ValueHelpers, CompareValuesByOperator) {
  const struct {
    int a, b, op, result;
  } cases[] = {
      {3, 3, kCmpEqual, 1},
      {3, 4, kCmpEqual, 0},
      {3, 4, kCmpNotEqual, 1},
      {4, 4, kCmpAtLeast, 1},
      {3, 4, kCmpAtLeast, 0},
      {4, 4, kCmpAtMost, 1},
      {5, 4, kCmpAtMost, 0},
      {4, 4, kCmpAbove, 0},
      {5, 4, kCmpAbove, 1},
      {4, 4, kCmpBelow, 0},
      {3, 4, kCmpBelow, 1},
      {-7, 7, kCmpMultiple, 1},
      {5, 0, kCmpMultiple, 1},
      {5, 0, kCmpNotMultiple, 0},
      {9, 4, kCmpMultiple, 0},
      {9, 4, kCmpNotMultiple, 1},
      {12, -4, kCmpMultiple, 1},
      {INT_MIN, 2, kCmpMultiple, 1},
      {3, 3, 8, 0},
      {3, 3, -1, 0},
      {3, 3, 100, 0},
  };
  // A multiple of 0 counts for 5, INT_MIN is a multiple of 2, the sign of either side does not
  // matter, and unknown operators 8, -1 and 100 give 0.
  for (const auto& c : cases)
    EXPECT_EQ(CompareValues(c.a, c.b, c.op), c.result) << c.a << " op" << c.op << " " << c.b;
}

TEST(ValueHelpers, GetMaxLineWidthCountsVisibleCharacters) {
  const struct {
    const char* text;
    int width;
  } cases[] = {
      {"", 0}, {"abc", 3}, {"ab\nabcde\nx", 5}, {"あいう\nabcd", 4}, {"あいうえお\nab\n", 5}, {"\n\n", 0},
  };
  // Characters are counted, not bytes, so each Japanese character is 1 wide; a trailing newline
  // adds an empty line that changes nothing.
  for (const auto& c : cases) EXPECT_EQ(GetMaxLineWidth(c.text), c.width) << c.text;
}

}  // namespace
