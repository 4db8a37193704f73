/*
 * Checks that SystemTimeToVariantTime gives days counted from 1899-12-30 with the time of day as a
 * fraction, refuses dates, times and years outside their ranges without writing the result, and
 * refuses null pointers. For days before day 0 the fraction is subtracted, so 1899-12-29 at 06:00
 * is -1 - 0.25 = -1.25.
 */
#include "platform/core/variant_time.h"

#include <gtest/gtest.h>

namespace {

// Unset fields stay zero; the casts to WORD keep out-of-range inputs such as month 13 or year
// 10000 intact for the refusal tests.
SYSTEMTIME At(int y, int mo, int d, int h = 0, int mi = 0, int s = 0, int ms = 0) {
  SYSTEMTIME t{};
  t.wYear = static_cast<WORD>(y);
  t.wMonth = static_cast<WORD>(mo);
  t.wDay = static_cast<WORD>(d);
  t.wHour = static_cast<WORD>(h);
  t.wMinute = static_cast<WORD>(mi);
  t.wSecond = static_cast<WORD>(s);
  t.wMilliseconds = static_cast<WORD>(ms);
  return t;
}

// Worked case: 1900-01-01 is day 2, January adds 31 to give 33 for February 1, and 1900's 28-day
// February gives 61 for March 1.
TEST(VariantTime, DatesAndTimesOfDay) {
  struct Case {
    SYSTEMTIME time;
    double expected;
  } cases[] = {
      {At(1899, 12, 30), 0.0},
      {At(1899, 12, 31), 1.0},
      {At(1900, 1, 1), 2.0},
      {At(1900, 3, 1), 61.0},  // 1900 is a common year
      {At(2000, 2, 29), 36585.0},
      {At(2000, 3, 1), 36586.0},
      {At(2024, 1, 1), 45292.0},
      {At(1900, 1, 1, 12), 2.5},
      {At(1900, 1, 1, 6, 0, 0, 999), 2.25},  // milliseconds ignored
      {At(1900, 1, 1, 23, 59, 59), 2.0 + 86399.0 / 86400.0},
      {At(1899, 12, 29, 6), -1.25},
      {At(1899, 12, 29), -1.0},
      {At(100, 1, 1), -657434.0},
      {At(9999, 12, 31), 2958465.0},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.time.wYear << "-" << c.time.wMonth << "-" << c.time.wDay << " "
                                    << c.time.wHour);
    // A value no case expects, so a success that wrote nothing would fail the comparison.
    double v = -99;
    ASSERT_TRUE(SystemTimeToVariantTime(&c.time, &v));
    EXPECT_DOUBLE_EQ(v, c.expected);
  }
}

TEST(VariantTime, DatesThatDoNotExistAreRefusedAndLeaveTheResult) {
  // Month 0 and 13, day 0 and 32, April 31, February 29 of 1900 and 2001, February 30, hour 24,
  // minute 60, second 60, and years just outside 100 to 9999.
  SYSTEMTIME cases[] = {
      At(2000, 0, 1),           At(2000, 13, 1), At(2000, 1, 0),  At(2000, 1, 32),    At(2001, 4, 31),
      At(1900, 2, 29),          At(2001, 2, 29), At(2000, 2, 30), At(2000, 1, 1, 24), At(2000, 1, 1, 0, 60),
      At(2000, 1, 1, 0, 0, 60), At(99, 12, 31),  At(10000, 1, 1),
  };
  for (auto& t : cases) {
    SCOPED_TRACE(testing::Message() << t.wYear << "-" << t.wMonth << "-" << t.wDay << " " << t.wHour << ":"
                                    << t.wMinute << ":" << t.wSecond);
    double v = 7.0;
    EXPECT_FALSE(SystemTimeToVariantTime(&t, &v));
    // A refused time must leave the caller's value untouched.
    EXPECT_EQ(v, 7.0);
  }
  // A valid date, so only the null result pointer can cause the refusal.
  SYSTEMTIME ok = At(2000, 1, 1);
  EXPECT_FALSE(SystemTimeToVariantTime(&ok, nullptr));
  double v = 0;
  EXPECT_FALSE(SystemTimeToVariantTime(nullptr, &v));
}

TEST(VariantTime, LaterTimesGiveGreaterValues) {
  SYSTEMTIME earlier = At(2023, 12, 31, 23, 59, 59), later = At(2024, 1, 1, 0, 0, 0);
  double a = 0, b = 0;
  ASSERT_TRUE(SystemTimeToVariantTime(&earlier, &a));
  ASSERT_TRUE(SystemTimeToVariantTime(&later, &b));
  // Crossing midnight into a new year must still give a greater value, one second apart.
  EXPECT_GT(b, a);
}

}  // namespace
