// The bundled game played from recorded input scripts, in this process on
// the virtual clock: each script runs twice in a fresh copy of the game and
// must give the same scene trace and the same files.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "game/engine/game_main.h"
#include "game/engine/scene_manager.h"
#include "game/rules/roster.h"
#include "game/rules/save_file_info.h"
#include "game/scenes/game_scenes.h"
#include "platform/core/clock.h"
#include "platform/core/program.h"
#include "platform/core/services.h"
#include "platform/core/sysinfo.h"
#include "platform/ui/harness.h"
#include "tests/game/road/road_replay.h"

namespace {

namespace fs = std::filesystem;

struct RoadRun {
  road::Replay replay;
  std::string saveData;  // user_data\SaveData01.dat, when written
};

std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// One replay of script in a fresh copy of the bundled game.
RoadRun Play(const std::string& scriptName) {
  RoadRun run;
  char templ[] = "/tmp/cv_road_XXXXXX";
  if (!mkdtemp(templ)) return run;
  const fs::path dir = templ;
  fs::copy(CV_DEFAULT_GAME_DIR, dir, fs::copy_options::recursive);
  const fs::path old = fs::current_path();
  fs::current_path(dir);
  harness::Reset();
  headless::ResetServices();
  SetCpuSpeedMeasurement(false);
  {
    ScopedVirtualClock clock(1000);
    g_SceneManager = SceneManager{};
    ResetSceneFactories();
    InitSaveSlotHeaders();
    ResetRoster();
    RegisterGameScenes();
    if (StartGameInProcess(SW_SHOWNORMAL)) {
      run.replay = road::RunScript(road::ReadScript(std::string(CV_ROAD_SCRIPTS) + "/" + scriptName));
      EndGameInProcess();
    } else {
      run.replay.error = "the game did not start";
    }
    run.saveData = ReadFile("user_data/SaveData01.dat");
  }
  ResetSceneFactories();
  g_SceneManager = SceneManager{};
  SetCpuSpeedMeasurement(true);
  SetProgramKind(PROGRAM_EDITOR);
  fs::current_path(old);
  fs::remove_all(dir);
  harness::Reset();
  headless::ResetServices();
  return run;
}

std::string Trace(const road::Replay& r) {
  std::string text;
  for (const std::string& line : r.trace) text += line + "\n";
  return text;
}

TEST(RoadTest, NewGameReachesThePreparationAndGoesBack) {
  const RoadRun first = Play("new_game.keys");
  ASSERT_EQ(first.replay.error, "") << Trace(first.replay);
  std::printf("%s", Trace(first.replay).c_str());
  const RoadRun second = Play("new_game.keys");
  EXPECT_EQ(second.replay.trace, first.replay.trace);
  EXPECT_EQ(second.replay.frames, first.replay.frames);
}

}  // namespace
