// System page 2 of the database sheet (tab 16): corrections of enemies that
// follow their class, the money and cost variables, skill sale price, the
// experience formula and two turn rules. No control is ever disabled.
#pragma once

#include <string>

#include "editor/database/db_system_page.h"

class DLG_DBSYSTEM_2 : public DB_SYSTEM_PAGE<DLG_DBSYSTEM_2> {
 public:
  DLG_DBSYSTEM_2(int resourceId, DLG_CLASS* parent, WindowList* list);
  // Party variables 1 and up, numbered, for the four variable combos.
  void MakePtValList();

  VECTOR_CLASS<std::string> m_vPtValNames;

 protected:
  void OnReloaded() override;
};
