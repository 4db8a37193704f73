// Keyboard and joystick input of one player: four direction bits and eight
// button bits per frame, read in the fixed layout or through the key
// configuration, then key repeat and the one-press latch.
#pragma once

#include <cstdint>

#include "datamodel/key_config.h"

struct JOYINFOEX;

// Direction bits.
constexpr uint16_t kDirLeft = 1;
constexpr uint16_t kDirRight = 2;
constexpr uint16_t kDirUp = 4;
constexpr uint16_t kDirDown = 8;
// Poll sources.
constexpr int kInputJoystick = 1;
constexpr int kInputKeyboard = 2;
// Joysticks a configuration may name.
constexpr int kMaxJoysticks = 8;

class Input {
 public:
  // Repeat timing in frames.
  void SetRepeat(int delay, int interval);
  // The fixed layout: joystick joy and/or the keyboard. 0 when the key
  // configuration's table switch is on (nothing read), else 1.
  int PollDefault(int joy, int sources, int retryFrames);
  // The bindings of the key configuration for count records (this one).
  // 0 when the table switch is off, else 1.
  int PollConfigured(int count, int retryFrames);
  // Key repeat on the directions (once per frame, after polling).
  void ApplyRepeat();
  // The one-press latch over the masked buttons (0 means all eight).
  void EdgeDetect(int mask);
  // True when the joystick state meets the axis code (256 left, 512 right,
  // 1024 up, 2048 down).
  static bool TestAxis(const JOYINFOEX& state, int axisCode);
  // A keyboard key for this poll: down now or pressed since the last poll;
  // a release and a new press between two polls show as one frame up, then
  // down.
  bool KeyHeld(int virtualKey);

  uint16_t m_wDir = 0;
  uint16_t m_wButton = 0;  // bit i: button i + 1
  uint16_t m_wDirHistory = 0;
  int m_nKeypad = 5;  // 1..9 as on a numeric keypad, 5 none
  int m_nRepeatH = 0;
  int m_nRepeatV = 0;
  int m_nRepeatDelay = 18;
  int m_nRepeatInterval = 6;
  int m_bLatch = 0;
  uint16_t m_awJoyButton[8] = {};
  int m_abJoyPresent[kMaxJoysticks] = {};
  int m_anJoyRetry[kMaxJoysticks] = {};
  uint8_t m_abKeyHeld[256] = {};  // each key as the last poll saw it
  uint8_t m_abKeyOwed[256] = {};  // a new press the next poll shows

 private:
  bool ReadJoystick(int joy, int retryFrames, JOYINFOEX* state);
  void ClearState();
};

// The one player's input record.
extern Input g_Input[1];
// The key configuration in force.
extern cKeyConfig g_KeyConfig;

// Path of the key configuration.
constexpr const char* kKeyConfigPath = "user_data\\KeyConfig.dat";

// Reads up to 108 bytes of the file into the block. 1 when the file opened.
int LoadKeyConfig(const char* path, cKeyConfig* config);
// Arrows and Z X C V A S D F on the keyboard, table switch off.
void SetDefaultKeyConfig(cKeyConfig* config);
// Button masks 1, 2, 4, ..., 128.
void SetJoyButtonBits(Input* input);
// Repeat timing from the frame rate: delay int(rate / 60 * 18), interval
// at least 1, int(rate / 60 * 6).
void SetRepeatForFrameRate(Input* input, int frameRate);
