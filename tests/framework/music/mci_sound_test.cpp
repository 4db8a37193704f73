/*
 * Tests a sound object that keeps one device record per name: Open takes a device type and a
 * null-terminated name list, and Play sends a file to a device chosen by index. Each playback
 * check renders audio and measures its peak. The last test fills the global sound slots and checks
 * that SoundSlots::ReleaseAll frees every buffer in every slot, along with the global DirectSound
 * object and primary buffer.
 */
#include "framework/music/mci_sound.h"

#include <gtest/gtest.h>

#include "framework/music/sound_slots.h"
#include "platform/audio/direct_sound_device.h"
#include "tests/platform/audio/audio_fixtures.h"

using namespace audio_test;

namespace {

TEST(MciSoundTest, DevicesOpenPlayAndReopenOnAPreviewedFile) {
  TempFolder dir;
  ASSERT_TRUE(WriteFile(dir.File("a.wav"), WavBytes(22050, 16, 1, Square16(22050, 1, 0.5))));
  ASSERT_TRUE(WriteFile(dir.File("b.WAV"), WavBytes(22050, 16, 1, Square16(22050, 1, 0.25))));
  const std::string a = dir.File("a.wav"), missing = dir.File("none.wav");
  // The missing file sits between two good ones. Open still returns 1 and counts three devices, so
  // a failed name keeps its place and later indices do not shift.
  const char* names[] = {a.c_str(), missing.c_str(), a.c_str(), nullptr};
  MciSound sound;
  ASSERT_EQ(sound.Open("waveaudio", names), 1);
  EXPECT_EQ(sound.DeviceCount(), 3);
  EXPECT_NE(sound.DeviceId(0), 0u);
  EXPECT_EQ(sound.DeviceId(1), 0u);  // a failed open keeps a zeroed record
  std::string b = dir.File("b.WAV");
  // Device 2 was opened on a.wav but is handed b.WAV. The 0.25 peak below is b's amplitude, so
  // Play sounds the file it is given, and the upper-case extension is accepted.
  EXPECT_EQ(sound.Play(nullptr, 2, b.data(), 0), 1);
  EXPECT_EQ(sound.Current(), 2);
  EXPECT_NEAR(Peak(Render(2400)), 0.25, 0.01);
  sound.Stop(0);
  EXPECT_EQ(sound.Current(), -1);
  // After Stop, Current reports -1 and the output is silent.
  EXPECT_LT(Peak(Render(2400)), 1e-6);
  std::string other = dir.File("c.txt");
  // A name with a .txt extension is refused before any device is asked to open it.
  EXPECT_EQ(sound.Play(nullptr, 2, other.data(), 0), 0);
  std::string gone = dir.File("gone.wav");
  EXPECT_EQ(sound.Play(nullptr, 2, gone.data(), 0), 0);  // the device cannot open it
  EXPECT_EQ(sound.Play(nullptr, 3, b.data(), 0), 0);     // no such device
}

TEST(MciSoundTest, MidiPreviewsAreRewrittenToLowerCase) {
  TempFolder dir;
  ASSERT_TRUE(WriteFile(dir.File("s.mid"), NoteSmf(96, 384)));
  MciSound sound;
  const char* names[] = {nullptr};
  sound.Open("waveaudio", names);
  const std::string a = dir.File("s.mid");
  const char* one[] = {a.c_str(), nullptr};
  sound.Open("waveaudio", one);
  std::string upper = dir.File("s.MID");
  EXPECT_EQ(sound.Play(nullptr, 0, upper.data(), 0), 1);
  EXPECT_EQ(upper, a);
  EXPECT_GT(Rms(Render(9600)), 0.005);
}

// Slot 1 stays empty while slots 0 and 2 each hold a buffer and a duplicate, one of which is
// playing. ReleaseAll has to cope with both an empty slot and a playing buffer.
TEST(SoundSlotsTest, ReleaseAllFreesEveryCopyAndDirectSound) {
  // Called before any DirectSound object or slot exists.
  SoundSlots::ReleaseAll();  // nothing yet: does nothing
  ASSERT_EQ(DirectSoundCreate(nullptr, &g_lpDirectSound, nullptr), DS_OK);
  DSBUFFERDESC primary{};
  primary.dwSize = 36;
  primary.dwFlags = DSBCAPS_PRIMARYBUFFER;
  ASSERT_EQ(g_lpDirectSound->CreateSoundBuffer(&primary, &g_lpPrimaryBuffer, nullptr), DS_OK);
  WAVEFORMATEX wf{WAVE_FORMAT_PCM, 1, 22050, 22050, 1, 8, 0};
  DSBUFFERDESC desc{};
  desc.dwSize = 36;
  desc.dwFlags = DSBCAPS_STATIC | DSBCAPS_CTRLVOLUME;
  desc.dwBufferBytes = 100;
  desc.lpwfxFormat = &wf;
  g_SoundSlots.resize(3);
  for (int s : {0, 2}) {
    LPDIRECTSOUNDBUFFER first = nullptr;
    ASSERT_EQ(g_lpDirectSound->CreateSoundBuffer(&desc, &first, nullptr), DS_OK);
    g_SoundSlots[s].buffers.push_back(first);
    LPDIRECTSOUNDBUFFER copy = nullptr;
    g_lpDirectSound->DuplicateSoundBuffer(first, &copy);
    g_SoundSlots[s].buffers.push_back(copy);
    copy->Play(0, 0, 0);
  }
  // Five live buffers: the primary buffer plus two in each of the two filled slots.
  EXPECT_EQ(LiveDirectSoundBuffers(), 5);
  SoundSlots::ReleaseAll();
  EXPECT_EQ(LiveDirectSoundBuffers(), 0);
  EXPECT_EQ(g_lpDirectSound, nullptr);
  EXPECT_EQ(g_lpPrimaryBuffer, nullptr);
  EXPECT_TRUE(g_SoundSlots[0].buffers.empty());
  // Cleared so that later tests start with no slots.
  g_SoundSlots.clear();
}

}  // namespace
