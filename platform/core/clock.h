// Time: the Win32 millisecond clocks, Sleep, the performance counter, the
// local wall time, and a virtual clock and a fixed local time that tests set
// by hand.
//
// Millisecond values are DWORDs that wrap after 49.7 days; compare them with
// TimeReached/TimeElapsed, never with < on the raw values.
#pragma once

#include "platform/core/win32.h"

typedef UINT MMRESULT;
#ifndef TIMERR_NOERROR
#define TIMERR_NOERROR 0
#define TIMERR_NOCANDO 97
#endif

// Milliseconds since an arbitrary start (monotonic, wraps).
DWORD timeGetTime();
DWORD GetTickCount();
// Waits; on the virtual clock it advances the clock at once instead.
void Sleep(DWORD milliseconds);
// Timer resolution requests: accepted and ignored.
MMRESULT timeBeginPeriod(UINT period);
MMRESULT timeEndPeriod(UINT period);
// A microsecond counter (frequency 1,000,000); follows the virtual clock.
BOOL QueryPerformanceCounter(LARGE_INTEGER* count);
BOOL QueryPerformanceFrequency(LARGE_INTEGER* frequency);

// The local date and time (the host's time zone), milliseconds included.
void GetLocalTime(SYSTEMTIME* time);
// Tests: GetLocalTime answers this time as it is (null restores the host's).
void SetLocalTimeForTest(const SYSTEMTIME* time);

// True when now is at or past deadline (wrap-safe, within 2^31 ms).
inline bool TimeReached(DWORD now, DWORD deadline) { return static_cast<int32_t>(now - deadline) >= 0; }
// Milliseconds from since to now (wrap-safe).
inline DWORD TimeElapsed(DWORD since, DWORD now) { return now - since; }

// The virtual clock: once switched on, every clock above reads it.
void UseVirtualClock(DWORD startMilliseconds);
void UseRealClock();
bool IsVirtualClock();
void SetVirtualClock(DWORD milliseconds);
void AdvanceVirtualClock(DWORD milliseconds);

// Switches the virtual clock on for a scope (tests).
class ScopedVirtualClock {
 public:
  explicit ScopedVirtualClock(DWORD startMilliseconds = 0) { UseVirtualClock(startMilliseconds); }
  ~ScopedVirtualClock() { UseRealClock(); }
  ScopedVirtualClock(const ScopedVirtualClock&) = delete;
  ScopedVirtualClock& operator=(const ScopedVirtualClock&) = delete;
};
