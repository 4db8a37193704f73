#include "platform/core/host_screen.h"

#include <algorithm>
#include <mutex>
#include <utility>

#include "platform/core/desktop.h"

namespace {

std::mutex lock;
std::vector<HostMonitor> given;  // the primary first

bool HasArea(const ScreenBounds& b) { return b.right > b.left && b.bottom > b.top; }

}  // namespace

ScreenBounds HostScreen() {
  std::lock_guard<std::mutex> hold(lock);
  return given.empty() ? ScreenBounds{0, 0, kScreenWidth, kScreenHeight} : given.front().area;
}

bool HostWorkArea(ScreenBounds* work) {
  std::lock_guard<std::mutex> hold(lock);
  if (given.empty()) return false;
  *work = given.front().work;
  return true;
}

std::vector<HostMonitor> HostMonitors() {
  std::lock_guard<std::mutex> hold(lock);
  return given;
}

void SetHostMonitors(const std::vector<HostMonitor>& monitors) {
  std::vector<HostMonitor> kept;
  for (const HostMonitor& m : monitors) {
    if (!HasArea(m.area)) continue;
    // The work area as a part of its monitor; a host that gives none (or a
    // strange one) leaves the whole monitor.
    const ScreenBounds w{std::max(m.work.left, m.area.left), std::max(m.work.top, m.area.top),
                         std::min(m.work.right, m.area.right), std::min(m.work.bottom, m.area.bottom)};
    kept.push_back(HostMonitor{m.area, HasArea(w) ? w : m.area});
  }
  std::lock_guard<std::mutex> hold(lock);
  given = std::move(kept);
}

void SetHostScreen(const ScreenBounds& screen, const ScreenBounds& work) {
  SetHostMonitors({HostMonitor{screen, work}});
}
