/*
 * Mirrors a SYSTEMTIME as eight WORD fields, so the save file serializes each one with its own
 * Short entry in SYSTEMTIME's field order. Set and ToSystemTime copy the fields one by one in each
 * direction, so a round trip gives back the same eight values.
 */
#include "game/rules/save_time.h"

int cSaveTime::Serialize(int mode, cSerial* other, HANDLE file, DWORD version) {
  using S = cSaveTime;
  FieldWalk<S> w(this, mode, other, file, version);
  w.Short("wYear", &S::m_wYear);
  w.Short("wMonth", &S::m_wMonth);
  w.Short("wDayOfWeek", &S::m_wDayOfWeek);
  w.Short("wDay", &S::m_wDay);
  w.Short("wHour", &S::m_wHour);
  w.Short("wMinute", &S::m_wMinute);
  w.Short("wSecond", &S::m_wSecond);
  w.Short("wMilliseconds", &S::m_wMilliseconds);
  return w.Result();
}

SYSTEMTIME cSaveTime::ToSystemTime() const {
  SYSTEMTIME t{};
  t.wYear = m_wYear;
  t.wMonth = m_wMonth;
  t.wDayOfWeek = m_wDayOfWeek;
  t.wDay = m_wDay;
  t.wHour = m_wHour;
  t.wMinute = m_wMinute;
  t.wSecond = m_wSecond;
  t.wMilliseconds = m_wMilliseconds;
  return t;
}

void cSaveTime::Set(const SYSTEMTIME& t) {
  m_wYear = t.wYear;
  m_wMonth = t.wMonth;
  m_wDayOfWeek = t.wDayOfWeek;
  m_wDay = t.wDay;
  m_wHour = t.wHour;
  m_wMinute = t.wMinute;
  m_wSecond = t.wSecond;
  m_wMilliseconds = t.wMilliseconds;
}
