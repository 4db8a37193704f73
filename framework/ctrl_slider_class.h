// Trackbar wrapper bound to an int or short field, with an optional
// companion numeric edit that shows the position.
#pragma once

#include "framework/ctrl_editval_class.h"

// Set before Attach.
template <typename T>
struct SliderSetup {
  int nId = 0;
  T* lpField = nullptr;
  T tMin{};
  T tMax{};
  T tPage{};
  T tLine{};
  WORD wCompanionId = 0;  // 0: no companion edit
};

template <typename T>
class CTRL_SLIDER_CLASS : public CTRL_CLASS {
  static_assert(std::is_same_v<T, int> || std::is_same_v<T, short>, "int or short fields");

 public:
  CTRL_SLIDER_CLASS() : CTRL_CLASS(CTRL_KIND_SLIDER) {}

  // Binds the trackbar and the companion, shows the field and tells the
  // dialog (WM_COMMAND with the slider's id).
  void Attach(DLG_CLASS* dialog, const SliderSetup<T>& setup);
  // The trackbar and the companion.
  BOOL Enable(BOOL flag) override;
  void DataToCtrl() override;
  // Stores the trackbar's position (not the companion's text).
  void CtrlToData() override;
  int Changed() override;
  void Resync() override;
  // A move of this trackbar: the companion follows and the dialog is told.
  // Always 0, so other wrappers see the message too.
  int OnScroll(WPARAM wParam, LPARAM lParam) override;

  T* m_lpField = nullptr;
  T m_tMin{};
  T m_tMax{};
  T m_tPage{};
  T m_tLine{};
  CTRL_EDITVAL_CLASS<T> m_Companion;
  SliderSetup<T> m_Setup;
  // The position the field agrees with.
  LRESULT m_nSynced = 0;

 private:
  void ShowPosition(int position);
};

extern template class CTRL_SLIDER_CLASS<int>;
extern template class CTRL_SLIDER_CLASS<short>;
