/*
 * Binds a trackbar to an int or short field and keeps an optional numeric edit in step with it.
 * Attach sets the range, page, line and start position from the field, then attaches the companion
 * to the same field and range. ShowPosition and OnScroll push the position to the companion and
 * send the parent a WM_COMMAND with the slider's id. m_nSynced keeps the position the field last
 * agreed with, and Changed compares against it.
 */
#include "framework/ctrl_slider_class.h"

#include "platform/ui/commctrl.h"

template <typename T>
void CTRL_SLIDER_CLASS<T>::Attach(DLG_CLASS* dialog, const SliderSetup<T>& setup) {
  CTRL_CLASS::Attach(dialog, setup.nId);
  m_lpField = setup.lpField;
  m_tMin = setup.tMin;
  m_tMax = setup.tMax;
  m_tPage = setup.tPage;
  m_tLine = setup.tLine;
  T value = m_lpField ? *m_lpField : T{};
  // TBM_SETRANGE packs the minimum and maximum into the two 16-bit halves of one LPARAM. TRUE
  // redraws the control.
  SendMessageA(m_hWnd, TBM_SETRANGE, TRUE, MAKELONG(static_cast<WORD>(m_tMin), static_cast<WORD>(m_tMax)));
  SendMessageA(m_hWnd, TBM_SETPAGESIZE, 0, m_tPage);
  SendMessageA(m_hWnd, TBM_SETLINESIZE, 0, m_tLine);
  SendMessageA(m_hWnd, TBM_SETPOS, TRUE, value);
  if (setup.wCompanionId != 0) {
    m_Companion.Attach(dialog, EditValSetup<T>{setup.wCompanionId, m_lpField, m_tMin, m_tMax, 0, 1});
    m_Companion.m_bEmpty = 0;
    m_Companion.SetValue(value, 1);
  }
  ShowPosition(value);
  Resync();
}

template <typename T>
void CTRL_SLIDER_CLASS<T>::ShowPosition(int position) {
  SendMessageA(m_hWnd, TBM_SETPOS, TRUE, position);
  m_Companion.m_bEmpty = 0;
  m_Companion.SetValue(position, 1);
  // Sending WM_COMMAND with the slider's id lets the dialog react as it would to a command from
  // the control.
  SendMessageA(m_hParent, WM_COMMAND, m_wId, 0);
}

template <typename T>
BOOL CTRL_SLIDER_CLASS<T>::Enable(BOOL flag) {
  BOOL result = EnableWindow(m_hWnd, flag);
  m_Companion.Enable(flag);
  return result;
}

template <typename T>
void CTRL_SLIDER_CLASS<T>::DataToCtrl() {
  if (!m_lpField) return;
  ShowPosition(*m_lpField);
  Resync();
}

template <typename T>
void CTRL_SLIDER_CLASS<T>::CtrlToData() {
  // Nothing is stored while OwnerFilling() is true.
  if (!m_lpField || OwnerFilling()) return;
  *m_lpField = static_cast<T>(SendMessageA(m_hWnd, TBM_GETPOS, 0, 0));
  Resync();
}

template <typename T>
int CTRL_SLIDER_CLASS<T>::Changed() {
  return m_lpField && SendMessageA(m_hWnd, TBM_GETPOS, 0, 0) != m_nSynced ? 1 : 0;
}

template <typename T>
void CTRL_SLIDER_CLASS<T>::Resync() {
  m_nSynced = SendMessageA(m_hWnd, TBM_GETPOS, 0, 0);
}

template <typename T>
int CTRL_SLIDER_CLASS<T>::OnScroll(WPARAM, LPARAM lParam) {
  if (!m_hWnd || reinterpret_cast<HWND>(lParam) != m_hWnd) return 0;
  int position = static_cast<int>(SendMessageA(m_hWnd, TBM_GETPOS, 0, 0));
  m_Companion.m_bEmpty = 0;
  m_Companion.SetValue(position, 1);
  SendMessageA(m_hParent, WM_COMMAND, m_wId, 0);
  return 0;
}

// Explicit instantiations for the only two types the header's static_assert accepts.
template class CTRL_SLIDER_CLASS<int>;
template class CTRL_SLIDER_CLASS<short>;
