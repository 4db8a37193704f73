// The sense dialog of the class page: the class's sense (0 to 99) for each
// category of one skill list, edited on a copy that OK writes back.
#pragma once

#include <string>

#include "framework/ctrl_list_class.h"
#include "framework/dlg_base.h"

// Ids of the sense dialog.
enum DlgSenseId {
  IDD_SENSE = 216,
  IDC_SENSE_LIST = 1543,
  IDC_SENSE_EDIT = 1226,
};

class DLG_SENSE : public DLG_BASE<DLG_SENSE> {
 public:
  // senses: the class's sense vector for skill list `list`; anchor: the
  // calling list.
  DLG_SENSE(DLG_CLASS* parent, WindowList* windows, CTRL_CLASS* anchor, VECTOR_CLASS<int>* senses, int list);

  void OnInitDialog(WPARAM wParam, LPARAM lParam) override;
  void OnCommand(WPARAM wParam, LPARAM lParam) override;

  int m_nList = 0;
  VECTOR_CLASS<int> m_vWork;
  CTRL_LIST_CLASS<int> m_List;

 private:
  void EditSense();
};

// Row text: the category's name (bounded: "？" past the skill list's) and
// the sense.
void SenseDialogRowText(std::string* text, int index, int* sense);
