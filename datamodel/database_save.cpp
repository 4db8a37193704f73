#include "datamodel/database_save.h"

#include <cstdio>

#include "platform/core/safe_save_group.h"

int FinishDatabaseSave() { return FinishSaveGroups("data\\database") ? 1 : 0; }

std::string UnfinishedDatabaseSaveText(DWORD error) {
  std::string why;
  switch (error) {
    case ERROR_INVALID_DATA:
      why = "記録の内容が正しくないため、実行しませんでした。";
      break;
    case ERROR_ACCESS_DENIED:
      why = "フォルダに書き込めません。";
      break;
    case ERROR_DISK_FULL:
      why = "ディスクの空き容量が足りません。";
      break;
    default: {
      char code[48];
      std::snprintf(code, sizeof code, "エラー %lu が起きました。", static_cast<unsigned long>(error));
      why = code;
    }
  }
  return "中断された保存（data\\database\\.cvcommit）を完了できません。\n" + why;
}
