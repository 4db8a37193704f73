// The game killed while it saves: a child run of this program plays the
// bundled game's road and dies at a chosen point of its save into slot 1,
// over an older save. Every file is then the old or the new one, and the
// game started again loads slot 1 without a message.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "game/engine/game_main.h"
#include "game/engine/scene_manager.h"
#include "game/engine/shell_state.h"
#include "game/rules/party.h"
#include "game/rules/roster.h"
#include "game/rules/save_file_info.h"
#include "game/scenes/game_scenes.h"
#include "platform/core/clock.h"
#include "platform/core/program.h"
#include "platform/core/services.h"
#include "platform/core/sysinfo.h"
#include "platform/ui/harness.h"
#include "tests/acceptance/crash_shim/crash_child.h"
#include "tests/game/road/road_replay.h"
#include "tests/support/temp_folder.h"

namespace {

namespace fs = std::filesystem;

const char kSave[] = "user_data/SaveData01.dat";
const char kChildTest[] = "CrashGameChild.DISABLED_PlaysTheRoadWithItsSave";

// A new game saved in slot 1 at once: the older save.
const char kSaveNewGame[] =
    "scene 0\nphase 1\npress Z\n"
    "scene 1\nphase 1\nrow 7\npress Z\n"
    "phase 9\nstep 1\npress Z\nstep 2\nrow 0\npress Z\nstep 1\n";
// Title, continue, slot 1.
const char kLoadSlot1[] =
    "scene 0\nphase 1\nrow 1\npress Z\n"
    "phase 2\nstep 1\npress Z\n"
    "scene 1\nphase 1\n";

// Stage 1's cleared flag in a play's party (-1 when the party has none).
int ClearedStage1(const road::GameRun& run) { return run.cleared.size() > 1 ? run.cleared[1] : -1; }

// The bundled game's road script, in tests/game/road/scripts.
std::string RoadScript() {
  const fs::path tests = fs::path(CV_ACCEPTANCE_SCRIPTS).parent_path().parent_path().parent_path();
  return road::ReadScript((tests / "game/road/scripts/whole_road.keys").string());
}

// The bundled game with the music off (its stream's thread would move the
// virtual clock at its own pace).
void MakeGame(const fs::path& dir) {
  fs::copy(CV_DEFAULT_GAME_DIR, dir, fs::copy_options::recursive);
  fs::create_directories(dir / "user_data");
  std::ofstream(dir / "user_data/Option.dat", std::ios::binary)
      << std::string("\xE6\0\0\0\0\0\0\0\x07\0\0\0", 12);
}

// The child's part: the whole road in the folder it is given, saving on
// the second of December.
TEST(CrashGameChild, DISABLED_PlaysTheRoadWithItsSave) {
  const std::string folder = crash::ChildFolder();
  if (folder.empty()) GTEST_SKIP() << "runs only as a child of the crash test";
  EXPECT_EQ(road::PlayGameIn(folder, RoadScript(), 2).replay.error, "");
}

// The save (about 1 MB) goes out in several writes to its temporary, whose
// name holds the slot file's; only the rename names
// "user_data/SaveData01.dat" itself.
const crash::KillPoint kKillPoints[] = {
    {"first_write", "SaveData01.dat", 1},
    {"middle_write", "SaveData01.dat", 3},
    {"rename", "/SaveData01.dat", 1},
};

// One test for every kill point: the game with the older save (old) and the
// files of a run to its end (made) are made once.
TEST(CrashGameTest, KilledInItsSaveTheGameLeavesWholeFilesAndLoadsTheSave) {
  TempFolder root;
  ASSERT_FALSE(root.path().empty());
  MakeGame("old");
  ASSERT_EQ(road::PlayGameIn("old", kSaveNewGame, 1).replay.error, "");
  const crash::Tree old = crash::ReadTree("old");
  fs::copy("old", "made", fs::copy_options::recursive);
  ASSERT_EQ(crash::RunChild(kChildTest, root.File("made"), {}).exitCode, 0);
  const crash::Tree made = crash::ReadTree("made");
  ASSERT_EQ(old.count(kSave), 1u);
  ASSERT_EQ(made.count(kSave), 1u);
  ASSERT_TRUE(old.at(kSave) != made.at(kSave));

  for (const crash::KillPoint& point : kKillPoints) {
    SCOPED_TRACE(point.name);
    fs::copy("old", point.name, fs::copy_options::recursive);
    ASSERT_TRUE(crash::RunChild(kChildTest, root.File(point.name), point).killed) << "never reached";
    const crash::Tree after = crash::ReadTree(point.name);
    EXPECT_EQ(crash::FirstMixedFile(old, made, after), "");
    // Killed before the rename, the old save is the one there.
    ASSERT_EQ(after.count(kSave), 1u);
    EXPECT_TRUE(after.at(kSave) == old.at(kSave));

    const road::GameRun load = road::PlayGameIn(point.name, kLoadSlot1, 3);
    EXPECT_EQ(load.replay.error, "");
    EXPECT_EQ(load.boxes, 0u);
    EXPECT_EQ(load.heroInUse, 1);
    EXPECT_EQ(ClearedStage1(load), 0);  // the new game's party, before the stage
  }
}

}  // namespace
