/*
 * Plays a built game from a text script inside this process, one frame at a time, and collects
 * what it left behind. PlayGameCopy copies the game folder to a temporary folder with fresh user
 * data. PlayGameIn moves into that folder, resets services and fixes the local time, and PlayHere
 * starts the game and reads the party, roster and files back into a GameRun. RunScript parses the
 * script into Commands and gives a Player to the scripted input source. It then pumps messages and
 * runs GameFrame while the source runs, and the Player picks each frame's keys by looking at the
 * scene, phase, step and cursor.
 */
#include "tests/game/road/road_replay.h"

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <sstream>

#include "datamodel/tables.h"
#include "game/engine/cursor_class.h"
#include "game/engine/game_loop.h"
#include "game/engine/game_main.h"
#include "game/engine/scene_manager.h"
#include "game/engine/shell_state.h"
#include "game/map/map_scene.h"
#include "game/map/map_unit.h"
#include "game/rules/party.h"
#include "game/rules/roster.h"
#include "game/rules/save_data.h"
#include "game/rules/save_file_info.h"
#include "game/scenes/game_scenes.h"
#include "platform/core/clock.h"
#include "platform/core/crt.h"
#include "platform/core/program.h"
#include "platform/core/services.h"
#include "platform/core/sysinfo.h"
#include "platform/display/game_input_script.h"
#include "platform/display/snapshot.h"
#include "platform/ui/harness.h"
#include "platform/ui/winuser.h"

namespace road {

namespace {

// The frame limit of a scene, phase, step or end wait that gives no count of its own; after it the
// wait fails.
constexpr int kDefaultLimit = 600;
// No script runs this long: a game stuck without presenting ends the run.
constexpr int kMaxLoopFrames = 200000;

// The key names a script may use and the virtual-key codes fed to the input source; a letter's
// code is its capital ASCII value.
const std::map<std::string, int>& KeyNames() {
  static const std::map<std::string, int> names = {{"Z", 'Z'},
                                                   {"X", 'X'},
                                                   {"C", 'C'},
                                                   {"V", 'V'},
                                                   {"A", 'A'},
                                                   {"S", 'S'},
                                                   {"D", 'D'},
                                                   {"F", 'F'},
                                                   {"UP", VK_UP},
                                                   {"DOWN", VK_DOWN},
                                                   {"LEFT", VK_LEFT},
                                                   {"RIGHT", VK_RIGHT},
                                                   {"ESCAPE", VK_ESCAPE},
                                                   {"F1", VK_F1},
                                                   {"F2", VK_F2},
                                                   {"F3", VK_F3},
                                                   {"F4", VK_F4},
                                                   {"F5", VK_F5},
                                                   {"F6", VK_F6},
                                                   {"F7", VK_F7},
                                                   {"F8", VK_F8}};
  return names;
}

// -2 marks that there is no current scene; it is compared against wanted phases and printed in
// State.
int CurrentPhase() {
  cScene* scene = g_SceneManager.CurrentScene();
  return scene ? scene->m_nPhase : -2;
}

int CurrentStep() {
  cScene* scene = g_SceneManager.CurrentScene();
  return scene ? scene->m_nStep : -2;
}

// One line of scene, phase, step and map cursor cell, used in failure messages and dumps.
std::string State() {
  const CursorEntry& c = g_Cursor.Top();
  return "scene " + std::to_string(g_SceneManager.m_nCurrent) + " phase " + std::to_string(CurrentPhase()) +
         " step " + std::to_string(CurrentStep()) + " cursor " + std::to_string(c.nCellX) + "," +
         std::to_string(c.nCellY);
}

// The stage's units on the map, a line each ("ally 0 at 3,10 lv 3 hp 29 acted 0").
std::string Units() {
  // Only the map scene has units; the dynamic_cast also returns nothing if the current scene is of
  // another type. Allies are listed before enemies, inactive units are skipped, and level, HP and
  // acted appear only for units with a character.
  if (g_SceneManager.m_nCurrent != SCENE_MAP) return "";
  auto* map = dynamic_cast<cMapScene*>(g_SceneManager.CurrentScene());
  if (!map) return "";
  std::string text;
  for (const auto* list : {&map->m_vAlly, &map->m_vEnemy}) {
    for (const MapUnit* u : *list) {
      if (!u->IsActive()) continue;
      text += "\n  " + std::string(u->m_nSide ? "enemy " : "ally ") + std::to_string(u->m_nId) + " at " +
              std::to_string(u->m_nX) + "," + std::to_string(u->m_nY);
      if (u->m_lpChara)
        text += " lv " + std::to_string(u->m_lpChara->m_nLevel) + " hp " +
                std::to_string(u->m_lpChara->m_aParam[0].m_nCurrent) + " acted " +
                std::to_string(u->m_bActed);
    }
  }
  return text;
}

// What the unit grid holds at the cursor's cell (" under none", " under
// enemy 2", " under enemy 2 fallen"), on a stage.
std::string UnderCursor() {
  // The grid can still hold a unit that is no longer active, shown as fallen.
  if (g_SceneManager.m_nCurrent != SCENE_MAP) return "";
  auto* map = dynamic_cast<cMapScene*>(g_SceneManager.CurrentScene());
  if (!map) return "";
  const CursorEntry& c = g_Cursor.Top();
  const MapUnit* u = map->m_Grid.UnitAt(c.nCellX, c.nCellY);
  if (!u) return " under none";
  return std::string(" under ") + (u->m_nSide ? "enemy " : "ally ") + std::to_string(u->m_nId) +
         (u->IsActive() ? "" : " fallen");
}

// A parsed script line: its number in the script, the text before any '#', the command word, the
// first argument, and an optional count in n with hasN telling whether one was read.
struct Command {
  int line = 0;
  std::string text, name, arg;
  int n = 0;
  bool hasN = false;
  std::string mash;  // waits: a key pressed every other frame meanwhile
};

// The script as a source of frames: each call gives the keys of the next
// frame, looking at the game as the last frame left it.
class Player {
 public:
  Player(std::vector<Command> commands, Replay* out) : commands_(std::move(commands)), out_(out) {}

  // Observe counts the frame the game has just shown. Commands that finish without a frame (Run
  // returns 1) are passed in the same call, each time resetting count_, the number of frames the
  // current command has used. A false return, on failure or at the end of the script, stops the
  // input source.
  bool Next(display::GameInputFrame* frame) {
    Observe();
    while (at_ < commands_.size()) {
      const Command& c = commands_[at_];
      std::vector<int> keys;
      const int done = Run(c, &keys);
      if (done < 0) return false;
      if (done == 0) {
        frame->keys = keys;
        ++count_;
        return true;
      }
      ++at_;
      count_ = 0;
    }
    return false;
  }

  // The game ended after this frame: an end command waiting for it is
  // done; any other line left is not played.
  void Ended() {
    if (at_ < commands_.size() && commands_[at_].name == "end") ++at_;
    if (at_ < commands_.size() && out_->error.empty()) Fail(commands_[at_], "the game ended");
  }

 private:
  // 1: the command is done (no frame); 0: keys hold this frame; -1: failed.
  int Run(const Command& c, std::vector<int>* keys) {
    // A press holds the key on even frames and releases it on odd ones, so "press Z 3" holds Z on
    // frames 0, 2 and 4 and ends at count 6. A hold keeps the key down for n frames, then gives
    // one released frame and ends at count n + 1.
    if (c.name == "press" || c.name == "hold") {
      auto key = KeyNames().find(c.arg);
      if (key == KeyNames().end()) return Fail(c, "unknown key");
      const int times = c.hasN ? c.n : 1;
      if (c.name == "press") {
        if (count_ >= 2 * times) return 1;
        if (count_ % 2 == 0) keys->push_back(key->second);
        return 0;
      }
      if (count_ > times) return 1;
      if (count_ < times) keys->push_back(key->second);
      return 0;
    }
    if (c.name == "wait") return count_ >= std::stoi(c.arg) ? 1 : 0;
    // "end" waits for the main window to be gone, and "scene" also needs the scene object to
    // exist. A wait fails after its count or kDefaultLimit. A mash key is pressed on even frames
    // meanwhile, so it is released in between.
    if (c.name == "scene" || c.name == "phase" || c.name == "step" || c.name == "end") {
      const int want = c.name == "end" ? 0 : std::stoi(c.arg);
      bool reached;
      if (c.name == "end") {
        reached = g_hMainWnd == nullptr;
      } else if (c.name == "scene") {
        reached = g_SceneManager.m_nCurrent == want && g_SceneManager.CurrentScene();
      } else {
        reached = (c.name == "phase" ? CurrentPhase() : CurrentStep()) == want;
      }
      if (reached) return 1;
      if (count_ >= (c.hasN ? c.n : kDefaultLimit)) return Fail(c, "not reached: " + State());
      if (!c.mash.empty() && count_ % 2 == 0) {
        auto key = KeyNames().find(c.mash);
        if (key == KeyNames().end()) return Fail(c, "unknown key");
        keys->push_back(key->second);
      }
      return 0;
    }
    // "cursor x y" takes x from arg and y from n; "row y" moves only up and down, with x -1. Keys
    // go down only on even frames so each step is released, and both directions may be held in one
    // frame. The walk fails after 128 frames.
    if (c.name == "cursor" || c.name == "row") {
      const int x = c.name == "cursor" ? std::stoi(c.arg) : -1;
      const int y = c.name == "cursor" ? c.n : std::stoi(c.arg);
      const CursorEntry& at = g_Cursor.Top();
      if ((x < 0 || at.nCellX == x) && at.nCellY == y) return 1;
      if (count_ >= 128) return Fail(c, "cursor stopped: " + State());
      if (count_ % 2 == 0) {
        if (x >= 0 && at.nCellX != x) keys->push_back(at.nCellX < x ? VK_RIGHT : VK_LEFT);
        if (at.nCellY != y) keys->push_back(at.nCellY < y ? VK_DOWN : VK_UP);
      }
      return 0;
    }
    // The trace line has the frame, the state, the depth of the cursor stack, what lies under the
    // cursor and the units.
    if (c.name == "dump") {
      out_->trace.push_back("frame " + std::to_string(out_->frames) + " " + State() + " depth " +
                            std::to_string(g_Cursor.Count()) + UnderCursor() + Units());
      return 1;
    }
    if (c.name == "snapshot") {
      if (!display::SnapshotWindow(g_hMainWnd, SnapshotPath(c.arg))) return Fail(c, "no snapshot written");
      return 1;
    }
    if (c.name == "answer") {
      // The answer waits for the next message box; any word other than yes or no queues OK.
      headless::QueueMessageBoxAnswer(c.arg == "yes" ? IDYES : c.arg == "no" ? IDNO : IDOK);
      return 1;
    }
    return Fail(c, "unknown command");
  }

  // The error is overwritten here, and -1 lets Run return the call directly.
  int Fail(const Command& c, const std::string& why) {
    out_->error = "line " + std::to_string(c.line) + " (" + c.text + "): " + why;
    return -1;
  }

  // Counts the frame just shown and notes a change of scene.
  void Observe() {
    // out_->frames starts at -1, so the first call makes it 0.
    ++out_->frames;
    const int scene = g_SceneManager.m_nCurrent;
    if (scene != lastScene_) {
      out_->trace.push_back("frame " + std::to_string(out_->frames) + " scene " + std::to_string(scene));
      lastScene_ = scene;
    }
  }

  std::vector<Command> commands_;
  size_t at_ = 0;
  int count_ = 0;
  Replay* out_;
  int lastScene_ = -1;
};

// Lines are numbered from 1 and blank or comment-only lines still count, so numbers in errors
// match the script. "end" reads no argument, so its first word after the name is the count.
// Because a failed count read stops the stream, a mash key is read only after a count. For example
// "phase 5 300 Z" gives arg 5, n 300 and mash Z.
std::vector<Command> Parse(const std::string& script) {
  std::vector<Command> commands;
  std::istringstream lines(script);
  std::string line;
  int number = 0;
  while (std::getline(lines, line)) {
    ++number;
    Command c;
    c.line = number;
    c.text = line.substr(0, line.find('#'));
    std::istringstream words(c.text);
    if (!(words >> c.name)) continue;
    if (c.name != "end") words >> c.arg;
    c.hasN = static_cast<bool>(words >> c.n);
    words >> c.mash;
    commands.push_back(c);
  }
  return commands;
}

// The thread's messages, a close of the main window too: in a test play it
// ends the game at once.
void Pump() {
  MSG msg;
  while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
    TranslateMessage(&msg);
    DispatchMessageA(&msg);
  }
}

namespace fs = std::filesystem;

// The whole file in binary; a file that cannot be opened gives an empty string.
std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The game in the current folder, started and played; the party read back.
void PlayHere(const std::string& script, GameRun* run) {
  // A virtual clock from 1000 for this play, ended when PlayHere returns.
  ScopedVirtualClock clock(1000);
  // Scenes, save headers and roster are reset so nothing from an earlier play carries into this
  // one.
  g_SceneManager = SceneManager{};
  ResetSceneFactories();
  InitSaveSlotHeaders();
  ResetRoster();
  RegisterGameScenes();
  // As the editor's test play starts it: the map's test menu clears a stage.
  g_bTestPlay = 1;
  // The script runs and the game is ended only if it started; the scene is read before the end.
  if (StartGameInProcess(SW_SHOWNORMAL)) {
    run->replay = RunScript(script);
    run->scene = g_SceneManager.m_nCurrent;
    EndGameInProcess();
  } else {
    run->replay.error = "the game did not start";
  }
  // Counts every message box since PlayGameIn reset the services.
  run->boxes = headless::MessageBoxCalls().size();
  std::error_code none;
  // The error_code form lets a missing user_data folder give no entries instead of throwing.
  for (const fs::directory_entry& e : fs::directory_iterator("user_data", none))
    if (e.is_regular_file()) run->userData[e.path().filename().string()] = ReadFile(e.path());
  run->cleared.assign(g_Party.m_vCleared.begin(), g_Party.m_vCleared.end());
  run->lastSlot = g_Party.m_nLastSaveSlot;
  if (!g_Roster.empty()) {
    run->heroInUse = IsRosterSlotInUse(g_Roster[0]);
    run->heroLevel = g_Roster[0].m_nLevel;
    run->heroExp = g_Roster[0].m_nExp;
    run->heroName = g_Roster[0].m_strName;
  }
  run->allies = CountUsedRosterSlots(g_Roster);
  run->money = g_Party.GetMoney();
  // One row per skill list, one stock count per skill in it.
  for (size_t list = 0; list < g_SkillListTable.size(); ++list) {
    run->stock.emplace_back();
    for (size_t skill = 0; skill < g_SkillListTable[list].m_vSkill.size(); ++skill)
      run->stock.back().push_back(g_Party.GetStockCount(static_cast<int>(list), static_cast<int>(skill)));
  }
  // Empty if the game wrote no report.
  run->report = ReadFile("Report_Game.txt");
}

}  // namespace

// Moves into dir and resets the harness and services, then fixes CPU speed measurement off and the
// local time. After the play it undoes these, sets the program kind to the editor and returns to
// the old folder.
GameRun PlayGameIn(const std::string& dir, const std::string& script, int day) {
  GameRun run;
  const fs::path old = fs::current_path();
  fs::current_path(dir);
  harness::Reset();
  headless::ResetServices();
  SetCpuSpeedMeasurement(false);
  // Every field of the local time is fixed except the day, which the caller picks.
  const SYSTEMTIME saveTime{2026, 12, 2, static_cast<WORD>(day), 10, 30, 0, 0};
  SetLocalTimeForTest(&saveTime);
  PlayHere(script, &run);
  g_bTestPlay = 0;
  SetLocalTimeForTest(nullptr);
  ResetSceneFactories();
  g_SceneManager = SceneManager{};
  SetCpuSpeedMeasurement(true);
  SetProgramKind(PROGRAM_EDITOR);
  fs::current_path(old);
  harness::Reset();
  headless::ResetServices();
  return run;
}

// mkdtemp replaces the X's with a new folder of its own; on failure the empty string tells
// PlayGameCopy to stop. The source tree is copied into that folder.
std::string CopyGame(const std::string& source, bool music) {
  char templ[] = "/tmp/cv_road_XXXXXX";
  if (!mkdtemp(templ)) return "";
  const fs::path dir = templ;
  fs::copy(source, dir, fs::copy_options::recursive);
  // No user data of earlier plays. Music off unless asked for: a playing
  // MIDI stream's thread moves the virtual clock at its own pace, which
  // would make the random draws of two runs differ.
  fs::remove_all(dir / "user_data");
  fs::create_directories(dir / "user_data");
  // A 12-byte option file is written into the emptied user_data, with byte 4 set from music.
  std::string option("\xE6\0\0\0\0\0\0\0\x07\0\0\0", 12);
  option[4] = music ? 1 : 0;
  std::ofstream(dir / "user_data/Option.dat", std::ios::binary) << option;
  return dir.string();
}

// The script is read first, and an empty one means no copy is made; both failures share one error.
// The copy is played with day 15 and removed afterwards.
GameRun PlayGameCopy(const std::string& source, const std::string& scriptPath, bool music) {
  GameRun run;
  const std::string script = ReadScript(scriptPath);
  const std::string dir = script.empty() ? "" : CopyGame(source, music);
  if (dir.empty()) {
    run.replay.error = "no script at " + scriptPath + " or no folder to play in";
    return run;
  }
  run = PlayGameIn(dir, script, 15);
  fs::remove_all(dir);
  return run;
}

// /proc/self/exe links to the running program, so the file goes beside it. If the link cannot be
// read, the path is just the name, relative to the current folder.
std::string SnapshotPath(const std::string& name) {
  std::error_code ec;
  return (fs::read_symlink("/proc/self/exe", ec).parent_path() / name).string();
}

// Each trace line's last word read as a number; for scene-change lines it is the new scene.
std::vector<int> Scenes(const Replay& r) {
  std::vector<int> scenes;
  for (const std::string& line : r.trace) scenes.push_back(std::stoi(line.substr(line.rfind(' ') + 1)));
  return scenes;
}

std::string TraceText(const Replay& r) {
  std::string text;
  for (const std::string& line : r.trace) text += line + "\n";
  return text;
}

std::string ReadScript(const std::string& path) { return ReadFile(path); }

// The Player lives on this stack and the source lambda holds it by reference, so Stop runs before
// RunScript returns.
Replay RunScript(const std::string& script) {
  Replay out;
  Player player(Parse(script), &out);
  out.frames = -1;  // the first frame is asked for before anything is shown
  // This thread is the game loop now, and seeds itself as that thread does.
  crt_srand(timeGetTime());
  display::GameInputScript::StartSource([&player](display::GameInputFrame* f) { return player.Next(f); });
  // The loop ends when the source stops because Next returned false, when the window is closed, or
  // at kMaxLoopFrames.
  for (int i = 0; i < kMaxLoopFrames && display::GameInputScript::Running(); ++i) {
    Pump();
    // The close stops the game loop with the window.
    if (!g_hMainWnd) break;
    GameFrame(&g_SceneManager);
  }
  // A last pump handles messages still queued, such as a close, before closed is read.
  Pump();
  out.closed = g_hMainWnd == nullptr;
  // Ended runs only after a close, finishing an end command that waited for it.
  if (out.closed) player.Ended();
  display::GameInputScript::Stop();
  return out;
}

}  // namespace road
