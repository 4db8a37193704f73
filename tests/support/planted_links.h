// Files of a game folder (the working folder) moved to another folder, out
// of the game folder or inside it, each name left as a relative symbolic
// link to its file, as an archive unpacked beside others can leave them.
// What the programs write under those names is then looked for where the
// links lead.
#pragma once

#include <fcntl.h>
#include <stdlib.h>
#include <sys/stat.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "tests/support/temp_folder.h"

class PlantedLinks {
 public:
  // outside: the links lead to a new folder beside the working folder (removed
  // at the end); else to the folder "linked" inside it.
  explicit PlantedLinks(bool outside) : outside_(outside) {
    namespace fs = std::filesystem;
    if (outside) {
      std::string pattern = fs::current_path().string() + "-outside-XXXXXX";
      if (mkdtemp(pattern.data())) to_ = pattern;
    } else {
      fs::create_directories("linked");
      to_ = fs::current_path() / "linked";
    }
  }
  ~PlantedLinks() {
    std::error_code ec;
    if (outside_ && !to_.empty()) std::filesystem::remove_all(to_, ec);
  }
  PlantedLinks(const PlantedLinks&) = delete;
  PlantedLinks& operator=(const PlantedLinks&) = delete;

  // Moves the file name (a path under the working folder) there and links
  // the name to it; a name with no file is linked to a file not there yet.
  void Plant(const std::string& name) {
    namespace fs = std::filesystem;
    std::string flat = name;
    for (char& c : flat) c = c == '/' ? '#' : c;
    const fs::path file = to_ / flat, link = fs::absolute(name);
    if (fs::exists(fs::symlink_status(link))) {
      fs::copy_file(link, file);
      fs::remove(link);
      // Long ago: a file written now shows it (its inode may be used again).
      const timespec past[2] = {{1000000000, 0}, {1000000000, 0}};
      utimensat(AT_FDCWD, file.c_str(), past, AT_SYMLINK_NOFOLLOW);
    }
    fs::create_symlink(file.lexically_relative(link.parent_path()), link);
    names_.push_back(link.string());
  }
  // Plants every file under folder.
  void PlantAll(const std::string& folder) {
    std::vector<std::string> files;
    for (const auto& e : std::filesystem::recursive_directory_iterator(folder))
      if (e.is_regular_file()) files.push_back(e.path().string());
    for (const std::string& file : files) Plant(file);
  }

  // Each file where the links lead, by its planted name ('/' as '#'): its
  // inode and time of change (a save puts a new file in place) and its bytes.
  std::map<std::string, std::string> Files() const {
    std::map<std::string, std::string> files;
    for (const auto& e : std::filesystem::directory_iterator(to_)) {
      struct stat st {};
      lstat(e.path().c_str(), &st);
      files[e.path().filename().string()] = std::to_string(st.st_ino) + " " + std::to_string(st.st_mtime) +
                                            " " + TempFolder::Read(e.path().string());
    }
    return files;
  }
  // The planted names (as absolute paths) that are links no more.
  std::vector<std::string> NotLinks() const {
    std::vector<std::string> names;
    for (const std::string& name : names_)
      if (!std::filesystem::is_symlink(name)) names.push_back(name);
    return names;
  }

 private:
  bool outside_;
  std::filesystem::path to_;
  std::vector<std::string> names_;
};
