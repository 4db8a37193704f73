// The real open and save file chooser: a modal dialog with the folder list,
// the file list, the file-name edit, the file-type combo and OK / Cancel,
// listing folders through FindFirstFileA. The display back end installs it
// as the FileChooserService when a person answers the choosers.
#pragma once

#include <string>
#include <vector>

#include "platform/ui/winuser.h"

namespace ui {

class FileChooserDialog : public FileChooserService {
 public:
  BOOL Choose(OPENFILENAMEA& ofn, bool save) override;
};

// Control ids of the chooser dialog.
inline constexpr int kChooserFolderText = 1090;
inline constexpr int kChooserFolders = 1121;
inline constexpr int kChooserFiles = 1120;
inline constexpr int kChooserName = 1152;
inline constexpr int kChooserTypes = 1136;

// The patterns of filter entry `index` (1-based; 0 counts as 1) of a
// lpstrFilter block ("説明\0*.a;*.b\0...\0\0"); "*.*" without a filter.
std::vector<std::string> ChooserPatterns(const char* filter, DWORD index);
// The descriptions of a filter block, in order.
std::vector<std::string> ChooserFilterNames(const char* filter);
// Case-insensitive wildcard match of a file name ("*" and "?"); "*.*"
// matches names without a dot too.
bool ChooserNameMatches(const std::string& name, const std::string& pattern);

// A folder's sub-folders ("..", then names) and matching files, each sorted.
struct ChooserListing {
  std::vector<std::string> folders;
  std::vector<std::string> files;
};
ChooserListing ListChooserFolder(const std::string& folder, const std::vector<std::string>& patterns);

// The folder a sub-folder entry leads to ("..": the parent; "." is the
// working folder). Paths use backslashes.
std::string ChooserEnter(const std::string& folder, const std::string& entry);
// Writes the chosen folder and name into ofn the way Win32 does
// (lpstrFile, nFileOffset, nFileExtension, lpstrFileTitle), adding
// lpstrDefExt to a name without an extension. FALSE when lpstrFile is too
// small.
BOOL ChooserFillResult(OPENFILENAMEA& ofn, const std::string& folder, std::string name);

}  // namespace ui
