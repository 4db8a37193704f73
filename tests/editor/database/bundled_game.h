// The bundled game for the page snapshots: its database tables, read from
// the game folder once per test program, and its image sheets.
#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "datamodel/database.h"
#include "framework/image/dib_image.h"

namespace bundled {

// g_Database := the bundled game's tables (the files are read on the first
// call only; the working folder must be a temporary one).
inline void UseDatabase() {
  static std::unique_ptr<cDatabase> cache;
  if (!cache) {
    namespace fs = std::filesystem;
    fs::create_directories("data/database");
    for (const auto& entry : fs::directory_iterator(fs::path(CV_DEFAULT_GAME_DIR) / "default" / "database"))
      fs::copy_file(entry.path(), fs::path("data/database") / entry.path().filename(),
                    fs::copy_options::overwrite_existing);
    g_Database.LoadFiles();
    cache = std::make_unique<cDatabase>();
    *cache = g_Database;
  }
  g_Database = *cache;
}

// Loads "image/<file>" of the bundled game into an image-table entry, as
// the editor loads its sheets; 1 on success.
inline int LoadSheet(int entry, const char* file, int withMask) {
  const std::string path = std::string(CV_DEFAULT_GAME_DIR) + "/image/" + file;
  return ImageTable(entry).Load(path.c_str(), 24, withMask, 0, 0);
}

}  // namespace bundled
