// OLE Automation dates: a double counting days since 1899-12-30, with the
// time of day as the fraction.
#pragma once

#include "platform/core/win32.h"

// Converts a date and time (milliseconds and day of week ignored) to a date
// value. Years 100 to 9999; FALSE for a date or time that does not exist
// (month 0 or 13, day 0 or past the month's end, Feb 29 of a common year,
// hour above 23, minute or second above 59) or a null argument. Before
// 1899-12-30 the fraction counts away from zero: 1899-12-29 06:00 is -1.25.
INT SystemTimeToVariantTime(SYSTEMTIME* time, double* variant);
