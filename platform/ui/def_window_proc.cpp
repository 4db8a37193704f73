// The default window procedure and the painting messages.
#include <cctype>
#include <cstring>

#include "platform/core/cp932.h"
#include "platform/gdi/wingdi.h"
#include "platform/ui/classic_theme.h"
#include "platform/ui/focus_state.h"
#include "platform/ui/ime_input.h"
#include "platform/ui/marked_letter.h"
#include "platform/ui/menu_paint.h"
#include "platform/ui/nonclient_paint.h"
#include "platform/ui/track_limits.h"
#include "platform/ui/window_internal.h"
#include "platform/ui/window_ops.h"
#include "platform/ui/window_table.h"

using namespace ui;

namespace {

// The back end lives in a function-local static, so it is null until SetPaintBackend runs; while
// it is null, GetDC returns null and every step that repaints the frame is skipped.
PaintBackend*& Backend() {
  static PaintBackend* backend = nullptr;
  return backend;
}

// Copies at most max-1 bytes plus a terminating zero and returns the count without the terminator:
// "abc" with max 3 gives "ab" and 2. A null buffer or a max of 0 writes nothing and returns 0.
LRESULT CopyText(const std::string& text, WPARAM max, LPARAM buffer) {
  char* out = reinterpret_cast<char*>(buffer);
  if (!out || max == 0) return 0;
  size_t n = text.size() < max - 1 ? text.size() : max - 1;
  // Never end inside a double-byte character.
  size_t i = 0;
  while (i < n) {
    // A lead byte with a trail byte after it steps by 2, and a step that would pass n stops the
    // copy. For "abc" followed by a double-byte character, with max 5 (n 4), the lead byte at
    // index 3 would need 5 bytes, so only 3 are copied.
    size_t step = (_ismbblead(static_cast<unsigned char>(text[i])) && i + 1 < text.size()) ? 2 : 1;
    if (i + step > n) break;
    i += step;
  }
  std::memcpy(out, text.data(), i);
  out[i] = '\0';
  return static_cast<LRESULT>(i);
}

// Erases with the class brush; dialogs without one get the face colour.
LRESULT EraseBackground(const WindowPtr& w, HDC dc) {
  // A null DC counts as already erased, so it returns 1 without drawing.
  if (!dc) return 1;
  HBRUSH brush = w->cls ? w->cls->background : nullptr;
  // COLOR_BTNFACE + 1 cast to a brush is the Windows convention for a system-colour brush.
  if (!brush && w->dialog) brush = reinterpret_cast<HBRUSH>(static_cast<intptr_t>(COLOR_BTNFACE + 1));
  // A 0 result makes BeginPaint set fErase, which tells WM_PAINT that the background is still to
  // be drawn.
  if (!brush) return 0;
  RECT c;
  GetClientRect(w->handle, &c);
  FillRect(dc, &c, brush);
  return 1;
}

// With a drawing back end the parent's erase covers its children, so they
// are painted again after it (parents paint before their children).
void InvalidateChildrenUnder(const WindowPtr& w, const RECT& r) {
  // The child list is copied under the table lock, so it cannot change while it is walked, and the
  // lock is not held during InvalidateRect.
  std::vector<HWND> children;
  {
    std::lock_guard<std::recursive_mutex> lock(WindowTable::Get().Lock());
    children = w->children;
  }
  for (HWND c : children) {
    auto cw = PeekWindowRecord(c);
    if (!cw || !(cw->style & WS_VISIBLE)) continue;
    const RECT& cr = cw->rect;
    // Only visible children whose rectangle overlaps r are invalidated. Rectangles that share only
    // an edge do not count as overlapping.
    if (cr.right <= r.left || cr.left >= r.right || cr.bottom <= r.top || cr.top >= r.bottom) continue;
    // This call runs InvalidateChildrenUnder again for the child, so the invalidation reaches
    // every level of visible descendants under r.
    InvalidateRect(c, nullptr, TRUE);
  }
}

// A press on the frame: caption buttons and the menu bar.
// A caption drag: the window follows the pointer until the left button is
// released (Escape puts it back); the mouse and keys go to nothing else
// meanwhile. Done here, not by the host, so it also works where no window
// manager runs.
void MoveByCaption(HWND window, POINT start) {
  RECT from{};
  GetWindowRect(window, &from);
  // The offset of the press from the window's corner keeps that same point of the caption under
  // the pointer throughout the move.
  const POINT grip{start.x - from.left, start.y - from.top};
  SetCapture(window);
  MSG m;
  while (GetCapture() == window) {
    // WM_QUIT is posted again so that the caller's own message loop also sees it and ends.
    if (!GetMessageA(&m, nullptr, 0, 0)) {
      PostQuitMessage(static_cast<int>(m.wParam));
      break;
    }
    if (m.message == WM_MOUSEMOVE || m.message == WM_LBUTTONUP) {
      // The release ends the move where it was made.
      SetWindowPos(window, nullptr, m.pt.x - grip.x, m.pt.y - grip.y, 0, 0,
                   SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
      if (m.message == WM_LBUTTONUP) break;
    } else if (m.message == WM_KEYDOWN && m.wParam == VK_ESCAPE) {
      SetWindowPos(window, nullptr, from.left, from.top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
      break;
    } else if (!(m.message >= WM_MOUSEFIRST && m.message <= WM_MOUSELAST) &&
               !(m.message >= WM_KEYFIRST && m.message <= WM_KEYLAST)) {
      TranslateMessage(&m);
      DispatchMessageA(&m);
    }
  }
  // The loop can also end because another call took the capture away, so the capture is released
  // only if this window still holds it.
  if (GetCapture() == window) ReleaseCapture();
}

LRESULT OnNonClientPress(HWND window, WPARAM hit, LPARAM lParam) {
  POINT s{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
  switch (hit) {
    case HTCAPTION:
      // A child window never moves by its caption.
      if (!(GetWindowLongA(window, GWL_STYLE) & WS_CHILD)) MoveByCaption(window, s);
      break;
    case HTCLOSE:
      SendMessageA(window, WM_SYSCOMMAND, SC_CLOSE, lParam);
      break;
    // A box the style leaves out is drawn disabled and does nothing.
    case HTMINBUTTON:
      if (GetWindowLongA(window, GWL_STYLE) & WS_MINIMIZEBOX)
        SendMessageA(window, WM_SYSCOMMAND, SC_MINIMIZE, lParam);
      break;
    case HTMAXBUTTON:
      if (GetWindowLongA(window, GWL_STYLE) & WS_MAXIMIZEBOX)
        SendMessageA(window, WM_SYSCOMMAND, IsZoomed(window) ? SC_RESTORE : SC_MAXIMIZE, lParam);
      break;
    case HTMENU:
      TrackMenuBar(window, MenuBarItemAt(window, s));
      break;
    default:
      break;
  }
  return 0;
}

// Alt and a letter: the top-level window's menu-bar item whose text marks
// that letter with '&' opens, as a click on it would.
LRESULT OnSysChar(HWND window, WPARAM wParam) {
  HWND root = RootOf(window);
  HMENU bar = GetMenu(root);
  // Only ASCII letters are matched; there is nothing to match without a menu bar.
  if (!bar || wParam >= 0x80) return 0;
  const int key = std::toupper(static_cast<unsigned char>(wParam));
  for (int i = 0; i < GetMenuItemCount(bar); ++i) {
    char text[128] = {};
    GetMenuStringA(bar, static_cast<UINT>(i), text, sizeof text, MF_BYPOSITION);
    // A key of 0 is skipped so it cannot match an item that marks no letter.
    if (key && ui::MarkedLetter(text) == key) {
      TrackMenuBar(root, i, true);
      return 0;
    }
  }
  return 0;
}

LRESULT OnKeyDefault(HWND window, UINT message, WPARAM wParam) {
  // Alt+F4 posts SC_CLOSE to the top-level window, so the close is served after the key. No other
  // key does anything here.
  if (message == WM_SYSKEYDOWN && wParam == VK_F4) {
    HWND root = RootOf(window);
    PostMessageA(root, WM_SYSCOMMAND, SC_CLOSE, 0);
  }
  return 0;
}

// WM_SETICON stores the icon of the kind and returns the one it replaces;
// WM_GETICON reads it (ICON_SMALL2: the small icon, else the large one).
LRESULT WindowIconMessage(const WindowPtr& w, UINT message, WPARAM kind, LPARAM icon) {
  // Every kind other than ICON_BIG, ICON_SMALL2 included, uses the small slot. WM_SETICON returns
  // the icon it replaced.
  HICON& slot = kind == ICON_BIG ? w->bigIcon : w->smallIcon;
  HICON old = slot;
  if (message == WM_SETICON) {
    slot = reinterpret_cast<HICON>(icon);
  } else if (kind == ICON_SMALL2 && !old) {
    old = w->bigIcon;
  }
  return reinterpret_cast<LRESULT>(old);
}

// A new size of a sizing-frame or overlapped window stays within the
// window's track limits, as a size the user drags would.
LRESULT HoldToTrackLimits(HWND window, DWORD style, WINDOWPOS* pos) {
  // A move without a resize (SWP_NOSIZE) and a style without track limits leave the size
  // untouched.
  if (!pos || (pos->flags & SWP_NOSIZE) || !HasTrackLimits(style)) return 0;
  MINMAXINFO limits;
  if (!AskTrackLimits(window, &limits)) return 0;
  SIZE size = ClampToTrackLimits(limits, SIZE{pos->cx, pos->cy});
  pos->cx = size.cx;
  pos->cy = size.cy;
  return 0;
}

}  // namespace

void ui::SetPaintBackend(PaintBackend* backend) { Backend() = backend; }

LRESULT DefWindowProcA(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  auto w = PeekWindowRecord(window);
  if (!w) return 0;
  switch (message) {
    case WM_NCCREATE: {
      auto* cs = reinterpret_cast<CREATESTRUCTA*>(lParam);
      // Other programs read window titles from other threads, so the text is changed under the
      // table lock.
      std::lock_guard<std::recursive_mutex> hold(WindowTable::Get().Lock());  // other programs read titles
      if (cs && cs->lpszName) w->text = cs->lpszName;
      return TRUE;
    }
    case WM_SETTEXT:
      WindowTable::Get().Lock().lock();  // other programs read titles
      // A null lParam clears the title.
      w->text = lParam ? reinterpret_cast<const char*>(lParam) : "";
      WindowTable::Get().Lock().unlock();
      // Only a full caption (WS_CAPTION is two style bits) has a title to show, so the frame is
      // repainted at once.
      if ((w->style & WS_CAPTION) == WS_CAPTION && Backend())
        PaintNonClient(window, GetActiveWindow() == window);
      return TRUE;
    case WM_GETTEXT:
      return CopyText(w->text, wParam, lParam);
    case WM_GETTEXTLENGTH:
      // The length is counted in bytes, so each double-byte character counts as 2.
      return static_cast<LRESULT>(w->text.size());
    case WM_CLOSE:
      DestroyWindow(window);
      return 0;
    case WM_QUERYENDSESSION:
      return TRUE;
    case WM_SYSCOMMAND:
      // The low four bits of an SC_ value are masked off, as Windows reserves them.
      switch (wParam & 0xFFF0) {
        case SC_CLOSE:
          SendMessageA(window, WM_CLOSE, 0, 0);
          break;
        case SC_MINIMIZE:
          ShowWindow(window, SW_MINIMIZE);
          break;
        case SC_MAXIMIZE:
          ShowWindow(window, SW_MAXIMIZE);
          break;
        case SC_RESTORE:
          ShowWindow(window, SW_RESTORE);
          break;
        default:
          break;
      }
      return 0;
    case WM_PAINT: {
      PAINTSTRUCT ps;
      // An empty BeginPaint/EndPaint pair still clears the pending update, so the window stops
      // asking to be painted.
      BeginPaint(window, &ps);
      EndPaint(window, &ps);
      return 0;
    }
    case WM_ERASEBKGND:
      return EraseBackground(w, reinterpret_cast<HDC>(wParam));
    case WM_NCPAINT:
      PaintNonClient(window, GetActiveWindow() == window);
      return 0;
    case WM_ACTIVATE:
      // A nonzero high word means the window is minimized, and such a window does not take the
      // focus.
      if (LOWORD(wParam) != WA_INACTIVE && !HIWORD(wParam)) SetFocus(window);
      return 0;
    case WM_NCACTIVATE:
      if (Backend()) PaintNonClient(window, wParam != 0);
      return TRUE;
    case WM_MOUSEACTIVATE:
      return MA_ACTIVATE;
    case WM_NCHITTEST:
      return NonClientHitTest(window, POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)});
    case WM_NCLBUTTONDOWN:
      return OnNonClientPress(window, wParam, lParam);
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
      return OnKeyDefault(window, message, wParam);
    case WM_SYSCHAR:
      return OnSysChar(window, wParam);
    case WM_RBUTTONUP: {
      POINT p{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
      ClientToScreen(window, &p);
      // Screen coordinates are packed as 16-bit WORDs; GET_X_LPARAM and GET_Y_LPARAM get the sign
      // of negative values back.
      SendMessageA(window, WM_CONTEXTMENU, reinterpret_cast<WPARAM>(window),
                   MAKELPARAM(static_cast<WORD>(p.x), static_cast<WORD>(p.y)));
      return 0;
    }
    case WM_CONTEXTMENU:
      // A child passes the message to its parent, and each parent does the same, until a window
      // handles it or a top-level window returns 0.
      if ((w->style & WS_CHILD) && w->parent) return SendMessageA(w->parent, message, wParam, lParam);
      return 0;
    case WM_SETCURSOR:
    case WM_MOUSEWHEEL:
      if ((w->style & WS_CHILD) && w->parent) return SendMessageA(w->parent, message, wParam, lParam);
      return 0;
    case WM_IME_COMPOSITION:
    case WM_IME_CHAR:
      return DefaultImeMessage(window, message, wParam, lParam);
    case WM_SETICON:
    case WM_GETICON:
      return WindowIconMessage(w, message, wParam, lParam);
    case WM_WINDOWPOSCHANGING:
      return HoldToTrackLimits(window, w->style, reinterpret_cast<WINDOWPOS*>(lParam));
    case WM_GETDLGCODE:
    case WM_GETFONT:
      return 0;
    default:
      return 0;
  }
}

BOOL InvalidateRect(HWND window, const RECT* rect, BOOL erase) {
  auto w = FindWindowRecord(window);
  if (!w) return FALSE;
  RECT c;
  GetClientRect(window, &c);
  // A null rect means the whole client area.
  RECT r = rect ? *rect : c;
  // Pending updates merge into their bounding box: a pending {0,0,10,10} plus {20,5,30,15} gives
  // {0,0,30,15}.
  if (w->needsPaint) {
    if (r.left < w->updateRect.left) w->updateRect.left = r.left;
    if (r.top < w->updateRect.top) w->updateRect.top = r.top;
    if (r.right > w->updateRect.right) w->updateRect.right = r.right;
    if (r.bottom > w->updateRect.bottom) w->updateRect.bottom = r.bottom;
  } else {
    w->updateRect = r;
  }
  w->needsPaint = true;
  // Once any call asks for an erase, the erase stays pending until BeginPaint or ValidateRect
  // clears it.
  if (erase) w->eraseOnPaint = true;
  if (Backend()) InvalidateChildrenUnder(w, r);
  return TRUE;
}

BOOL ValidateRect(HWND window, const RECT*) {
  auto w = FindWindowRecord(window);
  if (!w) return FALSE;
  // The rectangle is ignored, so the whole window is marked as painted.
  w->needsPaint = false;
  w->eraseOnPaint = false;
  return TRUE;
}

BOOL UpdateWindow(HWND window) {
  auto w = FindWindowRecord(window);
  if (!w) return FALSE;
  // WM_PAINT is sent at once, and only when an update is pending.
  if (w->needsPaint) SendMessageA(window, WM_PAINT, 0, 0);
  return TRUE;
}

BOOL RedrawWindow(HWND window, const RECT* rect, HRGN, UINT flags) {
  // The steps run in a fixed order: invalidate, then validate, then update. So RDW_INVALIDATE
  // together with RDW_VALIDATE leaves nothing pending. The region argument is not used.
  if (flags & RDW_INVALIDATE) InvalidateRect(window, rect, (flags & RDW_ERASE) ? TRUE : FALSE);
  if (flags & RDW_VALIDATE) ValidateRect(window, rect);
  if (flags & RDW_UPDATENOW) UpdateWindow(window);
  return IsWindow(window);
}

BOOL GetUpdateRect(HWND window, LPRECT rect, BOOL) {
  auto w = FindWindowRecord(window);
  if (!w) return FALSE;
  if (rect) *rect = w->needsPaint ? w->updateRect : RECT{0, 0, 0, 0};
  return w->needsPaint ? TRUE : FALSE;
}

HDC BeginPaint(HWND window, LPPAINTSTRUCT paint) {
  auto w = FindWindowRecord(window);
  if (!w || !paint) return nullptr;
  *paint = PAINTSTRUCT{};
  // rcPaint is read before the pending flags are cleared; it is empty when nothing was pending.
  paint->rcPaint = w->needsPaint ? w->updateRect : RECT{0, 0, 0, 0};
  // The caret stays hidden while painting and comes back in EndPaint.
  HideCaret(window);
  // With a back end, the frame is painted before the client area is.
  if (Backend() && HasNonClientArea(window)) SendMessageA(window, WM_NCPAINT, 1, 0);
  paint->hdc = GetDC(window);
  // fErase is set only when the erase was asked for and WM_ERASEBKGND returned 0.
  if (w->eraseOnPaint)
    paint->fErase =
        SendMessageA(window, WM_ERASEBKGND, reinterpret_cast<WPARAM>(paint->hdc), 0) ? FALSE : TRUE;
  // The flags are cleared only after WM_ERASEBKGND has returned.
  w->needsPaint = false;
  w->eraseOnPaint = false;
  return paint->hdc;
}

BOOL EndPaint(HWND window, const PAINTSTRUCT* paint) {
  if (paint && paint->hdc) ReleaseDC(window, paint->hdc);
  ShowCaret(window);
  return TRUE;
}

HDC GetDC(HWND window) {
  // A null window still reaches the back end; only a non-null handle that is not a window gives
  // null. The false flag asks for the client area, and GetWindowDC passes true.
  if (window && !IsWindow(window)) return nullptr;
  return Backend() ? Backend()->AcquireDC(window, false) : nullptr;
}

HDC GetWindowDC(HWND window) {
  if (window && !IsWindow(window)) return nullptr;
  return Backend() ? Backend()->AcquireDC(window, true) : nullptr;
}

int ReleaseDC(HWND window, HDC dc) {
  // A null DC returns 0; any other DC returns 1, even when no back end is set.
  if (!dc) return 0;
  if (Backend()) Backend()->ReleaseDC(window, dc);
  return 1;
}
