// A fresh temporary folder for one test, made the working folder while the
// object lives; the old working folder is restored and the temporary one
// removed at the end.
#pragma once

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

class TempFolder {
 public:
  TempFolder() {
    old_ = std::filesystem::current_path();
    char pattern[] = "/tmp/cvtest-XXXXXX";
    if (mkdtemp(pattern)) path_ = pattern;
    if (!path_.empty()) std::filesystem::current_path(path_);
  }
  ~TempFolder() {
    std::error_code ec;
    std::filesystem::current_path(old_, ec);
    if (path_.empty()) return;
    std::filesystem::permissions(path_, std::filesystem::perms::owner_all, ec);
    std::filesystem::remove_all(path_, ec);
  }
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  // The folder's host path ("" when it could not be made).
  const std::string& path() const { return path_; }
  // The host path of a file in the folder.
  std::string File(const std::string& name) const { return path_ + "/" + name; }

  // Host-side helpers (UTF-8 names relative to the working folder).
  static void Write(const std::string& name, const std::string& bytes) {
    std::ofstream(name, std::ios::binary) << bytes;
  }
  static std::string Read(const std::string& name) {
    std::ifstream in(name, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }
  static bool Exists(const std::string& name) { return std::filesystem::exists(name); }
  // Entries of a folder (e.g. to find left-over temporaries).
  static int CountEntries(const std::string& dir = ".") {
    int n = 0;
    for ([[maybe_unused]] auto& e : std::filesystem::directory_iterator(dir)) ++n;
    return n;
  }

 private:
  std::filesystem::path old_;
  std::string path_;
};
