#include "platform/core/kernel_object.h"

#include <atomic>
#include <mutex>
#include <unordered_set>

#include "platform/core/last_error.h"

namespace {

struct ObjectTable {
  std::mutex lock;
  std::unordered_set<KernelObject*> live;
};

// Built on first use: handles may be opened from any thread at any time.
ObjectTable& Table() {
  static ObjectTable* table = new ObjectTable;
  return *table;
}

// The last handle this thread looked up, so a run of calls on one file
// takes the table's lock once.
struct LastLookup {
  HANDLE handle = nullptr;
  KernelObject* object = nullptr;
  uint64_t closes = 0;
};
thread_local LastLookup t_last;

}  // namespace

namespace kernel_object_detail {
// A thread's last look-up stays valid while the count holds.
constinit std::atomic<uint64_t> g_closes{0};
}  // namespace kernel_object_detail
using kernel_object_detail::g_closes;

HANDLE RegisterKernelObject(KernelObject* object) {
  if (!object) return INVALID_HANDLE_VALUE;
  std::lock_guard<std::mutex> guard(Table().lock);
  Table().live.insert(object);
  return static_cast<HANDLE>(object);
}

KernelObject* LookupKernelObject(HANDLE handle) {
  if (!handle || handle == INVALID_HANDLE_VALUE) return nullptr;
  uint64_t closes = KernelObjectCloses();
  if (handle == t_last.handle && closes == t_last.closes) return t_last.object;
  auto* object = static_cast<KernelObject*>(handle);
  std::lock_guard<std::mutex> guard(Table().lock);
  if (!Table().live.count(object)) return nullptr;
  t_last = {handle, object, g_closes.load(std::memory_order_relaxed)};
  return object;
}

BOOL CloseHandle(HANDLE handle) {
  KernelObject* object = nullptr;
  {
    std::lock_guard<std::mutex> guard(Table().lock);
    auto* candidate = static_cast<KernelObject*>(handle);
    auto it = Table().live.find(candidate);
    if (handle && handle != INVALID_HANDLE_VALUE && it != Table().live.end()) {
      object = candidate;
      Table().live.erase(it);
      g_closes.fetch_add(1, std::memory_order_release);
    }
  }
  if (!object) {
    SetLastError(ERROR_INVALID_HANDLE);
    return FALSE;
  }
  BOOL ok = object->Close();
  delete object;
  return ok;
}
