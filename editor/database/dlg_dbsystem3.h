// System page 3 of the database sheet (tab 17): battle and turn-switch
// modes, the coefficients of the battle formulas, damage corrections and
// the difficulty. It shows the action counts the settings give two units
// of equal agility.
#pragma once

#include <string>

#include "editor/database/db_system_page.h"

class DLG_DBSYSTEM_3 : public DB_SYSTEM_PAGE<DLG_DBSYSTEM_3> {
 public:
  DLG_DBSYSTEM_3(int resourceId, DLG_CLASS* parent, WindowList* list);
  // The controls of the chosen turn-switch mode on, the other mode's off;
  // the reference action counts from the values shown.
  void UpdateEnable() override;
  // Party variables 1 and up, numbered, for the difficulty combo.
  void MakePtValList();

  VECTOR_CLASS<std::string> m_vPtValNames;

 protected:
  void OnReloaded() override;
  bool EnablesOn(WORD id) override;

 private:
  void ShowActionCounts(int turnMode);
  int ShownInt(int id);
};
