#include "framework/base/default_data.h"

#include <string>

#include "datamodel/label_tables.h"
#include "platform/core/files.h"
#include "platform/core/services.h"
#include "platform/core/shell_file_operation.h"

namespace {

bool IsFolder(const char* path) {
  DWORD attributes = GetFileAttributesA(path);
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}

// A silent copy or delete of a whole folder.
bool ShellFolderOperation(UINT function, const std::string& from, const std::string& to) {
  std::string source = from + '\0', target = to + '\0';
  SHFILEOPSTRUCTA operation{};
  operation.wFunc = function;
  operation.pFrom = source.c_str();
  operation.pTo = function == FO_COPY ? target.c_str() : nullptr;
  operation.fFlags = FOF_NOCONFIRMATION | FOF_SILENT | FOF_MULTIDESTFILES;
  return SHFileOperationA(&operation) == 0;
}

// Named from the game folder, so that the copy is written under its rule.
std::string WithoutSlash(const char* path) {
  std::string text = path;
  while (!text.empty() && (text.back() == '\\' || text.back() == '/')) text.pop_back();
  return text;
}

}  // namespace

int CreateDefaultData(HWND owner) {
  const char* data = DataPath(0);
  if (IsFolder(data)) return 1;
  if (!IsFolder(DataPath(1))) return 0;
  if (MessageBoxA(owner, "データが存在しません！デフォルトデータを作成しますか？\n", "デフォルトデータ作成の確認",
                  MB_YESNO) != IDYES)
    return 0;
  std::string from = WithoutSlash("default"), to = WithoutSlash(data);
  if (ShellFolderOperation(FO_COPY, from, to)) return 1;
  ShellFolderOperation(FO_DELETE, to, "");
  return 0;
}
