/*
 * Reads one player's directions and buttons each frame into m_wDir, m_wButton and m_nKeypad.
 * PollDefault reads a joystick and/or a fixed keyboard layout. PollConfigured reads the bindings
 * of g_KeyConfig, the first four as directions and the rest as buttons. The table switch makes
 * exactly one of the two do its work; the other returns 0 and reads nothing. Both read keys
 * through KeyHeld, which keeps per-key history across polls. ReadJoystick stops asking the driver
 * for a while after a failed read. After polling, ApplyRepeat and EdgeDetect trim the frame's
 * bits.
 */
#include "game/engine/input.h"

#include <algorithm>
#include <string>

#include "platform/core/file_wrappers.h"
#include "platform/display/joystick.h"
#include "platform/ui/winuser.h"

Input g_Input[1];
cKeyConfig g_KeyConfig;

namespace {

// A position at or below 10000 or at or above 55535 counts as pushed, which leaves the same margin
// at each end of the 0..65535 range. Anything between is the dead zone.
constexpr DWORD kJoyLow = 10000;
constexpr DWORD kJoyHigh = 55535;
// These are the axis codes that bindings store for joystick directions.
constexpr int kAxisLeft = 256;
constexpr int kAxisRight = 512;
constexpr int kAxisUp = 1024;
constexpr int kAxisDown = 2048;
// Key i sets button bit i, so Z is bit 0 and F is bit 7.
const int kFixedButtonKeys[8] = {'Z', 'X', 'C', 'V', 'A', 'S', 'D', 'F'};

// One binding's state this frame.
bool BindingHeld(Input& input, const cKeyBind& bind, bool isDirection, const bool* joyRead,
                 const JOYINFOEX* joy, int joyCount) {
  // Keyboard bindings go through KeyHeld so each key's history stays current. A joystick binding
  // counts only when its joystick lies inside joyCount and was read this poll.
  if (bind.m_nDevice == kKeyDeviceKeyboard) return input.KeyHeld(bind.m_wCode);
  if (bind.m_nDevice < 0 || bind.m_nDevice >= joyCount || !joyRead[bind.m_nDevice]) return false;
  const JOYINFOEX& state = joy[bind.m_nDevice];
  return isDirection ? Input::TestAxis(state, bind.m_wCode) : (state.dwButtons & bind.m_wCode) != 0;
}

}  // namespace

bool Input::KeyHeld(int virtualKey) {
  // The low byte indexes both 256-entry history arrays.
  const size_t k = static_cast<size_t>(virtualKey & 0xFF);
  const SHORT state = GetAsyncKeyState(virtualKey);
  bool held;
  // An owed press shows for this one poll even if the key is already up, and the debt is then
  // paid.
  if (m_abKeyOwed[k]) {
    held = true;
    m_abKeyOwed[k] = 0;
  } else if ((state & 0x0001) && m_abKeyHeld[k]) {
    // Let go and pressed again since the last poll: this frame shows the
    // release and the next one the new press, so the two presses do not
    // join into one hold.
    held = false;
    m_abKeyOwed[k] = 1;
  } else {
    // Down now, or pressed and let go since the last poll (a press
    // shorter than a frame counts for one frame).
    held = state != 0;
  }
  m_abKeyHeld[k] = held ? 1 : 0;
  return held;
}

void Input::SetRepeat(int delay, int interval) {
  m_nRepeatDelay = delay;
  m_nRepeatInterval = interval;
}

void Input::ClearState() {
  // Keypad 5 stands for no direction.
  m_nKeypad = 5;
  m_wDir = 0;
  m_wButton = 0;
}

// After a failed read, the next retryFrames * 2 calls return false without asking the driver; with
// 30 that is 60 skipped calls. A joystick number outside 0..7 is never read.
bool Input::ReadJoystick(int joy, int retryFrames, JOYINFOEX* state) {
  if (joy < 0 || joy >= kMaxJoysticks) return false;
  if (!m_abJoyPresent[joy] && m_anJoyRetry[joy] >= 1) {
    --m_anJoyRetry[joy];
    return false;
  }
  *state = JOYINFOEX{};
  state->dwSize = sizeof(JOYINFOEX);
  state->dwFlags = JOY_RETURNX | JOY_RETURNY | JOY_RETURNBUTTONS;
  if (joyGetPosEx(static_cast<UINT>(joy), state) != JOYERR_NOERROR) {
    m_abJoyPresent[joy] = 0;
    m_anJoyRetry[joy] = retryFrames * 2;
    return false;
  }
  m_abJoyPresent[joy] = 1;
  return true;
}

bool Input::TestAxis(const JOYINFOEX& state, int axisCode) {
  switch (axisCode) {
    case kAxisLeft:
      return state.dwXpos <= kJoyLow;
    case kAxisRight:
      return state.dwXpos >= kJoyHigh;
    case kAxisUp:
      return state.dwYpos <= kJoyLow;
    case kAxisDown:
      return state.dwYpos >= kJoyHigh;
    default:
      return false;
  }
}

// The joystick is read first. The keyboard fills in directions only when the joystick gave none
// (keypad still 5), and buttons only when it gave no button.
int Input::PollDefault(int joy, int sources, int retryFrames) {
  if (g_KeyConfig.m_bUseTable) return 0;
  JOYINFOEX state;
  if ((sources & kInputJoystick) && ReadJoystick(joy, retryFrames, &state)) {
    ClearState();
    // The keypad value is built as on a numeric keypad. X low with Y high gives 4, then 4 + 3 = 7,
    // down-left.
    if (state.dwXpos <= kJoyLow) m_wDir |= kDirLeft, m_nKeypad = 4;
    if (state.dwXpos >= kJoyHigh) m_wDir |= kDirRight, m_nKeypad = 6;
    if (state.dwYpos <= kJoyLow) m_wDir |= kDirUp, m_nKeypad -= 3;
    if (state.dwYpos >= kJoyHigh) m_wDir |= kDirDown, m_nKeypad += 3;
    for (int i = 0; i < 8; ++i)
      if (state.dwButtons & m_awJoyButton[i]) m_wButton |= static_cast<uint16_t>(1 << i);
  } else {
    // No joystick this frame: nothing of an earlier frame may remain.
    ClearState();
  }
  if (!(sources & kInputKeyboard)) return 1;
  // Every key is read each poll, so that no press waits for a later frame.
  const bool left = KeyHeld(VK_LEFT), right = KeyHeld(VK_RIGHT), up = KeyHeld(VK_UP), down = KeyHeld(VK_DOWN);
  uint16_t keys = 0;
  for (int i = 0; i < 8; ++i)
    if (KeyHeld(kFixedButtonKeys[i])) keys |= static_cast<uint16_t>(1 << i);
  if (m_nKeypad == 5) {
    m_wDir = 0;
    // Holding both left and right sets both bits but leaves the keypad at 5 - 1 + 1 = 5, and up
    // with down does the same.
    if (left) m_wDir |= kDirLeft, m_nKeypad -= 1;
    if (right) m_wDir |= kDirRight, m_nKeypad += 1;
    if (up) m_wDir |= kDirUp, m_nKeypad -= 3;
    if (down) m_wDir |= kDirDown, m_nKeypad += 3;
  }
  if (m_wButton == 0) m_wButton = keys;
  return 1;
}

// Up to m_nJoyCount joysticks, clamped to 0..8, are read once and shared by all bindings. Left
// wins over right and up over down.
int Input::PollConfigured(int count, int retryFrames) {
  if (!g_KeyConfig.m_bUseTable) return 0;
  int joyCount = std::clamp(g_KeyConfig.m_nJoyCount, 0, kMaxJoysticks);
  bool joyRead[kMaxJoysticks] = {};
  JOYINFOEX joy[kMaxJoysticks] = {};
  for (int j = 0; j < joyCount; ++j) joyRead[j] = ReadJoystick(j, retryFrames, &joy[j]);
  // One record is kept (g_Input); count is the caller's number of players.
  (void)count;
  ClearState();
  // Every binding is read each poll, so that no press waits for a later frame.
  bool bound[kKeyBindCount];
  // Bindings 0..3 are directions, tested on joysticks by axis code. The rest are buttons, tested
  // as dwButtons masks.
  for (int i = 0; i < kKeyBindCount; ++i)
    bound[i] = BindingHeld(*this, g_KeyConfig.m_aBind[i], i < 4, joyRead, joy, joyCount);
  auto held = [&](int i) { return bound[i]; };
  if (held(0)) {
    m_wDir |= kDirLeft, m_nKeypad -= 1;
  } else if (held(1)) {
    m_wDir |= kDirRight, m_nKeypad += 1;
  }
  if (held(2)) {
    m_wDir |= kDirUp, m_nKeypad -= 3;
  } else if (held(3)) {
    m_wDir |= kDirDown, m_nKeypad += 3;
  }
  // Binding 4 + j sets bit j only for bindings below m_nBindCount. A count of 8 gives four button
  // bits.
  int inUse = std::min(g_KeyConfig.m_nBindCount, kKeyBindCount);
  for (int j = 0; j + 4 < inUse; ++j)
    if (held(4 + j)) m_wButton |= static_cast<uint16_t>(1 << j);
  return 1;
}

// The history keeps the raw directions of the last four frames, one nibble each, and is written
// before any bits are cleared. Suppressed repeats therefore never look like a change. When an
// axis's bits change, including a release, its counter resets and the new bits pass this frame.
// While they stay the same, they pass only when the counter has reached the delay and is a
// multiple of the interval, which is taken as at least 1. With delay 18 and interval 6, a held
// left shows on its first frame, then at counts 18, 24, 30 and so on.
void Input::ApplyRepeat() {
  uint16_t previous = m_wDirHistory & 0xF;
  m_wDirHistory = static_cast<uint16_t>((m_wDirHistory << 4) | m_wDir);
  auto repeat = [&](uint16_t bits, int* counter) {
    if ((m_wDir & bits) != (previous & bits)) {
      *counter = 0;
      return;
    }
    ++*counter;
    if (!(*counter >= m_nRepeatDelay && *counter % std::max(1, m_nRepeatInterval) == 0))
      m_wDir = static_cast<uint16_t>(m_wDir & ~bits);
  };
  repeat(kDirLeft | kDirRight, &m_nRepeatH);
  repeat(kDirUp | kDirDown, &m_nRepeatV);
}

// The first frame with a masked button held passes the buttons unchanged and sets the latch. While
// latched, every masked bit is cleared. The latch drops only on a frame with no masked button
// held. So a second button pressed while the first is still down gives nothing until all are
// released.
void Input::EdgeDetect(int mask) {
  if (mask == 0) mask = 255;
  uint16_t heldAtStart = static_cast<uint16_t>(m_wButton & mask);
  for (int i = 0; i < 8; ++i) {
    uint16_t bit = static_cast<uint16_t>(1 << i);
    if (!(mask & bit) || !(m_wButton & bit)) continue;
    if (m_bLatch) {
      m_wButton = static_cast<uint16_t>(m_wButton & ~bit);
    } else {
      m_bLatch = 1;
      return;
    }
  }
  if (!heldAtStart) {
    m_bLatch = 0;
  } else {
    m_wButton = static_cast<uint16_t>(m_wButton & ~mask);
  }
}

// Reads whole buffers until at least kKeyConfigBytes have arrived, or until a read fails or
// returns nothing. Returns 1 whenever the file opened, even if it was short or a read failed.
int LoadKeyConfig(const char* path, cKeyConfig* config) {
  HANDLE file = INVALID_HANDLE_VALUE;
  if (!OpenFileRead(&file, path)) return 0;
  char buffer[kKeyConfigBytes];
  DWORD got = 0;
  std::string bytes;
  while (bytes.size() < kKeyConfigBytes && ReadFile(file, buffer, sizeof buffer, &got, nullptr) && got > 0)
    bytes.append(buffer, got);
  CloseFile(&file);
  ReadKeyConfigBytes(bytes, config);
  return 1;
}

// Bindings 0..3 are the arrows and the rest are the letter keys. With the table switch off,
// PollDefault does the reading and PollConfigured returns 0.
void SetDefaultKeyConfig(cKeyConfig* config) {
  static const int kKeys[kKeyBindCount] = {VK_LEFT, VK_RIGHT, VK_UP, VK_DOWN, 'Z', 'X',
                                           'C',     'V',      'A',   'S',     'D', 'F'};
  config->Reset();
  for (int i = 0; i < kKeyBindCount; ++i) {
    config->m_aBind[i].m_nDevice = kKeyDeviceKeyboard;
    config->m_aBind[i].m_wCode = static_cast<uint16_t>(kKeys[i]);
  }
  config->m_nBindCount = kKeyBindCount;
  config->m_nJoyCount = 1;
  config->m_bUseTable = 0;
}

void SetJoyButtonBits(Input* input) {
  for (int i = 0; i < 8; ++i) input->m_awJoyButton[i] = static_cast<uint16_t>(1 << i);
}

// Keeps repeat timing the same in seconds. At 60 frames the delay is 18 and the interval 6; at 30
// they are 9 and 3.
void SetRepeatForFrameRate(Input* input, int frameRate) {
  double scale = frameRate / 60.0;
  input->SetRepeat(static_cast<int>(scale * 18), std::max(1, static_cast<int>(scale * 6)));
}
