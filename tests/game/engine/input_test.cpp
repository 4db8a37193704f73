/*
 * Drives Input through scripted frames of held keys and joystick states and checks several things:
 * the direction, button and keypad results of the fixed-layout and configured polls, joystick
 * bindings, reconnect retries, key repeat, button latching and key-config parsing. g_KeyConfig is
 * global, so the fixture and each looping case reset it before use. Each test builds a fresh Input
 * and calls SetJoyButtonBits before polling. Timed tests put key events on a virtual clock so that
 * presses between polls can be placed to the millisecond.
 */
#include "game/engine/input.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/clock.h"
#include "platform/core/files.h"
#include "platform/display/display.h"
#include "platform/display/game_input_script.h"
#include "platform/display/joystick_table.h"
#include "platform/ui/harness.h"
#include "platform/ui/input_translation.h"
#include "platform/ui/winuser.h"

namespace {

using display::GameInputFrame;
using display::GameInputScript;
using display::JoystickTable;

// Starts a headless display and clears harness and joystick state around each test. It also
// restores the default key config in TearDown, so one test's bindings don't leak into the next.
class InputTest : public ::testing::Test {
 protected:
  void SetUp() override {
    display::StartDisplay(display::BackendKind::kHeadless);
    harness::Reset();
    JoystickTable::Clear();
    SetDefaultKeyConfig(&g_KeyConfig);
    input = Input();
    SetJoyButtonBits(&input);
  }
  void TearDown() override {
    GameInputScript::Stop();
    JoystickTable::Clear();
    harness::Reset();
    SetDefaultKeyConfig(&g_KeyConfig);
  }
  // Holds the keys (and joystick 0 when given) and polls once.
  void Poll(std::vector<int> keys, const display::JoystickState* joy = nullptr) {
    // The frame starts with no joysticks, so joystick 0 counts as unplugged unless a state is
    // given.
    GameInputFrame frame{std::move(keys), {}};
    if (joy) frame.joysticks[0] = *joy;
    GameInputScript::Start({frame});
    // Calls the poll that matches the mode, because a poll outside its mode returns 0 and reads
    // nothing.
    if (g_KeyConfig.m_bUseTable) {
      input.PollConfigured(1, 60);
    } else {
      input.PollDefault(0, kInputJoystick | kInputKeyboard, 60);
    }
  }
  Input input;
};

// x, y and buttons describe joystick 0 when joystick is set. dir, button and keypad are the
// expected results.
struct PollCase {
  const char* name;
  bool table;
  std::vector<int> keys;
  bool joystick;
  uint32_t x, y, buttons;
  uint16_t dir, button;
  int keypad;
};

TEST_F(InputTest, PollTable) {
  // Left and right held together give dir 3 with keypad 5 in the fixed layout, but the configured
  // poll keeps only left (dir 1, keypad 4). A joystick axis at 0 overrides a held arrow, and a
  // pressed joystick button hides keyboard buttons.
  const PollCase cases[] = {
      {"nothing", false, {}, false, 0, 0, 0, 0, 0, 5},
      {"left and right together, fixed layout", false, {VK_LEFT, VK_RIGHT}, false, 0, 0, 0, 3, 0, 5},
      {"up right and Z F", false, {VK_UP, VK_RIGHT, 'Z', 'F'}, false, 0, 0, 0, 6, 0x81, 3},
      {"joystick left wins over the right arrow", false, {VK_RIGHT}, true, 0, 32767, 0, 1, 0, 4},
      {"joystick down-right and button 2", false, {}, true, 65535, 65535, 2, 10, 2, 9},
      {"centred joystick lets the arrows through", false, {VK_DOWN, 'X'}, true, 32767, 32767, 0, 8, 2, 8},
      {"joystick button hides the keys", false, {'Z'}, true, 32767, 32767, 4, 0, 4, 5},
      {"left and right together, configured", true, {VK_LEFT, VK_RIGHT}, false, 0, 0, 0, 1, 0, 4},
      {"up and down together, configured", true, {VK_UP, VK_DOWN}, false, 0, 0, 0, 4, 0, 2},
      {"configured buttons", true, {'V', 'D'}, false, 0, 0, 0, 0, 0x48, 5},
  };
  for (const PollCase& c : cases) {
    SetDefaultKeyConfig(&g_KeyConfig);
    // Set per case, since each case may switch the global table mode.
    g_KeyConfig.m_bUseTable = c.table ? 1 : 0;
    input = Input();
    SetJoyButtonBits(&input);
    // Built for every case but passed on only when the case uses a joystick.
    display::JoystickState joy = JoystickTable::Connected(c.x, c.y, c.buttons);
    Poll(c.keys, c.joystick ? &joy : nullptr);
    EXPECT_EQ(input.m_wDir, c.dir) << c.name;
    EXPECT_EQ(input.m_wButton, c.button) << c.name;
    EXPECT_EQ(input.m_nKeypad, c.keypad) << c.name;
  }
}

// A poll outside its mode answers 0 and reads no key; in its mode it
// answers 1 with the held keys' bits.
TEST_F(InputTest, EachPollAnswersOnlyInItsMode) {
  const struct {
    const char* name;
    bool table, configuredPoll;
    std::vector<int> keys;
    int result;
    uint16_t dir, button;
  } cases[] = {
      {"fixed poll, table on", true, false, {VK_LEFT, 'X'}, 0, 0, 0},
      {"configured poll, table on", true, true, {VK_LEFT, 'V', 'D'}, 1, kDirLeft, 0x48},
      {"configured poll, table off", false, true, {VK_LEFT, 'V', 'D'}, 0, 0, 0},
      {"fixed poll, table off", false, false, {VK_LEFT, 'X'}, 1, kDirLeft, 2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // A press of the case before, which its poll did not read, is not left
    // over as pressed since the last look.
    for (int vk = 1; vk < 256; ++vk) GetAsyncKeyState(vk);
    SetDefaultKeyConfig(&g_KeyConfig);
    g_KeyConfig.m_bUseTable = c.table ? 1 : 0;
    input = Input();
    SetJoyButtonBits(&input);
    GameInputScript::Start({GameInputFrame{c.keys, {}}});
    const int result =
        c.configuredPoll ? input.PollConfigured(1, 60) : input.PollDefault(0, kInputKeyboard, 60);
    EXPECT_EQ(result, c.result);
    EXPECT_EQ(input.m_wDir, c.dir);
    EXPECT_EQ(input.m_wButton, c.button);
    // Stopped so the next case starts its own one-frame script.
    GameInputScript::Stop();
  }
}

TEST_F(InputTest, ConfiguredJoystickBindings) {
  g_KeyConfig.m_bUseTable = 1;
  g_KeyConfig.m_aBind[0] = cKeyBind();
  g_KeyConfig.m_aBind[0].m_wCode = 256;  // joystick 0, X low
  g_KeyConfig.m_aBind[4].m_nDevice = 0;
  g_KeyConfig.m_aBind[4].m_wCode = 8;    // joystick 0 button 4
  g_KeyConfig.m_aBind[5].m_nDevice = 3;  // beyond the joysticks read: never held
  g_KeyConfig.m_aBind[5].m_wCode = 8;
  // X at 0 holds binding 0, and button bits 8 hold the joystick-0 binding. Device 3 stays unheld,
  // so the button result is bit 1 alone.
  display::JoystickState joy = JoystickTable::Connected(0, 32767, 8);
  Poll({}, &joy);
  EXPECT_EQ(input.m_wDir, kDirLeft);
  EXPECT_EQ(input.m_wButton, 1);
  // With only the first four bindings read, binding 4 no longer produces a button.
  g_KeyConfig.m_nBindCount = 4;  // no button bindings in use
  Poll({}, &joy);
  EXPECT_EQ(input.m_wButton, 0);
}

// The first poll finds no joystick. Polls 1 through 120 still report nothing although the stick
// now holds left, and the 121st poll picks it up.
TEST_F(InputTest, MissingJoystickIsRetriedEvery120Frames) {
  display::JoystickState joy = JoystickTable::Connected(0, 32767, 0);
  Poll({});  // unplugged: the countdown starts
  for (int frame = 1; frame <= 120; ++frame) {
    Poll({}, &joy);
    ASSERT_EQ(input.m_wDir, 0) << frame;
  }
  Poll({}, &joy);
  EXPECT_EQ(input.m_wDir, kDirLeft);
}

TEST_F(InputTest, RepeatFramesWhileHeld) {
  // At 60 the direction acts on frame 0, again after 18 frames and then every 6. At 45 it acts
  // after 16 and then every 4.
  for (int rate : {60, 45}) {
    input = Input();
    SetRepeatForFrameRate(&input, rate);
    std::vector<int> acted;
    for (int frame = 0; frame < 40; ++frame) {
      // Set again each frame because ApplyRepeat clears the bit on frames where it does not act.
      input.m_wDir = kDirRight;
      input.ApplyRepeat();
      if (input.m_wDir & kDirRight) acted.push_back(frame);
    }
    std::vector<int> expected =
        rate == 60 ? std::vector<int>{0, 18, 24, 30, 36} : std::vector<int>{0, 16, 20, 24, 28, 32, 36};
    EXPECT_EQ(acted, expected) << rate;
  }
}

// A key event at a time on the virtual clock, as the host delivers it.
struct KeyAt {
  DWORD ms;
  int vk;
  bool down;
};

// Polls at the given frame times (the key events up to each time delivered
// first, as the host's translation does) and returns, per frame, the
// directions that act after key repeat.
std::vector<uint16_t> ActedDirections(Input& input, const std::vector<KeyAt>& keys,
                                      const std::vector<DWORD>& frames) {
  // The clock is virtual and starts at 0, so event and frame times are exact. It is scoped to this
  // call.
  ScopedVirtualClock clock(0);
  std::vector<uint16_t> acted;
  size_t next = 0;
  for (DWORD frame : frames) {
    // Every event up to the frame time is delivered at its own time before that frame polls.
    for (; next < keys.size() && keys[next].ms <= frame; ++next) {
      SetVirtualClock(keys[next].ms);
      ui::KeyInput key;
      key.virtualKey = keys[next].vk;
      key.down = keys[next].down;
      ui::DeliverKey(key);
    }
    SetVirtualClock(frame);
    input.PollDefault(0, kInputKeyboard, 60);
    input.ApplyRepeat();
    acted.push_back(input.m_wDir);
  }
  return acted;
}

// For example, FramesEvery(17, 3, 150) gives 150, 167 and 184.
std::vector<DWORD> FramesEvery(DWORD step, int count, DWORD first = 0) {
  std::vector<DWORD> t;
  for (int i = 0; i < count; ++i) t.push_back(first + step * static_cast<DWORD>(i));
  return t;
}

int Count(const std::vector<uint16_t>& acted, uint16_t bit) {
  int n = 0;
  // Counts the frames in which the bit acted, not the events.
  for (uint16_t d : acted) n += (d & bit) != 0;
  return n;
}

// Presses that begin and end between two polls are each seen once; a
// release and a new press inside a late frame do not join into one hold
// (which would swallow the second press and run into the repeat).
TEST_F(InputTest, EveryPressSinceTheLastPollActsOnce) {
  SetRepeatForFrameRate(&input, 60);
  std::vector<KeyAt> shortPresses;
  for (DWORD i = 0; i < 12; ++i) {
    // Press i lasts from 5 + 34i to 9 + 34i ms, so the first press and release both fall before
    // the frame at 17 ms. The key is already up when that frame polls, yet it must count once.
    shortPresses.push_back({5 + 34 * i, VK_RIGHT, true});
    shortPresses.push_back({9 + 34 * i, VK_RIGHT, false});
  }
  EXPECT_EQ(Count(ActedDirections(input, shortPresses, FramesEvery(17, 30)), kDirRight), 12)
      << "4 ms presses between frames of 17 ms";

  input = Input();
  SetRepeatForFrameRate(&input, 60);
  // Held over frame 0, let go and pressed again before a frame that comes
  // 150 ms late, held 100 ms more (well short of the repeat delay).
  const std::vector<KeyAt> lateFrame = {
      {0, VK_LEFT, true}, {60, VK_LEFT, false}, {90, VK_LEFT, true}, {250, VK_LEFT, false}};
  // Frame 0 sees the first hold, and the next frame arrives at 150 ms. By then the key was
  // released at 60 and pressed again at 90, so this is a new press rather than a hold of 150 ms.
  std::vector<DWORD> frames = {0};
  for (DWORD t : FramesEvery(17, 20, 150)) frames.push_back(t);
  const std::vector<uint16_t> acted = ActedDirections(input, lateFrame, frames);
  EXPECT_EQ(Count(acted, kDirLeft), 2) << "two presses, no repeat";

  input = Input();
  SetRepeatForFrameRate(&input, 60);
  // A hold of half a second still repeats.
  EXPECT_GT(
      Count(ActedDirections(input, {{0, VK_UP, true}, {500, VK_UP, false}}, FramesEvery(17, 40)), kDirUp), 1);
}

TEST_F(InputTest, RepeatAxesAreIndependent) {
  // Delay 18 and interval 6, the spacing shown for rate 60 in RepeatFramesWhileHeld.
  input.SetRepeat(18, 6);
  const uint16_t held[] = {kDirRight, kDirRight | kDirDown, kDirRight | kDirDown, kDirLeft | kDirDown, 0};
  // Each axis keeps its own hold. On step 2 right is held but down is new, so only down passes. On
  // step 3 both are held and nothing passes. On step 4 left is new while down is still held, so
  // only left passes.
  const uint16_t passed[] = {kDirRight, kDirDown, 0, kDirLeft, 0};
  for (int i = 0; i < 5; ++i) {
    input.m_wDir = held[i];
    input.ApplyRepeat();
    EXPECT_EQ(input.m_wDir, passed[i]) << i;
  }
}

TEST_F(InputTest, LatchCases) {
  // Button bits held per frame, and what passes.
  struct Step {
    uint16_t held, passed;
  };
  // Once a button passes, nothing passes until every button is released. In run 2, bit 2 pressed
  // while bit 1 is still held never passes, even after bit 1 lets go. It passes only after a frame
  // with nothing held.
  const std::vector<std::vector<Step>> runs = {
      {{1, 1}, {1, 0}, {1, 0}, {0, 0}, {1, 1}},
      {{1, 1}, {3, 0}, {2, 0}, {0, 0}, {2, 2}},
      {{6, 6}, {6, 0}, {4, 0}, {0, 0}, {4, 4}},
      {{0, 0}, {0x80, 0x80}, {0x81, 0}},
  };
  for (size_t r = 0; r < runs.size(); ++r) {
    input = Input();
    for (size_t i = 0; i < runs[r].size(); ++i) {
      input.m_wButton = runs[r][i].held;
      input.EdgeDetect(255);
      EXPECT_EQ(input.m_wButton, runs[r][i].passed) << "run " << r << " step " << i;
    }
  }
}

// Mask 0x0F latches only bit 1. On the second call bit 1 is held and dropped while 0x10 passes
// untouched. Once only 0x10 is held, the latch clears.
TEST_F(InputTest, LatchLeavesUnmaskedButtons) {
  input.m_wButton = 0x11;
  input.EdgeDetect(0x0F);
  EXPECT_EQ(input.m_wButton, 0x11);
  input.EdgeDetect(0x0F);
  EXPECT_EQ(input.m_wButton, 0x10);
  input.m_wButton = 0x10;
  input.EdgeDetect(0x0F);
  EXPECT_EQ(input.m_wButton, 0x10);
  EXPECT_EQ(input.m_bLatch, 0);
}

// Encodes v as four little-endian bytes.
std::string Int32(int v) {
  std::string s(4, '\0');
  for (int i = 0; i < 4; ++i) s[i] = static_cast<char>((static_cast<uint32_t>(v) >> (8 * i)) & 0xFF);
  return s;
}

TEST_F(InputTest, KeyConfigBlocks) {
  std::string block;
  // Each binding takes 8 bytes, device then code. Binding 1 is device 0 with code 512, and binding
  // i otherwise is device 8 with code 65 + i, so binding 11 has code 76. Three more ints follow,
  // and 12 × 8 + 12 gives 108 bytes.
  for (int i = 0; i < kKeyBindCount; ++i) block += Int32(i == 1 ? 0 : 8) + Int32(i == 1 ? 512 : 65 + i);
  block += Int32(12) + Int32(1) + Int32(1);
  ASSERT_EQ(block.size(), 108u);
  struct Case {
    const char* name;
    std::string bytes;
    int useTable, device1, code1, code11;
  };
  const Case cases[] = {
      {"full block", block, 1, 0, 512, 76},
      {"extra bytes ignored", block + "zz", 1, 0, 512, 76},
      {"50 bytes: the rest stays zero", block.substr(0, 50), 0, 0, 512, 0},
      {"empty", "", 0, 0, 0, 0},
  };
  for (const Case& c : cases) {
    cKeyConfig config;
    SetDefaultKeyConfig(&config);
    ReadKeyConfigBytes(c.bytes, &config);
    EXPECT_EQ(config.m_bUseTable, c.useTable) << c.name;
    EXPECT_EQ(config.m_aBind[1].m_nDevice, c.device1) << c.name;
    EXPECT_EQ(config.m_aBind[1].m_wCode, c.code1) << c.name;
    EXPECT_EQ(config.m_aBind[11].m_wCode, c.code11) << c.name;
  }
}

TEST_F(InputTest, MissingKeyConfigFileIsReported) {
  cKeyConfig config;
  // LoadKeyConfig returns 0 when the file cannot be opened.
  EXPECT_EQ(LoadKeyConfig("no_such_folder\\KeyConfig.dat", &config), 0);
}

TEST_F(InputTest, DefaultKeyConfig) {
  cKeyConfig config;
  SetDefaultKeyConfig(&config);
  // The bindings run left, right, up, down as virtual-key codes, then Z, X, C, V, A, S, D, F, all
  // on device 8.
  const int keys[] = {37, 39, 38, 40, 90, 88, 67, 86, 65, 83, 68, 70};
  for (int i = 0; i < kKeyBindCount; ++i) {
    EXPECT_EQ(config.m_aBind[i].m_nDevice, 8);
    EXPECT_EQ(config.m_aBind[i].m_wCode, keys[i]);
  }
  EXPECT_EQ(config.m_nBindCount, 12);
  EXPECT_EQ(config.m_nJoyCount, 1);
  EXPECT_EQ(config.m_bUseTable, 0);
}

}  // namespace
