// Up-down wrapper: the arrows of a numeric edit. The edit owns it and
// writes the buddy's text itself on UDN_DELTAPOS.
#pragma once

#include "framework/ctrl_class.h"
#include "platform/ui/commctrl.h"

// Set by the numeric edit's Attach.
template <typename T>
struct SpinSetup {
  int nId = 0;
  HWND hBuddy = nullptr;
  T* lpField = nullptr;
  T tStep{};
  T tMin{};
  T tMax{};
};

template <typename T>
class CTRL_SPIN_CLASS : public CTRL_CLASS {
 public:
  CTRL_SPIN_CLASS() : CTRL_CLASS(CTRL_KIND_SPIN) {}

  // Binds the control and gives it the range (a double's integer part).
  void Attach(DLG_CLASS* dialog, const SpinSetup<T>& setup) {
    CTRL_CLASS::Attach(dialog, setup.nId);
    m_hBuddy = setup.hBuddy;
    m_lpField = setup.lpField;
    m_tStep = setup.tStep;
    SetRange(setup.tMin, setup.tMax);
  }
  // Stores the range and sends it (UDM_SETRANGE32).
  void SetRange(T minimum, T maximum) {
    m_tMin = minimum;
    m_tMax = maximum;
    m_bNegative = minimum < 0 ? 1 : 0;
    SendMessageA(m_hWnd, UDM_SETRANGE32, static_cast<WPARAM>(static_cast<int>(minimum)),
                 static_cast<LPARAM>(static_cast<int>(maximum)));
  }

  T* m_lpField = nullptr;
  HWND m_hBuddy = nullptr;
  T m_tStep{};
  T m_tMin{};
  T m_tMax{};
  int m_bNegative = 0;
  SpinSetup<T> m_Setup;
};
