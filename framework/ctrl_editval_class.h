// Numeric edit wrapper: an edit control bound to a number field (unsigned
// char, short, int or double) that accepts only what can form a number,
// turns full-width digits typed through the input method into digits, keeps
// the value inside its limits while the user types, and steps with an
// optional up-down control. The field is written only by CtrlToData.
#pragma once

#include <string>
#include <type_traits>

#include "framework/ctrl_class.h"
#include "framework/ctrl_spin_class.h"

// Set before Attach.
template <typename T>
struct EditValSetup {
  int nId = 0;
  T* lpField = nullptr;
  T tMin{};
  T tMax{};
  WORD wSpinId = 0;  // 0: no up-down control
  T tStep{1};
};

// Value type codes of the numeric wrappers.
template <typename T>
constexpr int ValueTypeCode() {
  if constexpr (std::is_same_v<T, char> || std::is_same_v<T, signed char>) return 0;
  if constexpr (std::is_same_v<T, unsigned char>) return 1;
  if constexpr (std::is_same_v<T, short>) return 2;
  if constexpr (std::is_same_v<T, unsigned short>) return 3;
  if constexpr (std::is_same_v<T, int>) return 4;
  if constexpr (std::is_same_v<T, unsigned int>) return 5;
  if constexpr (std::is_same_v<T, float>) return 6;
  if constexpr (std::is_same_v<T, double>) return 7;
  return -1;
}

// Integer limits by value type code (-1 for codes without a limit).
long long TypeMax(int code);
long long TypeMin(int code);
// Decimals of a step: "%.10lf" without its trailing zeros, less the
// integer digits and the point; 0 for a whole step.
int CountDecimals(double step);

template <typename T>
class CTRL_EDITVAL_CLASS : public CTRL_EDIT_CLASS {
  static_assert(ValueTypeCode<T>() >= 0, "numeric fields only");

 public:
  // Sums of steps are formed in this type, then clamped to the limits.
  using Wide = std::conditional_t<std::is_floating_point_v<T>, double, long long>;

  CTRL_EDITVAL_CLASS() : CTRL_EDIT_CLASS(CTRL_KIND_EDITVAL) {}
  ~CTRL_EDITVAL_CLASS() override;

  // Binds the edit and its up-down control, subclasses the edit (once per
  // edit window) and shows the field.
  void Attach(DLG_CLASS* dialog, const EditValSetup<T>& setup);
  // The edit and its up-down control.
  BOOL Enable(BOOL flag) override;
  void DataToCtrl() override;
  // Stores the edit's value clamped to the limits.
  void CtrlToData() override;
  // Re-formats the text while the user types, caret kept.
  void OnChange() override;
  // UDN_DELTAPOS of the up-down control: one step, clamped; 1 when handled.
  int OnNotify(WPARAM wParam, LPARAM lParam) override;
  // Leaving the edit: an empty edit shows the minimum (or 0).
  void OnKillFocus() override;
  int Changed() override;
  void Resync() override;

  // The edit's value, within the type's limits but not the wrapper's; the
  // field is not written.
  T GetValue();
  // Shows the value clamped to the limits (floating point: only when
  // forced or clamped, otherwise the typed text stays).
  void SetValue(Wide value, int force);
  // Shows a computed value.
  void SetValueForce(Wide value);
  void SetRange(T minimum, T maximum);
  int GetValueType() const { return ValueTypeCode<T>(); }

  T* m_lpField = nullptr;
  CTRL_SPIN_CLASS<T> m_Spin;
  T m_tMin{};
  T m_tMax{};
  T m_tStep{};
  int m_nValueType = -1;
  int m_bFloat = 0;
  int m_nDecimals = 0;
  int m_bEmpty = 0;
  std::string m_strOverride;
  EditValSetup<T> m_Setup;
  // The value the field agrees with.
  T m_tSynced{};

 private:
  // What CtrlToData would store now; the typing state is left as it was.
  T StoredValue();
  std::string Format(Wide value) const;
  static LRESULT CALLBACK EditProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
  static void SendImeDigits(HWND window);
};

extern template class CTRL_EDITVAL_CLASS<unsigned char>;
extern template class CTRL_EDITVAL_CLASS<short>;
extern template class CTRL_EDITVAL_CLASS<int>;
extern template class CTRL_EDITVAL_CLASS<double>;
