// Sound effects on the recording audio sink: WAV files taken or refused,
// slot numbering, the volume table, copy rotation and the WM_USER+4 bound.
#include "game/engine/sound_effects.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>

#include "datamodel/database.h"
#include "datamodel/option.h"
#include "datamodel/system.h"
#include "game/engine/input.h"
#include "game/engine/view_main.h"
#include "platform/audio/audio_output.h"
#include "platform/audio/direct_sound_device.h"
#include "platform/ui/winuser.h"
#include "reportlog/report_log.h"
#include "tests/support/temp_folder.h"

namespace {

// Little-endian bytes, as RIFF stores its numbers.
std::string U32(uint32_t v) { return std::string{char(v), char(v >> 8), char(v >> 16), char(v >> 24)}; }
std::string U16(uint16_t v) { return std::string{char(v), char(v >> 8)}; }

// A RIFF WAVE file: a "fmt " chunk (16 bytes, or padded to fmtSize) and a
// "data" chunk of n bytes.
std::string Wave(uint16_t tag, uint16_t channels, uint16_t bits, uint32_t n, uint32_t fmtSize = 16,
                 const char* form = "WAVE") {
  // Block align is channels * bits / 8. The byte rate is 22050 times that, and the data bytes are
  // all 0x40.
  uint16_t align = static_cast<uint16_t>(channels * bits / 8);
  std::string fmt = U16(tag) + U16(channels) + U32(22050) + U32(22050u * align) + U16(align) + U16(bits);
  // Zero padding past 16 bytes makes the declared fmt size longer than the PCM layout.
  fmt.resize(fmtSize, '\0');
  std::string body =
      std::string(form) + "fmt " + U32(fmtSize) + fmt + "data" + U32(n) + std::string(n, '\x40');
  return "RIFF" + U32(static_cast<uint32_t>(body.size())) + body;
}

class SoundEffectsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_FALSE(folder_.path().empty());
    // The report log must exist for the refusal lines to be written. wave/a.wav is a 64-byte mono
    // 8-bit sound used by the later tests.
    ASSERT_TRUE(CreateLogFile("Report_Game.txt"));
    std::filesystem::create_directory("wave");
    TempFolder::Write("wave/a.wav", Wave(1, 1, 8, 64));
    TakeAudioEvents();
  }
  // Puts DirectSound back after the test that turns it off.
  void TearDown() override { SetDirectSoundAvailable(true); }
  static LONG VolumeOf(int slot, int copy) {
    LONG v = 1;
    // DirectSound volumes are in hundredths of a decibel, from -10000 (silent) to 0.
    g_SoundSlots[slot].buffers[copy]->GetVolume(&v);
    return v;
  }
  static bool Playing(int slot, int copy) {
    DWORD status = 0;
    g_SoundSlots[slot].buffers[copy]->GetStatus(&status);
    return (status & DSBSTATUS_PLAYING) != 0;
  }
  TempFolder folder_;
};

TEST_F(SoundEffectsTest, WavFilesTakenOrRefusedWithTheirReportLines) {
  const struct {
    const char* name;
    // Tag 1 is PCM. Tag 2, a 20-byte fmt chunk and a form other than WAVE are each refused with
    // their own line. A missing file is refused without any log line.
    std::string bytes;  // empty: no file
    bool taken;
    const char* line;  // in the report log, or null
  } cases[] = {
      {"mono 8-bit", Wave(1, 1, 8, 64), true, nullptr},
      {"stereo 16-bit", Wave(1, 2, 16, 64), true, nullptr},
      {"adpcm", Wave(2, 1, 4, 64), false, "PCM形式以外の形式です。"},
      {"long format", Wave(1, 1, 8, 64, 20), false, "対応していない形式か、不正なwavファイルです。"},
      {"not a wave", Wave(1, 1, 8, 64, 16, "AVI "), false, "不正なファイルです。"},
      {"missing", "", false, nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::filesystem::remove("wave/t.wav");
    if (!c.bytes.empty()) TempFolder::Write("wave/t.wav", c.bytes);
    std::string before = TempFolder::Read("Report_Game.txt");
    WAVEFORMATEX format{};
    std::vector<BYTE> samples;
    EXPECT_EQ(ReadWavFile("wave\\t.wav", &format, &samples), c.taken);
    // Only the text this case appended to the log.
    std::string added = TempFolder::Read("Report_Game.txt").substr(before.size());
    if (c.taken) {
      EXPECT_EQ(samples.size(), 64u);
      // Byte 22 of the file is the channel count and byte 34 the bits per sample (12 RIFF bytes, 8
      // chunk header bytes, then the tag at 20).
      EXPECT_EQ(format.nChannels * format.wBitsPerSample, c.bytes[22] * c.bytes[34]);
    }
    if (c.line) {
      // Every refusal writes a line naming the file and a line giving the reason.
      EXPECT_NE(added.find("wave\\t.wav の読み込みに失敗しました…"), std::string::npos) << added;
      EXPECT_NE(added.find(c.line), std::string::npos) << added;
    } else {
      EXPECT_TRUE(added.empty()) << added;
    }
  }
}

TEST_F(SoundEffectsTest, SystemSoundsThenDatabaseSoundsAtTheVolumeOfTheOptions) {
  g_System.m_vSoundFile.assign(kSystemSoundCount, "");
  g_System.m_vSoundFile[0] = "wave\\a.wav";
  g_Database.m_vSound.assign(3, cEdSound{});
  g_Database.m_vSound[2].m_strPath = "wave\\a.wav";
  g_Database.m_vSound[1].m_strPath = "wave\\missing.wav";
  const struct {
    int step;
    LONG volume;
    bool volumeCall;
  } steps[] = {{0, -10000, true}, {7, -150, true}, {10, 0, false}};
  for (const auto& s : steps) {
    SCOPED_TRACE(s.step);
    // Each step loads every slot afresh at the new volume step.
    SoundSlots::ReleaseAll();
    g_Option.m_nSoundVolume = s.step;
    TakeAudioEvents();
    ASSERT_TRUE(InitGameSounds(nullptr));
    ASSERT_EQ(g_SoundSlots.size(), 20u);
    EXPECT_STREQ(g_SoundNames[DatabaseSoundSlot(2)].name, "wave\\a.wav");
    EXPECT_EQ(g_SoundSlots[0].buffers.size(), 1u);
    // A missing file leaves its slot with no buffers, but the init as a whole still succeeds.
    EXPECT_TRUE(g_SoundSlots[DatabaseSoundSlot(1)].buffers.empty());  // its file is missing
    ASSERT_EQ(g_SoundSlots[DatabaseSoundSlot(2)].buffers.size(), 1u);
    // Step 0 gives -10000 and step 7 gives -150. Step 10 is 0, full volume, so no volume call is
    // made at all.
    EXPECT_EQ(VolumeOf(DatabaseSoundSlot(2), 0), s.volume);
    bool volumeCall = false;
    for (const std::string& e : TakeAudioEvents()) volumeCall |= e.rfind("dsound volume", 0) == 0;
    EXPECT_EQ(volumeCall, s.volumeCall);
  }
  g_Database.m_vSound.clear();
}

TEST_F(SoundEffectsTest, NoDirectSoundIsLoggedAndPlaysNothing) {
  SetDirectSoundAvailable(false);
  EXPECT_FALSE(InitGameSounds(nullptr));
  EXPECT_EQ(g_lpDirectSound, nullptr);
  // Without DirectSound the init fails and logs that the game goes on without sound effects. Later
  // plays return 0 and emit no events.
  EXPECT_NE(TempFolder::Read("Report_Game.txt").find("効果音なしで続けます"), std::string::npos);
  EXPECT_EQ(DSPlayNext(0, 0), 0);
  EXPECT_TRUE(TakeAudioEvents().empty());
}

TEST_F(SoundEffectsTest, CopiesRotateAndARestartCutsTheSound) {
  // The output format matches a.wav: 22050 Hz, 8 bits, mono.
  ASSERT_TRUE(DS_Init(nullptr, 22050, 8, 1));
  g_SoundSlots.assign(2, SoundSlot{});
  ASSERT_TRUE(DSLoadSound(g_SoundSlots[0], "wave\\a.wav", 3, -500));
  ASSERT_TRUE(DSLoadSound(g_SoundSlots[1], "wave\\a.wav", 1, 0));
  for (int copy = 0; copy < 3; ++copy) EXPECT_EQ(VolumeOf(0, copy), -500);
  // DSPlayNext returns the copy after the one it played: 1, 2, then back to 0. All three copies
  // then sound together.
  EXPECT_EQ(DSPlayNext(0, 0), 1);
  EXPECT_EQ(DSPlayNext(0, 0), 2);
  EXPECT_EQ(DSPlayNext(0, 0), 0);
  for (int copy = 0; copy < 3; ++copy) EXPECT_TRUE(Playing(0, copy));
  TakeAudioEvents();
  // A slot with one copy always plays copy 0, and playing it again first stops it.
  EXPECT_EQ(DSPlayNext(1, 0), 0);
  EXPECT_EQ(DSPlayNext(1, 0), 0);
  std::vector<std::string> events = TakeAudioEvents();
  ASSERT_GE(events.size(), 3u);
  EXPECT_EQ(events[1].rfind("dsound stop", 0), 0u);  // the second play cut the first
  // The volume is kept between -10000 and 0. With the last argument 1 the value is added to the
  // current one: -10000 + 300 = -9700, and -9700 + 20000 is held at 0.
  EXPECT_EQ(DSSetVolume(0, 1, -20000, 0), -10000);
  EXPECT_EQ(DSSetVolume(0, 1, 300, 1), -9700);
  EXPECT_EQ(DSSetVolume(0, 1, 20000, 1), 0);
}

TEST_F(SoundEffectsTest, CursorSoundOncePerAxis) {
  ASSERT_TRUE(DS_Init(nullptr, 22050, 8, 1));
  g_SoundSlots.assign(1, SoundSlot{});
  ASSERT_TRUE(DSLoadSound(g_SoundSlots[0], "wave\\a.wav", 4, 0));
  Input input;
  const struct {
    uint16_t dir;
    int which, plays;
  } cases[] = {
      {kDirLeft | kDirUp, 3, 2}, {kDirLeft | kDirUp, 1, 1}, {kDirDown, 1, 0}, {kDirDown, 2, 1}, {0, 3, 0}};
  for (const auto& c : cases) {
    input.m_wDir = c.dir;
    int before = g_SoundSlots[0].next;
    PlayCursorSound(input, c.which, 0);
    // The count of plays is how far next moved around the slot's 4 copies.
    EXPECT_EQ((g_SoundSlots[0].next - before + 4) % 4, c.plays) << c.dir << " " << c.which;
  }
}

TEST_F(SoundEffectsTest, MainWindowPlaysSlotsBelowTheCount) {
  ASSERT_TRUE(DS_Init(nullptr, 22050, 8, 1));
  g_SoundSlots.assign(2, SoundSlot{});
  ASSERT_TRUE(DSLoadSound(g_SoundSlots[1], "wave\\a.wav", 2, 0));
  WNDCLASSA wc{};
  wc.lpfnWndProc = MainWndProc;
  wc.lpszClassName = "SoundEffectsTest";
  RegisterClassA(&wc);
  HWND window =
      CreateWindowExA(0, "SoundEffectsTest", "", WS_POPUP, 0, 0, 8, 8, nullptr, nullptr, nullptr, nullptr);
  // WPARAM names the slot. Slot 1 has two copies, so next moving to 1 shows it played.
  SendMessageA(window, WM_USER + 4, 1, 0);
  EXPECT_EQ(g_SoundSlots[1].next, 1);
  TakeAudioEvents();
  // 2 equals the slot count, and -1 becomes a huge WPARAM, so both are out of range and neither
  // plays.
  SendMessageA(window, WM_USER + 4, 2, 0);  // past the last slot: nothing
  SendMessageA(window, WM_USER + 4, static_cast<WPARAM>(-1), 0);
  EXPECT_TRUE(TakeAudioEvents().empty());
  DestroyWindow(window);
  UnregisterClassA("SoundEffectsTest", nullptr);
}

// Every step of the volume table.
TEST(VolumeTableTest, EveryStepHasItsAttenuation) {
  const LONG table[11] = {-10000, -3000, -2000, -1300, -800, -500, -300, -150, -80, -30, 0};
  // Steps 0 to 10 map to the table's attenuations, from silent (-10000) to full volume (0).
  for (int step = 0; step <= 10; ++step) EXPECT_EQ(VolumeToAttenuation(step), table[step]) << step;
}

}  // namespace
