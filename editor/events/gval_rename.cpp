#include "editor/events/gval_rename.h"

#include "datamodel/database_save.h"
#include "datamodel/g_val_info.h"
#include "datamodel/tables.h"
#include "framework/failed_saves.h"
#include "framework/input_dialogs.h"
#include "framework/name_lists.h"
#include "reportlog/report_log.h"

namespace {

constexpr const char* kGValInfoPath = "data\\GValInfo.dat";

}  // namespace

void BuildVariableNames(VECTOR_CLASS<std::string>& names) { MakeVarNameList(names, g_GValInfoTable); }

int RenameCommonVar(DLG_CLASS* dialog, int number, CTRL_CLASS* anchor, int saveNow) {
  if (number <= 0 || number >= static_cast<int>(g_GValInfoTable.size())) {
    MessageBeep(MB_OK);
    return 0;
  }
  std::string name = g_GValInfoTable.At(number).m_strName;
  if (!InputVariableName(dialog, dialog->m_lpWindowList, &name, anchor, 1)) return 0;
  g_GValInfoTable.At(number).m_strName = name;
  auto save = [] { return SaveTableFile(g_GValInfoTable, kGValInfoPath); };
  if (!saveNow) {
    // Left to a later write; held meanwhile, so that every end writes it
    // before it goes (and asks, or is refused, while it cannot).
    HoldFailedSave(kGValInfoPath, save);
    return 1;
  }
  if (!NoteSave(save(), kGValInfoPath, save)) TellSaveFailure(kGValInfoPath);
  return 1;
}
