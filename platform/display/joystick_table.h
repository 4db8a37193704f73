// The joystick devices as the program sees them: one state per joystick id,
// written by whoever reads the devices (the SDL back end, a test script)
// and read by joyGetPosEx from any thread.
#pragma once

#include <cstdint>

namespace display {

// One joystick's state in the units of the multimedia API.
struct JoystickState {
  bool connected = false;
  // X, Y, Z, R, U, V: 0 (left, up) to 65535 (right, down).
  uint32_t axes[6] = {32767, 32767, 32767, 32767, 32767, 32767};
  uint32_t buttons = 0;   // bit i: button i + 1 held
  uint32_t pov = 0xFFFF;  // hundredths of a degree, 0xFFFF centred
};

class JoystickTable {
 public:
  static constexpr unsigned kIds = 16;

  // The state under an id (disconnected for an id out of range).
  static JoystickState Get(unsigned id);
  // Replaces the state under an id (ignored out of range).
  static void Set(unsigned id, const JoystickState& state);
  // Every id disconnected.
  static void Clear();

  // A connected joystick with the stick at (x, y) and the button mask.
  static JoystickState Connected(uint32_t x, uint32_t y, uint32_t buttons);
  // SDL's signed axis value (-32768 .. 32767) in multimedia units.
  static uint32_t AxisFromSigned(int value);
};

}  // namespace display
