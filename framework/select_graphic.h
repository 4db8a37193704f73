// The graphic picker: a modal dialog (template 213) showing a whole picker
// sheet, in which the author clicks the cell of one graphic.
#pragma once

#include "framework/dlg_base.h"

// Picker kinds.
enum SelectGraphicKind { SELGRAPH_48 = 0, SELGRAPH_64 = 1, SELGRAPH_CHIP = 2, SELGRAPH_ICON = 3 };

// The cell under view point (x, y) for a kind, and the frame drawn around
// it (left, top, size in right and bottom as left + size, top + size).
int PickerCellAt(int kind, int x, int y, RECT* frame);

class DLG_SELECTGRAPHIC : public DLG_BASE<DLG_SELECTGRAPHIC> {
 public:
  DLG_SELECTGRAPHIC(int kind, int* result, DLG_CLASS* parent, CTRL_CLASS* anchor);

  INT_PTR DlgProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) override;
  void OnInitDialog(WPARAM wParam, LPARAM lParam) override;
  void OnPaint() override;

  int m_nKind;
  int* m_lpResult;
  int m_nWidth;
  int m_nHeight;
};

// The four openers; 1 when the author clicked a cell (its number is then in
// result), else 0 and result unchanged.
int SelectGraphic48(int* result, DLG_CLASS* parent, CTRL_CLASS* anchor);
int SelectGraphic64(int* result, DLG_CLASS* parent, CTRL_CLASS* anchor);
int SelectGraphicChip(int* result, DLG_CLASS* parent, CTRL_CLASS* anchor);
int SelectGraphicIcon(int* result, DLG_CLASS* parent, CTRL_CLASS* anchor);
