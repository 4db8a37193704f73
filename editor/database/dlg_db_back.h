// The background page of the database sheet (tab 10): the backgrounds that
// stages and battles are drawn on, each laid out of map chips, taken from
// an image or filled with a colour, and scrolled at a speed; the controls
// of the chosen kind are on, and a swatch shows the colour.
#pragma once

#include <string>

#include "datamodel/media.h"
#include "editor/database/db_list_page.h"
#include "framework/ctrl_combo_class.h"
#include "framework/ctrl_editstr_class.h"
#include "framework/ctrl_editval_class.h"
#include "framework/ctrl_picture_class.h"

// Control ids of the background page.
enum DbBackId {
  IDC_BACK_LIST = 1601,
  IDC_BACK_NAME = 1044,
  IDC_BACK_KIND = 1596,
  IDC_BACK_CHIP_WIDTH = 1602,
  IDC_BACK_CHIP_HEIGHT = 1604,
  IDC_BACK_IMAGE = 1045,
  IDC_BACK_RED = 1164,
  IDC_BACK_GREEN = 1166,
  IDC_BACK_BLUE = 1168,
  IDC_BACK_SCROLL_X = 1597,
  IDC_BACK_SCROLL_Y = 1599,
  IDC_BACK_SWATCH = 1528,
  IDC_BACK_BROWSE = 1379,
};

class DLG_DB_BACK : public DB_LIST_PAGE<DLG_DB_BACK, cEdBack> {
 public:
  DLG_DB_BACK(int resourceId, DLG_CLASS* parent, WindowList* list);

  // The browse runs before the common steps; a cancel or a file without a
  // relative path ends the command unstored.
  void OnCommand(WPARAM wParam, LPARAM lParam) override;
  // The music stops when the page's window goes.
  INT_PTR DlgProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) override;
  void OnPaint() override { DrawColourSwatch(); }
  // Turns on the controls of the kind the combo shows, the others off.
  void UpdateKindControls();
  // Fills the swatch with the colour the three edits show.
  void DrawColourSwatch();

  VECTOR_CLASS<CTRL_EDITVAL_CLASS<int>> m_Ints;
  VECTOR_CLASS<CTRL_EDITVAL_CLASS<unsigned char>> m_Bytes;
  VECTOR_CLASS<CTRL_EDITVAL_CLASS<double>> m_Doubles;
  VECTOR_CLASS<CTRL_EDITSTR_CLASS> m_Strs;
  VECTOR_CLASS<CTRL_COMBO_CLASS<int>> m_Combos;
  CTRL_PICTURE_CLASS m_Swatch;
  VECTOR_CLASS<CTRL_BUTTON_CLASS> m_Buttons;

 protected:
  void AddPageCtrls() override;
  void EnableRules() override { UpdateKindControls(); }
};

// A row shows the background's name.
void BackRowText(std::string* text, int index, cEdBack* record);
