// System page 7 of the database sheet (tab 21): the training menu with its two
// sub-menus and battle texts, the world map's confirmation and the
// preparation menu before a stage.
#pragma once

#include "editor/database/db_system_page.h"

class DLG_DBSYSTEM_7 : public DB_SYSTEM_PAGE<DLG_DBSYSTEM_7> {
 public:
  DLG_DBSYSTEM_7(int resourceId, DLG_CLASS* parent, WindowList* list);
};
