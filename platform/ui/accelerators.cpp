// Accelerator tables.
#include <map>
#include <memory>
#include <mutex>
#include <vector>

#include "platform/res/resource_formats.h"
#include "platform/ui/winuser.h"

namespace {

// The mutex guards both the map and next.
struct AccelTables {
  std::mutex mutex;
  std::map<uintptr_t, std::vector<ACCEL>> tables;
  // Handles are plain counters starting here and stepping by 4. next only grows, so a destroyed
  // handle is never handed out again.
  uintptr_t next = 0x30000;
};

AccelTables& Tables() {
  static AccelTables* t = new AccelTables();  // lives for the whole run
  return *t;
}

// Copies under the lock so callers can scan the table without holding the mutex.
bool Find(HACCEL table, std::vector<ACCEL>& out) {
  auto& t = Tables();
  std::lock_guard<std::mutex> lock(t.mutex);
  auto it = t.tables.find(reinterpret_cast<uintptr_t>(table));
  if (it == t.tables.end()) return false;
  out = it->second;
  return true;
}

bool Down(int vk) { return (GetKeyState(vk) & 0x8000) != 0; }

// Virtual-key entries match key-down messages only when the high bits of Shift, Ctrl and Alt in
// GetKeyState equal the entry's flags exactly. Character entries match character messages, where
// FALT must agree with the message being WM_SYSCHAR.
bool Matches(const ACCEL& a, const MSG& m) {
  if (a.fVirt & FVIRTKEY) {
    if (m.message != WM_KEYDOWN && m.message != WM_SYSKEYDOWN) return false;
    if ((m.wParam & 0xFFFF) != a.key) return false;
    return Down(VK_SHIFT) == ((a.fVirt & FSHIFT) != 0) && Down(VK_CONTROL) == ((a.fVirt & FCONTROL) != 0) &&
           Down(VK_MENU) == ((a.fVirt & FALT) != 0);
  }
  if (m.message != WM_CHAR && m.message != WM_SYSCHAR) return false;
  if ((m.wParam & 0xFFFF) != a.key) return false;
  return ((a.fVirt & FALT) != 0) == (m.message == WM_SYSCHAR);
}

}  // namespace

HACCEL CreateAcceleratorTableA(LPACCEL entries, int count) {
  if (!entries || count <= 0) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  auto& t = Tables();
  std::lock_guard<std::mutex> lock(t.mutex);
  uintptr_t h = t.next;
  t.next += 4;
  // The entries are copied, so the caller's array may be freed afterwards.
  t.tables[h] = std::vector<ACCEL>(entries, entries + count);
  return reinterpret_cast<HACCEL>(h);
}

BOOL DestroyAcceleratorTable(HACCEL table) {
  auto& t = Tables();
  std::lock_guard<std::mutex> lock(t.mutex);
  return t.tables.erase(reinterpret_cast<uintptr_t>(table)) ? TRUE : FALSE;
}

int CopyAcceleratorTableA(HACCEL table, LPACCEL entries, int count) {
  std::vector<ACCEL> v;
  if (!Find(table, v)) return 0;
  // A null array asks only for the entry count.
  if (!entries) return static_cast<int>(v.size());
  int n = 0;
  // Copies min(count, table size) entries; a count of zero or less copies none.
  for (; n < count && static_cast<size_t>(n) < v.size(); ++n) entries[n] = v[static_cast<size_t>(n)];
  return n;
}

HACCEL LoadAcceleratorsA(HINSTANCE instance, LPCSTR name) {
  HRSRC r = FindResourceA(instance, name, RT_ACCELERATOR);
  if (!r) return nullptr;
  std::vector<res::AccelData> data;
  // A resource that decodes to no entries yields no table.
  if (!res::DecodeAccelerators(LockResource(LoadResource(instance, r)), SizeofResource(instance, r), data) ||
      data.empty())
    return nullptr;
  std::vector<ACCEL> v;
  for (auto& d : data) v.push_back(ACCEL{static_cast<BYTE>(d.flags), d.key, d.command});
  return CreateAcceleratorTableA(v.data(), static_cast<int>(v.size()));
}

int TranslateAcceleratorA(HWND window, HACCEL table, LPMSG msg) {
  if (!msg || !IsWindow(window)) return 0;
  std::vector<ACCEL> v;
  if (!Find(table, v)) {
    SetLastError(ERROR_INVALID_ACCEL_HANDLE);
    return 0;
  }
  for (auto& a : v) {
    if (!Matches(a, *msg)) continue;
    // The first matching entry wins; the high word 1 is set in the WM_COMMAND wParam.
    SendMessageA(window, WM_COMMAND, MAKEWPARAM(a.cmd, 1), 0);
    return 1;
  }
  return 0;
}
