// The position groups of the open stage (resource 146): a list of the
// groups 1..n-1 of a working copy of the stage's group vector, with new,
// clear, count, the cut/copy/paste keys and the cell editor. The stage's
// vector changes on OK only, except that a stage with fewer than two
// groups is grown to two when the dialog is built.
#pragma once

#include "datamodel/group_pos.h"
#include "framework/ctrl_button_class.h"
#include "framework/ctrl_list_class.h"
#include "framework/dlg_base.h"

class DLG_GROUPPOS_SET;

class DLG_GROUPPOS : public DLG_BASE<DLG_GROUPPOS> {
 public:
  DLG_GROUPPOS(DLG_CLASS* parent, WindowList* list);
  ~DLG_GROUPPOS() override;

  INT_PTR DlgProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) override;
  void OnInitDialog(WPARAM wParam, LPARAM lParam) override;
  void OnCommand(WPARAM wParam, LPARAM lParam) override;

  // The group of the selected row in the working copy; null for no row or
  // the append line.
  cGroupPos* SelectedGroup();
  // Runs the cell editor on the selected group, the other windows hidden
  // meanwhile; its result (0 when no group is selected).
  INT_PTR EditSelected();

  VECTOR_CLASS<cGroupPos> m_vWork;  // the working copy, entry 0 included
  CTRL_LIST_CLASS<cGroupPos> m_List;
  DLG_GROUPPOS_SET* m_lpSet = nullptr;  // the cell editor while it runs

 private:
  void AskCount();

  ListSetup<cGroupPos> m_ListSetup;
  CTRL_BUTTON_CLASS m_CountButton;
};

// The list row of a group: "%-8s 中心座標(%d,%d)".
void GroupPosRowText(std::string* text, int index, cGroupPos* group);
