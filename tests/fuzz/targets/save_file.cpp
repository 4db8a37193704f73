// Save files as the game reads them: the slot scan, a load, and for a file
// that loads, a save and a load back, which must both succeed. A save with
// a full roster is larger than an engine's inputs, so each input is laid
// over a template save of the bundled game: a 4-byte offset, a flag byte
// (bit 0: the file ends where the input does) and the bytes.
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "datamodel/tables.h"
#include "game/rules/chara_setup.h"
#include "game/rules/event_executors.h"
#include "game/rules/new_game.h"
#include "game/rules/roster.h"
#include "game/rules/save_file_info.h"
#include "game/rules/save_game.h"
#include "platform/core/services.h"
#include "tests/fuzz/fuzz_target.h"
#include "tests/fuzz/game_world.h"
#include "tests/fuzz/scratch_file.h"

namespace {

// A new game of the bundled game with every roster slot taken, saved.
std::vector<uint8_t> TemplateSave() {
  LoadFuzzGame();
  StartNewGame(g_aWorldActionExecutor, kEventActKinds);
  for (size_t id = 1; FindFreeRosterSlot(g_Roster) >= 0; id = id + 1 < g_FriendTable.size() ? id + 1 : 1) {
    if (id >= g_FriendTable.size()) break;
    cFriend chara = g_FriendTable[id];
    chara.m_nClass = chara.m_nClass ? chara.m_nClass : 1;
    SetupChara(chara);
    AddFriendToRoster(chara, nullptr);
  }
  g_SaveFileInfo.resize(kSaveSlotCount);
  if (!SaveGame(0)) return {};
  std::ifstream in(ScratchFile::Folder() + "/user_data/SaveData01.dat", std::ios::binary);
  return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

const std::vector<uint8_t>& Template() {
  static const std::vector<uint8_t> base = TemplateSave();
  return base;
}

}  // namespace

// The engine's driver calls this once before it starts forking: loading the
// game and saving the template take seconds, more than the engine allows
// the first input of every process it starts.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
  Template();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::vector<uint8_t>& base = Template();
  if (size < 5) return 0;
  uint32_t offset = 0;
  std::memcpy(&offset, data, 4);
  const bool cut = data[4] & 1;
  std::vector<uint8_t> file = base;
  offset = file.empty() ? 0 : offset % static_cast<uint32_t>(file.size() + 1);
  const size_t end = offset + (size - 5);
  if (file.size() < end || cut) file.resize(end);
  std::memcpy(file.data() + offset, data + 5, size - 5);
  if (ScratchFile::Write("user_data/SaveData01.dat", file.data(), file.size()).empty()) return 0;
  ScanSaveSlots(g_SaveFileInfo);
  if (LoadGame(0)) {
    // What loaded must save and load back.
    if (!SaveGame(0) || !LoadGame(0)) std::abort();
  }
  headless::ResetServices();
  return 0;
}
