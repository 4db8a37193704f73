// A game folder whose own name holds backslashes, "G\..\evil", unpacked
// beside a folder "evil" (the one the name reads as once "\" is taken for a
// separator) in which every name the programs write (both logs, data,
// e_data, user_data) is a relative link to a file or folder outside both.
// The game folder holds the bundled game without "data", so that the
// default-data copy is asked for. While the object lives it is the working
// folder.
#pragma once

#include <fcntl.h>
#include <stdlib.h>
#include <sys/stat.h>

#include <filesystem>
#include <map>
#include <string>

#include "tests/support/temp_folder.h"

class MisreadFolder {
 public:
  explicit MisreadFolder(const std::string& game) {
    namespace fs = std::filesystem;
    old_ = fs::current_path();
    char pattern[] = "/tmp/cv-misread-XXXXXX";
    if (!mkdtemp(pattern)) return;
    base_ = pattern;
    const fs::path outside = base_ / "outside", evil = base_ / "evil";
    fs::create_directories(outside / "autostart");
    fs::create_directories(outside / "e_data");
    fs::create_directories(outside / "user_data");
    fs::create_directories(evil);
    TempFolder::Write((outside / "bashrc").string(), "the player's own file");
    TempFolder::Write((outside / "autostart/evil.desktop").string(), "already there");
    TempFolder::Write((outside / "e_data/EditConfig.dat").string(), "an author's settings");
    TempFolder::Write((outside / "user_data/Window.dat").string(), "a player's window");
    // Long ago: a file written now shows it.
    for (const auto& e : fs::recursive_directory_iterator(outside)) Age(e.path());
    for (const char* name : {"Report_Editor.txt", "Report_Game.txt", "EC_Editor.txt", "EC_Game.txt"})
      fs::create_symlink("../outside/bashrc", evil / name);
    fs::create_symlink("../outside/autostart", evil / "data");
    fs::create_symlink("../outside/e_data", evil / "e_data");
    fs::create_symlink("../outside/user_data", evil / "user_data");
    game_ = base_ / "G\\..\\evil";
    fs::copy(game, game_, fs::copy_options::recursive);
    fs::remove_all(game_ / "data");
    fs::current_path(game_);
  }
  ~MisreadFolder() {
    std::error_code ec;
    std::filesystem::current_path(old_, ec);
    if (!base_.empty()) std::filesystem::remove_all(base_, ec);
  }
  MisreadFolder(const MisreadFolder&) = delete;
  MisreadFolder& operator=(const MisreadFolder&) = delete;

  bool made() const { return !game_.empty(); }
  // Everything beside the game folder, by path: its kind, inode, time of
  // change and bytes (links by their words).
  std::map<std::string, std::string> Beside() const {
    namespace fs = std::filesystem;
    std::map<std::string, std::string> seen;
    for (const char* top : {"outside", "evil"}) {
      for (const auto& e : fs::recursive_directory_iterator(base_ / top)) {
        struct stat st {};
        lstat(e.path().c_str(), &st);
        std::string what = std::to_string(st.st_mode) + " " + std::to_string(st.st_ino) + " " +
                           std::to_string(st.st_mtim.tv_sec) + "." + std::to_string(st.st_mtim.tv_nsec) + " ";
        if (S_ISLNK(st.st_mode))
          what += fs::read_symlink(e.path()).string();
        else if (S_ISREG(st.st_mode))
          what += TempFolder::Read(e.path().string());
        seen[fs::relative(e.path(), base_).string()] = what;
      }
    }
    return seen;
  }

 private:
  static void Age(const std::filesystem::path& path) {
    const timespec past[2] = {{1000000000, 0}, {1000000000, 0}};
    utimensat(AT_FDCWD, path.c_str(), past, AT_SYMLINK_NOFOLLOW);
  }
  std::filesystem::path old_, base_, game_;
};
