#include "platform/display/present_pacer.h"

#include "platform/core/clock.h"

namespace display {

namespace {

// The grid restarts from its last tick after this long, so tick numbers and
// elapsed times stay far from the clock's wrap.
constexpr DWORD kRegridMs = 60u * 60u * 1000u;

}  // namespace

PresentPacer::PresentPacer(int refreshHz) : hz_(refreshHz > 0 ? refreshHz : 60) {}

void PresentPacer::Restart() {
  started_ = false;
  lastTick_ = -1;
}

DWORD PresentPacer::TickTime(int64_t n) const { return static_cast<DWORD>((n * 1000 + hz_ - 1) / hz_); }

int64_t PresentPacer::WaitForRefresh() {
  DWORD now = timeGetTime();
  if (!started_) {
    started_ = true;
    start_ = now;
    lastTick_ = 0;
    return 0;
  }
  DWORD elapsed = TimeElapsed(start_, now);
  if (elapsed >= kRegridMs) {
    start_ += TickTime(lastTick_);
    lastTick_ = 0;
    elapsed = TimeElapsed(start_, now);
  }
  // The first tick at or after now (ticks are ceil(n * 1000 / hz) ms).
  int64_t fromNow = static_cast<int64_t>(elapsed) * hz_ / 1000;
  while (TickTime(fromNow) < elapsed) ++fromNow;
  int64_t tick = fromNow > lastTick_ + 1 ? fromNow : lastTick_ + 1;
  DWORD due = start_ + TickTime(tick);
  // One sleep to the refresh rather than a wake-up every millisecond.
  for (DWORD t = timeGetTime(); !TimeReached(t, due); t = timeGetTime()) Sleep(TimeElapsed(t, due));
  lastTick_ = tick;
  return tick;
}

}  // namespace display
