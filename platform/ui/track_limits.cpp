/*
 * Builds MINMAXINFO defaults from system metrics and lets the window change them through
 * WM_GETMINMAXINFO. The answer is stored on the window record and applied when the host resizes
 * the window. KeptTrackLimits returns that stored answer only after AskTrackLimits has run once;
 * before that it gives fresh defaults.
 */
#include "platform/ui/track_limits.h"

#include <algorithm>

#include "platform/ui/window_table.h"

namespace ui {

MINMAXINFO DefaultTrackLimits() {
  MINMAXINFO m{};
  m.ptMaxSize =
      POINT{GetSystemMetrics(SM_CXSCREEN) + 2 * kFrameSize, GetSystemMetrics(SM_CYSCREEN) + 2 * kFrameSize};
  m.ptMaxPosition = POINT{-kFrameSize, -kFrameSize};
  m.ptMinTrackSize = POINT{GetSystemMetrics(SM_CXMINTRACK), GetSystemMetrics(SM_CYMINTRACK)};
  m.ptMaxTrackSize = POINT{GetSystemMetrics(SM_CXMAXTRACK), GetSystemMetrics(SM_CYMAXTRACK)};
  return m;
}

bool HasTrackLimits(DWORD style) { return (style & WS_THICKFRAME) || !(style & (WS_POPUP | WS_CHILD)); }

BOOL AskTrackLimits(HWND window, MINMAXINFO* limits) {
  auto w = FindWindowRecord(window);
  if (!w) return FALSE;
  MINMAXINFO m = DefaultTrackLimits();
  // The window procedure may change m in place, and whatever it leaves there is stored.
  SendMessageA(window, WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&m));
  w->trackLimits = m;
  w->trackLimitsAsked = true;
  if (limits) *limits = m;
  return TRUE;
}

MINMAXINFO KeptTrackLimits(HWND window) {
  auto w = PeekWindowRecord(window);
  return w && w->trackLimitsAsked ? w->trackLimits : DefaultTrackLimits();
}

SIZE ClampToTrackLimits(const MINMAXINFO& limits, SIZE size) {
  // Clamps to the maximum, then the minimum; e.g. min 100, max 800: 50 becomes 100, 900 becomes
  // 800.
  size.cx = std::max<LONG>(std::min<LONG>(size.cx, limits.ptMaxTrackSize.x), limits.ptMinTrackSize.x);
  size.cy = std::max<LONG>(std::min<LONG>(size.cy, limits.ptMaxTrackSize.y), limits.ptMinTrackSize.y);
  return size;
}

SIZE ResizeFromHost(HWND window, int width, int height) {
  auto w = FindWindowRecord(window);
  if (!w) return SIZE{0, 0};
  SIZE size{width, height};
  MINMAXINFO limits;
  // A window without limits takes the requested size unclamped.
  if (HasTrackLimits(w->style) && AskTrackLimits(window, &limits)) size = ClampToTrackLimits(limits, size);
  SetWindowPos(window, nullptr, 0, 0, size.cx, size.cy, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  RECT r;
  // Returns the size the window actually took after SetWindowPos, not the size requested.
  if (!GetWindowRect(window, &r)) return SIZE{0, 0};
  return SIZE{r.right - r.left, r.bottom - r.top};
}

}  // namespace ui
