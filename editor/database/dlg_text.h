// The help-text dialog: one body text of a help entry, edited in a
// multi-line edit of at most 29 lines of 39 characters (message counting),
// with a look-up of the symbol numbers that a text's "#P" escape shows.
// The look-up's number is written nowhere.
#pragma once

#include <string>

#include "datamodel/media.h"
#include "framework/ctrl_combo_class.h"
#include "framework/ctrl_editstr_class.h"
#include "framework/ctrl_picture_class.h"
#include "framework/dlg_base.h"

// Ids of the help-text dialog.
enum DlgTextId {
  IDD_HELP_TEXT = 231,
  IDC_TEXT_BODY = 1223,
  IDC_TEXT_SYMBOL = 1068,
  IDC_TEXT_SYMBOL_PREVIEW = 1069,
};

class DibImage;

class DLG_TEXT : public DLG_BASE<DLG_TEXT> {
 public:
  // anchor: the help page's text list; its current row is edited.
  DLG_TEXT(int resourceId, DLG_CLASS* parent, int kind, WindowList* list, CTRL_CLASS* anchor, int centre);

  void OnInitDialog(WPARAM wParam, LPARAM lParam) override;
  void OnCommand(WPARAM wParam, LPARAM lParam) override;
  void OnPaint() override { DrawSymbolPreview(); }
  // The chosen symbol cell, doubled, on black.
  void DrawSymbolPreview();
  // The symbol sheet lent to the database sheet (null when it has none).
  const DibImage* SymbolSheet() const;

  VECTOR_CLASS<CTRL_EDITSTR_CLASS> m_Strs;
  VECTOR_CLASS<CTRL_COMBO_CLASS<int>> m_Combos;
  CTRL_PICTURE_CLASS m_Preview;
  int m_nSymbol = 0;
  VECTOR_CLASS<std::string> m_vSymbols;

 private:
  cEdHelpText m_Spare;  // bound when the anchor names no text
};
