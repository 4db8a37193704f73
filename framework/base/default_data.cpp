#include "framework/base/default_data.h"

#include <string>

#include "datamodel/database_save.h"
#include "datamodel/label_tables.h"
#include "platform/core/files.h"
#include "platform/core/services.h"
#include "platform/core/shell_file_operation.h"
#include "reportlog/report_log.h"

namespace {

bool IsFolder(const char* path) {
  DWORD attributes = GetFileAttributesA(path);
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}

// A silent copy or delete of a whole folder; 0 or the error.
int ShellFolderOperation(UINT function, const std::string& from, const std::string& to) {
  std::string source = from + '\0', target = to + '\0';
  SHFILEOPSTRUCTA operation{};
  operation.wFunc = function;
  operation.pFrom = source.c_str();
  operation.pTo = function == FO_COPY ? target.c_str() : nullptr;
  operation.fFlags = FOF_NOCONFIRMATION | FOF_SILENT | FOF_MULTIDESTFILES;
  return SHFileOperationA(&operation);
}

// Named from the game folder, so that the copy is written under its rule.
std::string WithoutSlash(const char* path) {
  std::string text = path;
  while (!text.empty() && (text.back() == '\\' || text.back() == '/')) text.pop_back();
  return text;
}

// The start ends: error is why the copy failed, 0 when none was made.
int NotCreated(DWORD error) {
  SetLastError(error);
  return 0;
}

}  // namespace

int CreateDefaultData(HWND owner) {
  // A copy cut off by a kill left its staging folder beside "data\".
  RemoveCutOffCopies(".");
  const char* data = DataPath(0);
  if (IsFolder(data)) return 1;
  if (!IsFolder(DataPath(1))) return NotCreated(ERROR_SUCCESS);
  if (MessageBoxA(owner, "データが存在しません！デフォルトデータを作成しますか？\n",
                  "デフォルトデータ作成の確認", MB_YESNO) != IDYES)
    return NotCreated(ERROR_SUCCESS);
  std::string from = WithoutSlash("default"), to = WithoutSlash(data);
  const int error = ShellFolderOperation(FO_COPY, from, to);
  if (error == 0) return 1;
  ShellFolderOperation(FO_DELETE, to, "");
  return NotCreated(error);
}

std::string DefaultDataCopyText(DWORD error) {
  switch (error) {
    case ERROR_CANT_RESOLVE_FILENAME:
      return "「default」フォルダの中に、自分を含むフォルダを指すリンクか、リンクの輪があります。";
    case ERROR_BAD_FILE_TYPE:
      return "「default」フォルダの中に、ファイルでもフォルダでもないもの（パイプやデバイス）があります。";
    case ERROR_FILENAME_EXCED_RANGE:
      return "「default」フォルダの階層が深すぎるか、中身が多すぎます。";
    case ERROR_FILE_TOO_LARGE:
      return "「default」フォルダの中に、大きすぎるファイルがあります。";
    case DE_ACCESSDENIEDSRC:
      return "「default」フォルダの中に、読み取りが許可されていないファイルかフォルダがあります。";
    case ERROR_READ_FAULT:
      return "「default」フォルダの中のファイルを読み取れません。";
    case ERROR_OPERATION_ABORTED:
      return "終了が求められたため、コピーを中止しました。";
    default:
      return SaveErrorText(error);
  }
}

void ReportDefaultDataFailure(DWORD error) {
  const char* text = "「data」フォルダの作成に失敗…\n「default」フォルダに問題がある可能性があります。";
  if (error == ERROR_SUCCESS)
    LogPrintfBox("%s", text);
  else if (error == ERROR_OPERATION_ABORTED)  // the program is ending: no box to hold it
    LogPrintf("%s\n%s", text, DefaultDataCopyText(error).c_str());
  else
    LogPrintfBox("%s\n%s", text, DefaultDataCopyText(error).c_str());
}
