/*
 * Checks the day numbers built from a save's SYSTEMTIME and the choice of the newest existing
 * slot. SaveDayNumber counts whole days plus the time of day as a fraction and fails for
 * impossible fields; NewestSaveSlot compares headers by that number, skipping empty slots and
 * times that fail.
 */
#include "game/scenes/newest_save.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// An existing header unless told otherwise, with only the time set.
cSaveFileInfo Header(SYSTEMTIME time, int exists = 1) {
  cSaveFileInfo h;
  h.m_bExists = exists;
  h.m_Time = time;
  return h;
}

TEST(NewestSaveTest, DayNumbersCountFrom18991230ToTheSecond) {
  const struct {
    SYSTEMTIME time;
    bool ok;
    double day;
  } cases[] = {
      {{1899, 12, 0, 30, 0, 0, 0, 0}, true, 0.0},      {{1900, 1, 0, 1, 12, 0, 0, 0}, true, 2.5},
      {{2024, 3, 0, 1, 6, 0, 0, 999}, true, 45352.25},  // milliseconds do not count
      {{2024, 3, 0, 0, 6, 0, 0, 0}, true, 45351.25},    // day 0: 2024-02-29
      {{2023, 1, 0, 0, 0, 0, 0, 0}, true, 44926.0},     // day 0 of January: December 31
      {{0, 0, 0, 0, 0, 0, 0, 0}, false, 0.0},          {{2024, 13, 0, 1, 0, 0, 0, 0}, false, 0.0},
      {{2024, 1, 0, 1, 24, 0, 0, 0}, false, 0.0},
  };
  // Hour 12 adds 0.5 and hour 6 adds 0.25; day 0 counts as the last day of the month before, while
  // month 13, hour 24 and an all-zero time fail.
  for (const auto& c : cases) {
    double day = -1.0;
    SCOPED_TRACE(testing::Message() << c.time.wYear << "-" << c.time.wMonth << "-" << c.time.wDay);
    // The day number is checked only when the call succeeds.
    EXPECT_EQ(SaveDayNumber(c.time, &day), c.ok);
    if (c.ok) {
      EXPECT_DOUBLE_EQ(day, c.day);
    }
  }
}

TEST(NewestSaveTest, TheNewestExistingSlotWinsAndTheLowerOnATie) {
  const SYSTEMTIME morning{2024, 3, 0, 1, 9, 0, 0, 0};
  const SYSTEMTIME evening{2024, 3, 0, 1, 21, 0, 0, 0};
  const SYSTEMTIME lastOfFebruary{2024, 3, 0, 0, 23, 0, 0, 0};
  const SYSTEMTIME zero{};
  const struct {
    const char* what;
    std::vector<cSaveFileInfo> headers;
    int newest;
  } cases[] = {
      {"no saves", {Header(zero, 0), Header(zero, 0)}, 0},
      {"later slot newer", {Header(morning), Header(evening)}, 1},
      {"earlier slot newer", {Header(evening), Header(morning)}, 0},
      {"equal times", {Header(zero, 0), Header(evening), Header(evening)}, 1},
      {"newer but empty", {Header(morning), Header(evening, 0)}, 0},
      {"all-zero time", {Header(zero, 0), Header(zero), Header(morning)}, 2},
      {"only an all-zero time", {Header(zero, 0), Header(zero)}, 0},
      {"day 0 is the month before", {Header(lastOfFebruary), Header(morning)}, 1},
      {"impossible date", {Header(morning), Header({2024, 2, 0, 30, 0, 0, 0, 0})}, 0},
  };
  for (const auto& c : cases) {
    VECTOR_CLASS<cSaveFileInfo> headers;
    // Copied into VECTOR_CLASS, the type NewestSaveSlot takes.
    for (const cSaveFileInfo& h : c.headers) headers.push_back(h);
    // Equal times go to the lower slot; an all-zero or impossible time never wins, and when no
    // slot qualifies the result is 0.
    EXPECT_EQ(NewestSaveSlot(headers), c.newest) << c.what;
  }
}

}  // namespace
