/*
 * Turns a SYSTEMTIME into an OLE date: fields are checked first, then the day count from 1970 of
 * 1899-12-30 is subtracted from that of the date, and the time of day is added as seconds over
 * 86400.
 */
#include "platform/core/variant_time.h"

#include <cstdint>

namespace {

bool IsLeapYear(int y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

int DaysInMonth(int y, int m) {
  static const int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return m == 2 && IsLeapYear(y) ? 29 : kDays[m - 1];
}

// Days from 1970-01-01 in the proleptic Gregorian calendar.
int64_t DaysFromCivil(int64_t y, int64_t m, int64_t d) {
  // Years are counted from March, so Jan and Feb belong to the year before and Feb 29 is a year's
  // last day; 1970-01-01 works out to 0.
  y -= m <= 2;
  const int64_t era = (y >= 0 ? y : y - 399) / 400;
  const int64_t yearOfEra = y - era * 400;
  const int64_t dayOfYear = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const int64_t dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
  return era * 146097 + dayOfEra - 719468;
}

bool IsValid(const SYSTEMTIME& t) {
  if (t.wYear < 100 || t.wYear > 9999 || t.wMonth < 1 || t.wMonth > 12) return false;
  if (t.wDay < 1 || t.wDay > DaysInMonth(t.wYear, t.wMonth)) return false;
  return t.wHour <= 23 && t.wMinute <= 59 && t.wSecond <= 59;
}

}  // namespace

INT SystemTimeToVariantTime(SYSTEMTIME* time, double* variant) {
  if (!time || !variant || !IsValid(*time)) return FALSE;
  const int64_t days = DaysFromCivil(time->wYear, time->wMonth, time->wDay) - DaysFromCivil(1899, 12, 30);
  const double fraction = (time->wHour * 3600 + time->wMinute * 60 + time->wSecond) / 86400.0;
  *variant = days < 0 ? static_cast<double>(days) - fraction : static_cast<double>(days) + fraction;
  return TRUE;
}
