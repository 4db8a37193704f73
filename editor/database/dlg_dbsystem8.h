// System page 8 of the database sheet (tab 22): the map menu, the rule check, the
// terrain information and the test menu with their confirmations.
#pragma once

#include "editor/database/db_system_page.h"

class DLG_DBSYSTEM_8 : public DB_SYSTEM_PAGE<DLG_DBSYSTEM_8> {
 public:
  DLG_DBSYSTEM_8(int resourceId, DLG_CLASS* parent, WindowList* list);
};
