#include "tools/datdump/project_tables.h"

#include <stdlib.h>

#include <filesystem>
#include <system_error>

#include "datamodel/database.h"
#include "datamodel/land.h"
#include "datamodel/system.h"
#include "datamodel/tables.h"
#include "platform/core/cp932.h"
#include "platform/core/files.h"

namespace fs = std::filesystem;

namespace {

bool HasSystemFile(const fs::path& dir) {
  std::string stored;
  if (!cp932::FromUtf8((dir / "database" / "System.dat").string(), stored)) return false;
  // Through the core, so that names are matched as the programs match them.
  DWORD attributes = GetFileAttributesA(stored.c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
}

// The loaders read fixed "data\..." paths from the working folder. While
// alive, the working folder is a fresh temporary one whose "data" is a link
// to the data folder, whatever that is called ("data", "default", ...).
class DataFolderLink {
 public:
  explicit DataFolderLink(const fs::path& dataFolder) {
    std::error_code ec;
    old_ = fs::current_path(ec);
    if (ec) return;
    std::string pattern = (fs::temp_directory_path(ec) / "datdump-XXXXXX").string();
    if (ec || !mkdtemp(pattern.data())) return;
    dir_ = pattern;
    fs::create_directory_symlink(dataFolder, dir_ / "data", ec);
    if (!ec) fs::current_path(dir_, ec);
    ok_ = !ec;
  }
  ~DataFolderLink() {
    std::error_code ec;
    if (ok_) fs::current_path(old_, ec);
    // Removes the link, never what it points to.
    if (!dir_.empty()) fs::remove_all(dir_, ec);
  }
  DataFolderLink(const DataFolderLink&) = delete;
  DataFolderLink& operator=(const DataFolderLink&) = delete;

  bool ok() const { return ok_; }

 private:
  fs::path old_, dir_;
  bool ok_ = false;
};

void Load(int ok, const char* path, std::vector<std::string>& unread) {
  if (!ok) unread.push_back(path);
}

}  // namespace

std::string FindDataFolder(const std::string& hostFile) {
  std::error_code ec;
  fs::path dir = fs::absolute(fs::path(hostFile), ec).lexically_normal().parent_path();
  if (ec) return std::string();
  for (;;) {
    if (HasSystemFile(dir)) return dir.string();
    if (!dir.has_relative_path()) return std::string();
    dir = dir.parent_path();
  }
}

int LoadProjectTables(const std::string& dataFolder, std::vector<std::string>& unread) {
  DataFolderLink link{fs::path(dataFolder)};
  if (!link.ok()) {
    unread.push_back("data\\");
    return 0;
  }
  const size_t before = unread.size();
  // Each later table is clamped against the ones read before it.
  Load(LoadGValInfoTable(g_GValInfoTable, "data\\GValInfo.dat"), "data\\GValInfo.dat", unread);
  Load(g_Database.LoadFiles(), "data\\database\\ (database tables)", unread);
  Load(LoadSystemSettings(), kSystemFilePath, unread);
  Load(LoadLandTable(g_LandTable, "data\\database\\Land.dat"), "data\\database\\Land.dat", unread);
  Load(LoadTableFile(g_SkillListTable, "data\\database\\Skill.dat"), "data\\database\\Skill.dat", unread);
  Load(LoadTableFile(g_ClassTable, "data\\database\\Class.dat"), "data\\database\\Class.dat", unread);
  Load(LoadTableFile(g_FriendTable, "data\\database\\Friend.dat"), "data\\database\\Friend.dat", unread);
  Load(LoadTableFile(g_EnemyTable, "data\\database\\Enemy.dat"), "data\\database\\Enemy.dat", unread);
  UpdateOuterLimits();
  return unread.size() == before ? 1 : 0;
}
