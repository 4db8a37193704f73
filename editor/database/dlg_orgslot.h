// The organisation-slot dialog of the class page: whether the class uses
// slots of its own for one skill list, and those slots, edited on a copy
// that OK writes back.
#pragma once

#include <string>

#include "datamodel/slot.h"
#include "framework/ctrl_button_class.h"
#include "framework/ctrl_check_class.h"
#include "framework/ctrl_list_class.h"
#include "framework/dlg_base.h"

// Ids of the organisation-slot dialog.
enum DlgOrgSlotId {
  IDD_ORGSLOT = 223,
  IDC_ORGSLOT_LIST = 1074,
  IDC_ORGSLOT_OWN = 1622,
  IDC_ORGSLOT_NEW = 1070,
  IDC_ORGSLOT_EDIT = 1077,
  IDC_ORGSLOT_CLEAR = 1071,
  IDC_ORGSLOT_COUNT = 1072,
};

class DLG_ORGSLOT : public DLG_BASE<DLG_ORGSLOT> {
 public:
  // record: the class's slot list for skill list `list`; anchor: the
  // calling list.
  DLG_ORGSLOT(DLG_CLASS* parent, WindowList* windows, CTRL_CLASS* anchor, cOrgSlotList* record, int list);

  void OnInitDialog(WPARAM wParam, LPARAM lParam) override;
  void OnCommand(WPARAM wParam, LPARAM lParam) override;
  INT_PTR DlgProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) override;
  // The list and its buttons follow the own-slots check box.
  void EnableSlots();

  int m_nList = 0;
  VECTOR_CLASS<cSlot> m_vWork;
  CTRL_LIST_CLASS<cSlot> m_List;
  VECTOR_CLASS<CTRL_CHECK_CLASS<int>> m_Checks;
  VECTOR_CLASS<CTRL_BUTTON_CLASS> m_Buttons;

 private:
  int RunCommand(WORD id, WORD code);
  int ClearSlots();
  // Edits the current slot in the slot dialog; 1 after OK.
  int EditSlot();
  int AskCount();
};

// Row text: "無制限" for a slot that takes every category, else each
// category's name followed by a blank. A category past the skill list's is
// set to 0 as the text is built.
void SlotRowText(std::string* text, int index, cSlot* slot);
