// The party-variable page of the database sheet (tab 6): display names,
// units, bounds and display switches given to common variables, and a
// button that renames the chosen common variable itself.
#pragma once

#include <string>

#include "datamodel/media.h"
#include "editor/database/db_list_page.h"
#include "framework/ctrl_check_class.h"
#include "framework/ctrl_combo_class.h"
#include "framework/ctrl_editstr_class.h"
#include "framework/ctrl_editval_class.h"

// Control ids of the party-variable page.
enum DbPtValId {
  IDC_PTVAL_LIST = 1387,
  IDC_PTVAL_MIN = 1421,
  IDC_PTVAL_MAX = 1423,
  IDC_PTVAL_NAME = 1044,
  IDC_PTVAL_UNIT = 1385,
  IDC_PTVAL_SHOW_STATUS = 1425,
  IDC_PTVAL_SHOW_SAVE = 1426,
  IDC_PTVAL_VARIABLE = 1309,
  IDC_PTVAL_RENAME = 1250,
};

class DLG_DB_PTVAL : public DB_LIST_PAGE<DLG_DB_PTVAL, cPtVal> {
 public:
  DLG_DB_PTVAL(int resourceId, DLG_CLASS* parent, WindowList* list);

  // Renames the common variable combo 1309 shows, straight in the global
  // table (a beep when none is chosen).
  void RenameVariable();

  VECTOR_CLASS<CTRL_EDITVAL_CLASS<int>> m_Vals;
  VECTOR_CLASS<CTRL_EDITSTR_CLASS> m_Strs;
  VECTOR_CLASS<CTRL_CHECK_CLASS<int>> m_Checks;
  VECTOR_CLASS<CTRL_COMBO_CLASS<int>> m_Combos;
  VECTOR_CLASS<CTRL_BUTTON_CLASS> m_Buttons;
  VECTOR_CLASS<std::string> m_vVarNames;

 protected:
  void AddPageCtrls() override;
  void OnPageCommand(WORD id, WORD code) override;
};

// A row shows the variable's name.
void PtValRowText(std::string* text, int index, cPtVal* record);
