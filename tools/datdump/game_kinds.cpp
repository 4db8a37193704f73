/*
 * Adds the save files, matched by file name pattern, as a record kind.
 */
#include "tools/datdump/game_kinds.h"

#include "datamodel/record_kinds.h"
#include "game/rules/save_data.h"

void RegisterGameRecordKinds() {
  RegisterRecordKind("Save", {"SaveData??.dat"}, false, MakeRecord<cSaveData>);
}
