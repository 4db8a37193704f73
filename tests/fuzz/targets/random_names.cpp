// The random-name files as the game and the editor read them: the input is
// up to eight files, each a number byte, a name-part length byte and the
// name part, a 2-byte content length and the content. Then a name is
// picked from every list.
#include "datamodel/random_names.h"

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>

#include "datamodel/chara.h"
#include "game/rules/random_name_pick.h"
#include "tests/fuzz/fuzz_target.h"
#include "tests/fuzz/game_world.h"
#include "tests/fuzz/scratch_file.h"

namespace {

// A name part the host can hold as a file name.
std::string NamePart(const uint8_t* bytes, size_t size) {
  std::string part;
  for (size_t i = 0; i < size; ++i)
    if (bytes[i] != '/' && bytes[i] != '\\' && bytes[i] != 0) part += static_cast<char>(bytes[i]);
  return part;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool entered = [] {
    EnterScratchFolder();
    return true;
  }();
  (void)entered;
  const std::string folder = ScratchFile::Folder() + "/data/random_name";
  std::error_code ignored;
  std::filesystem::remove_all(folder, ignored);
  std::filesystem::create_directories(folder, ignored);
  size_t at = 0;
  for (int file = 0; file < 8 && at + 2 <= size; ++file) {
    const int number = data[at] % 12;
    const size_t nameSize = std::min<size_t>(data[at + 1] % 32, size - at - 2);
    const std::string part = NamePart(data + at + 2, nameSize);
    at += 2 + nameSize;
    size_t contentSize = 0;
    if (at + 2 <= size) {
      contentSize = std::min<size_t>(data[at] | (data[at + 1] << 8), size - at - 2);
      at += 2;
    }
    char name[64];
    std::snprintf(name, sizeof name, "RandomName%03d_", number);
    ScratchFile::Write("data/random_name/" + std::string(name) + part + ".txt", data + at, contentSize);
    at += contentSize;
  }
  LoadRandomNames(g_RandomNames);
  VECTOR_CLASS<std::string> list;
  LoadRandomNameList(list);
  for (size_t k = 0; k <= g_RandomNames.size(); ++k) {
    cChara chara;
    chara.m_nRandomNameList = static_cast<int>(k);
    PickRandomName(chara);
  }
  return 0;
}
