/*
 * FrameCounter and FrameLimiter share one Pacing state behind one mutex. Each starts its own clock
 * on its first call. ResetFramePacing, also run by a RESET_FRAMEWORK reset part, clears both.
 */
#include "framework/base/frame_pacing.h"

#include <mutex>

#include "platform/core/clock.h"
#include "platform/core/process_reset.h"

namespace {

struct Pacing {
  bool counterStarted = false;
  DWORD secondStart = 0;
  int frames = 0;
  int lastCount = 0;
  bool limiterStarted = false;
  DWORD deadline = 0;
};

std::mutex& PacingLock() {
  static std::mutex lock;
  return lock;
}
Pacing& State() {
  static Pacing state;
  return state;
}

}  // namespace

int FrameCounter(int count) {
  std::lock_guard<std::mutex> hold(PacingLock());
  Pacing& s = State();
  DWORD now = timeGetTime();
  if (!s.counterStarted) {
    s.counterStarted = true;
    s.secondStart = now;
  }
  // Count 0 only reads the value, although a first call still starts the second.
  if (count == 0) return s.lastCount;
  // The call that closes a second stores the frames counted so far and starts the new second at
  // zero, without counting itself.
  if (TimeElapsed(s.secondStart, now) >= 1000) {
    s.lastCount = s.frames;
    s.secondStart = now;
    s.frames = 0;
  } else {
    ++s.frames;
  }
  return s.lastCount;
}

int FrameLimiter(int fps) {
  if (fps == 0) return 1;
  std::lock_guard<std::mutex> hold(PacingLock());
  Pacing& s = State();
  DWORD now = timeGetTime();
  if (!s.limiterStarted) {
    s.limiterStarted = true;
    s.deadline = now;
  }
  if (!TimeReached(now, s.deadline)) return 0;
  // The next deadline is measured from now rather than from the old deadline, so a late call does
  // not build up a backlog. At fps 60 the step is 16 ms, by integer division.
  s.deadline = now + static_cast<DWORD>(1000 / fps);
  return 1;
}

void ResetFramePacing() {
  std::lock_guard<std::mutex> hold(PacingLock());
  State() = Pacing();
}

namespace {
const ProcessResetPart kResetPacing(RESET_FRAMEWORK, &ResetFramePacing);
}  // namespace
