// The cell editor of one position group (resource 147): the stage map at
// 640 x 480 pixels with both scroll bars, where a click adds or removes
// the cell under the mouse, and the group's name and centre below it. It
// edits a group of the group dialog's working copy; its cells only on OK.
#pragma once

#include "datamodel/group_pos.h"
#include "datamodel/value_functions.h"
#include "framework/ctrl_editstr_class.h"
#include "framework/ctrl_editval_class.h"
#include "framework/dlg_base.h"

class DLG_GROUPPOS_SET : public DLG_BASE<DLG_GROUPPOS_SET> {
 public:
  // The client area without its bars, and the strip under the view.
  static constexpr int kClientWidth = 640;
  static constexpr int kClientHeight = 510;
  static constexpr int kStripHeight = 30;

  DLG_GROUPPOS_SET(DLG_CLASS* parent, WindowList* list, cGroupPos* group);

  INT_PTR DlgProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) override;
  void OnInitDialog(WPARAM wParam, LPARAM lParam) override;
  // OK stores the name, centre and cells into the group; Cancel keeps it.
  void OnCommand(WPARAM wParam, LPARAM lParam) override;
  // Remembers the cell under the mouse as the shared cursor cell.
  void OnMouseMove(WPARAM wParam, LPARAM lParam) override;
  // Toggles the cell under the mouse.
  void OnLButtonDown(WPARAM wParam, LPARAM lParam) override;
  // The map, grid and the group's markers; the cursor cell in the status bar.
  void OnPaint() override;
  // Also the clicked cells against the group's.
  bool HoldsEdits() override;

  // The cell under a client point; 0 when the point is outside the view.
  int CellAt(int x, int y, GridPoint* cell) const;
  // Appends the cell when it is not in the group, else removes it.
  void ToggleCell(const GridPoint& cell);

  VECTOR_CLASS<GridPoint> m_vCells;  // the edited cells, in the order added
  int m_nScrollX = 0;                // first visible column
  int m_nScrollY = 0;                // first visible row

 private:
  void BindControls();
  void PlaceControls();
  void PlaceBars();

  cGroupPos* m_lpGroup;
  CTRL_EDITSTR_CLASS m_Name;
  CTRL_EDITVAL_CLASS<int> m_CenterX, m_CenterY;
};
