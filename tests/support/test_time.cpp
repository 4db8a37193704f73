#include "tests/support/test_time.h"

#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <thread>

#include "tests/support/child_processes.h"

namespace testsupport {

long NowMs() {
  timespec ts;
  clock_gettime(CLOCK_MONOTONIC, &ts);
  return ts.tv_sec * 1000L + ts.tv_nsec / 1000000L;
}

namespace {

long LimitMs() {
  static const long limit = [] {
    const char* text = getenv("CV_TEST_TIMEOUT");
    const long seconds = text ? strtol(text, nullptr, 10) : 0;
    return seconds > 0 ? seconds * 1000 : 0L;
  }();
  return limit;
}

// When the process started (a test runner's clock starts then, before the
// program is loaded, which takes seconds on a busy machine).
long ProcessStartMs() {
  FILE* file = fopen("/proc/self/stat", "r");
  char text[1024] = "";
  const size_t n = file ? fread(text, 1, sizeof text - 1, file) : 0;
  if (file) fclose(file);
  text[n] = 0;
  const char* at = strrchr(text, ')');
  // Its 22nd field, the start in clock ticks since boot; the 3rd is the first after the name.
  for (int field = 2; at && field < 22; ++field) at = strchr(at + 1, ' ');
  timespec boot;
  if (!at || clock_gettime(CLOCK_BOOTTIME, &boot) != 0) return NowMs();
  const long ticks = sysconf(_SC_CLK_TCK);
  const long startedMs = strtol(at + 1, nullptr, 10) * 1000 / (ticks > 0 ? ticks : 100);
  const long ageMs = boot.tv_sec * 1000L + boot.tv_nsec / 1000000L - startedMs;
  return NowMs() - (ageMs > 0 ? ageMs : 0);
}

const long g_programStart = ProcessStartMs();
std::atomic<long> g_testStart{g_programStart};
char g_testName[256] = "";

// The watchdog ends the test this long before its limit; its waits end
// some seconds before that, leaving it time to fail and clean up.
long WatchdogMarginMs() { return std::max(LimitMs() / 24, 2000L); }
long WaitMarginMs() { return WatchdogMarginMs() + std::max(LimitMs() / 12, 4000L); }

// The watchdog: just before the limit it says which test ran out of time,
// kills what the program started and ends it.
void Watch() {
  for (;;) {
    const long start = g_testStart.load();
    if (NowMs() - start >= LimitMs() - WatchdogMarginMs()) {
      char text[512];
      const int n = snprintf(text, sizeof text,
                             "\n%s: still running after %ld s of its %ld: ended with every program it started\n",
                             g_testName[0] ? g_testName : "the test program", (NowMs() - start) / 1000,
                             LimitMs() / 1000);
      fflush(stdout);
      if (n > 0) (void)!write(2, text, static_cast<size_t>(n));
      EndEveryChild();
      _exit(1);
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  }
}

}  // namespace

void TestStarts(const char* name) {
  static bool watching = false;
  if (g_testName[0] || watching) g_testStart = NowMs();  // the first test counts from the program's start
  snprintf(g_testName, sizeof g_testName, "%s", name);
  if (!watching && LimitMs() > 0) {
    watching = true;
    std::thread(Watch).detach();
  }
}

int WaitMs(int wantedMs) {
  if (LimitMs() <= 0) return wantedMs;
  const long left = g_testStart.load() + LimitMs() - WaitMarginMs() - NowMs();
  if (left <= 0) return 0;
  return left < wantedMs ? static_cast<int>(left) : wantedMs;
}

}  // namespace testsupport
