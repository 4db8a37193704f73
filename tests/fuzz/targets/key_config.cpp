// The key configuration as the game reads it, then polled: the first 108
// bytes are KeyConfig.dat, the rest the joystick states of the frames that
// poll through it (id, stick x and y, buttons: 8 bytes a frame).
#include <cstring>
#include <string>

#include "game/engine/input.h"
#include "platform/display/joystick_table.h"
#include "tests/fuzz/fuzz_target.h"
#include "tests/fuzz/game_world.h"
#include "tests/fuzz/scratch_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool entered = [] {
    EnterScratchFolder();
    return true;
  }();
  (void)entered;
  const size_t config = size < kKeyConfigBytes ? size : kKeyConfigBytes;
  if (ScratchFile::Write("user_data/KeyConfig.dat", data, config).empty()) return 0;
  cKeyConfig keys;
  if (!LoadKeyConfig(kKeyConfigPath, &keys)) SetDefaultKeyConfig(&keys);
  g_KeyConfig = keys;
  Input input;
  SetJoyButtonBits(&input);
  SetRepeatForFrameRate(&input, 60);
  display::JoystickTable::Clear();
  for (size_t at = config; at + 8 <= size; at += 8) {
    uint16_t x = 0, y = 0;
    uint32_t buttons = 0;
    std::memcpy(&x, data + at + 1, 2);
    std::memcpy(&y, data + at + 3, 2);
    std::memcpy(&buttons, data + at + 4, 4);
    display::JoystickTable::Set(data[at] % 9, display::JoystickTable::Connected(x, y, buttons));
    if (g_KeyConfig.m_bUseTable) {
      input.PollConfigured(1, 60);
    } else {
      input.PollDefault(data[at] % 9, kInputJoystick | kInputKeyboard, 60);
    }
    input.ApplyRepeat();
    input.EdgeDetect(static_cast<int>(buttons & 0xFF));
  }
  display::JoystickTable::Clear();
  return 0;
}
