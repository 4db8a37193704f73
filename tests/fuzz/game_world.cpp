/*
 * Loads the bundled game's database into the globals once per process. LoadFuzzGame links a "data"
 * folder inside the scratch area to the game's "default" folder, makes the scratch area the
 * working folder and reads every table and world file. It then numbers the rows and returns the
 * working folder to the scratch folder. The first call's result is kept in a function-local
 * static, so later calls neither reload nor change folder.
 */
#include "tests/fuzz/game_world.h"

#include <cstdlib>
#include <filesystem>

#include "datamodel/data_file.h"
#include "datamodel/database.h"
#include "datamodel/event.h"
#include "datamodel/land.h"
#include "datamodel/system.h"
#include "datamodel/tables.h"
#include "datamodel/world_map.h"
#include "platform/core/files.h"
#include "tests/fuzz/scratch_file.h"

namespace {

// Sets each row's m_nId to its index, so row i of the table gets id i.
template <class T>
void NumberByIndex(VECTOR_CLASS<T>& table) {
  for (size_t i = 0; i < table.size(); ++i) table[i].m_nId = static_cast<int>(i);
}

bool LoadTables() {
  // The && chain stops at the first load that fails, and LoadTables then returns false before any
  // numbering.
  bool ok = g_Database.LoadFiles() && LoadSystemSettings() &&
            LoadTableFile(g_LandTable, "data\\database\\Land.dat") &&
            LoadTableFile(g_SkillListTable, "data\\database\\Skill.dat") &&
            LoadTableFile(g_ClassTable, "data\\database\\Class.dat") &&
            LoadTableFile(g_FriendTable, "data\\database\\Friend.dat") &&
            LoadTableFile(g_EnemyTable, "data\\database\\Enemy.dat") &&
            g_WorldMap.LoadFile("data\\database\\WorldMap.dat") &&
            g_StartEvent.LoadFile("data\\database\\StartEvent.dat");
  if (!ok) return false;
  NumberByIndex(g_LandTable);
  NumberByIndex(g_SkillListTable);
  // Within each skill list, each entry's m_nIndex becomes its position in m_vSkill.
  for (cSkillList& list : g_SkillListTable)
    for (size_t j = 0; j < list.m_vSkill.size(); ++j) list.m_vSkill[j].m_nIndex = static_cast<int>(j);
  NumberByIndex(g_ClassTable);
  PrepareAllyTableForGame();
  NumberByIndex(g_EnemyTable);
  return true;
}

}  // namespace

void EnterScratchFolder() {
  const std::string& folder = ScratchFile::Folder();
  std::error_code ignored;
  std::filesystem::create_directories(folder + "/user_data", ignored);
  std::filesystem::create_directories(folder + "/data", ignored);
  SetCurrentDirectoryA(folder.c_str());
}

std::string FuzzGameFolder() {
  const char* named = std::getenv("CV_FUZZ_GAME");
  return named && *named ? named : CV_FUZZ_GAME_DIR;
}

bool LoadFuzzGame() {
  static const bool loaded = [] {
    const std::string game = FuzzGameFolder();
    DATA_VERSION = 230;
    g_bNormalizeOnLoad = 1;
    // The game's starting data ("default") read as the game reads its copy
    // ("data"), from a folder of its own: nothing is ever written there.
    const std::string world = ScratchFile::Folder() + "/world";
    std::error_code ec;
    bool ok = !game.empty() && std::filesystem::is_directory(game + "/default", ec);
    if (ok) {
      std::filesystem::create_directories(world, ec);
      // The link makes world/data stand for the game's default folder, so the tables' "data" paths
      // point there while world is the working folder.
      std::filesystem::create_directory_symlink(game + "/default", world + "/data", ec);
      ok = SetCurrentDirectoryA(world.c_str()) && LoadTables();
    }
    EnterScratchFolder();
    return ok;
  }();
  return loaded;
}
