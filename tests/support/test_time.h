// The time a test has. A test runner that stops a test after a limit names
// it in CV_TEST_TIMEOUT (seconds; CTest passes --cv-test-timeout=N): a test's waits then end before it, so the
// test fails saying what it waited for and ends what it started, and a
// watchdog ends the test program, with every program it started, if the
// test still runs just before the limit. Without a limit nothing is cut.
#pragma once

namespace testsupport {

// A test starts now: its time counts from here (the first from the
// program's start). Arms the watchdog once, when a limit is named.
void TestStarts(const char* name);

// The monotonic clock, in milliseconds.
long NowMs();

// How long a wait may last: wantedMs, or less when the test's time runs
// out sooner (0 once it has).
int WaitMs(int wantedMs);

// A wait's length that shrinks with the time the test has left: reads as
// WaitMs(wanted) wherever it is used as a number.
struct Patience {
  int wantedMs;
  operator int() const { return WaitMs(wantedMs); }
};

}  // namespace testsupport
