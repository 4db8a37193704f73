// System page 10 of the database sheet (tab 24): an empty page that edits
// nothing.
#pragma once

#include "editor/database/db_system_page.h"

class DLG_DBSYSTEM_10 : public DB_SYSTEM_PAGE<DLG_DBSYSTEM_10> {
 public:
  DLG_DBSYSTEM_10(int resourceId, DLG_CLASS* parent, WindowList* list);
};
