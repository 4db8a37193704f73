#include "platform/core/kernel_object.h"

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

}  // namespace

HANDLE RegisterKernelObject(KernelObject* object) {
  if (!object) return INVALID_HANDLE_VALUE;
  std::lock_guard<std::mutex> guard(Table().lock);
  Table().live.insert(object);
  return static_cast<HANDLE>(object);
}

KernelObject* LookupKernelObject(HANDLE handle) {
  if (!handle || handle == INVALID_HANDLE_VALUE) return nullptr;
  auto* object = static_cast<KernelObject*>(handle);
  std::lock_guard<std::mutex> guard(Table().lock);
  return Table().live.count(object) ? object : nullptr;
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
