/*
 * Tests the value helpers at their edge cases. StrFormat must not cut or overrun its output.
 * StrAssign and StrAssignSz are checked with empty and null sources, and Clamp and AddClamped with
 * wrapped sums and with lo above hi. Also covered are PercentRound's rounding and wrapped
 * products, StrMid's out-of-range starts and counts, digit counts at the int limits, and
 * SafeDelete nulling its pointer.
 */
#include "datamodel/value_functions.h"

#include <gtest/gtest.h>

#include <climits>

namespace {

// s starts as "old", so an empty result shows that the old contents are replaced. The
// 10000-character argument shows the output is not limited to a fixed buffer. "%.3d" pads 7 to
// "007".
TEST(ValueFunctions, StrFormatNeverCutsOrOverruns) {
  std::string s = "old";
  EXPECT_EQ(StrFormat(s, "%s", ""), "");
  EXPECT_EQ(StrFormat(s, "%.3d %s", 7, "炎"), "007 炎");
  std::string big(10000, 'x');
  EXPECT_EQ(StrFormat(s, "[%s]", big.c_str()), "[" + big + "]");
}

// StrAssignSz with a null source returns null but still leaves the target as an empty string; with
// text it returns a pointer whose contents equal the new value.
TEST(ValueFunctions, Assigns) {
  std::string t = "old";
  EXPECT_EQ(StrAssign(t, ""), "");
  EXPECT_EQ(StrAssignSz(t, nullptr), nullptr);
  EXPECT_EQ(t, "");
  t = "old";
  EXPECT_STREQ(StrAssignSz(t, "new"), "new");
  EXPECT_EQ(t, "new");
}

// Rows with amount 0 go through Clamp, the others through AddClamped, and the field must end
// holding the returned value. 10+5=15 clamps to 12, and INT_MAX+1 wraps below lo 0, giving 0. With
// lo above hi, 5 (below lo 10) gives 10 and 20 (above hi 1) gives 1.
TEST(ValueFunctions, ClampAndAddClamped) {
  struct Case {
    int value, amount, lo, hi, result;
  };
  const Case cases[] = {
      {5, 0, 0, 3, 3},    {-1, 0, 0, 3, 0},        {2, 0, 0, 3, 2},
      {10, 5, 0, 12, 12}, {INT_MAX, 1, 0, 100, 0},  // wraps to INT_MIN, then clamps
      {5, 0, 10, 1, 10},  {20, 0, 10, 1, 1},        // lo above hi
  };
  for (const Case& c : cases) {
    int field = c.value;
    int r = c.amount ? AddClamped(&field, c.amount, c.lo, c.hi) : Clamp(&field, c.lo, c.hi);
    EXPECT_EQ(r, c.result) << c.value << "+" << c.amount;
    EXPECT_EQ(field, c.result);
  }
}

// The expectations are a*b/100 rounded half away from zero. 7*150=1050 gives 10.5, so 11, and -11
// for -7. 10*33=330 gives 3.3, so 3. 1*50 gives 0.5, so 1.
TEST(ValueFunctions, PercentRoundHalfAwayFromZero) {
  struct Case {
    int a, b, result;
  };
  const Case cases[] = {{7, 150, 11}, {-7, 150, -11}, {10, 33, 3},          {1, 50, 1},
                        {-1, 50, -1}, {0, 999, 0},    {0x10000, 0x10000, 0}};  // the product wraps to 0
  for (const Case& c : cases) EXPECT_EQ(PercentRound(c.a, c.b), c.result) << c.a << "," << c.b;
}

// A count past the end stops at the end (4,10 gives "ef"), and a start at or past the length gives
// "". Start -1 with count 3 keeps only indexes 0 and 1. The last check shows the input ends at its
// first embedded NUL.
TEST(ValueFunctions, StrMid) {
  struct Case {
    int start, count;
    const char* result;
  };
  const Case cases[] = {{2, 3, "cde"}, {4, 10, "ef"}, {-1, 3, "ab"},     {7, 1, ""},
                        {6, 1, ""},    {0, 0, ""},    {-3, 2, "abcdef"}, {1, INT_MAX, "bcdef"}};
  for (const Case& c : cases)
    EXPECT_EQ(StrMid("abcdef", c.start, c.count), c.result) << c.start << "," << c.count;
  EXPECT_EQ(StrMid(std::string("ab\0cd", 5), 1, 10), "b");
}

// The sign is not counted: -1000000000 and INT_MIN both have ten digits, and 0 has one. 4294967295
// is the largest 32-bit unsigned value.
TEST(ValueFunctions, CountDigits) {
  EXPECT_EQ(CountDigits(0), 1);
  EXPECT_EQ(CountDigits(-1000000000), 10);
  EXPECT_EQ(CountDigits(INT_MIN), 10);
  EXPECT_EQ(CountDigits(99), 2);
  EXPECT_EQ(CountDigitsU(4294967295u), 10);
}

// After freeing, SafeDelete sets the caller's variable to null, so the second call receives null
// and must leave it null.
TEST(ValueFunctions, SafeDeleteFreesOnce) {
  char* block = new char[16];
  SafeDelete(block);
  EXPECT_EQ(block, nullptr);
  SafeDelete(block);
  EXPECT_EQ(block, nullptr);
}

}  // namespace
