/*
 * Keeps one process-wide script behind a mutex. The script holds either a fixed frame list or a
 * source callback, the frame index in effect (-1 when idle) and the keys currently held. Start,
 * StartSource, Step and Stop each set the index and then call ApplyCurrent. ApplyCurrent moves the
 * held keys to the frame's keys and rewrites every joystick id. When the frames run out or the
 * source answers false, it releases all keys, unplugs all joysticks and resets the script.
 */
#include "platform/display/game_input_script.h"

#include <algorithm>
#include <mutex>

#include "platform/core/process_reset.h"
#include "platform/ui/harness.h"

namespace display {

namespace {

struct Script {
  std::mutex mutex;
  std::vector<GameInputFrame> frames;
  int current = -1;
  std::vector<int> held;
  std::function<bool(GameInputFrame*)> source;
};

Script& TheScript() {
  static Script* script = new Script();
  return *script;
}

bool Contains(const std::vector<int>& keys, int vk) {
  return std::find(keys.begin(), keys.end(), vk) != keys.end();
}

// Moves from the keys held to the wanted ones: releases first, then presses,
// each key once.
void ApplyKeys(std::vector<int>& held, const std::vector<int>& wanted) {
  for (int vk : held) {
    if (!Contains(wanted, vk)) harness::KeyUp(vk);
  }
  // Building next skips repeats, so wanted {65, 65} presses key 65 once and held stays free of
  // duplicates.
  std::vector<int> next;
  for (int vk : wanted) {
    if (Contains(next, vk)) continue;
    if (!Contains(held, vk)) harness::KeyDown(vk);
    next.push_back(vk);
  }
  held = next;
}

// All kIds ids are written every frame. Listed joysticks are forced connected; every other id gets
// the default, disconnected state, so a joystick left out of a frame is unplugged.
void ApplyJoysticks(const std::map<unsigned, JoystickState>& joysticks) {
  for (unsigned id = 0; id < JoystickTable::kIds; ++id) {
    auto found = joysticks.find(id);
    JoystickState state = found == joysticks.end() ? JoystickState{} : found->second;
    if (found != joysticks.end()) state.connected = true;
    JoystickTable::Set(id, state);
  }
}

// Applies frame s.current, or releases everything past the end.
void ApplyCurrent(Script& s) {
  // With a source, frames holds only the frame just filled. A false answer falls through to the
  // release path below.
  if (s.current >= 0 && s.source) {
    // A source fills the one frame it is asked for.
    s.frames.assign(1, GameInputFrame{});
    if (s.source(&s.frames[0])) {
      ApplyKeys(s.held, s.frames[0].keys);
      ApplyJoysticks(s.frames[0].joysticks);
      return;
    }
  } else if (s.current >= 0 && s.current < static_cast<int>(s.frames.size())) {
    const GameInputFrame& f = s.frames[static_cast<size_t>(s.current)];
    ApplyKeys(s.held, f.keys);
    ApplyJoysticks(f.joysticks);
    return;
  }
  // This is the end of the script. For example, with three frames, a Step from index 2 makes
  // current 3, which is past the end and lands here.
  ApplyKeys(s.held, {});
  ApplyJoysticks({});
  s.frames.clear();
  s.source = nullptr;
  s.current = -1;
}

}  // namespace

void GameInputScript::StartSource(std::function<bool(GameInputFrame*)> next) {
  Script& s = TheScript();
  std::lock_guard<std::mutex> lock(s.mutex);
  s.source = std::move(next);
  s.current = 0;
  ApplyCurrent(s);
}

void GameInputScript::Start(std::vector<GameInputFrame> frames) {
  Script& s = TheScript();
  std::lock_guard<std::mutex> lock(s.mutex);
  s.source = nullptr;
  s.frames = std::move(frames);
  s.current = 0;
  ApplyCurrent(s);
}

void GameInputScript::Step() {
  Script& s = TheScript();
  std::lock_guard<std::mutex> lock(s.mutex);
  // Stepping while no script runs is ignored, so stepping past the end never restarts the script.
  if (s.current < 0) return;
  ++s.current;
  ApplyCurrent(s);
}

void GameInputScript::Stop() {
  Script& s = TheScript();
  std::lock_guard<std::mutex> lock(s.mutex);
  // When nothing runs and no key is held, this returns at once without touching the harness or the
  // joystick table.
  if (s.current < 0 && s.held.empty()) return;
  s.current = -1;
  ApplyCurrent(s);
}

bool GameInputScript::Running() {
  Script& s = TheScript();
  std::lock_guard<std::mutex> lock(s.mutex);
  return s.current >= 0;
}

int GameInputScript::CurrentFrame() {
  Script& s = TheScript();
  std::lock_guard<std::mutex> lock(s.mutex);
  return s.current;
}

}  // namespace display

namespace {
// A display reset of the process stops any running script, which releases its keys and joysticks.
const ProcessResetPart kResetScript(RESET_DISPLAY, &display::GameInputScript::Stop);
}  // namespace
