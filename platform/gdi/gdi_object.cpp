/*
 * Keeps the set of live GDI objects. A handle is the object's address and is trusted only once
 * found in that set under the mutex. Register adds a reference held by the table, and Unregister
 * removes the entry and drops that reference, deleting the object when nothing else holds it.
 * Stock objects take one extra reference that is never released.
 */
#include "platform/gdi/gdi_object.h"

#include <mutex>
#include <unordered_set>

namespace {

struct HandleTable {
  std::mutex mutex;
  std::unordered_set<GdiObject*> live;
};

HandleTable& Table() {
  static HandleTable* table = new HandleTable;  // lives as long as the process
  return *table;
}

}  // namespace

void GdiObject::Release() {
  if (refs_.fetch_sub(1, std::memory_order_acq_rel) == 1) delete this;
}

HGDIOBJ GdiObject::Register(GdiObject* object) {
  HandleTable& t = Table();
  object->AddRef();
  std::lock_guard<std::mutex> lock(t.mutex);
  t.live.insert(object);
  return object;
}

HGDIOBJ GdiObject::RegisterStock(GdiObject* object) {
  object->stock_ = true;
  object->AddRef();  // never released: stock objects outlive every DC
  return Register(object);
}

bool GdiObject::Unregister(GdiObject* object) {
  HandleTable& t = Table();
  {
    std::lock_guard<std::mutex> lock(t.mutex);
    if (t.live.erase(object) == 0) return false;
  }
  object->Release();
  return true;
}

GdiObject* GdiObject::Lookup(HGDIOBJ handle, DWORD type) {
  if (!handle) return nullptr;
  HandleTable& t = Table();
  std::lock_guard<std::mutex> lock(t.mutex);
  auto* object = static_cast<GdiObject*>(handle);
  // Compare addresses only until the table confirms the object is alive.
  if (t.live.find(object) == t.live.end()) return nullptr;
  // A type of 0 accepts an object of any kind.
  if (type != 0 && object->type_ != type) return nullptr;
  return object;
}
