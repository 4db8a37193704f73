// System page 1 of the database sheet (tab 15): the game name and the rules
// of random stat growth, random sense increases and random stat changes.
#pragma once

#include <string>

#include "editor/database/db_system_page.h"

class DLG_DBSYSTEM : public DB_SYSTEM_PAGE<DLG_DBSYSTEM> {
 public:
  DLG_DBSYSTEM(int resourceId, DLG_CLASS* parent, WindowList* list);
  // The scout variable by "scout power on", the random change's amount and
  // count by "random change on".
  void UpdateEnable() override;
  // Party variables 1 and up, numbered, for the scout-power combo.
  void MakePtValList();

  VECTOR_CLASS<std::string> m_vPtValNames;

 protected:
  void OnReloaded() override;
};
