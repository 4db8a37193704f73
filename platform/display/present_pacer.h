// The stand-in for vertical sync: refreshes tick at a fixed rate from the
// first present on, and each present sleeps (through Sleep, so the virtual
// clock works) until the first tick after the previous present's
// tick that is not in the past. A present that comes late waits only for
// the next tick from now.
#pragma once

#include <cstdint>

#include "platform/core/win32.h"

namespace display {

class PresentPacer {
 public:
  explicit PresentPacer(int refreshHz = 60);
  // Waits for this present's refresh; returns the refresh's tick number.
  int64_t WaitForRefresh();
  // Forgets the refresh grid; the next present starts a new one at once.
  void Restart();

 private:
  // Milliseconds from the grid's start to tick n (rounded up).
  DWORD TickTime(int64_t n) const;

  int hz_;
  bool started_ = false;
  DWORD start_ = 0;
  int64_t lastTick_ = -1;
};

}  // namespace display
