// Game input: scripted keys and joysticks reach GetAsyncKeyState and
// joyGetPosEx, frame by frame.
#include <gtest/gtest.h>

#include <vector>

#include "platform/display/display.h"
#include "platform/display/game_input_script.h"
#include "platform/display/joystick.h"
#include "platform/display/joystick_table.h"
#include "platform/ui/harness.h"

namespace {

using display::GameInputFrame;
using display::GameInputScript;
using display::JoystickState;
using display::JoystickTable;

// Each test starts from a headless display, a reset harness and an empty joystick table. TearDown
// stops the script and clears the table again, so a test that fails midway leaves no held keys or
// scripted sticks for the next one.
class GameInput : public ::testing::Test {
 protected:
  void SetUp() override {
    display::StartDisplay(display::BackendKind::kHeadless);
    harness::Reset();
    JoystickTable::Clear();
  }
  void TearDown() override {
    GameInputScript::Stop();
    JoystickTable::Clear();
    harness::Reset();
  }
};

// GetAsyncKeyState reports a key as held in its top bit, 0x8000; the other bits are ignored here.
bool Held(int vk) { return (GetAsyncKeyState(vk) & 0x8000) != 0; }

// The game's reading: JOYINFOEX of 52 bytes, X, Y and buttons (131).
MMRESULT ReadStick(UINT id, JOYINFOEX* info) {
  *info = JOYINFOEX{};
  // The full structure size is required: the case table further down shows a dwSize of 48 refused
  // with JOYERR_PARMS.
  info->dwSize = sizeof(JOYINFOEX);
  // Fields not named by these flags keep the zeros written two lines above.
  info->dwFlags = JOY_RETURNX | JOY_RETURNY | JOY_RETURNBUTTONS;
  return joyGetPosEx(id, info);
}

TEST_F(GameInput, EveryConfigurableKeyCodeComesThroughAsHeld) {
  // A key configuration may name any virtual key 1..254.
  std::vector<int> all;
  for (int vk = 1; vk <= 254; ++vk) all.push_back(vk);
  // A single frame holds all 254 codes and no sticks. Start makes frame 0 current at once, so the
  // keys already read as held before any Step.
  GameInputScript::Start({GameInputFrame{all, {}}});
  for (int vk = 1; vk <= 254; ++vk) EXPECT_TRUE(Held(vk)) << vk;
  // Stepping past the only frame ends the script and releases every key.
  GameInputScript::Step();
  for (int vk = 1; vk <= 254; ++vk) EXPECT_FALSE(Held(vk)) << vk;
}

// Each frame's key set replaces the previous one rather than adding to it. From frame 0 to frame
// 1, Z is released while VK_RIGHT stays held.
TEST_F(GameInput, KeysFollowTheScriptFrameByFrame) {
  GameInputScript::Start({
      GameInputFrame{{VK_RIGHT, 'Z'}, {}},
      GameInputFrame{{VK_RIGHT}, {}},
      GameInputFrame{{'X', VK_LEFT}, {}},
  });
  struct Expect {
    bool right, left, z, x;
  };
  const Expect frames[] = {
      {true, false, true, false}, {true, false, false, false}, {false, true, false, true}};
  for (int f = 0; f < 3; ++f) {
    // CurrentFrame counts from 0 and advances by one per Step. The third Step runs past the last
    // frame, so Running turns false and that frame's keys are released.
    EXPECT_EQ(GameInputScript::CurrentFrame(), f);
    EXPECT_EQ(Held(VK_RIGHT), frames[f].right) << f;
    EXPECT_EQ(Held(VK_LEFT), frames[f].left) << f;
    EXPECT_EQ(Held('Z'), frames[f].z) << f;
    EXPECT_EQ(Held('X'), frames[f].x) << f;
    GameInputScript::Step();
  }
  EXPECT_FALSE(GameInputScript::Running());
  EXPECT_FALSE(Held(VK_LEFT));
  EXPECT_FALSE(Held('X'));
}

// A source is asked once when it starts and once per step; its false ends
// the script and lets go of the keys.
TEST_F(GameInput, ASourceGivesOneFrameAtEachStep) {
  int asked = 0;
  // Calls 1 and 2 return true with a key set. Call 3 sets no keys and returns false, which stops
  // the script.
  GameInputScript::StartSource([&asked](GameInputFrame* f) {
    ++asked;
    if (asked == 1) f->keys = {'Z'};
    if (asked == 2) f->keys = {VK_UP};
    return asked <= 2;
  });
  EXPECT_EQ(asked, 1);
  EXPECT_TRUE(Held('Z'));
  GameInputScript::Step();
  EXPECT_EQ(asked, 2);
  EXPECT_FALSE(Held('Z'));
  EXPECT_TRUE(Held(VK_UP));
  GameInputScript::Step();
  EXPECT_EQ(asked, 3);
  EXPECT_FALSE(GameInputScript::Running());
  EXPECT_FALSE(Held(VK_UP));
  // Once the script has stopped, Step no longer asks the source, so the count stays at 3.
  GameInputScript::Step();
  EXPECT_EQ(asked, 3);
}

LRESULT CALLBACK KeyProc(HWND w, UINT m, WPARAM wp, LPARAM lp) {
  auto* log = reinterpret_cast<std::vector<UINT>*>(GetWindowLongPtrA(w, GWLP_USERDATA));
  // Key-down is logged as the key code and key-up as 0x1000 plus the code, so one vector records
  // both kinds in order. The log pointer lives in GWLP_USERDATA and is null until the test sets
  // it.
  if (log && (m == WM_KEYDOWN || m == WM_KEYUP)) log->push_back(m == WM_KEYDOWN ? wp : 0x1000 + wp);
  return DefWindowProcA(w, m, wp, lp);
}

TEST_F(GameInput, ScriptedKeysReachTheFocusWindowOncePerChange) {
  WNDCLASSA wc{};
  wc.lpfnWndProc = KeyProc;
  wc.lpszClassName = "GameInputKeys";
  RegisterClassA(&wc);
  HWND w = CreateWindowExA(0, "GameInputKeys", "", WS_POPUP | WS_VISIBLE, 0, 0, 64, 48, nullptr, nullptr,
                           nullptr, nullptr);
  std::vector<UINT> log;
  SetWindowLongPtrA(w, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(&log));
  SetFocus(w);
  // ESCAPE is held in frames 0 and 1 and released in frame 2. The focus window must see one
  // WM_KEYDOWN and one WM_KEYUP, with no second key-down for the frame where the key stays held.
  GameInputScript::Start(
      {GameInputFrame{{VK_ESCAPE}, {}}, GameInputFrame{{VK_ESCAPE}, {}}, GameInputFrame{}});
  GameInputScript::Step();
  GameInputScript::Step();
  // The key messages are only queued by Step; Pump delivers them to KeyProc before the log is
  // compared.
  harness::Pump();
  EXPECT_EQ(log, (std::vector<UINT>{VK_ESCAPE, 0x1000 + VK_ESCAPE}));
  DestroyWindow(w);
}

TEST_F(GameInput, ScriptedJoysticksReadThroughJoyGetPosEx) {
  // Each frame maps a stick id to its state. Slot 0 is connected only in frame 0 and slot 1 only
  // in frame 1, so a stick absent from the current frame reads as unplugged.
  GameInputScript::Start({
      GameInputFrame{{}, {{0, JoystickTable::Connected(0, 65535, 0x5)}}},
      GameInputFrame{{}, {{1, JoystickTable::Connected(32767, 10000, 0x80)}}},
  });
  JOYINFOEX info;
  ASSERT_EQ(ReadStick(0, &info), static_cast<MMRESULT>(JOYERR_NOERROR));
  EXPECT_EQ(info.dwXpos, 0u);
  EXPECT_EQ(info.dwYpos, 65535u);
  EXPECT_EQ(info.dwButtons, 0x5u);
  EXPECT_EQ(ReadStick(1, &info), static_cast<MMRESULT>(JOYERR_UNPLUGGED));
  GameInputScript::Step();
  EXPECT_EQ(ReadStick(0, &info), static_cast<MMRESULT>(JOYERR_UNPLUGGED));
  ASSERT_EQ(ReadStick(1, &info), static_cast<MMRESULT>(JOYERR_NOERROR));
  EXPECT_EQ(info.dwXpos, 32767u);
  EXPECT_EQ(info.dwYpos, 10000u);
  EXPECT_EQ(info.dwButtons, 0x80u);
  // After the last frame the script ends, and slot 1 reads as unplugged too.
  GameInputScript::Step();
  EXPECT_EQ(ReadStick(1, &info), static_cast<MMRESULT>(JOYERR_UNPLUGGED));
}

TEST_F(GameInput, JoyGetPosExRefusesBadCallsAndFillsOnlyWhatIsAsked) {
  // Set fills slot 3 directly, without any script running.
  JoystickTable::Set(3, JoystickTable::Connected(100, 200, 0x3));
  struct Case {
    UINT id;
    DWORD size;
    MMRESULT result;
  };
  // Ids 2 and 7 are in range with nothing connected. Id 16 is past the last id, since
  // joyGetNumDevs reports 16. A dwSize of 48 is refused even for the connected slot.
  const Case cases[] = {
      {3, sizeof(JOYINFOEX), JOYERR_NOERROR},
      {2, sizeof(JOYINFOEX), JOYERR_UNPLUGGED},
      {7, sizeof(JOYINFOEX), JOYERR_UNPLUGGED},
      {16, sizeof(JOYINFOEX), JOYERR_PARMS},
      {3, 48, JOYERR_PARMS},
  };
  for (const Case& c : cases) {
    JOYINFOEX info{};
    info.dwSize = c.size;
    info.dwFlags = JOY_RETURNALL;
    EXPECT_EQ(joyGetPosEx(c.id, &info), c.result) << c.id << " " << c.size;
  }
  EXPECT_EQ(joyGetPosEx(3, nullptr), static_cast<MMRESULT>(JOYERR_PARMS));
  JOYINFOEX info{};
  info.dwSize = sizeof info;
  info.dwFlags = JOY_RETURNBUTTONS;
  // 0xAAAA marks dwXpos. With only JOY_RETURNBUTTONS asked for, it must come back unchanged while
  // the buttons are filled.
  info.dwXpos = 0xAAAA;
  ASSERT_EQ(joyGetPosEx(3, &info), static_cast<MMRESULT>(JOYERR_NOERROR));
  EXPECT_EQ(info.dwXpos, 0xAAAAu);
  EXPECT_EQ(info.dwButtons, 0x3u);
  // For the button mask 0x3, dwButtonNumber reads 2.
  EXPECT_EQ(info.dwButtonNumber, 2u);
  EXPECT_EQ(joyGetNumDevs(), 16u);
}

TEST_F(GameInput, SignedAxesMapOntoTheFullUnsignedRange) {
  // The mapping adds 32768, so -32768..32767 lands on 0..65535, with -1 at 32767 and 0 at 32768.
  // Inputs beyond the signed range clamp to 0 or 65535.
  const std::pair<int, uint32_t> cases[] = {{-32768, 0},    {-1, 32767}, {0, 32768},
                                            {32767, 65535}, {-40000, 0}, {40000, 65535}};
  for (auto [in, out] : cases) EXPECT_EQ(JoystickTable::AxisFromSigned(in), out) << in;
}

}  // namespace
