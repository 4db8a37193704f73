/*
 * Tests the System.ini reader and the checks run after it. ParseSystemIni reads raw bytes into an
 * IniSettings through a key table. SetSystemIniDefaults fills the settings from that table's
 * defaults. ApplyFrameRateRules and then CheckDisplayMode adjust frame rate, vsync and colour
 * depth and judge them against the desktop's bit depth. The rule cases call these two in that
 * order, and the expected values depend on it.
 */
#include "game/engine/system_ini.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Builds the six-key table in the order WindowMode, Color, VSync, FrameRate, ShowFps, English.
// This order differs from IniSettings' field order (FrameRate before VSync). Tests reach keys by
// position, so keys[1] is Color, keys[3] FrameRate and keys[5] English. The values given to Set
// act as the defaults, as the defaults test shows.
VECTOR_CLASS<cIni> DefaultKeys() {
  VECTOR_CLASS<cIni> keys;
  const char* names[] = {"WindowMode", "Color", "VSync", "FrameRate", "ShowFps", "English"};
  const int values[] = {2, 0, 2, 60, 2, 0};
  for (int i = 0; i < 6; ++i) {
    cIni key;
    key.Set(names[i], values[i]);
    keys.push_back(key);
  }
  return keys;
}

// The bytes are held in a std::string so that an embedded NUL survives. The result is
// ParseSystemIni's return: 1 for success, 0 for failure.
struct ParseCase {
  const char* name;
  std::string bytes;
  int result;
  IniSettings expected;
};

// Settings start from a marker so that untouched fields show.
IniSettings Marker() { return IniSettings{7, 7, 7, 7, 7, 7}; }

// Compares all six fields one by one, since the tests need a whole-struct comparison.
bool Same(const IniSettings& a, const IniSettings& b) {
  return a.WindowMode == b.WindowMode && a.Color == b.Color && a.FrameRate == b.FrameRate &&
         a.VSync == b.VSync && a.ShowFps == b.ShowFps && a.English == b.English;
}

// Values already read are kept even when the parse fails. A blank is dropped inside a key but
// stops a value. So "Color = 16" still matches Color, but the value " 16" has no leading digit and
// stores 0.
TEST(SystemIni, ParseTable) {
  const ParseCase cases[] = {
      {"all keys then Exit", "WindowMode=1\r\nColor=16\r\nFrameRate=45\r\nVSync=0\r\nShowFps=0\r\nEnglish=1\r\nExit\r\n",
       1, {1, 16, 45, 0, 0, 1}},
      {"blanks around the sign store 0", "Color = 16\nExit\n", 1, {7, 0, 7, 7, 7, 7}},
      {"blank inside the key is dropped", "Frame Rate=30\nExit\n", 1, {7, 7, 30, 7, 7, 7}},
      {"comment after the value", "ShowFps=1 //frame rate\nExit\n", 1, {7, 7, 7, 7, 1, 7}},
      {"Exit without line feed fails", "Color=32\nExit", 0, {7, 32, 7, 7, 7, 7}},
      {"no Exit fails at the end", "Color=32\n", 0, {7, 32, 7, 7, 7, 7}},
      {"a NUL ends with success", std::string("Color=32\n\0VSync=0\n", 18), 1, {7, 32, 7, 7, 7, 7}},
      {"case-sensitive keys", "color=32\nExit\n", 1, Marker()},
      {"unknown key ignored", "WindowSize=3\nExit\n", 1, Marker()},
      {"non-numeric value is 0, leading digits used", "Color=abc\nVSync=12x\nExit\n", 1, {7, 0, 7, 12, 7, 7}},
      {"negative value", "VSync=-1\nExit\n", 1, {7, 7, 7, -1, 7, 7}},
      {"value ends at a slash", "FrameRate=30/40\nExit\n", 1, {7, 7, 30, 7, 7, 7}},
      {"first matching key wins, last line wins", "Color=16\nColor=32\nExit\n", 1, {7, 32, 7, 7, 7, 7}},
      {"empty file fails", "", 0, Marker()},
  };
  for (const ParseCase& c : cases) {
    // A fresh marker for each case, so that a case cannot inherit fields from the one before.
    IniSettings s = Marker();
    EXPECT_EQ(ParseSystemIni(c.bytes, &s, DefaultKeys()), c.result) << c.name;
    EXPECT_TRUE(Same(s, c.expected)) << c.name;
  }
}

// Matching uses each entry's m_strKey while the field still follows the entry's position. After
// keys[1] becomes "Bits", the "Color=16" line is ignored and "Bits=32" lands in Color.
TEST(SystemIni, RenamedKeysIgnoreOldNames) {
  VECTOR_CLASS<cIni> keys = DefaultKeys();
  keys[1].m_strKey = "Bits";
  IniSettings s = Marker();
  EXPECT_EQ(ParseSystemIni("Color=16\nBits=32\nExit\n", &s, keys), 1);
  EXPECT_EQ(s.Color, 32);
}

TEST(SystemIni, LongKeysAndValuesAreCut) {
  // A key cut at 2047 characters still matches when its first 2047 do.
  VECTOR_CLASS<cIni> keys = DefaultKeys();
  keys[1].m_strKey = std::string(kIniTextMax, 'K');
  IniSettings s = Marker();
  // The key is longer than the limit and only its cut prefix has to match. The value's digits are
  // also cut, and what remains overflows int.
  std::string text = std::string(kIniTextMax + 500, 'K') + "=" + std::string(kIniTextMax + 10, '1') + "\nExit\n";
  EXPECT_EQ(ParseSystemIni(text, &s, keys), 1);
  EXPECT_EQ(s.Color, 2147483647);  // 2047 digits of 1 saturate
}

// After kIniEntryMax lines the reader stops and returns 1 with no Exit line. The Color line after
// the limit is never read, so Color keeps the marker 7.
TEST(SystemIni, EntryLimitEndsWithSuccess) {
  std::string text;
  for (int i = 0; i < kIniEntryMax; ++i) text += "x\n";
  IniSettings s = Marker();
  EXPECT_EQ(ParseSystemIni(text + "Color=16\n", &s, DefaultKeys()), 1);
  EXPECT_EQ(s.Color, 7);
}

TEST(SystemIni, DefaultsComeFromTheKeyTableButEnglish) {
  VECTOR_CLASS<cIni> keys = DefaultKeys();
  // English's table default is 1 but English stays 0, while FrameRate takes 30 from keys[3].
  keys[5].m_nDefault = 1;
  keys[3].m_nDefault = 30;
  IniSettings s = Marker();
  SetSystemIniDefaults(&s, keys);
  EXPECT_TRUE(Same(s, IniSettings{2, 0, 30, 2, 2, 0}));
}

// The settings before the rules, the desktop's bits, whether CheckDisplayMode returns null, and
// Color, FrameRate and VSync after both calls.
struct RuleCase {
  IniSettings in;
  int desktopBits;
  bool accepted;
  int color, frameRate, vsync;
};

// These cases show the rules. FrameRate 100 drops to 60 and 5 rises to 20. VSync 5 becomes 1 and,
// like VSync 1, sets FrameRate 60, while VSync -1 keeps 30. A Color of 0 takes the desktop's bits
// in a window but becomes 32 at full screen even on a 16-bit desktop. Full screen rejects 24 and
// accepts 16.
TEST(SystemIni, FrameRateAndDisplayModeRules) {
  const RuleCase cases[] = {
      {{1, 16, 45, 0, 0, 0}, 32, false, 16, 45, 0},
      {{1, 0, 45, 0, 0, 0}, 32, true, 32, 45, 0},
      {{1, 0, 30, 1, 0, 0}, 32, true, 32, 60, 1},
      {{1, 0, 30, -1, 0, 0}, 32, true, 32, 30, -1},
      {{1, 0, 30, 5, 0, 0}, 32, true, 32, 60, 1},
      {{1, 0, 100, 0, 0, 0}, 32, true, 32, 60, 0},
      {{1, 0, 5, 0, 0, 0}, 16, true, 16, 20, 0},
      {{0, 0, 60, 0, 0, 0}, 16, true, 32, 60, 0},
      {{0, 24, 60, 0, 0, 0}, 32, false, 24, 60, 0},
      {{0, 16, 60, 0, 0, 0}, 32, true, 16, 60, 0},
  };
  for (const RuleCase& c : cases) {
    IniSettings s = c.in;
    ApplyFrameRateRules(&s);
    const char* message = CheckDisplayMode(&s, c.desktopBits);
    EXPECT_EQ(message == nullptr, c.accepted) << c.in.Color << " " << c.in.FrameRate;
    EXPECT_EQ(s.Color, c.color);
    EXPECT_EQ(s.FrameRate, c.frameRate);
    EXPECT_EQ(s.VSync, c.vsync);
  }
  // The window-mode mismatch gets its own message, different from the full-screen one below.
  IniSettings window16{1, 16, 45, 0, 0, 0};
  EXPECT_STREQ(CheckDisplayMode(&window16, 32),
               "画面モードが不正です！\nウインドウモードではSystem.iniの設定と画面の色の設定を合わせて下さい！");
  IniSettings full24{0, 24, 60, 0, 0, 0};
  EXPECT_STREQ(CheckDisplayMode(&full24, 32), "画面モードが不正です！\nSystem.iniと画面の設定を見直して下さい！");
}

}  // namespace
