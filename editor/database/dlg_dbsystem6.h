// System page 6 of the database sheet (tab 20): the organisation menu with its
// sub-menus, confirmations, shop and skill-list texts, and the initial
// window look. Each command's check box enables its name, except on the
// configuration menu.
#pragma once

#include "editor/database/db_system_page.h"

class DLG_DBSYSTEM_6 : public DB_SYSTEM_PAGE<DLG_DBSYSTEM_6> {
 public:
  DLG_DBSYSTEM_6(int resourceId, DLG_CLASS* parent, WindowList* list);
};
