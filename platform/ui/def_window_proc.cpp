// The default window procedure and the painting messages.
#include <cstring>

#include "platform/core/cp932.h"
#include "platform/ui/focus_state.h"
#include "platform/ui/ime_input.h"
#include "platform/ui/window_internal.h"
#include "platform/ui/window_ops.h"
#include "platform/ui/window_table.h"

using namespace ui;

namespace {

PaintBackend*& Backend() {
  static PaintBackend* backend = nullptr;
  return backend;
}

LRESULT CopyText(const std::string& text, WPARAM max, LPARAM buffer) {
  char* out = reinterpret_cast<char*>(buffer);
  if (!out || max == 0) return 0;
  size_t n = text.size() < max - 1 ? text.size() : max - 1;
  // Never end inside a double-byte character.
  size_t i = 0;
  while (i < n) {
    size_t step = (_ismbblead(static_cast<unsigned char>(text[i])) && i + 1 < text.size()) ? 2 : 1;
    if (i + step > n) break;
    i += step;
  }
  std::memcpy(out, text.data(), i);
  out[i] = '\0';
  return static_cast<LRESULT>(i);
}

LRESULT OnKeyDefault(HWND window, UINT message, WPARAM wParam) {
  if (message == WM_SYSKEYDOWN && wParam == VK_F4) {
    HWND root = RootOf(window);
    PostMessageA(root, WM_SYSCOMMAND, SC_CLOSE, 0);
  }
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
      if (cs && cs->lpszName) w->text = cs->lpszName;
      return TRUE;
    }
    case WM_SETTEXT:
      w->text = lParam ? reinterpret_cast<const char*>(lParam) : "";
      return TRUE;
    case WM_GETTEXT:
      return CopyText(w->text, wParam, lParam);
    case WM_GETTEXTLENGTH:
      return static_cast<LRESULT>(w->text.size());
    case WM_CLOSE:
      DestroyWindow(window);
      return 0;
    case WM_SYSCOMMAND:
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
      BeginPaint(window, &ps);
      EndPaint(window, &ps);
      return 0;
    }
    case WM_ERASEBKGND:
      return 1;
    case WM_ACTIVATE:
      if (LOWORD(wParam) != WA_INACTIVE && !HIWORD(wParam)) SetFocus(window);
      return 0;
    case WM_NCACTIVATE:
      return TRUE;
    case WM_MOUSEACTIVATE:
      return MA_ACTIVATE;
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
      return OnKeyDefault(window, message, wParam);
    case WM_RBUTTONUP: {
      POINT p{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
      ClientToScreen(window, &p);
      SendMessageA(window, WM_CONTEXTMENU, reinterpret_cast<WPARAM>(window),
                   MAKELPARAM(static_cast<WORD>(p.x), static_cast<WORD>(p.y)));
      return 0;
    }
    case WM_CONTEXTMENU:
      if ((w->style & WS_CHILD) && w->parent) return SendMessageA(w->parent, message, wParam, lParam);
      return 0;
    case WM_SETCURSOR:
      if ((w->style & WS_CHILD) && w->parent) return SendMessageA(w->parent, message, wParam, lParam);
      return 0;
    case WM_IME_COMPOSITION:
    case WM_IME_CHAR:
      return DefaultImeMessage(window, message, wParam, lParam);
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
  RECT r = rect ? *rect : c;
  if (w->needsPaint) {
    if (r.left < w->updateRect.left) w->updateRect.left = r.left;
    if (r.top < w->updateRect.top) w->updateRect.top = r.top;
    if (r.right > w->updateRect.right) w->updateRect.right = r.right;
    if (r.bottom > w->updateRect.bottom) w->updateRect.bottom = r.bottom;
  } else {
    w->updateRect = r;
  }
  w->needsPaint = true;
  if (erase) w->eraseOnPaint = true;
  return TRUE;
}

BOOL ValidateRect(HWND window, const RECT*) {
  auto w = FindWindowRecord(window);
  if (!w) return FALSE;
  w->needsPaint = false;
  w->eraseOnPaint = false;
  return TRUE;
}

BOOL UpdateWindow(HWND window) {
  auto w = FindWindowRecord(window);
  if (!w) return FALSE;
  if (w->needsPaint) SendMessageA(window, WM_PAINT, 0, 0);
  return TRUE;
}

BOOL RedrawWindow(HWND window, const RECT* rect, HRGN, UINT flags) {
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
  paint->rcPaint = w->needsPaint ? w->updateRect : RECT{0, 0, 0, 0};
  HideCaret(window);
  paint->hdc = GetDC(window);
  if (w->eraseOnPaint)
    paint->fErase =
        SendMessageA(window, WM_ERASEBKGND, reinterpret_cast<WPARAM>(paint->hdc), 0) ? FALSE : TRUE;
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
  if (window && !IsWindow(window)) return nullptr;
  return Backend() ? Backend()->AcquireDC(window, false) : nullptr;
}

HDC GetWindowDC(HWND window) {
  if (window && !IsWindow(window)) return nullptr;
  return Backend() ? Backend()->AcquireDC(window, true) : nullptr;
}

int ReleaseDC(HWND window, HDC dc) {
  if (!dc) return 0;
  if (Backend()) Backend()->ReleaseDC(window, dc);
  return 1;
}
