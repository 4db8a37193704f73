#include "platform/ui/menu_paint.h"

#include <algorithm>
#include <cctype>
#include <mutex>
#include <string>
#include <vector>

#include "platform/core/cp932.h"
#include "platform/gdi/wingdi.h"
#include "platform/ui/classic_theme.h"
#include "platform/ui/classic_theme_draw.h"
#include "platform/ui/marked_letter.h"
#include "platform/ui/message_queue.h"
#include "platform/ui/nonclient_paint.h"
#include "platform/ui/window_internal.h"
#include "platform/ui/window_table.h"

namespace ui {

namespace {

constexpr char kMenuClass[] = "#32768";
constexpr int kItemHeight = 18;
constexpr int kSeparatorHeight = 8;
constexpr int kGutter = 18;      // left of the text: the check mark
constexpr int kArrowSpace = 18;  // right of the text: the sub-menu arrow
constexpr int kAccelGap = 16;    // between the text and its accelerator

struct MenuItemView {
  std::string text;   // before the tab
  std::string accel;  // after the tab
  UINT state = 0;
  RECT rect{};  // in client coordinates
};

struct MenuWindowState {
  HMENU menu = nullptr;
  int highlight = -1;
  std::vector<MenuItemView> items;
};

MenuWindowState* StateOf(HWND window) {
  return GetWindowExtensionAs<MenuWindowState>(window, kExtMenuWindow);
}

bool Selectable(const MenuItemView& item) { return !(item.state & MF_SEPARATOR); }
bool Enabled(const MenuItemView& item) { return !(item.state & (MF_GRAYED | MF_DISABLED)); }

std::vector<MenuItemView> ReadItems(HMENU menu) {
  std::vector<MenuItemView> items;
  int count = GetMenuItemCount(menu);
  for (int i = 0; i < count; ++i) {
    MenuItemView v;
    char buffer[256] = {};
    GetMenuStringA(menu, static_cast<UINT>(i), buffer, sizeof buffer, MF_BYPOSITION);
    std::string text = buffer;
    size_t tab = text.find('\t');
    v.text = text.substr(0, tab);
    if (tab != std::string::npos) v.accel = text.substr(tab + 1);
    v.state = GetMenuState(menu, static_cast<UINT>(i), MF_BYPOSITION);
    items.push_back(v);
  }
  return items;
}

int TextWidth(HDC dc, const std::string& text) {
  RECT r{0, 0, 0, 0};
  if (!text.empty())
    DrawTextA(dc, text.c_str(), static_cast<int>(text.size()), &r, DT_SINGLELINE | DT_CALCRECT);
  return r.right;
}

// Lays the items out top-down; returns the client size.
SIZE LayOut(std::vector<MenuItemView>& items) {
  HDC dc = CreateCompatibleDC(nullptr);
  if (dc) SelectObject(dc, GetStockObject(DEFAULT_GUI_FONT));
  int textWidth = 0, accelWidth = 0;
  for (auto& it : items) {
    textWidth = std::max(textWidth, TextWidth(dc, it.text));
    accelWidth = std::max(accelWidth, TextWidth(dc, it.accel));
  }
  if (dc) DeleteDC(dc);
  int width = kGutter + textWidth + (accelWidth ? kAccelGap + accelWidth : 0) + kArrowSpace;
  int y = 0;
  for (auto& it : items) {
    int h = Selectable(it) ? kItemHeight : kSeparatorHeight;
    it.rect = RECT{0, y, width, y + h};
    y += h;
  }
  return SIZE{width, std::max(y, 4)};
}

void PaintItem(HDC dc, const MenuItemView& it, bool highlighted) {
  if (!Selectable(it)) {
    RECT line{it.rect.left + 1, it.rect.top + kSeparatorHeight / 2 - 1, it.rect.right - 1, 0};
    line.bottom = line.top + 2;
    DrawEdge(dc, &line, EDGE_ETCHED, BF_TOP);
    return;
  }
  bool enabled = Enabled(it);
  if (highlighted) theme::FillSys(dc, it.rect, COLOR_HIGHLIGHT);
  COLORREF colour = GetSysColor(highlighted ? COLOR_HIGHLIGHTTEXT : COLOR_MENUTEXT);
  if (it.state & MF_CHECKED) {
    RECT mark{it.rect.left + 2, it.rect.top + 2, it.rect.left + kGutter - 2, it.rect.bottom - 2};
    DrawFrameControl(dc, &mark, DFC_MENU, DFCS_MENUCHECK | DFCS_TRANSPARENT);
  }
  RECT text{it.rect.left + kGutter, it.rect.top, it.rect.right - kArrowSpace, it.rect.bottom};
  UINT format = DT_SINGLELINE | DT_VCENTER;
  if (highlighted && !enabled) {
    SetTextColor(dc, GetSysColor(COLOR_GRAYTEXT));
    DrawTextA(dc, it.text.c_str(), static_cast<int>(it.text.size()), &text, format | DT_LEFT);
    DrawTextA(dc, it.accel.c_str(), static_cast<int>(it.accel.size()), &text, format | DT_RIGHT);
  } else {
    theme::DrawLabel(dc, it.text, text, format | DT_LEFT, enabled, colour);
    theme::DrawLabel(dc, it.accel, text, format | DT_RIGHT, enabled, colour);
  }
  if (it.state & MF_POPUP) {
    RECT arrow{it.rect.right - kArrowSpace + 6, it.rect.top + 5, it.rect.right - 6, it.rect.bottom - 5};
    theme::DrawArrow(dc, arrow, theme::Arrow::kRight, enabled ? colour : GetSysColor(COLOR_GRAYTEXT));
  }
}

void Paint(HWND window) {
  PAINTSTRUCT ps;
  HDC dc = BeginPaint(window, &ps);
  MenuWindowState* st = StateOf(window);
  if (dc && st) {
    RECT c;
    GetClientRect(window, &c);
    theme::FillSys(dc, c, COLOR_MENU);
    HGDIOBJ old = SelectObject(dc, GetStockObject(DEFAULT_GUI_FONT));
    SetBkMode(dc, TRANSPARENT);
    for (size_t i = 0; i < st->items.size(); ++i)
      PaintItem(dc, st->items[i], static_cast<int>(i) == st->highlight);
    if (old) SelectObject(dc, old);
  }
  EndPaint(window, &ps);
}

LRESULT CALLBACK MenuWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_PAINT:
      Paint(window);
      return 0;
    case WM_ERASEBKGND:
      return 1;
    case WM_MOUSEACTIVATE:
      return MA_NOACTIVATE;
    default:
      return DefWindowProcA(window, message, wParam, lParam);
  }
}

void RegisterMenuClass() {
  static std::once_flag once;
  std::call_once(once, [] {
    WNDCLASSA wc{};
    wc.style = CS_SAVEBITS;
    wc.lpfnWndProc = MenuWindowProc;
    wc.lpszClassName = kMenuClass;
    RegisterClassA(&wc);
  });
}

bool InsideWindow(HWND window, POINT screen) {
  RECT r;
  return GetWindowRect(window, &r) && screen.x >= r.left && screen.x < r.right && screen.y >= r.top &&
         screen.y < r.bottom;
}

// The first item that can be chosen, or -1.
int FirstEnabled(const MenuWindowState& st) {
  for (size_t i = 0; i < st.items.size(); ++i)
    if (Selectable(st.items[i]) && Enabled(st.items[i])) return static_cast<int>(i);
  return -1;
}

// The next selectable item after `from` in a direction, wrapping around.
int Step(const MenuWindowState& st, int from, int direction) {
  int n = static_cast<int>(st.items.size());
  int i = from;
  for (int k = 0; k < n; ++k) {
    i = i < 0 ? (direction > 0 ? 0 : n - 1) : (i + direction + n) % n;
    if (Selectable(st.items[static_cast<size_t>(i)])) return i;
  }
  return -1;
}

// The next message for a menu's loop: the keys it takes are the menu's, as
// typed, and pass no keyboard hook.
bool PeekMenuMessage(MSG* m) {
  MenuKeysScope keys;
  return PeekMessageA(m, nullptr, 0, 0, PM_REMOVE) != FALSE;
}

// What the popup loop decided for one message: go on, a command chosen,
// the menu dismissed (Alt, a click outside it; from the bar, the bar is
// left too), the menu closed (Escape, Left in a submenu; from the bar, its
// item stays lit), or the next or previous menu of the bar to open.
enum class Outcome { kContinue, kChosen, kDismissed, kClosed, kNextMenu, kPreviousMenu };

// The menu windows of this thread's running popup loops, outermost first.
thread_local std::vector<HWND> t_menuWindows;

class PopupLoop {
 public:
  // parent: the menu window a submenu opened from, at item parentItem.
  // Opened by keys, the menu lights its first item that can be chosen.
  // onBar: the menu hangs from a menu bar, whose menus Right and Left reach.
  PopupLoop(HMENU menu, int x, int y, HWND owner, bool byKeys, bool onBar, HWND parent = nullptr,
            int parentItem = -1)
      : owner_(owner), parent_(parent), parentItem_(parentItem), onBar_(onBar) {
    window_ = CreateMenuWindow(menu, x, y, owner);
    if (!window_) return;
    if (MenuWindowState* st = byKeys ? StateOf(window_) : nullptr) st->highlight = FirstEnabled(*st);
    t_menuWindows.push_back(window_);
    ShowWindow(window_, SW_SHOWNA);
  }
  ~PopupLoop() {
    std::erase(t_menuWindows, window_);
    if (IsWindow(window_)) DestroyWindow(window_);
  }

  // The chosen command, or 0; Ended() says how the loop ended.
  UINT Run() {
    while (IsWindow(window_)) {
      MSG m;
      if (!PeekMenuMessage(&m)) {
        if (IsWindow(window_)) IdleWait();  // a send served may have destroyed it
        continue;
      }
      if (m.message == WM_QUIT) {
        PostQuitMessage(static_cast<int>(m.wParam));
        return 0;
      }
      const Outcome o = Handle(m);
      if (o == Outcome::kContinue) continue;
      ended_ = o;
      return o == Outcome::kChosen ? chosen_ : 0;
    }
    return 0;
  }
  Outcome Ended() const { return ended_; }

 private:
  Outcome Handle(const MSG& m) {
    bool mouse = (m.message >= WM_MOUSEFIRST && m.message <= WM_MOUSELAST) || m.message == WM_NCLBUTTONDOWN;
    if (mouse) return Mouse(m);
    if (m.message == WM_KEYDOWN || m.message == WM_SYSKEYDOWN) return Keyboard(static_cast<int>(m.wParam));
    if (m.message == WM_KEYUP || m.message == WM_SYSKEYUP || m.message == WM_CHAR || m.message == WM_SYSCHAR)
      return Outcome::kContinue;
    DispatchMessageA(&m);
    return Outcome::kContinue;
  }

  Outcome Mouse(const MSG& m) {
    POINT s = m.pt;
    int item = MenuWindowItemAt(window_, s);
    switch (m.message) {
      case WM_MOUSEMOVE:
        // Back over another item of the menu this one opened from: it closes.
        if (parent_ && !InsideWindow(window_, s) && InsideWindow(parent_, s) &&
            MenuWindowItemAt(parent_, s) != parentItem_)
          return Outcome::kDismissed;
        if (item < 0 || item == MenuWindowHighlight(window_)) return Outcome::kContinue;
        SetMenuWindowHighlight(window_, item);
        return OpensSubmenu(item) ? Hover(item) : Outcome::kContinue;
      case WM_LBUTTONUP:
      case WM_RBUTTONUP:
        return item >= 0 ? Choose(item, false) : Outcome::kContinue;
      case WM_LBUTTONDOWN:
      case WM_RBUTTONDOWN:
      case WM_NCLBUTTONDOWN:
      case WM_MBUTTONDOWN:
        return InsideWindow(window_, s) ? Outcome::kContinue : Outcome::kDismissed;
      default:
        return Outcome::kContinue;
    }
  }

  Outcome Keyboard(int vk) {
    MenuWindowState* st = StateOf(window_);
    if (!st) return Outcome::kDismissed;
    switch (vk) {
      case VK_ESCAPE:
        return Outcome::kClosed;
      case VK_MENU:
        return Outcome::kDismissed;
      case VK_LEFT:
        return parent_ || !onBar_ ? Outcome::kClosed : Outcome::kPreviousMenu;
      case VK_RIGHT:
        if (OpensSubmenu(st->highlight)) return Choose(st->highlight, true);
        return onBar_ ? Outcome::kNextMenu : Outcome::kContinue;
      case VK_UP:
      case VK_DOWN:
        SetMenuWindowHighlight(window_, Step(*st, st->highlight, vk == VK_DOWN ? 1 : -1));
        return Outcome::kContinue;
      case VK_RETURN:
        return st->highlight >= 0 ? Choose(st->highlight, true) : Outcome::kContinue;
      default:
        return MarkedKey(*st, vk);
    }
  }

  // A letter or digit key: the one item that marks it is chosen; when
  // several do, the next of them after the lit one is lit instead.
  Outcome MarkedKey(const MenuWindowState& st, int vk) {
    if (!(vk >= 'A' && vk <= 'Z') && !(vk >= '0' && vk <= '9')) return Outcome::kContinue;
    std::vector<int> marked;
    for (size_t i = 0; i < st.items.size(); ++i)
      if (Selectable(st.items[i]) && MarkedLetter(st.items[i].text) == vk)
        marked.push_back(static_cast<int>(i));
    if (marked.empty()) return Outcome::kContinue;
    if (marked.size() == 1) {
      SetMenuWindowHighlight(window_, marked.front());
      return Choose(marked.front(), true);
    }
    auto next = std::upper_bound(marked.begin(), marked.end(), st.highlight);
    SetMenuWindowHighlight(window_, next == marked.end() ? marked.front() : *next);
    return Outcome::kContinue;
  }

  bool OpensSubmenu(int position) {
    MenuWindowState* st = StateOf(window_);
    if (!st || position < 0 || static_cast<size_t>(position) >= st->items.size()) return false;
    const MenuItemView& it = st->items[static_cast<size_t>(position)];
    return (it.state & MF_POPUP) && Selectable(it) && Enabled(it);
  }

  // The pointer rests on an item with a submenu: it opens, and when the
  // pointer leaves it for another such item of this menu, that one opens.
  Outcome Hover(int position) {
    for (;;) {
      Outcome o = Choose(position, false);
      if (o != Outcome::kContinue || !IsWindow(window_)) return o;
      POINT at{};
      GetCursorPos(&at);
      int next = MenuWindowItemAt(window_, at);
      if (next < 0 || next == position) return Outcome::kContinue;
      SetMenuWindowHighlight(window_, next);
      if (!OpensSubmenu(next)) return Outcome::kContinue;
      position = next;
    }
  }

  // byKeys: a submenu it opens lights its first item.
  Outcome Choose(int position, bool byKeys) {
    MenuWindowState* st = StateOf(window_);
    if (!st || position < 0 || static_cast<size_t>(position) >= st->items.size()) return Outcome::kContinue;
    const MenuItemView& it = st->items[static_cast<size_t>(position)];
    if (!Selectable(it) || !Enabled(it)) return Outcome::kContinue;
    SetMenuWindowHighlight(window_, position);
    if (it.state & MF_POPUP) {
      HMENU sub = GetSubMenu(st->menu, position);
      RECT wr;
      GetWindowRect(window_, &wr);
      POINT at{it.rect.right, it.rect.top};
      ClientToScreen(window_, &at);
      SendMessageA(owner_, WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(sub), position);
      PopupLoop inner(sub, wr.right - 3, at.y - 3, owner_, byKeys, onBar_, window_, position);
      chosen_ = inner.Run();
      // Right on a submenu's command goes on to the bar's next menu.
      const Outcome o = inner.Ended();
      return o == Outcome::kChosen || o == Outcome::kNextMenu ? o : Outcome::kContinue;
    }
    chosen_ = GetMenuItemID(st->menu, position);
    return Outcome::kChosen;
  }

  HWND owner_;
  HWND parent_;
  int parentItem_;
  bool onBar_;
  HWND window_ = nullptr;
  UINT chosen_ = 0;
  Outcome ended_ = Outcome::kDismissed;
};

bool Grayed(HMENU menu, int position) {
  return (GetMenuState(menu, static_cast<UINT>(position), MF_BYPOSITION) & (MF_GRAYED | MF_DISABLED)) != 0;
}

// The next item of the bar that can be chosen in a direction, round the
// ends; position itself when there is no other.
int StepBar(HMENU bar, int position, int direction) {
  const int n = GetMenuItemCount(bar);
  for (int k = 1; k < n; ++k) {
    const int i = ((position + direction * k) % n + n) % n;
    if (!Grayed(bar, i)) return i;
  }
  return position;
}

bool IsMouseMessage(UINT message) {
  return (message >= WM_MOUSEFIRST && message <= WM_MOUSELAST) || message == WM_NCLBUTTONDOWN;
}

bool IsPress(UINT message) {
  return message == WM_LBUTTONDOWN || message == WM_RBUTTONDOWN || message == WM_MBUTTONDOWN ||
         message == WM_NCLBUTTONDOWN;
}

// What a key does to a bar whose item is lit with no menu open.
enum class BarKey { kPrevious, kNext, kOpen, kLeave };

// Waits, the bar's item lit and no menu open, for a key that moves along
// the bar, opens the lit item or leaves the bar (so does a click); the
// other keys and the mouse's moves are dropped.
BarKey WaitOnBar(HWND window) {
  while (IsWindow(window)) {
    MSG m;
    if (!PeekMenuMessage(&m)) {
      if (IsWindow(window)) IdleWait();
      continue;
    }
    if (m.message == WM_QUIT) {
      PostQuitMessage(static_cast<int>(m.wParam));
      return BarKey::kLeave;
    }
    if (IsPress(m.message)) return BarKey::kLeave;
    if (m.message == WM_KEYDOWN || m.message == WM_SYSKEYDOWN) {
      switch (m.wParam) {
        case VK_LEFT:
          return BarKey::kPrevious;
        case VK_RIGHT:
          return BarKey::kNext;
        case VK_RETURN:
        case VK_DOWN:
        case VK_UP:
          return BarKey::kOpen;
        case VK_ESCAPE:
        case VK_MENU:
          return BarKey::kLeave;
        default:
          continue;
      }
    }
    if (IsMouseMessage(m.message) || (m.message >= WM_KEYFIRST && m.message <= WM_KEYLAST)) continue;
    DispatchMessageA(&m);
  }
  return BarKey::kLeave;
}

// The bar's menus from the one at position as the keys move along the bar:
// Right and Left open the next or previous menu with its first item lit,
// Escape closes the open one and leaves its item lit, where Right and Left
// move the lit item and Enter, Down or Up open it. The chosen command, or 0.
UINT RunMenuBar(HWND window, HMENU bar, int position, bool byKeys) {
  for (bool open = true;;) {
    SetMenuBarLit(window, position);
    if (!open) {
      switch (WaitOnBar(window)) {
        case BarKey::kPrevious:
          position = StepBar(bar, position, -1);
          continue;
        case BarKey::kNext:
          position = StepBar(bar, position, 1);
          continue;
        case BarKey::kOpen:
          open = byKeys = true;
          continue;
        default:
          return 0;
      }
    }
    HMENU sub = GetSubMenu(bar, position);
    if (!sub) return GetMenuItemID(bar, position);
    SendMessageA(window, WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(sub), position);
    RECT item;
    if (!MenuBarItemRect(window, position, &item)) return 0;
    PopupLoop loop(sub, item.left, item.bottom, window, byKeys, true);
    const UINT id = loop.Run();
    switch (loop.Ended()) {
      case Outcome::kChosen:
        return id;
      case Outcome::kClosed:
        open = false;
        break;
      case Outcome::kNextMenu:
      case Outcome::kPreviousMenu:
        position = StepBar(bar, position, loop.Ended() == Outcome::kNextMenu ? 1 : -1);
        // A command on the bar itself is lit, not run.
        open = GetSubMenu(bar, position) != nullptr;
        byKeys = true;
        break;
      default:
        return 0;
    }
  }
}

}  // namespace

HWND CreateMenuWindow(HMENU menu, int x, int y, HWND owner) {
  if (!IsMenu(menu)) return nullptr;
  RegisterMenuClass();
  auto state = std::make_shared<MenuWindowState>();
  state->menu = menu;
  state->items = ReadItems(menu);
  SIZE client = LayOut(state->items);
  RECT r{0, 0, client.cx, client.cy};
  DWORD style = WS_POPUP | WS_DLGFRAME;
  AdjustWindowRectEx(&r, style, FALSE, WS_EX_TOPMOST | WS_EX_TOOLWINDOW);
  int width = r.right - r.left, height = r.bottom - r.top;
  // On the monitor of the point it opens at.
  const RECT screen = ui::MonitorOf(RECT{x, y, x + 1, y + 1}).area;
  x = std::max<int>(screen.left, std::min<int>(x, screen.right - width));
  y = std::max<int>(screen.top, std::min<int>(y, screen.bottom - height));
  HWND w = CreateWindowExA(WS_EX_TOPMOST | WS_EX_TOOLWINDOW, kMenuClass, "", style, x, y, width, height,
                           owner, nullptr, nullptr, nullptr);
  if (!w) return nullptr;
  SetWindowExtension(w, kExtMenuWindow, state);
  return w;
}

int MenuWindowItemAt(HWND menuWindow, POINT screen) {
  MenuWindowState* st = StateOf(menuWindow);
  if (!st) return -1;
  POINT p = screen;
  ScreenToClient(menuWindow, &p);
  for (size_t i = 0; i < st->items.size(); ++i) {
    const RECT& r = st->items[i].rect;
    if (p.x >= r.left && p.x < r.right && p.y >= r.top && p.y < r.bottom)
      return Selectable(st->items[i]) ? static_cast<int>(i) : -1;
  }
  return -1;
}

void SetMenuWindowHighlight(HWND menuWindow, int position) {
  MenuWindowState* st = StateOf(menuWindow);
  if (!st || st->highlight == position) return;
  st->highlight = position;
  InvalidateRect(menuWindow, nullptr, FALSE);
  UpdateWindow(menuWindow);
}

int MenuWindowHighlight(HWND menuWindow) {
  MenuWindowState* st = StateOf(menuWindow);
  return st ? st->highlight : -1;
}

UINT RunPopupMenu(HMENU menu, int x, int y, HWND owner) {
  PopupLoop loop(menu, x, y, owner, false, false);
  return loop.Run();
}

void EndMenus() {
  // Innermost first, as they close one by one.
  const std::vector<HWND> open = t_menuWindows;
  for (auto it = open.rbegin(); it != open.rend(); ++it)
    if (IsWindow(*it)) DestroyWindow(*it);
}

void TrackMenuBar(HWND window, int position, bool byKeys) {
  HMENU bar = GetMenu(window);
  if (!bar || position < 0 || position >= GetMenuItemCount(bar)) return;
  if (Grayed(bar, position)) return;
  SendMessageA(window, WM_ENTERMENULOOP, FALSE, 0);
  SendMessageA(window, WM_INITMENU, reinterpret_cast<WPARAM>(bar), 0);
  const UINT id = RunMenuBar(window, bar, position, byKeys);
  SetMenuBarLit(window, -1);
  SendMessageA(window, WM_EXITMENULOOP, FALSE, 0);
  if (id && id != 0xFFFFFFFFu) PostMessageA(window, WM_COMMAND, MAKEWPARAM(id, 0), 0);
}

}  // namespace ui
