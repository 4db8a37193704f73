// Scripted game input for headless runs and tests: a list of frames, each
// naming the virtual keys held and the joysticks connected with their state.
// Frame 0 applies when the script starts; each presented frame of the game
// window (or Step) moves to the next. Keys change through the window
// system's key input (key state and WM_KEYDOWN / WM_KEYUP to the focus
// window), joysticks through the joystick table.
#pragma once

#include <functional>
#include <map>
#include <vector>

#include "platform/display/joystick_table.h"

namespace display {

// The input of one frame. Joysticks not listed are unplugged.
struct GameInputFrame {
  std::vector<int> keys;
  std::map<unsigned, JoystickState> joysticks;
};

class GameInputScript {
 public:
  // Replaces any running script and applies its frame 0 (an empty list
  // releases everything at once).
  static void Start(std::vector<GameInputFrame> frames);
  // A script whose frames come from next, asked once when it starts and
  // once per step, on the thread that steps; when next answers false every
  // key is released and the script ends. next must not call this class.
  static void StartSource(std::function<bool(GameInputFrame*)> next);
  // Applies the next frame; after the last one every scripted key is
  // released, every joystick unplugged and the script ends.
  static void Step();
  // Ends the script, releasing what it holds.
  static void Stop();
  // True while a script runs.
  static bool Running();
  // Index of the frame in effect (-1 when no script runs).
  static int CurrentFrame();
};

}  // namespace display
