/*
 * Makes one private folder per process on first use, under TMPDIR or /tmp, and writes named files
 * into it. The folder and its contents are removed when static objects are destroyed at normal
 * exit.
 */
#include "tests/fuzz/scratch_file.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>

namespace {

// The folder, removed with the process's static objects.
struct OwnedFolder {
  std::string path;
  OwnedFolder() {
    const char* tmp = std::getenv("TMPDIR");
    std::string pattern = std::string(tmp && *tmp ? tmp : "/tmp") + "/cvfuzz-XXXXXX";
    // On failure path stays empty, and Write then returns empty without writing.
    if (mkdtemp(pattern.data())) path = pattern;
  }
  ~OwnedFolder() {
    std::error_code ignored;
    if (!path.empty()) std::filesystem::remove_all(path, ignored);
  }
};

}  // namespace

const std::string& ScratchFile::Folder() {
  static OwnedFolder folder;
  return folder.path;
}

std::string ScratchFile::Write(const std::string& name, const uint8_t* data, size_t size) {
  if (Folder().empty()) return "";
  std::string path = Folder() + "/" + name;
  FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) return "";
  bool ok = size == 0 || std::fwrite(data, 1, size, f) == size;
  ok = std::fclose(f) == 0 && ok;
  return ok ? path : "";
}
