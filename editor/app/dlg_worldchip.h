// The world-chip palette (resource 154): the world map's chip table, eight
// to a row, to pick the chip the world-map editor paints with.
#pragma once

#include "editor/app/chip_palette.h"
#include "framework/dlg_base.h"

class DLG_WORLDCHIP : public DLG_BASE<DLG_WORLDCHIP> {
 public:
  DLG_WORLDCHIP(DLG_CLASS* parent, WindowList* list);

  INT_PTR DlgProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) override;
  void OnInitDialog(WPARAM wParam, LPARAM lParam) override;
  void OnCommand(WPARAM wParam, LPARAM lParam) override;
  // Draws the chips and the selection, and names the selection.
  void OnPaint() override;
  // Size limit and scroll range from the chip count.
  void Refresh();
  // Makes chip the world-map editor's selection and 1 x 1 stamp.
  void PickChip(int chip);

  ChipPalette m_Palette;
};
