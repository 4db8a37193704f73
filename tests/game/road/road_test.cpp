// The bundled game played from a recorded input script, in this process on
// the virtual clock, as the editor's test play starts it: the script runs
// twice, each time in a fresh copy of the game, and must give the same
// scene trace, the same frames and the same save file.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "game/engine/game_main.h"
#include "game/engine/scene_manager.h"
#include "game/engine/shell_state.h"
#include "game/rules/party.h"
#include "game/rules/roster.h"
#include "game/rules/save_data.h"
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
  std::string saveData;  // user_data\SaveData01.dat as written
  int clearedStage1 = -1, lastSlot = -1, heroLevel = -1, heroExp = -1, heroInUse = 0, scene = -1;
};

std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// One replay of script in a fresh copy of the bundled game; what the party
// holds at the end is what the load brought back.
RoadRun Play(const std::string& scriptName) {
  RoadRun run;
  char templ[] = "/tmp/cv_road_XXXXXX";
  if (!mkdtemp(templ)) return run;
  const fs::path dir = templ;
  fs::copy(CV_DEFAULT_GAME_DIR, dir, fs::copy_options::recursive);
  const fs::path old = fs::current_path();
  fs::current_path(dir);
  // Music off: a playing MIDI stream's thread moves the virtual clock at its
  // own pace, which would make the random draws of two runs differ.
  fs::create_directories("user_data");
  std::ofstream("user_data/Option.dat", std::ios::binary) << std::string("\xE6\0\0\0\0\0\0\0\x07\0\0\0", 12);
  harness::Reset();
  headless::ResetServices();
  SetCpuSpeedMeasurement(false);
  const SYSTEMTIME saveTime{2026, 12, 2, 15, 10, 30, 0, 0};
  SetLocalTimeForTest(&saveTime);
  {
    ScopedVirtualClock clock(1000);
    g_SceneManager = SceneManager{};
    ResetSceneFactories();
    InitSaveSlotHeaders();
    ResetRoster();
    RegisterGameScenes();
    // As the editor's test play starts it: the map's test menu clears a stage.
    g_bTestPlay = 1;
    if (StartGameInProcess(SW_SHOWNORMAL)) {
      run.replay = road::RunScript(road::ReadScript(std::string(CV_ROAD_SCRIPTS) + "/" + scriptName));
      run.scene = g_SceneManager.m_nCurrent;
      EndGameInProcess();
    } else {
      run.replay.error = "the game did not start";
    }
    run.saveData = ReadFile("user_data/SaveData01.dat");
    run.clearedStage1 = g_Party.m_vCleared.size() > 1 ? g_Party.m_vCleared[1] : -1;
    run.lastSlot = g_Party.m_nLastSaveSlot;
    if (!g_Roster.empty()) {
      run.heroInUse = IsRosterSlotInUse(g_Roster[0]);
      run.heroLevel = g_Roster[0].m_nLevel;
      run.heroExp = g_Roster[0].m_nExp;
    }
  }
  g_bTestPlay = 0;
  SetLocalTimeForTest(nullptr);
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

std::vector<int> Scenes(const road::Replay& r) {
  std::vector<int> scenes;
  for (const std::string& line : r.trace) scenes.push_back(std::stoi(line.substr(line.rfind(' ') + 1)));
  return scenes;
}

std::string Trace(const road::Replay& r) {
  std::string text;
  for (const std::string& line : r.trace) text += line + "\n";
  return text;
}

// Where two files first differ, for the failure message.
std::string FirstDifference(const std::string& a, const std::string& b) {
  size_t i = 0;
  while (i < a.size() && i < b.size() && a[i] == b[i]) ++i;
  return "sizes " + std::to_string(a.size()) + " and " + std::to_string(b.size()) + ", first difference at byte " +
         std::to_string(i);
}

TEST(RoadTest, TheBundledGameFromTheTitleThroughAStageToASaveAndItsLoad) {
  const RoadRun first = Play("whole_road.keys");
  std::printf("%s", Trace(first.replay).c_str());
  ASSERT_EQ(first.replay.error, "") << Trace(first.replay);
  // title, preparation, world map, stage, battle, stage, world map,
  // preparation, title, preparation
  EXPECT_EQ(Scenes(first.replay), (std::vector<int>{0, 1, 2, 3, 4, 3, 2, 1, 0, 1}));
  EXPECT_EQ(first.scene, SCENE_READY);
  EXPECT_FALSE(first.replay.closed);
  // The loaded party: the stage cleared, slot 1 remembered, the hero there.
  EXPECT_EQ(first.clearedStage1, 1);
  EXPECT_EQ(first.lastSlot, 0);
  EXPECT_EQ(first.heroInUse, 1);
  ASSERT_FALSE(first.saveData.empty());

  const RoadRun second = Play("whole_road.keys");
  EXPECT_EQ(second.replay.error, "");
  EXPECT_EQ(second.replay.trace, first.replay.trace);
  EXPECT_EQ(second.replay.frames, first.replay.frames);
  EXPECT_TRUE(second.saveData == first.saveData) << FirstDifference(first.saveData, second.saveData);
  EXPECT_EQ(second.heroLevel, first.heroLevel);
  EXPECT_EQ(second.heroExp, first.heroExp);
}

}  // namespace
