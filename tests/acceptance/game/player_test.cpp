// The player's road: the game the author made is played headless from a
// recorded script, in two folders made the same way; both runs must agree
// byte for byte, and the save the game wrote is read back by datdump.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "datamodel/database.h"
#include "datamodel/land.h"
#include "datamodel/stage.h"
#include "datamodel/system.h"
#include "datamodel/tables.h"
#include "datamodel/world_map.h"
#include "game/engine/scene_manager.h"
#include "platform/core/cp932.h"
#include "tests/acceptance/road_project.h"
#include "tests/game/road/road_replay.h"
#include "tests/support/temp_folder.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;
namespace rp = road_project;

// The author's program is given this long before it counts as stuck.
constexpr int kAuthorSeconds = 400;

std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Works in a folder while alive.
class InFolder {
 public:
  explicit InFolder(const fs::path& dir) : old_(fs::current_path()) { fs::current_path(dir); }
  ~InFolder() { fs::current_path(old_); }
  InFolder(const InFolder&) = delete;
  InFolder& operator=(const InFolder&) = delete;

 private:
  fs::path old_;
};

// The tables that the stage and the world map are clamped against, as the
// editor holds them.
bool LoadProjectTables() {
  if (!g_Database.LoadFiles() || !LoadSystemSettings()) return false;
  UpdateOuterLimits();
  const bool ok = LoadLandTable(g_LandTable, "data\\database\\Land.dat") &&
                  LoadTableFile(g_SkillListTable, "data\\database\\Skill.dat") &&
                  LoadTableFile(g_ClassTable, "data\\database\\Class.dat") &&
                  LoadTableFile(g_FriendTable, "data\\database\\Friend.dat") &&
                  LoadTableFile(g_EnemyTable, "data\\database\\Enemy.dat") &&
                  g_WorldMap.LoadFile("data\\database\\WorldMap.dat");
  UpdateOuterLimits();
  return ok;
}

// The author's program started to make its game in dir; its output goes to
// dir + ".log". The child's id, or -1.
pid_t StartAuthor(const fs::path& dir) {
  std::vector<std::string> args = {CV_AUTHOR_PROGRAM, "--gtest_filter=AuthorTest.*"};
  std::vector<std::string> env = {"CV_ACCEPTANCE_KEEP=" + dir.string(),
                                  "CV_DISPLAY=headless",
                                  "CV_AUDIO=null",
                                  "SDL_VIDEODRIVER=dummy",
                                  "SDL_AUDIODRIVER=dummy",
                                  "ASAN_OPTIONS=detect_leaks=0"};
  for (char** e = environ; *e; ++e) {
    const std::string entry = *e;
    const std::string name = entry.substr(0, entry.find('=') + 1);
    bool replaced = false;
    for (const std::string& own : env) replaced = replaced || own.rfind(name, 0) == 0;
    if (!replaced) env.push_back(entry);
  }
  std::vector<char*> argv, envp;
  for (std::string& a : args) argv.push_back(a.data());
  for (std::string& e : env) envp.push_back(e.data());
  argv.push_back(nullptr);
  envp.push_back(nullptr);
  const std::string log = dir.string() + ".log";
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  posix_spawn_file_actions_adddup2(&actions, 1, 2);
  pid_t pid = -1;
  const int rc = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), envp.data());
  posix_spawn_file_actions_destroy(&actions);
  return rc == 0 ? pid : -1;
}

// Waits for the author's program (ended when stuck); its exit code, or -1.
int FinishAuthor(pid_t pid) {
  int status = 0;
  for (int tenths = 0; tenths < kAuthorSeconds * 10; ++tenths) {
    const pid_t done = waitpid(pid, &status, WNOHANG);
    if (done == pid) return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    if (done < 0) return -1;
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  }
  kill(pid, SIGKILL);
  waitpid(pid, &status, 0);
  return -1;
}

// The author's editor run in two children at once, each keeping its game.
void MakeGames(const std::vector<fs::path>& dirs) {
  std::vector<pid_t> children;
  for (const fs::path& dir : dirs) children.push_back(StartAuthor(dir));
  std::vector<int> codes;
  for (pid_t child : children) codes.push_back(child > 0 ? FinishAuthor(child) : -1);
  for (size_t i = 0; i < dirs.size(); ++i)
    ASSERT_EQ(codes[i], 0) << CV_AUTHOR_PROGRAM << "\n" << ReadFile(dirs[i].string() + ".log");
}

// Every file under the folders, by path relative to dir.
std::map<std::string, std::string> FilesUnder(const fs::path& dir,
                                              std::initializer_list<const char*> folders) {
  std::map<std::string, std::string> files;
  for (const char* folder : folders) {
    if (!fs::exists(dir / folder)) continue;
    for (const fs::directory_entry& e : fs::recursive_directory_iterator(dir / folder))
      if (e.is_regular_file()) files[fs::relative(e.path(), dir).string()] = ReadFile(e.path());
  }
  return files;
}

// The paths whose bytes differ, or that only one side has.
std::vector<std::string> Differences(const std::map<std::string, std::string>& a,
                                     const std::map<std::string, std::string>& b) {
  std::vector<std::string> differ;
  for (const auto& [path, bytes] : a) {
    auto other = b.find(path);
    if (other == b.end() || other->second != bytes) differ.push_back(path);
  }
  for (const auto& [path, bytes] : b)
    if (!a.count(path)) differ.push_back(path);
  return differ;
}

// datdump's JSON of a file of the made game in dir, or "" when it failed.
std::string Dump(const fs::path& dir, const std::string& file, const std::string& kind) {
  std::vector<std::string> args = {CV_DATDUMP_PROGRAM, "--kind", kind, (dir / file).string()};
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  const std::string out = (dir / "dump.json").string();
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  pid_t pid = -1;
  const int rc = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  int status = 0;
  if (rc != 0 || waitpid(pid, &status, 0) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0) return "";
  return ReadFile(out);
}

// The made game holds what the script was recorded on: the stage's size,
// start cells and slimes, and the world map's point leading to it.
void ExpectAgreedLayout(const fs::path& dir) {
  InFolder in(dir);
  ASSERT_TRUE(LoadProjectTables());
  cStage stage;
  ASSERT_EQ(stage.LoadFile(rp::kStageFile), 1);
  EXPECT_EQ(stage.m_nWidth, rp::kStageWidth);
  EXPECT_EQ(stage.m_nHeight, rp::kStageHeight);
  ASSERT_LT(stage.m_nStartGroup, static_cast<int>(stage.m_vGroupPos.size()));
  std::vector<std::pair<int, int>> starts, agreedStarts;
  for (const GridPoint& p : stage.m_vGroupPos[stage.m_nStartGroup].m_vPos) starts.emplace_back(p.x, p.y);
  for (const auto& cell : rp::kAllyCells) agreedStarts.emplace_back(cell[0], cell[1]);
  EXPECT_EQ(starts, agreedStarts);
  std::vector<std::vector<int>> enemies, agreedEnemies;
  for (const cPutEnemy& e : stage.m_vPutEnemy)
    enemies.push_back({e.m_nEnemy, e.m_nX, e.m_nY, e.m_vMoveAI.empty() ? -1 : e.m_vMoveAI[0].m_nRange});
  for (const auto& cell : rp::kEnemyCells)
    agreedEnemies.push_back({rp::kEnemyId, cell[0], cell[1], rp::kEnemyRange});
  EXPECT_EQ(enemies, agreedEnemies);
  const cWorldEvent* point = g_WorldMap.FindEventAt(rp::kPointX, rp::kPointY);
  ASSERT_NE(point, nullptr);
  EXPECT_EQ(point->m_strName, rp::kPointName);
  ASSERT_FALSE(point->m_vPage.empty());
  EXPECT_EQ(point->m_vPage[0].m_nStageNo, rp::kPointStageNo);
  EXPECT_EQ(point->m_vPage[0].m_strStageFile, rp::kStageFile);
}

road::GameRun Play(const fs::path& game) {
  return road::PlayGameCopy(game.string(), std::string(CV_ACCEPTANCE_SCRIPTS) + "/made_game.keys");
}

// The number or the array of numbers that follows the first "key" at or
// after from in datdump's JSON.
std::vector<int> JsonNumbers(const std::string& json, const std::string& key, size_t from) {
  std::vector<int> numbers;
  size_t at = json.find("\"" + key + "\": ", from);
  if (at == std::string::npos) return numbers;
  at += key.size() + 4;
  const bool array = json[at] == '[';
  do {
    at = json.find_first_of("-0123456789]", at);
    if (at == std::string::npos || json[at] == ']') break;
    size_t used = 0;
    numbers.push_back(std::stoi(json.substr(at, 12), &used));
    at += used;
  } while (array);
  return numbers;
}

// The text that follows the first "key" at or after from (no escapes).
std::string JsonText(const std::string& json, const std::string& key, size_t from) {
  const std::string start = "\"" + key + "\": \"";
  const size_t at = json.find(start, from);
  if (at == std::string::npos) return "";
  const size_t begin = at + start.size();
  return json.substr(begin, json.find('"', begin) - begin);
}

int Cleared(const road::GameRun& run, int stage) {
  return stage < static_cast<int>(run.cleared.size()) ? run.cleared[static_cast<size_t>(stage)] : -1;
}

}  // namespace

TEST(PlayerTest, TheMadeGamePlayedFromTheTitleThroughItsNewStageToASaveAndItsLoad) {
  TempFolder root;
  const fs::path first = fs::path(root.path()) / "made1", second = fs::path(root.path()) / "made2";
  MakeGames({first, second});
  ASSERT_FALSE(HasFatalFailure());
  ExpectAgreedLayout(first);
  ASSERT_FALSE(HasFatalFailure());
  const auto data = FilesUnder(first, {"data", "e_data"});
  EXPECT_EQ(Differences(data, FilesUnder(second, {"data", "e_data"})), std::vector<std::string>{});

  const road::GameRun one = Play(first);
  ASSERT_EQ(one.replay.error, "") << road::TraceText(one.replay);
  // title, preparation, world map, the new stage, two fights, the world map
  // after the clear, preparation, title, preparation
  EXPECT_EQ(road::Scenes(one.replay), (std::vector<int>{0, 1, 2, 3, 4, 3, 4, 3, 2, 1, 0, 1}))
      << road::TraceText(one.replay);
  EXPECT_EQ(one.scene, SCENE_READY);
  EXPECT_FALSE(one.replay.closed);
  // The loaded party: the new stage cleared, slot 1 remembered, the hero there.
  EXPECT_EQ(Cleared(one, rp::kPointStageNo), 1);
  EXPECT_EQ(one.lastSlot, 0);
  EXPECT_EQ(one.heroInUse, 1);
  ASSERT_TRUE(one.userData.count("SaveData01.dat"));

  const road::GameRun two = Play(second);
  EXPECT_EQ(two.replay.error, "");
  EXPECT_EQ(two.replay.trace, one.replay.trace);
  EXPECT_EQ(two.replay.frames, one.replay.frames);
  EXPECT_EQ(Differences(one.userData, two.userData), std::vector<std::string>{});

  // The files the game wrote, read back by datdump beside the made game:
  // the save shows the party as it was loaded.
  fs::create_directories(first / "user_data");
  for (const auto& [name, bytes] : one.userData)
    std::ofstream(first / "user_data" / name, std::ios::binary) << bytes;
  const std::string save = Dump(first, "user_data/SaveData01.dat", "Save");
  ASSERT_FALSE(save.empty());
  EXPECT_EQ(JsonNumbers(save, "m_nStage", 0), (std::vector<int>{rp::kPointStageNo}));
  const std::vector<int> cleared = JsonNumbers(save, "m_vCleared", 0);
  ASSERT_GT(cleared.size(), static_cast<size_t>(rp::kPointStageNo));
  EXPECT_EQ(cleared[rp::kPointStageNo], 1);
  EXPECT_EQ(JsonNumbers(save, "m_nLastSaveSlot", 0), (std::vector<int>{0}));
  const size_t roster = save.find("\"m_vRoster\"");
  ASSERT_NE(roster, std::string::npos);
  EXPECT_EQ(JsonNumbers(save, "m_nLevel", roster), (std::vector<int>{one.heroLevel}));
  ASSERT_FALSE(one.heroName.empty());
  EXPECT_EQ(JsonText(save, "m_strName", roster), cp932::ToUtf8(one.heroName));
  const std::string option = Dump(first, "user_data/Option.dat", "Option");
  EXPECT_EQ(JsonNumbers(option, "m_bMusic", 0), (std::vector<int>{0}));
}
