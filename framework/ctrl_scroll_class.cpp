/*
 * Wraps a scroll bar, either the control itself or a window's own bar named in the setup.
 * TargetWindow and TargetBar pick the bar that range, page and position calls use. ScrollBy and
 * HandleScroll always act on the control's SB_CTL bar. Attach subclasses the control once, storing
 * the wrapper in a window property so the static SubclassProc can find it. SubclassProc undoes
 * this on WM_DESTROY, and the destructor undoes it if the window outlives the wrapper.
 */
#include "framework/ctrl_scroll_class.h"

#include "platform/ui/commctrl.h"

namespace {
const char kProp[] = "CTRL_SCROLL_CLASS";
}

HWND CTRL_SCROLL_CLASS::TargetWindow() const { return m_Setup.lpTarget ? *m_Setup.lpTarget : m_hWnd; }

int CTRL_SCROLL_CLASS::TargetBar() const { return m_Setup.lpTarget ? m_Setup.nBar : SB_CTL; }

CTRL_SCROLL_CLASS::~CTRL_SCROLL_CLASS() {
  // The procedure is restored only while the property still names this wrapper, so a window
  // subclassed again elsewhere is left alone.
  if (m_lpPrevProc && IsWindow(m_hWnd) && GetPropA(m_hWnd, kProp) == this) {
    SetWindowLongPtrA(m_hWnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(m_lpPrevProc));
    RemovePropA(m_hWnd, kProp);
  }
}

void CTRL_SCROLL_CLASS::Attach(DLG_CLASS* dialog, const ScrollSetup& setup) {
  CTRL_CLASS::Attach(dialog, setup.nId);
  m_Setup = setup;
  SCROLLINFO info{};
  info.cbSize = sizeof(info);
  info.fMask = SIF_PAGE | SIF_RANGE;
  info.nMin = setup.nMin;
  info.nMax = setup.nMax;
  info.nPage = static_cast<UINT>(setup.nPage);
  SetScrollInfo(TargetWindow(), TargetBar(), &info, setup.bRedraw);
  // An existing m_lpPrevProc means the control is already subclassed. Saving again would store
  // SubclassProc as its own previous procedure, and it would call itself.
  if (!m_hWnd || m_lpPrevProc) return;
  // The property is set before the procedure is swapped, so the first message through SubclassProc
  // finds the wrapper.
  SetPropA(m_hWnd, kProp, this);
  m_lpPrevProc = reinterpret_cast<WNDPROC>(GetWindowLongPtrA(m_hWnd, GWLP_WNDPROC));
  SetWindowLongPtrA(m_hWnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&SubclassProc));
}

LRESULT CALLBACK CTRL_SCROLL_CLASS::SubclassProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  auto* self = static_cast<CTRL_SCROLL_CLASS*>(GetPropA(window, kProp));
  if (!self) return DefWindowProcA(window, message, wParam, lParam);
  // previous is read before WM_DESTROY clears m_lpPrevProc, so the destroy message still reaches
  // the original procedure.
  WNDPROC previous = self->m_lpPrevProc;
  if (message == WM_DESTROY) {
    SetWindowLongPtrA(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(previous));
    RemovePropA(window, kProp);
    // The next window this wrapper attaches to is subclassed again.
    self->m_lpPrevProc = nullptr;
  } else if (message == WM_RBUTTONUP) {
    // Right-button-up returns 0 without reaching the previous procedure.
    return 0;
  }
  return CallWindowProcA(previous, window, message, wParam, lParam);
}

int CTRL_SCROLL_CLASS::ScrollBy(int delta) {
  SCROLLINFO info{};
  info.cbSize = sizeof(info);
  info.fMask = SIF_ALL;
  GetScrollInfo(m_hWnd, SB_CTL, &info);
  int before = info.nPos;
  info.fMask = SIF_POS;
  info.nPos = before + delta;
  SetScrollInfo(m_hWnd, SB_CTL, &info, TRUE);
  info.fMask = SIF_POS;
  GetScrollInfo(m_hWnd, SB_CTL, &info);
  // The position is read back because SetScrollInfo clamps it. At the end of the range, any delta
  // leaves it unchanged and gives 0.
  return info.nPos != before ? 1 : 0;
}

int CTRL_SCROLL_CLASS::GetPos() {
  SCROLLINFO info{};
  info.cbSize = sizeof(info);
  info.fMask = SIF_POS;
  GetScrollInfo(TargetWindow(), TargetBar(), &info);
  return info.nPos;
}

void CTRL_SCROLL_CLASS::SetRange(int minimum, int maximum) {
  m_Setup.nMin = minimum;
  m_Setup.nMax = maximum;
  SCROLLINFO info{};
  info.cbSize = sizeof(info);
  info.fMask = SIF_RANGE;
  info.nMin = minimum;
  info.nMax = maximum;
  SetScrollInfo(TargetWindow(), TargetBar(), &info, TRUE);
}

void CTRL_SCROLL_CLASS::SetPage(int page) {
  m_Setup.nPage = page;
  SCROLLINFO info{};
  info.cbSize = sizeof(info);
  info.fMask = SIF_PAGE;
  info.nPage = static_cast<UINT>(page);
  SetScrollInfo(TargetWindow(), TargetBar(), &info, TRUE);
}

void CTRL_SCROLL_CLASS::SetPos(int position) {
  SCROLLINFO info{};
  info.cbSize = sizeof(info);
  info.fMask = SIF_POS;
  info.nPos = position;
  SetScrollInfo(TargetWindow(), TargetBar(), &info, TRUE);
}

int CTRL_SCROLL_CLASS::AddPos(int delta) {
  // GetPos is read again after SetPos to return the clamped value. Example: range 0 to 100, page
  // 0, position 98 and delta 5 give 100.
  SetPos(GetPos() + delta);
  return GetPos();
}

int CTRL_SCROLL_CLASS::HandleScroll(WPARAM code, HWND barWindow) {
  // Only messages from this control's own window are handled; a target window's bar is not.
  if (!m_hWnd || barWindow != m_hWnd) return 0;
  SCROLLINFO info{};
  info.cbSize = sizeof(info);
  info.fMask = SIF_ALL;
  GetScrollInfo(m_hWnd, SB_CTL, &info);
  int before = info.nPos;
  int position = before;
  switch (LOWORD(code)) {
    case SB_LINEUP:
      position = before - 1;
      break;
    case SB_LINEDOWN:
      position = before + 1;
      break;
    case SB_PAGEUP:
      position = before - static_cast<int>(info.nPage);
      break;
    case SB_PAGEDOWN:
      position = before + static_cast<int>(info.nPage);
      break;
    case SB_THUMBTRACK:
      // SIF_ALL includes SIF_TRACKPOS, so nTrackPos holds the dragged thumb position. Codes such
      // as SB_THUMBPOSITION and SB_ENDSCROLL fall to default and keep the position.
      position = info.nTrackPos;
      break;
    case SB_TOP:
      position = info.nMin;
      break;
    case SB_BOTTOM:
      position = info.nMax;
      break;
    default:
      break;
  }
  info.fMask = SIF_POS;
  info.nPos = position;
  SetScrollInfo(m_hWnd, SB_CTL, &info, TRUE);
  GetScrollInfo(m_hWnd, SB_CTL, &info);
  return info.nPos != before ? 1 : 0;
}
