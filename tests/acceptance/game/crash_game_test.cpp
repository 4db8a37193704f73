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

struct GameRun {
  road::Replay replay;
  size_t boxes = 0;
  int clearedStage1 = -1, heroInUse = 0;
};

std::string RoadScript() {
  const fs::path here = fs::path(__FILE__).parent_path();
  return road::ReadScript((here / "../../game/road/scripts/whole_road.keys").lexically_normal().string());
}

// The bundled game with the music off (its stream's thread would move the
// virtual clock at its own pace).
void MakeGame(const fs::path& dir) {
  fs::copy(CV_DEFAULT_GAME_DIR, dir, fs::copy_options::recursive);
  fs::create_directories(dir / "user_data");
  std::ofstream(dir / "user_data/Option.dat", std::ios::binary) << std::string("\xE6\0\0\0\0\0\0\0\x07\0\0\0", 12);
}

// The game started in dir and driven by script, on a clock set to the given
// day of December 2026; what the party holds at the end.
GameRun Play(const fs::path& dir, const std::string& script, WORD day) {
  GameRun run;
  const fs::path old = fs::current_path();
  fs::current_path(dir);
  harness::Reset();
  headless::ResetServices();
  SetCpuSpeedMeasurement(false);
  const SYSTEMTIME saveTime{2026, 12, 2, day, 10, 30, 0, 0};
  SetLocalTimeForTest(&saveTime);
  {
    ScopedVirtualClock clock(1000);
    g_SceneManager = SceneManager{};
    ResetSceneFactories();
    InitSaveSlotHeaders();
    ResetRoster();
    RegisterGameScenes();
    g_bTestPlay = 1;  // as the editor starts it
    if (StartGameInProcess(SW_SHOWNORMAL)) {
      run.replay = road::RunScript(script);
      EndGameInProcess();
    } else {
      run.replay.error = "the game did not start";
    }
    run.boxes = headless::MessageBoxCalls().size();
    run.clearedStage1 = g_Party.m_vCleared.size() > 1 ? g_Party.m_vCleared[1] : -1;
    if (!g_Roster.empty()) run.heroInUse = IsRosterSlotInUse(g_Roster[0]);
  }
  g_bTestPlay = 0;
  SetLocalTimeForTest(nullptr);
  ResetSceneFactories();
  g_SceneManager = SceneManager{};
  SetCpuSpeedMeasurement(true);
  fs::current_path(old);
  harness::Reset();
  headless::ResetServices();
  return run;
}

// The child's part: the whole road in the folder it is given, saving on
// the second of December.
TEST(CrashGameChild, DISABLED_PlaysTheRoadWithItsSave) {
  const std::string folder = crash::ChildFolder();
  if (folder.empty()) GTEST_SKIP() << "runs only as a child of the crash test";
  EXPECT_EQ(Play(folder, RoadScript(), 2).replay.error, "");
}

// The game with the older save (old) and the files of a run to its end (made).
class CrashGameTest : public ::testing::TestWithParam<crash::KillPoint> {
 protected:
  static void SetUpTestSuite() {
    char templ[] = "/tmp/cv_crash_game_XXXXXX";
    if (!mkdtemp(templ)) return;
    root_ = templ;
    MakeGame(root_ / "old");
    const GameRun first = Play(root_ / "old", kSaveNewGame, 1);
    if (!first.replay.error.empty()) setUpError_ = "the older save: " + first.replay.error;
    old_ = crash::ReadTree(root_ / "old");
    fs::copy(root_ / "old", root_ / "made", fs::copy_options::recursive);
    const crash::ChildEnd end = crash::RunChild(kChildTest, (root_ / "made").string(), {});
    if (end.exitCode != 0) setUpError_ = "the run without a kill ended with " + std::to_string(end.exitCode);
    made_ = crash::ReadTree(root_ / "made");
  }
  static void TearDownTestSuite() {
    if (!root_.empty()) fs::remove_all(root_);
  }

  static inline fs::path root_;
  static inline std::string setUpError_;
  static inline crash::Tree old_, made_;
};

TEST_P(CrashGameTest, KilledInItsSaveTheGameLeavesWholeFilesAndLoadsTheSave) {
  ASSERT_EQ(setUpError_, "");
  ASSERT_EQ(old_.count(kSave), 1u);
  ASSERT_EQ(made_.count(kSave), 1u);
  ASSERT_NE(old_.at(kSave), made_.at(kSave));
  const crash::KillPoint& point = GetParam();
  const fs::path dir = root_ / point.name;
  fs::copy(root_ / "old", dir, fs::copy_options::recursive);
  ASSERT_TRUE(crash::RunChild(kChildTest, dir.string(), point).killed) << "the kill point was never reached";
  const crash::Tree after = crash::ReadTree(dir);
  EXPECT_EQ(crash::FirstMixedFile(old_, made_, after), "");
  // Killed before the rename, the old save is the one there.
  ASSERT_EQ(after.count(kSave), 1u);
  EXPECT_TRUE(after.at(kSave) == old_.at(kSave));

  const GameRun load = Play(dir, kLoadSlot1, 3);
  EXPECT_EQ(load.replay.error, "");
  EXPECT_EQ(load.boxes, 0u);
  EXPECT_EQ(load.heroInUse, 1);
  EXPECT_EQ(load.clearedStage1, 0);  // the new game's party, before the stage
  fs::remove_all(dir);
}

// The save (about 1 MB) goes out in several writes to its temporary, whose
// name holds the slot file's; only the rename names
// "user_data/SaveData01.dat" itself.
INSTANTIATE_TEST_SUITE_P(KillPoints, CrashGameTest,
                         ::testing::Values(crash::KillPoint{"first_write", "SaveData01.dat", 1},
                                           crash::KillPoint{"middle_write", "SaveData01.dat", 3},
                                           crash::KillPoint{"rename", "/SaveData01.dat", 1}),
                         [](const auto& info) { return info.param.name; });

}  // namespace
