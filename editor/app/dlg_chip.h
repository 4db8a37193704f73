// The map-chip palette (resource 103): the terrain chips of the database,
// eight to a row, to pick the chip the stage editor paints with, and the
// tool bar of the four drawing tools.
#pragma once

#include "editor/app/chip_palette.h"
#include "framework/dlg_base.h"

class DLG_CHIP : public DLG_BASE<DLG_CHIP> {
 public:
  DLG_CHIP(DLG_CLASS* parent, WindowList* list);

  INT_PTR DlgProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) override;
  void OnInitDialog(WPARAM wParam, LPARAM lParam) override;
  void OnCommand(WPARAM wParam, LPARAM lParam) override;
  // Draws the chips and the selection, and names the selection.
  void OnPaint() override;
  // Size limit and scroll range from the chip count.
  void Refresh();
  // Makes chip the stage editor's 1 x 1 chip pattern.
  void PickChip(int chip);

  ChipPalette m_Palette;

 private:
  void CreateBars();
};
