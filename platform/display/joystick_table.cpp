/*
 * Keeps a single process-wide array of kIds states behind one mutex. Get and Set copy whole states
 * under the lock, so a reader never sees a half-written state. Out-of-range ids read as
 * disconnected, and writes to them are ignored. A display reset of the process disconnects every
 * id.
 */
#include "platform/display/joystick_table.h"

#include <array>
#include <mutex>

#include "platform/core/process_reset.h"

namespace display {

namespace {

struct Table {
  std::mutex mutex;
  std::array<JoystickState, JoystickTable::kIds> states{};
};

Table& TheTable() {
  static Table* table = new Table();
  return *table;
}

}  // namespace

JoystickState JoystickTable::Get(unsigned id) {
  if (id >= kIds) return JoystickState{};
  Table& t = TheTable();
  std::lock_guard<std::mutex> lock(t.mutex);
  return t.states[id];
}

void JoystickTable::Set(unsigned id, const JoystickState& state) {
  if (id >= kIds) return;
  Table& t = TheTable();
  std::lock_guard<std::mutex> lock(t.mutex);
  t.states[id] = state;
}

void JoystickTable::Clear() {
  Table& t = TheTable();
  std::lock_guard<std::mutex> lock(t.mutex);
  t.states.fill(JoystickState{});
}

// Axes other than X and Y stay at the default 32767, and the POV stays centred.
JoystickState JoystickTable::Connected(uint32_t x, uint32_t y, uint32_t buttons) {
  JoystickState s;
  s.connected = true;
  s.axes[0] = x;
  s.axes[1] = y;
  s.buttons = buttons;
  return s;
}

// Clamps first, then shifts by 32768: -32768 gives 0, 0 gives 32768 and 32767 gives 65535.
uint32_t JoystickTable::AxisFromSigned(int value) {
  if (value < -32768) value = -32768;
  if (value > 32767) value = 32767;
  return static_cast<uint32_t>(value + 32768);
}

}  // namespace display

namespace {
const ProcessResetPart kResetJoysticks(RESET_DISPLAY, &display::JoystickTable::Clear);
}  // namespace
