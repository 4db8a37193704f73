#include "platform/core/host_screen.h"

#include <algorithm>
#include <mutex>
#include <utility>

#include "platform/core/desktop.h"

namespace {

// Never destroyed: windows destroyed by another static's destructor at the
// process's end still ask.
struct Given {
  std::mutex lock;
  std::vector<HostMonitor> monitors;  // the primary first
};
Given& State() {
  static Given* state = new Given;
  return *state;
}

bool HasArea(const ScreenBounds& b) { return b.right > b.left && b.bottom > b.top; }

}  // namespace

ScreenBounds HostScreen() {
  Given& g = State();
  std::lock_guard<std::mutex> hold(g.lock);
  return g.monitors.empty() ? ScreenBounds{0, 0, kScreenWidth, kScreenHeight} : g.monitors.front().area;
}

bool HostWorkArea(ScreenBounds* work) {
  Given& g = State();
  std::lock_guard<std::mutex> hold(g.lock);
  if (g.monitors.empty()) return false;
  *work = g.monitors.front().work;
  return true;
}

std::vector<HostMonitor> HostMonitors() {
  Given& g = State();
  std::lock_guard<std::mutex> hold(g.lock);
  return g.monitors;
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
  Given& g = State();
  std::lock_guard<std::mutex> hold(g.lock);
  g.monitors = std::move(kept);
}

void SetHostScreen(const ScreenBounds& screen, const ScreenBounds& work) {
  SetHostMonitors({HostMonitor{screen, work}});
}
