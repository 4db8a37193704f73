/*
 * Brings an interrupted save under "data\database" to its end and turns Win32 error codes into
 * Japanese texts for message boxes and the report log. FinishDatabaseSave passes the folder to
 * FinishSaveGroups. UnfinishedDatabaseSaveText explains why that failed, first checking whether an
 * access-denied error comes from a folder that cannot be listed. TellSaveFailure and
 * LogSaveFailure read the last error and word it through SaveErrorText.
 */
#include "datamodel/database_save.h"

#include <cstdio>

#include "platform/core/find_files.h"
#include "platform/core/safe_save_group.h"
#include "reportlog/report_log.h"

namespace {

// The first folder on the way to the database files that may not be read
// ("" when each can be).
std::string UnreadableFolder() {
  // The parent folder is tried first, so "data" is named before "data\\database". Errors other
  // than access denied are passed over.
  for (const char* folder : {"data", "data\\database"}) {
    WIN32_FIND_DATAA found;
    HANDLE find = FindFirstFileA((std::string(folder) + "\\*").c_str(), &found);
    if (find != INVALID_HANDLE_VALUE) {
      FindClose(find);
    } else if (GetLastError() == ERROR_ACCESS_DENIED) {
      return folder;
    }
  }
  return "";
}

}  // namespace

int FinishDatabaseSave() { return FinishSaveGroups("data\\database") ? 1 : 0; }

std::string UnfinishedDatabaseSaveText(DWORD error) {
  // No record was even looked at.
  if (error == ERROR_ACCESS_DENIED) {
    const std::string folder = UnreadableFolder();
    // When each folder can be listed, the function falls through to the general text about the
    // interrupted save.
    if (!folder.empty()) return folder + " フォルダを読み取れません。";
  }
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
    case ERROR_FILE_TOO_LARGE:
      return "ファイルが大きすぎます。";
    case ERROR_DISK_FULL:
      return "ディスクの空き容量が足りません。";
    case ERROR_PATH_NOT_FOUND:
      return "フォルダが見つかりません。";
    case ERROR_FILENAME_EXCED_RANGE:
      return "パスが長すぎます。";
    case ERROR_SYMLINK_CLASS_DISABLED:
      return "ゲームのフォルダの外を指すリンクがあるため、書き込みませんでした。";
    // Any other code is shown by its number. snprintf cuts the text off at 47 bytes.
    default: {
      char code[48];
      std::snprintf(code, sizeof code, "エラー %lu が起きました。", static_cast<unsigned long>(error));
      return code;
    }
  }
}

int TellSaveFailure(const char* path) {
  const std::string why = SaveErrorText(GetLastError());
  LogPrintfBox("%s の保存に失敗しました！\n%s", path, why.c_str());
  return 0;
}

std::string LogSaveFailure(const char* path) {
  // Taken before LogLinkOutRefusal, whose own work may change the last error. It is put back at
  // the end so the caller still sees the save's error.
  const DWORD error = GetLastError();
  std::string line = LogLinkOutRefusal(path);
  // An empty line from LogLinkOutRefusal means it logged nothing, so the general line is built and
  // logged here instead.
  if (line.empty()) {
    line = std::string(path) + " の保存に失敗しました。\n" + SaveErrorText(error);
    LogPrintf("%s", line.c_str());
  }
  SetLastError(error);
  return line;
}
