/*
 * Collects reset parts into a registry that is built on first use, then runs them sorted by order.
 */
#include "platform/core/process_reset.h"

#include <algorithm>
#include <mutex>
#include <vector>

namespace {

struct Part {
  int order;
  void (*run)();
};

struct Registry {
  std::mutex lock;
  std::vector<Part> parts;
};

Registry& Parts() {
  static Registry* registry = new Registry();  // parts may be added by any static initialiser
  return *registry;
}

}  // namespace

void AddProcessResetPart(int order, void (*part)()) {
  Registry& r = Parts();
  std::lock_guard<std::mutex> hold(r.lock);
  r.parts.push_back(Part{order, part});
}

void ResetProcessState() {
  std::vector<Part> parts;
  {
    Registry& r = Parts();
    std::lock_guard<std::mutex> hold(r.lock);
    // The parts are copied under the lock and run outside it, so a part may add parts without a
    // deadlock; those run on the next reset.
    parts = r.parts;
  }
  // stable_sort keeps parts of equal order in the order they were added.
  std::stable_sort(parts.begin(), parts.end(),
                   [](const Part& a, const Part& b) { return a.order < b.order; });
  for (const Part& p : parts) p.run();
}
