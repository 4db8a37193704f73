/*
 * Implements the base control wrapper: binding to a dialog control by id, position tracking,
 * showing, style and text changes, and the numeric texts used for list and combo items. Attach has
 * to run first. It sets the owner, parent and window handle that every other call uses, and
 * records the position through SaveRect, which MoveTo and Resize refresh.
 */
#include "framework/ctrl_class.h"

#include <cstdlib>

#include "datamodel/value_functions.h"
#include "framework/ctrl_ops.h"
#include "framework/dlg_class.h"

CTRL_CLASS& CTRL_CLASS::operator=(const CTRL_CLASS& other) {
  if (this == &other) return *this;
  m_hWnd = other.m_hWnd;
  m_wId = other.m_wId;
  m_strText = other.m_strText;
  return *this;
}

BOOL CTRL_CLASS::Enable(BOOL flag) { return EnableWindow(m_hWnd, flag); }

// The owner is optional; a wrapper attached without a dialog is never filling.
int CTRL_CLASS::OwnerFilling() const { return m_lpOwner && m_lpOwner->IsFilling() ? 1 : 0; }

void CTRL_CLASS::Attach(DLG_CLASS* dialog, int id) {
  m_lpOwner = dialog;
  // With a null dialog the parent is null, so GetDlgItem finds nothing and m_hWnd stays null.
  m_hParent = dialog ? dialog->GetHwnd() : nullptr;
  m_wId = static_cast<WORD>(id);
  m_strText.clear();
  m_hWnd = GetDlgItem(m_hParent, m_wId);
  SaveRect();
}

void CTRL_CLASS::SaveRect() {
  RECT rect{};
  if (!GetWindowRect(m_hWnd, &rect)) return;
  m_nScreenX = rect.left;
  m_nScreenY = rect.top;
  // Client coordinates need a parent; without one only the screen position is updated.
  if (!m_hParent) return;
  RECT parent{};
  GetWindowRect(m_hParent, &parent);
  // The client position is the offset from the parent's window corner less the owner's frame, e.g.
  // control left 130, parent left 100, frame 8 gives 22.
  m_nClientX = rect.left - parent.left - (m_lpOwner ? m_lpOwner->FrameLeft() : 0);
  m_nClientY = rect.top - parent.top - (m_lpOwner ? m_lpOwner->FrameTop() : 0);
}

void CTRL_CLASS::MoveTo(int x, int y) {
  RECT rect{};
  GetWindowRect(m_hWnd, &rect);
  SetWindowPos(m_hWnd, HWND_TOP, x, y, rect.right - rect.left, rect.bottom - rect.top, 0);
  SaveRect();
}

void CTRL_CLASS::Resize(int width, int height) {
  if (!m_hWnd) return;
  // The position is refreshed first so the control keeps its client point while only its size
  // changes.
  SaveRect();
  SetWindowPos(m_hWnd, HWND_TOP, m_nClientX, m_nClientY, width, height, 0);
}

int CTRL_CLASS::ContainsPoint(POINT point) const {
  RECT rect{};
  if (!GetWindowRect(m_hWnd, &rect)) return 0;
  return point.x >= rect.left && point.x <= rect.right && point.y >= rect.top && point.y <= rect.bottom ? 1
                                                                                                        : 0;
}

void CTRL_CLASS::Show(int flag) { ShowWindow(m_hWnd, flag ? SW_SHOW : SW_HIDE); }

void CTRL_CLASS::ClearStyle(DWORD bits) {
  LONG style = GetWindowLongA(m_hWnd, GWL_STYLE);
  SetWindowLongA(m_hWnd, GWL_STYLE, static_cast<LONG>(static_cast<DWORD>(style) & ~bits));
}

void CTRL_CLASS::SetTextStd(const char* text) { SetDlgItemTextA(m_hParent, m_wId, text); }

void CTRL_CLASS::SetText(const char* text) { SetWindowTextA(m_hWnd, text); }

std::string& NumberToText(std::string& target, int value, int width, int keepZeros, int plusSign) {
  int n = CountDigits(value);
  // The width only widens the digit count. For example, 123 with width 5 gives 5 digits, and with
  // width 2 keeps 3.
  if (width != 0 && width >= n) n = width;
  target.clear();
  // The magnitude of the smallest int does not fit an int; it is taken
  // through a wider type.
  long long magnitude = std::llabs(static_cast<long long>(value));
  std::string digit;
  // Each pass prepends the lowest remaining digit, so 123 with 5 digits builds "3", "23", "123",
  // "0123", "00123".
  for (int i = 0; i < n; ++i) {
    StrFormat(digit, "%d%s", static_cast<int>(magnitude % 10), target.c_str());
    target = digit;
    magnitude /= 10;
  }
  if (!keepZeros) {
    // Leading zeros become blanks, but the last character is never touched, so 0 with width 3
    // prints "  0".
    for (size_t i = 0; i + 1 < target.size() && target[i] == '0'; ++i) target[i] = ' ';
  }
  std::string signed_text;
  if (value < 0) {
    // The sign goes before any blanks, e.g. -5 with width 3 gives "-  5".
    target = StrFormat(signed_text, "-%s", target.c_str());
  } else if (plusSign) {
    target = StrFormat(signed_text, "+%s", target.c_str());
  }
  return target;
}

std::string& NumberToZeroPadded(std::string& target, int value, int width) {
  return NumberToText(target, value, width, 1, 0);
}

void ReportUnknownCtrlId(unsigned int id) { ECMSP("コントロールID 【%u】 が見つかりません！", id); }
