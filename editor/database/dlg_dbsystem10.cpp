/*
 * A page with no controls, so only the base page's behaviour applies.
 */
#include "editor/database/dlg_dbsystem10.h"

DLG_DBSYSTEM_10::DLG_DBSYSTEM_10(int resourceId, DLG_CLASS* parent, WindowList* list)
    : DB_SYSTEM_PAGE(resourceId, parent, list, 1) {}
