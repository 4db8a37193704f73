// The compatibility-type page of the database sheet (tab 4): the types'
// names and, per type, its influences against other types, each edited in
// the influence dialog.
#pragma once

#include <string>

#include "datamodel/compati.h"
#include "editor/database/db_list_page.h"
#include "editor/database/dlg_infl.h"
#include "framework/ctrl_editstr_class.h"

// Control ids of the compatibility-type page.
enum DbSkillTypeId {
  IDC_TYPE_LIST = 1640,
  IDC_TYPE_NAME = 1044,
  IDC_INFL_LIST = 1638,
  IDC_INFL_INSERT = 1635,
  IDC_INFL_EDIT = 1636,
  IDC_INFL_DELETE = 1637,
  IDA_INFL_LIST = 130,
  IDM_INFL_LIST = 169,
};

class DLG_DBSKILLTYPE : public DB_LIST_PAGE<DLG_DBSKILLTYPE, cCompatiType> {
 public:
  DLG_DBSKILLTYPE(int resourceId, DLG_CLASS* parent, WindowList* list);
  ~DLG_DBSKILLTYPE() override;

  VECTOR_CLASS<CTRL_EDITSTR_CLASS> m_Strs;
  CTRL_LIST_CLASS<cInfl> m_InflList;
  // The running influence dialog, if any.
  DLG_INFL* m_lpInfl = nullptr;

 protected:
  void AddPageCtrls() override;
  void OnPageCommand(WORD id, WORD code) override;

 private:
  int RunInflCommand(WORD id, WORD code);
};

// Row texts: a type's name; an influence as "<type> に対して <rate> <op>
// <value>", the type looked up in the database's table with a bound ("？"
// past its end).
void CompatiTypeRowText(std::string* text, int index, cCompatiType* record);
void InflRowText(std::string* text, int index, cInfl* infl);
