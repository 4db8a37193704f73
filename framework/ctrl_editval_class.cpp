/*
 * Implements the numeric edit wrapper for unsigned char, short, int and double fields. Attach
 * binds the edit and an optional spin, takes the decimals from the step, and replaces the edit's
 * procedure so EditProc filters keys and turns full-width input-method digits into key presses.
 * GetValue parses the text, clamps it to the type's range and records in m_strOverride and
 * m_bEmpty any partial or empty input. SetValue writes back within m_tMin..m_tMax, preferring the
 * override text. OnChange re-formats while typing, OnKillFocus writes the final text and OnNotify
 * steps the value by the spin.
 */
#include "framework/ctrl_editval_class.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "datamodel/value_functions.h"
#include "platform/core/crt.h"
#include "platform/ui/commctrl.h"

namespace {

// The window property under which each edit holds its wrapper pointer; EditProc and the destructor
// find the wrapper through it.
const char kProp[] = "CTRL_EDITVAL_CLASS";
constexpr int kTextBuffer = 1024;

// Full-width characters of the input method and the keys they stand for.
struct ImeDigit {
  const char* wide;
  char key;
};
// Each wide entry is one two-byte character, compared over exactly 2 bytes.
const ImeDigit kImeDigits[] = {{"１", '1'}, {"２", '2'}, {"３", '3'}, {"４", '4'}, {"５", '5'}, {"６", '6'},
                               {"７", '7'}, {"８", '8'}, {"９", '9'}, {"０", '0'}, {"－", '-'}, {"．", '.'}};

bool IsLead(unsigned char c) { return (c >= 0x81 && c <= 0x9F) || (c >= 0xE0 && c <= 0xFC); }

// Keeps a leading '-', '.' and digits; double-byte characters and every
// other byte go.
std::string FilterNumber(const std::string& text) {
  std::string out;
  for (size_t i = 0; i < text.size(); ++i) {
    unsigned char c = static_cast<unsigned char>(text[i]);
    // A lead byte takes its trail byte with it, so a trail byte never counts as a digit. A '-' is
    // kept only as the first output character, e.g. "1-2" gives "12".
    if (IsLead(c) && i + 1 < text.size()) {
      ++i;
    } else if (c == '-') {
      if (out.empty()) out += '-';
    } else if (c == '.' || (c >= '0' && c <= '9')) {
      out += static_cast<char>(c);
    }
  }
  return out;
}

// Characters the edit accepts: '-', '.', digits and the codes 1 to 39
// (control keys, blank and the marks up to the apostrophe, which the
// re-formatting removes again).
bool PassesFilter(WPARAM c) { return c == '-' || c == '.' || (c >= '0' && c <= '9') || (c >= 1 && c <= 39); }

std::string FixedFormat(int decimals) {
  std::string format;
  // "%%" yields a literal percent, so 2 decimals gives "%.2lf".
  return StrFormat(format, "%%.%dlf", decimals);
}

}  // namespace

long long TypeMax(int code) {
  // Indexed by type code 0 to 5, the ranges of 8-, 16- and 32-bit signed and unsigned integers;
  // any other code, including the float codes 6 and 7, gives -1.
  static const long long kMax[] = {127, 255, 32767, 65535, 2147483647LL, 4294967295LL};
  return code >= 0 && code <= 5 ? kMax[code] : -1;
}

long long TypeMin(int code) {
  static const long long kMin[] = {-128, 0, -32768, 0, -2147483648LL, 0};
  return code >= 0 && code <= 5 ? kMin[code] : -1;
}

int CountDecimals(double step) {
  std::string text;
  StrFormat(text, "%.10lf", step);
  // Step 0.25 prints "0.2500000000" and trims to "0.25"; step 2 trims to "2." and returns 0.
  // Otherwise the count is the characters after the integer digits and the point.
  for (int i = 0; i < 10 && !text.empty() && text.back() == '0'; ++i) text.pop_back();
  if (!text.empty() && text.back() == '.') return 0;
  int decimals = static_cast<int>(text.size()) - CountDigits(static_cast<int>(step)) - 1;
  return decimals < 0 ? 0 : decimals;
}

template <typename T>
CTRL_EDITVAL_CLASS<T>::~CTRL_EDITVAL_CLASS() {
  // A wrapper that dies before its edit hands the edit its procedure back.
  if (m_lpPrevProc && IsWindow(m_hWnd) && GetPropA(m_hWnd, kProp) == this) {
    SetWindowLongPtrA(m_hWnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(m_lpPrevProc));
    RemovePropA(m_hWnd, kProp);
  }
}

template <typename T>
void CTRL_EDITVAL_CLASS<T>::Attach(DLG_CLASS* dialog, const EditValSetup<T>& setup) {
  m_nEditVariety = 1;
  CTRL_CLASS::Attach(dialog, setup.nId);
  // ES_NUMBER is removed so '-' and '.' can be typed; EditProc's filter decides which keys pass
  // instead.
  ClearStyle(ES_NUMBER);
  m_lpField = setup.lpField;
  m_tMin = setup.tMin;
  m_tMax = setup.tMax;
  m_tStep = setup.tStep;
  m_nDecimals = CountDecimals(static_cast<double>(setup.tStep));
  if (setup.wSpinId != 0) {
    m_Spin.Attach(dialog,
                  SpinSetup<T>{setup.wSpinId, m_hWnd, setup.lpField, setup.tStep, setup.tMin, setup.tMax});
    // UDS_SETBUDDYINT is removed so the spin does not write its own integer text; OnNotify sets
    // the text by the step.
    m_Spin.ClearStyle(UDS_SETBUDDYINT);
  }
  m_nValueType = GetValueType();
  m_bFloat = m_nValueType == 6 || m_nValueType == 7 ? 1 : 0;
  // The procedure is replaced once per edit window; a non-null m_lpPrevProc marks that, and
  // WM_DESTROY clears it.
  if (m_hWnd && !m_lpPrevProc) {
    SetPropA(m_hWnd, kProp, this);
    m_lpPrevProc = reinterpret_cast<WNDPROC>(GetWindowLongPtrA(m_hWnd, GWLP_WNDPROC));
    SetWindowLongPtrA(m_hWnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&EditProc));
  }
  m_bEmpty = 0;
  if (m_lpField) SetValue(*m_lpField, 1);
  Resync();
}

template <typename T>
BOOL CTRL_EDITVAL_CLASS<T>::Enable(BOOL flag) {
  BOOL result = EnableWindow(m_hWnd, flag);
  if (m_Spin.Window()) EnableWindow(m_Spin.Window(), flag);
  return result;
}

template <typename T>
void CTRL_EDITVAL_CLASS<T>::DataToCtrl() {
  if (!m_lpField) return;
  m_bEmpty = 0;
  SetValue(*m_lpField, 1);
  Resync();
}

template <typename T>
void CTRL_EDITVAL_CLASS<T>::CtrlToData() {
  if (!m_lpField || OwnerFilling()) return;
  T value = GetValue();
  // GetValue clamps only to the type's range; the field's own range is applied here.
  if (value < m_tMin) {
    value = m_tMin;
  } else if (value > m_tMax) {
    value = m_tMax;
  }
  *m_lpField = value;
  Resync();
}

template <typename T>
T CTRL_EDITVAL_CLASS<T>::StoredValue() {
  // GetValue rewrites m_bEmpty and m_strOverride. They are saved and restored so Changed and
  // Resync leave the typing state alone.
  const int empty = m_bEmpty;
  const std::string typing = m_strOverride;
  T value = GetValue();
  m_bEmpty = empty;
  m_strOverride = typing;
  if (value < m_tMin) return m_tMin;
  return value > m_tMax ? m_tMax : value;
}

template <typename T>
int CTRL_EDITVAL_CLASS<T>::Changed() {
  return m_lpField && StoredValue() != m_tSynced ? 1 : 0;
}

template <typename T>
void CTRL_EDITVAL_CLASS<T>::Resync() {
  m_tSynced = StoredValue();
}

template <typename T>
T CTRL_EDITVAL_CLASS<T>::GetValue() {
  char buffer[kTextBuffer] = {};
  GetWindowTextA(m_hWnd, buffer, kTextBuffer);
  // An empty edit reads as the minimum when it is positive, else zero: range 5..10 gives 5, range
  // -3..10 gives 0.
  T fallback = m_tMin > 0 ? m_tMin : T{};
  if (buffer[0] == '\0') {
    m_strOverride.clear();
    m_bEmpty = 1;
    return fallback;
  }
  std::string text = FilterNumber(buffer);
  Wide value{};
  if (m_bFloat) {
    std::string rounded;
    // Floats are rounded to the step's decimals by printing and parsing, e.g. 1 decimal turns
    // "2.37" into 2.4. The filtered text becomes the override.
    StrFormat(rounded, FixedFormat(m_nDecimals).c_str(), std::atof(text.c_str()));
    value = std::atof(rounded.c_str());
    m_strOverride = text;
  } else {
    value = crt_atoi(text.c_str());
    m_strOverride.clear();
    // A lone "-" is kept as the override, so typing a negative number does not lose its sign.
    if (text == "-") {
      m_strOverride = "-";
    } else if (!text.empty() && text[0] == '-' && crt_atoi(text.c_str() + 1) == value) {
      // A minus sign followed by zeros stays while the number is typed.
      StrFormat(m_strOverride, "-%d", static_cast<int>(value));
    }
    // An out-of-range value snaps to the type's bound and drops the override, e.g. code 0 with
    // text "300" gives 127.
    if (value > TypeMax(m_nValueType)) {
      value = TypeMax(m_nValueType);
      m_strOverride.clear();
    } else if (value < TypeMin(m_nValueType)) {
      value = TypeMin(m_nValueType);
      m_strOverride.clear();
    }
  }
  // Text that filters to nothing, e.g. "abc", counts as empty and returns the fallback.
  if (text.empty()) {
    m_bEmpty = 1;
    return fallback;
  }
  m_bEmpty = 0;
  return static_cast<T>(value);
}

template <typename T>
std::string CTRL_EDITVAL_CLASS<T>::Format(Wide value) const {
  std::string text;
  if constexpr (std::is_floating_point_v<T>) {
    StrFormat(text, FixedFormat(m_nDecimals).c_str(), static_cast<double>(value));
  } else {
    StrFormat(text, "%d", static_cast<int>(value));
  }
  return text;
}

template <typename T>
void CTRL_EDITVAL_CLASS<T>::SetValue(Wide value, int force) {
  int clamped = 0;
  if (value < static_cast<Wide>(m_tMin)) {
    value = m_tMin;
    clamped = 1;
  } else if (value > static_cast<Wide>(m_tMax)) {
    value = m_tMax;
    clamped = 1;
  }
  // Nothing is written while the edit is marked empty, so the user can clear it while typing.
  if (m_bEmpty) return;
  // Integers always rewrite their text, using the override when set. Floats rewrite only when
  // forced or clamped, else they show the override, so a typed "2." stays.
  if (!m_bFloat) {
    SetWindowTextA(m_hWnd, m_strOverride.empty() ? Format(value).c_str() : m_strOverride.c_str());
  } else if (force || clamped) {
    SetWindowTextA(m_hWnd, Format(value).c_str());
  } else if (!m_strOverride.empty()) {
    SetWindowTextA(m_hWnd, m_strOverride.c_str());
  }
}

template <typename T>
void CTRL_EDITVAL_CLASS<T>::SetValueForce(Wide value) {
  m_bEmpty = 0;
  SetValue(value, 1);
}

template <typename T>
void CTRL_EDITVAL_CLASS<T>::SetRange(T minimum, T maximum) {
  m_tMin = minimum;
  m_tMax = maximum;
  if (m_Spin.Window()) m_Spin.SetRange(minimum, maximum);
}

template <typename T>
void CTRL_EDITVAL_CLASS<T>::OnChange() {
  // This first read refreshes the empty flag and override even on a nested call; m_bBusy then
  // stops re-entry while the text is rewritten.
  GetValue();
  if (m_bBusy) return;
  m_bBusy = 1;
  DWORD start = 0, end = 0;
  SendMessageA(m_hWnd, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
  T value = GetValue();
  if (!m_bEmpty) SetValue(value, 0);
  // The saved selection is put back after the rewrite so the caret stays where the user typed.
  SendMessageA(m_hWnd, EM_SETSEL, start, end);
  m_bBusy = 0;
}

template <typename T>
int CTRL_EDITVAL_CLASS<T>::OnNotify(WPARAM wParam, LPARAM lParam) {
  const NMHDR* header = reinterpret_cast<const NMHDR*>(lParam);
  // Only UDN_DELTAPOS from this edit's own spin, matched by id, is handled; anything else returns
  // 0.
  if (!m_Spin.Window() || !header || static_cast<WORD>(wParam) != m_Spin.Id() || header->code != UDN_DELTAPOS)
    return 0;
  const NMUPDOWN* updown = reinterpret_cast<const NMUPDOWN*>(lParam);
  Wide value = GetValue();
  m_bEmpty = 0;
  m_strOverride.clear();
  // E.g. value 5, step 2 and iDelta -1 gives 3, which SetValue then clamps to the range.
  SetValue(value + static_cast<Wide>(m_tStep) * updown->iDelta, 1);
  return 1;
}

template <typename T>
void CTRL_EDITVAL_CLASS<T>::OnKillFocus() {
  if (m_bBusy) return;
  m_bBusy = 1;
  T value = GetValue();
  // Leaving an empty edit fills in the fallback: the minimum when positive, else 0.
  if (m_bEmpty) {
    m_strOverride.clear();
    value = m_tMin > 0 ? m_tMin : T{};
  }
  m_bEmpty = 0;
  SetValue(value, 1);
  m_bBusy = 0;
}

template <typename T>
void CTRL_EDITVAL_CLASS<T>::SendImeDigits(HWND window) {
  HIMC context = ImmGetContext(window);
  char result[kTextBuffer] = {};
  LONG size = ImmGetCompositionStringA(context, GCS_RESULTSTR, result, kTextBuffer);
  // The byte count is capped at the buffer; a negative result runs no passes.
  if (size > kTextBuffer) size = kTextBuffer;
  for (LONG i = 0; i < size; ++i) {
    // Single-byte characters and a lead byte at the end are skipped. Each matched full-width
    // character is sent as a WM_CHAR and passes through the filter again.
    if (!IsLead(static_cast<unsigned char>(result[i])) || i + 1 >= size) continue;
    for (const ImeDigit& digit : kImeDigits)
      if (std::memcmp(result + i, digit.wide, 2) == 0) SendMessageA(window, WM_CHAR, digit.key, 0);
    ++i;
  }
  ImmReleaseContext(window, context);
}

template <typename T>
LRESULT CALLBACK CTRL_EDITVAL_CLASS<T>::EditProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  auto* self = static_cast<CTRL_EDITVAL_CLASS*>(GetPropA(window, kProp));
  // A window without the property falls back to DefWindowProcA.
  if (!self) return DefWindowProcA(window, message, wParam, lParam);
  WNDPROC previous = self->m_lpPrevProc;
  switch (message) {
    case WM_DESTROY:
      SetWindowLongPtrA(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(previous));
      RemovePropA(window, kProp);
      // The edit of a dialog opened again is subclassed again.
      self->m_lpPrevProc = nullptr;
      break;
    case WM_CHAR:
      // Keys that fail the filter are dropped by returning 0 without calling the previous
      // procedure.
      if (!PassesFilter(wParam)) return 0;
      break;
    case WM_IME_COMPOSITION:
      if (lParam & GCS_RESULTSTR) {
        SendImeDigits(window);
        return 0;
      }
      // Other composition messages pass on once the context is fetched and released.
      ImmReleaseContext(window, ImmGetContext(window));
      break;
    default:
      break;
  }
  return CallWindowProcA(previous, window, message, wParam, lParam);
}

// The four field types this wrapper is compiled for.
template class CTRL_EDITVAL_CLASS<unsigned char>;
template class CTRL_EDITVAL_CLASS<short>;
template class CTRL_EDITVAL_CLASS<int>;
template class CTRL_EDITVAL_CLASS<double>;
