// The world-map settings (resource 153): map size, start position, the
// backmost background and the background picture in front of it. OK
// resizes the map to the entered size and reloads the picture sheet.
#pragma once

#include <string>

#include "framework/ctrl_button_class.h"
#include "framework/ctrl_check_class.h"
#include "framework/ctrl_combo_class.h"
#include "framework/ctrl_editstr_class.h"
#include "framework/ctrl_editval_class.h"
#include "framework/dlg_base.h"

class DLG_WORLDMAP_SET : public DLG_BASE<DLG_WORLDMAP_SET> {
 public:
  // Takes the map's size into the dialog's copies.
  DLG_WORLDMAP_SET(DLG_CLASS* parent, WindowList* list);

  void OnInitDialog(WPARAM wParam, LPARAM lParam) override;
  void OnCommand(WPARAM wParam, LPARAM lParam) override;

  // The longest picture path the picture sheet's file name can hold.
  static constexpr size_t kMaxPicturePath = 259;

  int m_nWidth;
  int m_nHeight;
  VECTOR_CLASS<std::string> m_vBackNames;
  CTRL_EDITVAL_CLASS<int> m_Width, m_Height, m_StartX, m_StartY;
  CTRL_COMBO_CLASS<int> m_BackBase;
  CTRL_CHECK_CLASS<int> m_UseBack;
  CTRL_EDITSTR_CLASS m_Path;
  CTRL_BUTTON_CLASS m_Browse;
  CTRL_PICTURE_CLASS m_Picture;

 private:
  void Ok();
  void ChoosePicture();
};
