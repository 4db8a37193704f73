/*
 * Keeps the process's icons in a map keyed by handle value, all behind one mutex. Add gives out
 * increasing handles starting at 0x30000, and Find and Remove look them up. WindowIcon picks a
 * window's icon from its own handles and its class's in a fixed order.
 */
#include "platform/ui/icon_table.h"

#include "platform/ui/window_table.h"

namespace ui {

IconTable& IconTable::Get() {
  static IconTable* table = new IconTable();
  return *table;
}

HICON IconTable::Add(std::shared_ptr<const IconImage> image) {
  std::lock_guard<std::mutex> lock(mutex_);
  // next_ only grows, so a removed handle is never given out again.
  uintptr_t key = next_++;
  icons_[key] = std::move(image);
  return reinterpret_cast<HICON>(key);
}

std::shared_ptr<const IconImage> IconTable::Find(HICON icon) {
  std::lock_guard<std::mutex> lock(mutex_);
  auto it = icons_.find(reinterpret_cast<uintptr_t>(icon));
  return it == icons_.end() ? nullptr : it->second;
}

bool IconTable::Remove(HICON icon) {
  std::lock_guard<std::mutex> lock(mutex_);
  return icons_.erase(reinterpret_cast<uintptr_t>(icon)) != 0;
}

HICON WindowIcon(HWND window) {
  auto w = PeekWindowRecord(window);
  if (!w) return nullptr;
  if (w->bigIcon) return w->bigIcon;
  if (w->cls && w->cls->icon) return w->cls->icon;
  if (w->smallIcon) return w->smallIcon;
  return w->cls ? w->cls->iconSm : nullptr;
}

}  // namespace ui
