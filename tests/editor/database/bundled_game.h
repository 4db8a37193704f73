// The bundled game's database, settings, world map, common variables and
// the sheets the pages preview, read once per test program (in a folder of
// its own) and lent to a test on demand; and PNG snapshots of the sheet.
#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "datamodel/database.h"
#include "datamodel/g_val_info.h"
#include "datamodel/label_tables.h"
#include "datamodel/land.h"
#include "datamodel/system.h"
#include "datamodel/tables.h"
#include "datamodel/world_map.h"
#include "framework/image/dib_image.h"
#include "tests/support/temp_folder.h"

struct BundledGame {
  cDatabase database;
  cSystem system;
  cWorldMap worldMap;
  VECTOR_CLASS<cLand> lands;
  VECTOR_CLASS<cGValInfo> variables;
  DibImage mapChips;
  DibImage worldChips;
  DibImage symbols;
  bool loaded = false;
};

// Kept for the whole program (never destroyed: its images outlive no
// platform state that way).
inline BundledGame& Bundled() {
  static BundledGame* game = [] {
    auto* g = new BundledGame;
    TempFolder folder;
    namespace fs = std::filesystem;
    std::error_code ec;
    fs::copy(fs::path(CV_DEFAULT_GAME_DIR) / "default", "data", fs::copy_options::recursive, ec);
    fs::copy(fs::path(CV_DEFAULT_GAME_DIR) / "image", "image", fs::copy_options::recursive, ec);
    g->loaded = !ec && LoadGValInfoTable(g_GValInfoTable, g_aDataPath[6]) && g_Database.LoadFiles() &&
                g_System.LoadFile(g_aDataPath[26]);
    UpdateOuterLimits();
    g->loaded = g->loaded && LoadLandTable(g_LandTable, g_aDataPath[17]) &&
                g_WorldMap.LoadFile(g_aDataPath[10]) && g->mapChips.Load("image\\MapChip.png", 24, 0, 0, 0) &&
                g->worldChips.Load("image\\WorldMapChip.png", 24, 0, 0, 0) &&
                g->symbols.Load("image\\Symbol.png", 24, 0, 0, 0);
    g->database = g_Database;
    g->system = g_System;
    g->worldMap = g_WorldMap;
    g->lands = g_LandTable;
    g->variables = g_GValInfoTable;
    return g;
  }();
  return *game;
}

// Puts the bundled game's tables into the globals and its chip sheets into
// the image table; false when the game could not be read.
inline bool UseBundledGame() {
  BundledGame& game = Bundled();
  if (!game.loaded) return false;
  g_Database = game.database;
  g_System = game.system;
  g_WorldMap = game.worldMap;
  g_LandTable = game.lands;
  g_GValInfoTable = game.variables;
  UpdateOuterLimits();
  auto copy = [](DibImage& target, const DibImage& source) {
    return target.Create(source.Width(), source.Height(), 32, 0) &&
           (target.Blt(0, 0, source.Width(), source.Height(), source, 0, 0, 1), true);
  };
  return copy(ImageTable(IMG_MAPCHIP), game.mapChips) && copy(ImageTable(IMG_WORLDMAPCHIP), game.worldChips);
}

// The same game for the pages that need only its database tables or one
// sheet.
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
