/*
 * Runs the browse button's file chooser to get a path relative to the game folder, and derives an
 * entry's name from a file path by dropping its folders and extension.
 */
#include "editor/database/db_media_page.h"

#include "framework/base/paths.h"
#include "framework/file_dialogs.h"
#include "platform/core/cp932.h"

int ChooseRelativeFile(HWND owner, const MediaBrowse& browse, std::string* path) {
  char buffer[MAX_PATH] = {};
  if (!ChooseOpenFile(owner, buffer, sizeof buffer, browse.lpFolder, browse.lpTitle, browse.lpFilter,
                      browse.lpExtension, 0, nullptr))
    return -1;
  // A path on another drive fails here, so *path is left as it was.
  if (!MakeRelativePath(buffer)) return 0;
  *path = buffer;
  return 1;
}

bool NameFromFile(const std::string& path, std::string* name) {
  // A 0x5C byte that ends a double-byte character is no separator.
  size_t start = 0;
  for (size_t i = 0; i < path.size(); ++i) {
    // A lead byte takes its trail byte with it, so only a backslash standing alone can move start.
    if (_ismbblead(static_cast<unsigned char>(path[i])) && i + 1 < path.size()) {
      ++i;
      continue;
    }
    if (path[i] == '\\') start = i + 1;
  }
  const std::string file = path.substr(start);
  // The last dot counts: "bgm\town.theme.wav" gives "town.theme".
  const size_t dot = file.rfind('.');
  if (dot == std::string::npos) return false;
  *name = file.substr(0, dot);
  return true;
}
