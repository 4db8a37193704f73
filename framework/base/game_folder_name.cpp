/*
 * Checks the working folder's name through game_folder::GameFolderName. Start is refused, with a
 * box naming the folder, when the name holds a backslash or changes in the stored form.
 */
#include "framework/base/game_folder_name.h"

#include <unistd.h>

#include <cerrno>
#include <string>
#include <vector>

#include "platform/core/cp932.h"
#include "platform/core/game_folder.h"
#include "reportlog/report_log.h"

namespace {

// The folder's name as it can be shown (what does not convert is left out).
std::string ShownFolder() {
  std::vector<char> cwd(4096);
  // The buffer starts at 4096 bytes and doubles on ERANGE. Any other error shows an empty name.
  while (!getcwd(cwd.data(), cwd.size())) {
    if (errno != ERANGE) return "";
    cwd.resize(cwd.size() * 2);
  }
  std::string shown;
  // The name is converted from UTF-8 to CP932 so the box can show it.
  cp932::FromUtf8(cwd.data(), shown);
  return shown;
}

}  // namespace

bool CheckGameFolderName() {
  switch (game_folder::GameFolderName()) {
    case game_folder::FolderName::kReadsBack:
      return true;
    case game_folder::FolderName::kHoldsBackslash:
      ErrorBoxPrintf(
          "ゲームのフォルダ %s の名前に「\\」があるため、起動できません。\n"
          "「\\」はフォルダの区切りとして読まれ、フォルダの外に書き込むおそれがあります。"
          "フォルダの名前を変えてください。",
          ShownFolder().c_str());
      return false;
    case game_folder::FolderName::kChangesInStoredForm:
      ErrorBoxPrintf(
          "ゲームのフォルダ %s の名前に、ファイルの位置として保存できない文字があるため、起動できません。\n"
          "フォルダの名前を変えてください。",
          ShownFolder().c_str());
      return false;
  }
  // A value outside the listed cases also refuses start.
  return false;
}
