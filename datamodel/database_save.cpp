#include "datamodel/database_save.h"

#include "platform/core/safe_save_group.h"

int FinishDatabaseSave() { return FinishSaveGroups("data\\database") ? 1 : 0; }
