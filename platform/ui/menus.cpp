// Menus: handles, items, menu bars and the popup menu.
#include <algorithm>
#include <cstring>
#include <map>
#include <memory>
#include <mutex>

#include "platform/res/resource_formats.h"
#include "platform/ui/menu_script.h"
#include "platform/ui/nonclient_paint.h"
#include "platform/ui/window_internal.h"
#include "platform/ui/window_table.h"

using namespace ui;

namespace {

// One entry of a menu. MakeItem strips the request bits from flags, and it fills id for command
// items and sub for popup items only.
struct MenuItem {
  UINT flags = 0;  // MF_SEPARATOR, MF_GRAYED, MF_DISABLED, MF_CHECKED, MF_POPUP, ...
  UINT id = 0;
  HMENU sub = nullptr;
  std::string text;
  ULONG_PTR data = 0;
};

// Items are kept in display order, so an MF_BYPOSITION position is an index into this vector.
struct Menu {
  bool popup = false;
  std::vector<MenuItem> items;
};

// A handle is a key into menus. next only grows, from 0x20000 in steps of 4, so a destroyed
// handle's number is not handed out again.
struct MenuTable {
  std::recursive_mutex mutex;
  std::map<uintptr_t, std::shared_ptr<Menu>> menus;
  uintptr_t next = 0x20000;
};

MenuTable& Menus() {
  static MenuTable* table = new MenuTable();  // lives for the whole run
  return *table;
}

// The shared_ptr returned keeps the Menu alive after the lock is released, even if the handle is
// erased meanwhile. A miss sets ERROR_INVALID_MENU_HANDLE.
std::shared_ptr<Menu> FindMenu(HMENU menu) {
  auto& t = Menus();
  std::lock_guard<std::recursive_mutex> lock(t.mutex);
  auto it = t.menus.find(reinterpret_cast<uintptr_t>(menu));
  if (it == t.menus.end()) {
    SetLastError(ERROR_INVALID_MENU_HANDLE);
    return nullptr;
  }
  return it->second;
}

// The first menu gets handle 0x20000 and the next one 0x20004.
HMENU NewMenu(bool popup) {
  auto& t = Menus();
  std::lock_guard<std::recursive_mutex> lock(t.mutex);
  auto m = std::make_shared<Menu>();
  m->popup = popup;
  uintptr_t h = t.next;
  t.next += 4;
  t.menus[h] = m;
  return reinterpret_cast<HMENU>(h);
}

// The item by command (searching sub-menus) or by position.
MenuItem* Locate(HMENU menu, UINT item, UINT flags, HMENU* owner = nullptr, size_t* index = nullptr) {
  // By command the search is depth first: a menu's own items are tested in order, and each
  // sub-menu is searched when its popup item is reached. The first match wins. owner and index
  // then name the menu that really holds the item, which may be a sub-menu, so callers must edit
  // that menu and not the one passed in.
  auto m = FindMenu(menu);
  if (!m) return nullptr;
  // A position counts only this menu's own items and never looks into sub-menus.
  if (flags & MF_BYPOSITION) {
    if (item >= m->items.size()) return nullptr;
    if (owner) *owner = menu;
    if (index) *index = item;
    return &m->items[item];
  }
  for (size_t i = 0; i < m->items.size(); ++i) {
    MenuItem& it = m->items[i];
    // Popup items and separators never match an id, because their id field is not a command.
    if (!(it.flags & MF_POPUP) && !(it.flags & MF_SEPARATOR) && it.id == item) {
      if (owner) *owner = menu;
      if (index) *index = i;
      return &it;
    }
    if (it.flags & MF_POPUP) {
      MenuItem* found = Locate(it.sub, item, flags, owner, index);
      if (found) return found;
    }
  }
  return nullptr;
}

// Only state and type bits are stored, so MF_BYPOSITION | MF_GRAYED is kept as MF_GRAYED.
// Separators, bitmaps and owner-draw items keep empty text.
MenuItem MakeItem(UINT flags, UINT_PTR idOrSubMenu, LPCSTR text) {
  MenuItem it;
  it.flags = flags & ~(MF_BYPOSITION | MF_APPEND | MF_CHANGE | MF_DELETE | MF_REMOVE);
  if (flags & MF_POPUP) {
    it.sub = reinterpret_cast<HMENU>(idOrSubMenu);
  } else {
    it.id = static_cast<UINT>(idOrSubMenu);
  }
  if (!(flags & (MF_SEPARATOR | MF_BITMAP | MF_OWNERDRAW)) && text) it.text = text;
  return it;
}

// Each child menu is built first as a popup menu and then appended under its item, so the whole
// tree exists before the call returns. The top menu is built as a non-popup menu.
HMENU Build(const std::vector<res::MenuItemData>& items, bool popup) {
  HMENU m = NewMenu(popup);
  for (auto& d : items) {
    if (d.flags & MF_POPUP) {
      HMENU sub = Build(d.children, true);
      AppendMenuA(m, d.flags, reinterpret_cast<UINT_PTR>(sub), d.text.c_str());
    } else {
      AppendMenuA(m, d.flags, d.id, d.text.c_str());
    }
  }
  return m;
}

// TrackPopupMenu consumes answers first in, first out. shown records every menu tracked, and
// runner is used only when no answer is queued.
struct PopupScript {
  std::mutex mutex;
  std::vector<UINT> answers;  // 0: dismiss
  std::vector<HMENU> shown;
  PopupMenuRunner runner = nullptr;
};

PopupScript& Popups() {
  static PopupScript* script = new PopupScript();  // lives for the whole run
  return *script;
}

}  // namespace

namespace ui {

void QueuePopupAnswer(UINT id) {
  std::lock_guard<std::mutex> lock(Popups().mutex);
  Popups().answers.push_back(id);
}

int PopupMenusShown() {
  std::lock_guard<std::mutex> lock(Popups().mutex);
  return static_cast<int>(Popups().shown.size());
}

void SetPopupMenuRunner(PopupMenuRunner runner) {
  std::lock_guard<std::mutex> lock(Popups().mutex);
  Popups().runner = runner;
}

// The runner survives a reset.
void ResetPopupScript() {
  std::lock_guard<std::mutex> lock(Popups().mutex);
  Popups().answers.clear();
  Popups().shown.clear();
}

}  // namespace ui

HMENU CreateMenu() { return NewMenu(false); }
HMENU CreatePopupMenu() { return NewMenu(true); }

// Sub-menus are destroyed before their parent, so the whole tree goes. An unknown handle returns
// FALSE.
BOOL DestroyMenu(HMENU menu) {
  auto m = FindMenu(menu);
  if (!m) return FALSE;
  for (auto& it : m->items) {
    if (it.flags & MF_POPUP) DestroyMenu(it.sub);
  }
  auto& t = Menus();
  std::lock_guard<std::recursive_mutex> lock(t.mutex);
  t.menus.erase(reinterpret_cast<uintptr_t>(menu));
  return TRUE;
}

BOOL IsMenu(HMENU menu) {
  auto& t = Menus();
  std::lock_guard<std::recursive_mutex> lock(t.mutex);
  return t.menus.count(reinterpret_cast<uintptr_t>(menu)) ? TRUE : FALSE;
}

// No template length is known here, so the largest size is passed as the bound.
HMENU LoadMenuIndirectA(const void* menuTemplate) {
  std::vector<res::MenuItemData> items;
  if (!menuTemplate || !res::DecodeMenu(menuTemplate, 0xFFFFFFFFu, items)) return nullptr;
  return Build(items, false);
}

HMENU LoadMenuA(HINSTANCE instance, LPCSTR name) {
  HRSRC r = FindResourceA(instance, name, RT_MENU);
  if (!r) return nullptr;
  std::vector<res::MenuItemData> items;
  if (!res::DecodeMenu(LockResource(LoadResource(instance, r)), SizeofResource(instance, r), items))
    return nullptr;
  return Build(items, false);
}

// Returns null for a position out of range and for an item without a sub-menu.
HMENU GetSubMenu(HMENU menu, int position) {
  auto m = FindMenu(menu);
  if (!m || position < 0 || static_cast<size_t>(position) >= m->items.size()) return nullptr;
  const MenuItem& it = m->items[static_cast<size_t>(position)];
  return (it.flags & MF_POPUP) ? it.sub : nullptr;
}

int GetMenuItemCount(HMENU menu) {
  auto m = FindMenu(menu);
  return m ? static_cast<int>(m->items.size()) : -1;
}

// 0xFFFFFFFF marks both a bad position and an item that opens a sub-menu.
UINT GetMenuItemID(HMENU menu, int position) {
  auto m = FindMenu(menu);
  if (!m || position < 0 || static_cast<size_t>(position) >= m->items.size()) return 0xFFFFFFFFu;
  const MenuItem& it = m->items[static_cast<size_t>(position)];
  return (it.flags & MF_POPUP) ? 0xFFFFFFFFu : it.id;
}

UINT GetMenuState(HMENU menu, UINT item, UINT flags) {
  MenuItem* it = Locate(menu, item, flags);
  if (!it) return 0xFFFFFFFFu;
  UINT state = it->flags & (MF_GRAYED | MF_DISABLED | MF_CHECKED | MF_SEPARATOR | MF_POPUP | MF_MENUBREAK |
                            MF_MENUBARBREAK | MF_DEFAULT);
  // For a popup item, bits 8 and up are replaced by the sub-menu's item count. A grayed popup with
  // 3 items gives (MF_POPUP | MF_GRAYED) | 0x300 = 0x311, and a high flag such as MF_DEFAULT is
  // lost.
  if (it->flags & MF_POPUP) state = (state & 0xFF) | (static_cast<UINT>(GetMenuItemCount(it->sub)) << 8);
  return state;
}

int GetMenuStringA(HMENU menu, UINT item, LPSTR buffer, int max, UINT flags) {
  MenuItem* it = Locate(menu, item, flags);
  if (!it) return 0;
  int n = static_cast<int>(it->text.size());
  // A null buffer or a max of 0 or less only reports the full length. Otherwise at most max - 1
  // characters are copied: "Open" with max 3 gives "Op" and returns 2.
  if (!buffer || max <= 0) return n;
  n = std::min(n, max - 1);
  std::memcpy(buffer, it->text.data(), static_cast<size_t>(n));
  buffer[n] = '\0';
  return n;
}

BOOL AppendMenuA(HMENU menu, UINT flags, UINT_PTR idOrSubMenu, LPCSTR text) {
  auto m = FindMenu(menu);
  if (!m) return FALSE;
  m->items.push_back(MakeItem(flags, idOrSubMenu, text));
  return TRUE;
}

BOOL InsertMenuA(HMENU menu, UINT position, UINT flags, UINT_PTR idOrSubMenu, LPCSTR text) {
  auto m = FindMenu(menu);
  if (!m) return FALSE;
  // 0xFFFFFFFF as the position means the end of the menu.
  if (position == 0xFFFFFFFFu) return AppendMenuA(menu, flags, idOrSubMenu, text);
  HMENU owner = menu;
  size_t index = m->items.size();
  if (flags & MF_BYPOSITION) {
    // A position past the end is clamped, so the item is appended.
    index = std::min<size_t>(position, m->items.size());
  } else if (!Locate(menu, position, MF_BYCOMMAND, &owner, &index)) {
    // An unknown command id appends to the menu passed in.
    return AppendMenuA(menu, flags, idOrSubMenu, text);
  }
  // The owner is fetched again because a command found in a sub-menu is inserted before it in that
  // sub-menu.
  auto om = FindMenu(owner);
  om->items.insert(om->items.begin() + static_cast<std::ptrdiff_t>(index),
                   MakeItem(flags, idOrSubMenu, text));
  return TRUE;
}

BOOL ModifyMenuA(HMENU menu, UINT position, UINT flags, UINT_PTR idOrSubMenu, LPCSTR text) {
  MenuItem* it = Locate(menu, position, flags);
  if (!it) return FALSE;
  *it = MakeItem(flags, idOrSubMenu, text);
  return TRUE;
}

namespace {

BOOL RemoveItem(HMENU menu, UINT position, UINT flags, bool destroySub) {
  HMENU owner = nullptr;
  size_t index = 0;
  MenuItem* it = Locate(menu, position, flags, &owner, &index);
  if (!it) return FALSE;
  // DeleteMenu destroys the item's sub-menu, while RemoveMenu leaves it alive for the caller to
  // keep.
  if (destroySub && (it->flags & MF_POPUP)) DestroyMenu(it->sub);
  auto om = FindMenu(owner);
  om->items.erase(om->items.begin() + static_cast<std::ptrdiff_t>(index));
  return TRUE;
}

}  // namespace

BOOL DeleteMenu(HMENU menu, UINT position, UINT flags) { return RemoveItem(menu, position, flags, true); }
BOOL RemoveMenu(HMENU menu, UINT position, UINT flags) { return RemoveItem(menu, position, flags, false); }

BOOL EnableMenuItem(HMENU menu, UINT item, UINT enable) {
  // MF_BYPOSITION is read from the enable flags. The result is the old MF_GRAYED | MF_DISABLED
  // bits, so enabling a grayed item returns MF_GRAYED, and a missing item returns -1.
  MenuItem* it = Locate(menu, item, enable);
  if (!it) return -1;
  UINT old = it->flags & (MF_GRAYED | MF_DISABLED);
  it->flags = (it->flags & ~(MF_GRAYED | MF_DISABLED)) | (enable & (MF_GRAYED | MF_DISABLED));
  return static_cast<BOOL>(old);
}

DWORD CheckMenuItem(HMENU menu, UINT item, UINT check) {
  // Returns the old MF_CHECKED bit, or 0xFFFFFFFF for an item not found.
  MenuItem* it = Locate(menu, item, check);
  if (!it) return 0xFFFFFFFFu;
  DWORD old = it->flags & MF_CHECKED;
  it->flags = (it->flags & ~MF_CHECKED) | (check & MF_CHECKED);
  return old;
}

BOOL CheckMenuRadioItem(HMENU menu, UINT first, UINT last, UINT check, UINT flags) {
  bool any = false;
  // Every item found from first to last is unchecked except check. Ids or positions missing from
  // the range are skipped, and TRUE means at least one was found.
  for (UINT i = first; i <= last; ++i) {
    MenuItem* it = Locate(menu, i, flags);
    if (!it) continue;
    any = true;
    it->flags = (it->flags & ~MF_CHECKED) | (i == check ? MF_CHECKED : 0);
    if (i == last) break;
  }
  return any ? TRUE : FALSE;
}

BOOL GetMenuItemInfoA(HMENU menu, UINT item, BOOL byPosition, LPMENUITEMINFOA info) {
  MenuItem* it = Locate(menu, item, byPosition ? MF_BYPOSITION : MF_BYCOMMAND);
  // Only the fields named in fMask are written.
  if (!it || !info) return FALSE;
  if (info->fMask & (MIIM_TYPE | MIIM_FTYPE))
    info->fType = it->flags & (MF_SEPARATOR | MF_MENUBREAK | MF_MENUBARBREAK);
  if (info->fMask & MIIM_STATE) info->fState = it->flags & (MFS_GRAYED | MFS_CHECKED | MFS_DEFAULT);
  if (info->fMask & MIIM_ID) info->wID = it->id;
  if (info->fMask & MIIM_SUBMENU) info->hSubMenu = (it->flags & MF_POPUP) ? it->sub : nullptr;
  if (info->fMask & MIIM_DATA) info->dwItemData = it->data;
  if (info->fMask & (MIIM_TYPE | MIIM_STRING)) {
    // A null dwTypeData or a cch of 0 only asks for the length. cch always receives the full text
    // length, even when the copy was cut short.
    if (info->dwTypeData && info->cch > 0) {
      UINT n = std::min<UINT>(static_cast<UINT>(it->text.size()), info->cch - 1);
      std::memcpy(info->dwTypeData, it->text.data(), n);
      info->dwTypeData[n] = '\0';
    }
    info->cch = static_cast<UINT>(it->text.size());
  }
  return TRUE;
}

BOOL SetMenuItemInfoA(HMENU menu, UINT item, BOOL byPosition, LPCMENUITEMINFOA info) {
  MenuItem* it = Locate(menu, item, byPosition ? MF_BYPOSITION : MF_BYCOMMAND);
  if (!it || !info) return FALSE;
  if (info->fMask & MIIM_STATE)
    it->flags = (it->flags & ~(MFS_GRAYED | MFS_CHECKED | MFS_DEFAULT)) | info->fState;
  if (info->fMask & MIIM_ID) it->id = info->wID;
  if (info->fMask & MIIM_DATA) it->data = info->dwItemData;
  if ((info->fMask & (MIIM_TYPE | MIIM_STRING)) && info->dwTypeData) it->text = info->dwTypeData;
  if (info->fMask & MIIM_SUBMENU) {
    it->sub = info->hSubMenu;
    // MF_POPUP follows the handle, so a null hSubMenu turns the item back into a command.
    it->flags = info->hSubMenu ? (it->flags | MF_POPUP) : (it->flags & ~MF_POPUP);
  }
  return TRUE;
}

HMENU GetMenu(HWND window) {
  auto w = FindWindowRecord(window);
  // Child windows have no menu bar.
  return w && !(w->style & WS_CHILD) ? w->menu : nullptr;
}

BOOL SetMenu(HWND window, HMENU menu) {
  auto w = FindWindowRecord(window);
  if (!w || (w->style & WS_CHILD)) return FALSE;
  if (menu && !IsMenu(menu)) return FALSE;
  bool hadMenu = w->menu != nullptr;
  w->menu = menu;
  // WM_SIZE goes out only when a bar appears or disappears, and it carries the new client size.
  // Swapping one menu for another sends nothing, and the old menu is not destroyed.
  if (hadMenu != (menu != nullptr)) {
    // The client area changes height; tell the window as Win32 does.
    RECT c;
    GetClientRect(window, &c);
    SendMessageA(window, WM_SIZE, SIZE_RESTORED,
                 MAKELPARAM(static_cast<DWORD>(c.right), static_cast<DWORD>(c.bottom)));
  }
  return TRUE;
}

BOOL DrawMenuBar(HWND window) {
  if (!IsWindow(window)) return FALSE;
  PaintNonClient(window, GetActiveWindow() == window);
  return TRUE;
}

BOOL TrackPopupMenu(HMENU menu, UINT flags, int x, int y, int, HWND owner, const RECT*) {
  if (!FindMenu(menu) || !IsWindow(owner)) return FALSE;
  SendMessageA(owner, WM_ENTERMENULOOP, TRUE, 0);
  // WM_INITMENUPOPUP comes first so the owner can enable or check items before the answer is
  // checked below.
  SendMessageA(owner, WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(menu), 0);
  UINT answer = 0;
  PopupMenuRunner runner = nullptr;
  {
    std::lock_guard<std::mutex> lock(Popups().mutex);
    Popups().shown.push_back(menu);
    if (!Popups().answers.empty()) {
      answer = Popups().answers.front();
      Popups().answers.erase(Popups().answers.begin());
    } else {
      runner = Popups().runner;
    }
  }
  // The runner is called after the lock is released, so a runner that re-enters these functions
  // does not deadlock on the non-recursive mutex.
  if (runner) answer = runner(menu, x, y, owner);
  // Only an enabled command of this menu can be chosen.
  if (answer) {
    // The lookup searches sub-menus too, so a command from a nested sub-menu counts.
    MenuItem* it = Locate(menu, answer, MF_BYCOMMAND);
    if (!it || (it->flags & (MF_GRAYED | MF_DISABLED))) answer = 0;
  }
  SendMessageA(owner, WM_EXITMENULOOP, TRUE, 0);
  // With TPM_RETURNCMD, the id (0 on dismiss) is returned and nothing is posted. Otherwise the
  // result is TRUE even when the menu was dismissed.
  if (flags & TPM_RETURNCMD) return static_cast<BOOL>(answer);
  if (answer && !(flags & TPM_NONOTIFY)) PostMessageA(owner, WM_COMMAND, MAKEWPARAM(answer, 0), 0);
  return TRUE;
}

namespace ui {

bool MenuBarCommand(HWND window, UINT id) {
  auto w = PeekWindowRecord(window);
  // A window with no bar, or whose input is blocked, refuses the choice before any message is
  // sent.
  if (!w || !w->menu || IsInputBlocked(window)) return false;
  MenuItem* it = Locate(w->menu, id, MF_BYCOMMAND);
  if (!it || (it->flags & (MF_GRAYED | MF_DISABLED))) return false;
  SendMessageA(window, WM_INITMENU, reinterpret_cast<WPARAM>(w->menu), 0);
  PostMessageA(window, WM_COMMAND, MAKEWPARAM(id, 0), 0);
  return true;
}

}  // namespace ui
