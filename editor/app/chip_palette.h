// The part the two chip palettes share: a picture area and a vertical
// scroll bar showing a chip table eight chips to a row, the window's saved
// place, and the selection frame and status text.
#pragma once

#include <string>
#include <vector>

#include "datamodel/containers.h"
#include "datamodel/edit_config.h"
#include "framework/dlg_class.h"

// The chip under palette point (x, y) with the palette scrolled to topRow.
int ChipAtPalettePoint(int x, int y, int topRow);
// Rows that count chips fill, eight to a row (at least one).
int ChipPaletteRows(int count);

// A chip picked on a palette becomes the selection and a 1 x 1 stamp of
// the editor state (stage or world map).
template <class EditState>
void SelectPaletteChip(EditState& state, int chip) {
  state.m_nSelEntry = chip;
  state.m_aChipPattern[0][0] = chip;
  state.m_nPatternWidth = 1;
  state.m_nPatternHeight = 1;
}

class ChipPalette {
 public:
  // The palette inside dialog; its place is kept in the settings' slot.
  ChipPalette(DLG_CLASS& dialog, EditWindow slot);

  // Takes the saved place, else (parent's right edge + dx, its top + dy).
  void Place(DLG_CLASS* parent, int dx, int dy);
  // Adds the picture area; call after the dialog's own OnInitDialog.
  void Attach();
  // Puts the opened window back at the top Place chose, made shorter when
  // it does not fit below it; call after Refresh.
  void KeepPlacedTop();
  // Size limit and scroll range for count chips; a window above the
  // screen comes down to y = 8.
  void Refresh(int count);
  // Fits the picture area and the scroll page to the client area.
  void Layout();
  // Follows WM_SIZE and WM_VSCROLL; 1 when the chips must be drawn again.
  int OnScrollOrSize(UINT message);
  // Scrolls by delta rows.
  void ScrollBy(int delta);
  // The chip under a mouse message's client point.
  int ChipAt(LPARAM lParam);
  // Keeps the window's place in the editor settings.
  void StorePlace(HWND window);
  // Draws the table's chips from sheet over background, frames selected
  // and names it in the status bar.
  template <typename Chip>
  void Paint(const DibImage& sheet, const VECTOR_CLASS<Chip>& table, int selected, COLORREF background) {
    std::vector<int> graphics;
    for (const Chip& chip : table) graphics.push_back(chip.m_nGraphic);
    const bool named = selected >= 0 && selected < static_cast<int>(table.size());
    if (!PaintCells(sheet, graphics, selected, background)) return;
    ShowSelection(selected, named ? table[selected].m_strName.c_str() : nullptr);
  }

  int m_nTopRow = 0;

 private:
  // 0 before the window is ready to draw.
  int PaintCells(const DibImage& sheet, const std::vector<int>& graphics, int selected, COLORREF background);
  void ShowSelection(int selected, const char* name);

  DLG_CLASS& m_Dialog;
  EditWindow m_nSlot;
  int m_nPlacedY = kNoPlace;
  static constexpr int kNoPlace = -1000;
};
