#include "platform/core/host_screen.h"

#include <algorithm>
#include <atomic>

#include "platform/core/desktop.h"

namespace {

std::atomic<bool> given{false};
ScreenBounds hostScreen, hostWork;

}  // namespace

ScreenBounds HostScreen() {
  return given.load() ? hostScreen : ScreenBounds{0, 0, kScreenWidth, kScreenHeight};
}

bool HostWorkArea(ScreenBounds* work) {
  if (!given.load()) return false;
  *work = hostWork;
  return true;
}

void SetHostScreen(const ScreenBounds& screen, const ScreenBounds& work) {
  given = false;
  if (screen.right <= screen.left || screen.bottom <= screen.top) return;
  hostScreen = ScreenBounds{0, 0, screen.right - screen.left, screen.bottom - screen.top};
  // The work area as a part of that screen; a host that gives none (or a
  // strange one) leaves the whole screen.
  ScreenBounds w{std::max(work.left - screen.left, 0), std::max(work.top - screen.top, 0),
                 std::min(work.right - screen.left, hostScreen.right),
                 std::min(work.bottom - screen.top, hostScreen.bottom)};
  hostWork = (w.right > w.left && w.bottom > w.top) ? w : hostScreen;
  given = true;
}
