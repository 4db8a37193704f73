#include "datamodel/database_save.h"

#include <cstdio>

#include "platform/core/safe_save_group.h"

int FinishDatabaseSave() { return FinishSaveGroups("data\\database") ? 1 : 0; }

std::string UnfinishedDatabaseSaveText(DWORD error) {
  return "中断された保存（data\\database\\.cvcommit）を完了できません。\n" + SaveErrorText(error);
}

std::string SaveErrorText(DWORD error) {
  switch (error) {
    case ERROR_INVALID_DATA:
      return "記録の内容が正しくないため、実行しませんでした。";
    case ERROR_READ_FAULT:
      return "記録を読み取れません。";
    case ERROR_ACCESS_DENIED:
      return "書き込みが許可されていません。";
    case ERROR_DISK_FULL:
      return "ディスクの空き容量が足りません。";
    case ERROR_SYMLINK_CLASS_DISABLED:
      return "ゲームのフォルダの外を指すリンクがあるため、書き込みませんでした。";
    default: {
      char code[48];
      std::snprintf(code, sizeof code, "エラー %lu が起きました。", static_cast<unsigned long>(error));
      return code;
    }
  }
}
