// Plays the bundled game in this process from a recorded input script:
// the game started without its threads, one GameFrame per script frame on
// the virtual clock, the window's messages pumped between frames, and a
// trace of the scenes entered.
#pragma once

#include <map>
#include <string>
#include <vector>

namespace road {

// What a replay saw.
struct Replay {
  std::vector<std::string> trace;  // "frame N scene T", one line per change
  int frames = 0;
  std::string error;    // the first script line that failed, with why
  bool closed = false;  // the game ended: its main window was closed
};

// Script lines ('#' starts a comment):
//   press KEY [n]     KEY down one frame and up one frame, n times
//   hold KEY n        KEY down for n frames, then up one frame
//   wait n            n frames without keys
//   scene T [limit [KEY]]  frames until the scene type is T
//   phase P [limit [KEY]]  frames until the current scene's phase is P
//   step S [limit [KEY]]   frames until the current scene's sub-step is S
//                     (no keys meanwhile, or KEY pressed every other frame)
//   end [limit [KEY]] frames until the game has ended (its main window
//                     closed); no line may follow
//   cursor X Y        arrow presses until the menu cursor is on cell (X, Y)
//   row R             up and down presses until the menu cursor is on row R
//   answer yes|no|ok  the answer of the next message box
//   snapshot FILE     the main window as shown, a PNG beside the test
//                     program (SnapshotPath)
//   dump              a trace line with the scene's state (on a stage map,
//                     its units too)
// KEY: Z X C V A S D F UP DOWN LEFT RIGHT ESCAPE F1 .. F8.
// Runs the script on the game in the current folder; stops at the first
// failing line. The game must have been started (StartGameInProcess).
Replay RunScript(const std::string& script);

// The file's text.
std::string ReadScript(const std::string& path);

// What a play of a script on a fresh copy of a game folder left.
struct GameRun {
  Replay replay;
  int scene = -1;                                   // the scene at the end
  std::map<std::string, std::string> userData;      // user_data\ files as written, by name
  std::vector<int> cleared;                         // the party's cleared flags by stage number
  int lastSlot = -1;                                // the party's last save slot
  int heroInUse = 0, heroLevel = -1, heroExp = -1;  // roster slot 0
  std::string heroName;
  size_t boxes = 0;                     // message boxes shown
  int allies = 0;                       // roster slots in use
  int money = -1;                       // the party's money
  std::vector<std::vector<int>> stock;  // the party's stock count by skill list and skill
  std::string report;                   // Report_Game.txt as written
};

// Plays a script (its text) on the game in folder dir as it stands, in this
// process on the virtual clock, as the editor's test play starts the game,
// with the local time set to the given day of December 2026. The party's
// state is read when the script ends.
GameRun PlayGameIn(const std::string& dir, const std::string& script, int day);

// A fresh copy of the game folder source in a new temporary folder, with
// an empty user_data\ but for the options (music as asked); "" on failure.
std::string CopyGame(const std::string& source, bool music);

// Plays the script file on a fresh copy of the game folder source, in this
// process on the virtual clock, as the editor's test play starts the game:
// music off unless asked for, a fixed local time, the test-play flag on.
// The party's state is read when the script ends; the copy is removed.
GameRun PlayGameCopy(const std::string& source, const std::string& scriptPath, bool music = false);

// Where the snapshot FILE of a script is written.
std::string SnapshotPath(const std::string& name);

// The scene types a replay entered, in order.
std::vector<int> Scenes(const Replay& r);
// The replay's trace as text, a line per scene change.
std::string TraceText(const Replay& r);

}  // namespace road
