/*
 * Tests the clock layer. ScopedVirtualClock sets a virtual clock that timeGetTime, GetTickCount
 * and QueryPerformanceCounter all report, and under it Sleep advances time instead of waiting. The
 * other cases cover the wrap-safe helpers TimeElapsed and TimeReached over 32-bit DWORD ticks, the
 * real clock and its period calls, and a local time fixed for tests and then restored.
 */
#include "platform/core/clock.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

TEST(Clock, VirtualClockIsSetAdvancedAndSleptOnInstantly) {
  ScopedVirtualClock clock(1000);
  EXPECT_TRUE(IsVirtualClock());
  EXPECT_EQ(timeGetTime(), 1000u);
  AdvanceVirtualClock(50);
  EXPECT_EQ(timeGetTime(), 1050u);
  EXPECT_EQ(GetTickCount(), 1050u);
  Sleep(100000);  // returns at once
  // 1050 + 100000 = 101050.
  EXPECT_EQ(timeGetTime(), 101050u);
  LARGE_INTEGER c, f;
  ASSERT_TRUE(QueryPerformanceCounter(&c));
  ASSERT_TRUE(QueryPerformanceFrequency(&f));
  // Counter divided by frequency gives the same virtual milliseconds.
  EXPECT_EQ(c.QuadPart * 1000 / f.QuadPart, 101050);
  SetVirtualClock(5);
  EXPECT_EQ(timeGetTime(), 5u);
}

TEST(Clock, VirtualTimeWrapsLikeADword) {
  ScopedVirtualClock clock(0xFFFFFFF0u);
  DWORD before = timeGetTime();
  AdvanceVirtualClock(0x20);
  DWORD after = timeGetTime();
  // 0xFFFFFFF0 + 0x20 = 0x100000010, which wraps to 0x10 in a DWORD. The elapsed time is still
  // 0x20.
  EXPECT_EQ(after, 0x10u);
  EXPECT_EQ(TimeElapsed(before, after), 0x20u);
  EXPECT_TRUE(TimeReached(after, before));
  EXPECT_FALSE(TimeReached(before, after));
}

TEST(Clock, WrapSafeComparisons) {
  struct Case {
    DWORD now, deadline;
    bool reached;
  } cases[] = {
      {100, 100, true}, {101, 100, true}, {99, 100, false}, {5, 0xFFFFFFFBu, true}, {0xFFFFFFFBu, 5, false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(TimeReached(c.now, c.deadline), c.reached) << c.now << " " << c.deadline;
}

TEST(Clock, RealClockMovesForwardAndPeriodsAreAccepted) {
  // Switches back to host time; the next Sleep really waits.
  UseRealClock();
  EXPECT_FALSE(IsVirtualClock());
  DWORD a = timeGetTime();
  Sleep(2);
  EXPECT_GE(TimeElapsed(a, timeGetTime()), 2u);
  EXPECT_EQ(timeBeginPeriod(1), static_cast<MMRESULT>(TIMERR_NOERROR));
  EXPECT_EQ(timeEndPeriod(1), static_cast<MMRESULT>(TIMERR_NOERROR));
}

TEST(Clock, LocalTimeCanBeFixedAndRestored) {
  SYSTEMTIME fixed{2024, 2, 4, 29, 23, 59, 58, 999};
  // Every field, milliseconds included, must come back byte for byte.
  SetLocalTimeForTest(&fixed);
  SYSTEMTIME t{};
  GetLocalTime(&t);
  EXPECT_EQ(std::memcmp(&t, &fixed, sizeof t), 0);
  // Passing null restores the host's time.
  SetLocalTimeForTest(nullptr);
  GetLocalTime(&t);
  EXPECT_GE(t.wYear, 2024);  // the host's date again
  EXPECT_TRUE(t.wMonth >= 1 && t.wMonth <= 12 && t.wDay >= 1 && t.wDay <= 31 && t.wDayOfWeek <= 6);
  EXPECT_TRUE(t.wHour <= 23 && t.wMinute <= 59 && t.wSecond <= 59 && t.wMilliseconds <= 999);
  GetLocalTime(nullptr);  // ignored
}

}  // namespace
