// Check-box wrapper bound to an int or unsigned char field (0 unchecked,
// 1 checked, 2 indeterminate).
#pragma once

#include "framework/ctrl_class.h"
#include "platform/ui/commctrl.h"

// Set before Attach.
template <typename T>
struct CheckSetup {
  int nId = 0;
  T* lpField = nullptr;
};

// Changed compares the live BM_GETCHECK state with m_nSynced, which Attach, DataToCtrl and
// CtrlToData each refresh through Resync. So a box toggled and toggled back reports no change.
template <typename T>
class CTRL_CHECK_CLASS : public CTRL_CLASS {
  static_assert(std::is_same_v<T, int> || std::is_same_v<T, unsigned char>, "int or unsigned char fields");

 public:
  CTRL_CHECK_CLASS() : CTRL_CLASS(CTRL_KIND_CHECK) {}

  void Attach(DLG_CLASS* dialog, const CheckSetup<T>& setup) {
    CTRL_CLASS::Attach(dialog, setup.nId);
    m_lpField = setup.lpField;
    Resync();
  }
  void DataToCtrl() override {
    if (!m_lpField) return;
    // The field's value is sent as the check state as it stands: 0 unchecked, 1 checked, 2
    // indeterminate.
    SendMessageA(m_hWnd, BM_SETCHECK, static_cast<WPARAM>(*m_lpField), 0);
    Resync();
  }
  void CtrlToData() override {
    // Stores are skipped while the owner dialog fills its controls, and m_nSynced is then left as
    // it was.
    if (!m_lpField || OwnerFilling()) return;
    *m_lpField = static_cast<T>(State());
    Resync();
  }
  int Changed() override { return m_lpField && State() != m_nSynced ? 1 : 0; }
  void Resync() override { m_nSynced = State(); }

  T* m_lpField = nullptr;
  CheckSetup<T> m_Setup;
  // The state the field agrees with.
  LRESULT m_nSynced = 0;

 private:
  LRESULT State() const { return SendMessageA(m_hWnd, BM_GETCHECK, 0, 0); }
};
