// The category dialog: the name, symbol and sense rate of one category of a
// skill list, edited in place; only OK stores.
#pragma once

#include <string>

#include "datamodel/skill.h"
#include "framework/ctrl_combo_class.h"
#include "framework/ctrl_editstr_class.h"
#include "framework/ctrl_editval_class.h"
#include "framework/ctrl_picture_class.h"
#include "framework/dlg_base.h"

class DibImage;

// Ids of the category dialog.
enum DlgCategId {
  IDD_CATEG = 118,
  IDC_CATEG_NAME = 1044,
  IDC_CATEG_SYMBOL = 1068,
  IDC_CATEG_RATE = 1649,
  IDC_CATEG_PREVIEW = 1069,
};

class DLG_CATEG : public DLG_BASE<DLG_CATEG> {
 public:
  // categ: the edited category; symbols: the symbol sheet (16 x 16 cells,
  // may be null); anchor: the calling list.
  DLG_CATEG(DLG_CLASS* parent, WindowList* windows, CTRL_CLASS* anchor, cCateg* categ,
            const DibImage* symbols);

  void OnInitDialog(WPARAM wParam, LPARAM lParam) override;
  void OnCommand(WPARAM wParam, LPARAM lParam) override;
  INT_PTR DlgProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) override;
  void OnPaint() override { DrawSymbolPreview(); }
  // The symbol the combo shows, enlarged to the preview.
  void DrawSymbolPreview();

  VECTOR_CLASS<CTRL_EDITVAL_CLASS<double>> m_Reals;
  VECTOR_CLASS<CTRL_EDITSTR_CLASS> m_Strs;
  VECTOR_CLASS<CTRL_COMBO_CLASS<int>> m_Combos;
  VECTOR_CLASS<std::string> m_vSymbols;
  CTRL_PICTURE_CLASS m_Preview;

 private:
  const DibImage* m_lpSymbols = nullptr;
};
