// System page 9 of the database sheet (tab 23): the characters' map and battle
// menus, three battle messages and the keys the game looks up in
// "System.ini".
#pragma once

#include "editor/database/db_system_page.h"

class DLG_DBSYSTEM_9 : public DB_SYSTEM_PAGE<DLG_DBSYSTEM_9> {
 public:
  DLG_DBSYSTEM_9(int resourceId, DLG_CLASS* parent, WindowList* list);
};
