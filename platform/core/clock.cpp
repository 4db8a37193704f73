/*
 * Serves the Win32 clocks from CLOCK_MONOTONIC in microseconds. When the virtual clock is switched
 * on, timeGetTime, GetTickCount, the performance counter and Sleep all use one atomic microsecond
 * count instead. Local wall time comes from the host unless a test has pinned a value under a
 * mutex. The core process reset switches back to the real clock.
 */
#include "platform/core/clock.h"

#include <sched.h>
#include <time.h>

#include <atomic>
#include <cerrno>
#include <mutex>

#include "platform/core/process_reset.h"

namespace {

std::atomic<bool> g_virtual{false};
// Virtual time in microseconds, so the performance counter follows it too.
std::atomic<uint64_t> g_virtualMicros{0};

uint64_t NowMicros() {
  if (g_virtual.load()) return g_virtualMicros.load();
  // <chrono> is avoided: its unit suffixes do not compile to CP932.
  timespec ts{};
  clock_gettime(CLOCK_MONOTONIC, &ts);
  // timeGetTime divides this by 1000 and truncates it to a DWORD, which is where the 49.7-day wrap
  // comes from.
  return static_cast<uint64_t>(ts.tv_sec) * 1000000 + static_cast<uint64_t>(ts.tv_nsec) / 1000;
}

std::mutex g_localMutex;
bool g_localFixed = false;
SYSTEMTIME g_localTime{};

SYSTEMTIME HostLocalTime() {
  timespec ts{};
  clock_gettime(CLOCK_REALTIME, &ts);
  tm parts{};
  localtime_r(&ts.tv_sec, &parts);
  SYSTEMTIME t{};
  t.wYear = static_cast<WORD>(parts.tm_year + 1900);
  t.wMonth = static_cast<WORD>(parts.tm_mon + 1);
  t.wDayOfWeek = static_cast<WORD>(parts.tm_wday);
  t.wDay = static_cast<WORD>(parts.tm_mday);
  t.wHour = static_cast<WORD>(parts.tm_hour);
  t.wMinute = static_cast<WORD>(parts.tm_min);
  t.wSecond = static_cast<WORD>(parts.tm_sec > 59 ? 59 : parts.tm_sec);  // a leap second reads as :59
  t.wMilliseconds = static_cast<WORD>(ts.tv_nsec / 1000000);
  return t;
}

}  // namespace

// A pinned test time is copied under the lock; the host time is computed after the lock is
// released.
void GetLocalTime(SYSTEMTIME* time) {
  if (!time) return;
  {
    std::lock_guard<std::mutex> lock(g_localMutex);
    if (g_localFixed) {
      *time = g_localTime;
      return;
    }
  }
  *time = HostLocalTime();
}

void SetLocalTimeForTest(const SYSTEMTIME* time) {
  std::lock_guard<std::mutex> lock(g_localMutex);
  g_localFixed = time != nullptr;
  if (time) g_localTime = *time;
}

DWORD timeGetTime() { return static_cast<DWORD>(NowMicros() / 1000); }

DWORD GetTickCount() { return timeGetTime(); }

void Sleep(DWORD milliseconds) {
  if (g_virtual.load()) {
    // Virtual sleeping only moves time forward, e.g. Sleep(16) adds 16000 microseconds, then
    // yields so other threads can run.
    g_virtualMicros.fetch_add(static_cast<uint64_t>(milliseconds) * 1000);
    sched_yield();
    return;
  }
  timespec ts{static_cast<time_t>(milliseconds / 1000), static_cast<long>(milliseconds % 1000) * 1000000};
  // nanosleep writes the time left back into ts, so a sleep cut short by a signal resumes for only
  // the remainder.
  while (nanosleep(&ts, &ts) != 0 && errno == EINTR) {
  }
}

MMRESULT timeBeginPeriod(UINT) { return TIMERR_NOERROR; }

MMRESULT timeEndPeriod(UINT) { return TIMERR_NOERROR; }

BOOL QueryPerformanceCounter(LARGE_INTEGER* count) {
  if (!count) return FALSE;
  count->QuadPart = static_cast<LONGLONG>(NowMicros());
  return TRUE;
}

BOOL QueryPerformanceFrequency(LARGE_INTEGER* frequency) {
  if (!frequency) return FALSE;
  frequency->QuadPart = 1000000;
  return TRUE;
}

void UseVirtualClock(DWORD startMilliseconds) {
  // The count is stored before the switch is set, so a reader that sees virtual mode also sees the
  // start time.
  g_virtualMicros.store(static_cast<uint64_t>(startMilliseconds) * 1000);
  g_virtual.store(true);
}

void UseRealClock() { g_virtual.store(false); }

bool IsVirtualClock() { return g_virtual.load(); }

void SetVirtualClock(DWORD milliseconds) {
  g_virtualMicros.store(static_cast<uint64_t>(milliseconds) * 1000);
}

void AdvanceVirtualClock(DWORD milliseconds) {
  g_virtualMicros.fetch_add(static_cast<uint64_t>(milliseconds) * 1000);
}

namespace {
const ProcessResetPart kResetClock(RESET_CORE, [] { UseRealClock(); });
}  // namespace
