/*
 * Turns each save header's SYSTEMTIME into a variant day number and picks the existing slot with
 * the largest one. NewestSaveSlot relies on SaveDayNumber refusing empty or invalid times.
 */
#include "game/scenes/newest_save.h"

#include "platform/core/variant_time.h"

bool SaveDayNumber(const SYSTEMTIME& time, double* day) {
  if (!time.wYear && !time.wMonth && !time.wDay && !time.wHour && !time.wMinute && !time.wSecond)
    return false;
  SYSTEMTIME t = time;
  t.wMilliseconds = 0;
  const bool dayZero = t.wDay == 0;
  // Day 0 is converted as day 1 and one day is taken back off. For example, 0 March gives 1
  // March's number minus 1, which is the last day of February.
  if (dayZero) t.wDay = 1;
  double value = 0.0;
  if (!SystemTimeToVariantTime(&t, &value)) return false;
  // Only whole days are taken off, so the time of day keeps its fraction.
  *day = dayZero ? value - 1.0 : value;
  return true;
}

int NewestSaveSlot(const VECTOR_CLASS<cSaveFileInfo>& headers) {
  int newest = 0;
  double best = 0.0;
  for (size_t slot = 0; slot < headers.size(); ++slot) {
    double day = 0.0;
    if (!headers[slot].m_bExists || !SaveDayNumber(headers[slot].m_Time, &day) || day <= best) continue;
    best = day;
    newest = static_cast<int>(slot);
  }
  return newest;
}
