/*
 * Tests the built-in module emulation. LoadLibraryA and LoadLibraryW resolve known names, whatever
 * path and letter case they are given (as the names here show), to modules whose GetProcAddress
 * finds only their own exports. Each name keeps a load count, and a switch can make a name absent.
 * VoxTest gets a player through CreateVox and checks a generated Ogg sine by rendering the shared
 * output. Ggs4Test calls the guruguruSMF4 entry points in the order open device, add list item
 * from file, play, status, stop, and checks that play does not block while a soundfont is still
 * being read.
 */
#include "platform/audio/modules.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "platform/audio/guruguru_smf4.h"
#include "platform/audio/vox.h"
#include "tests/platform/audio/audio_fixtures.h"

using namespace audio_test;

namespace {

TEST(ModulesTest, BuiltinNamesResolveAndAbsentOnesFail) {
  HMODULE vox = LoadLibraryA("Vox.dll");
  ASSERT_NE(vox, nullptr);
  // Each module exposes only its own exports; a name from the other module is not found.
  EXPECT_NE(GetProcAddress(vox, "CreateVox"), nullptr);
  EXPECT_EQ(GetProcAddress(vox, "GGS4Play"), nullptr);
  HMODULE ggs = LoadLibraryA("C:\\game\\guruguruSMF4.DLL");
  ASSERT_NE(ggs, nullptr);
  EXPECT_NE(GetProcAddress(ggs, "GGS4AddListFromFileA"), nullptr);
  // Names outside the built-in set fail to load.
  EXPECT_EQ(LoadLibraryA("other.dll"), nullptr);
  EXPECT_TRUE(FreeLibrary(vox));
  EXPECT_TRUE(FreeLibrary(ggs));
  // Once its last load is freed, the handle resolves nothing, and a second free fails.
  EXPECT_EQ(GetProcAddress(vox, "CreateVox"), nullptr);  // freed
  EXPECT_FALSE(FreeLibrary(vox));
  // Marking the name absent makes loads fail until the flag is cleared. It is cleared below so
  // later tests can still load Vox.
  SetBuiltinModuleAbsent("Vox.dll", true);
  EXPECT_EQ(LoadLibraryA("Vox.dll"), nullptr);
  HMODULE wide = LoadLibraryW(L"GuruGuruSMF4.dll");
  EXPECT_NE(wide, nullptr);
  SetBuiltinModuleAbsent("Vox.dll", false);
  // The load through ggs was freed above, so only the wide-name load is counted.
  EXPECT_EQ(BuiltinModuleLoadCount("GuruGuruSMF4.dll"), 1);
  FreeLibrary(wide);
  EXPECT_EQ(BuiltinModuleLoadCount("GuruGuruSMF4.dll"), 0);
}

class VoxTest : public ::testing::Test {
 protected:
  void SetUp() override {
    module_ = LoadLibraryA("Vox.dll");
    auto create = reinterpret_cast<VoxCreateFunc>(GetProcAddress(module_, "CreateVox"));
    // The player is released in TearDown, before the module is freed.
    player_ = create();
    ASSERT_TRUE(WriteFile(dir_.File("a.ogg"), OggSine(44100, 1, 0.5, 0.5)));
  }
  void TearDown() override {
    player_->Release();
    FreeLibrary(module_);
  }
  TempFolder dir_;
  HMODULE module_ = nullptr;
  VoxPlayer* player_ = nullptr;
};

TEST_F(VoxTest, PlaysOggAtItsLevelAndVolume) {
  ASSERT_TRUE(player_->Load(dir_.File("a.ogg").c_str()));
  player_->Play();
  // The first 0.1 s is skipped before measuring.
  Render(4800);
  // A sine of amplitude 0.5 has an RMS of 0.354.
  EXPECT_NEAR(Rms(Render(9600)), 0.354, 0.03);
  player_->SetVolume(0.5f);
  // Half volume halves the RMS: 0.354 × 0.5 = 0.177.
  EXPECT_NEAR(Rms(Render(9600)), 0.177, 0.02);
}

TEST_F(VoxTest, StopKeepsThePositionAndLoopsRepeat) {
  ASSERT_TRUE(player_->Load(dir_.File("a.ogg").c_str()));
  player_->Play();
  // 9600 frames at 48 kHz is 0.2 s, which is the position expected after the stop.
  Render(9600);
  player_->Stop();
  const float at = player_->GetPosition();
  EXPECT_NEAR(at, 0.2, 0.02);
  // Stopped, the player adds nothing to the output.
  EXPECT_EQ(Peak(Render(4800)), 0.0);
  player_->Play();
  Render(4800);
  // Play resumes from the stopped position, not from the start.
  EXPECT_NEAR(player_->GetPosition(), at + 0.1, 0.02);
  Render(24000);  // past the end without a loop
  EXPECT_FALSE(player_->IsPlaying());
  // A very large loop count keeps the sound repeating through the 2 s rendered next.
  player_->SetLoop(0x7FFFFFFF);
  player_->Play();
  Render(48000 * 2);
  EXPECT_TRUE(player_->IsPlaying());
  EXPECT_GT(Rms(Render(4800)), 0.3);
  player_->Seek(0.0f);
  EXPECT_NEAR(player_->GetPosition(), 0.0, 0.001);
}

TEST_F(VoxTest, LoadFailsForMissingOrForeignFiles) {
  EXPECT_FALSE(player_->Load(dir_.File("none.ogg").c_str()));
  // WAV content under an .ogg name is refused, so the check rests on the file's content, not its
  // extension.
  ASSERT_TRUE(WriteFile(dir_.File("b.ogg"), WavBytes(8000, 8, 1, {1, 2, 3})));
  EXPECT_FALSE(player_->Load(dir_.File("b.ogg").c_str()));
  // After failed loads there is nothing to play, so Play reports failure.
  EXPECT_FALSE(player_->Play());
}

TEST(Ggs4Test, PlaysAListItemWithMasterVolumeAndStatus) {
  TempFolder dir;
  ASSERT_TRUE(WriteFile(dir.File("a.mid"), NoteSmf(96, 384)));
  HMODULE module = LoadLibraryA("GuruGuruSMF4.dll");
  auto open = reinterpret_cast<GGS4OpenDeviceFunc>(GetProcAddress(module, "GGS4OpenDevice"));
  auto add = reinterpret_cast<GGS4AddListFromFileAFunc>(GetProcAddress(module, "GGS4AddListFromFileA"));
  auto play = reinterpret_cast<GGS4PlayFunc>(GetProcAddress(module, "GGS4Play"));
  auto volume = reinterpret_cast<GGS4SetMasterVolumeFunc>(GetProcAddress(module, "GGS4SetMasterVolume"));
  auto status = reinterpret_cast<GGS4GetPlayerStatusFunc>(GetProcAddress(module, "GGS4GetPlayerStatus"));
  auto stop = reinterpret_cast<GGS4StopFunc>(GetProcAddress(module, "GGS4Stop"));
  // 0 is the success result for the open, the add and the play.
  ASSERT_EQ(open(-1, nullptr), 0);
  EXPECT_EQ(add(dir.File("missing.mid").c_str(), 0, 1), GGSERROR_FILE_NOT_FOUND);
  ASSERT_EQ(add(dir.File("a.mid").c_str(), 0, 1), 0);
  ASSERT_EQ(play(0, 1, 0, 0, 0), 0);
  const double full = Rms(Render(12000));
  EXPECT_GT(full, 0.005);
  GGS4PLAYERSTATUS st{};
  status(&st, sizeof st);
  EXPECT_EQ(st.State, GGS4_STATE_PLAY);
  EXPECT_GT(st.Tick, 0);
  // At -127 the output is exactly silent, while status still reports playing until the stop.
  volume(-127);
  EXPECT_EQ(Peak(Render(4800)), 0.0);
  stop(0);
  status(&st, sizeof st);
  EXPECT_EQ(st.State, GGS4_STATE_STOP);
  FreeLibrary(module);
}

// A play asked for while the soundfont is still being read returns at once
// and counts as playing; the status and a stop do not wait either.
TEST(Ggs4Test, PlayDoesNotWaitForTheSoundfont) {
  TempFolder dir;
  ASSERT_TRUE(WriteFile(dir.File("a.mid"), NoteSmf(96, 384)));
  UnreadableSoundfont font(dir.File("font.sf2"));
  ASSERT_TRUE(font.made());
  HMODULE module = LoadLibraryA("GuruGuruSMF4.dll");
  auto open = reinterpret_cast<GGS4OpenDeviceFunc>(GetProcAddress(module, "GGS4OpenDevice"));
  auto add = reinterpret_cast<GGS4AddListFromFileAFunc>(GetProcAddress(module, "GGS4AddListFromFileA"));
  auto play = reinterpret_cast<GGS4PlayFunc>(GetProcAddress(module, "GGS4Play"));
  auto status = reinterpret_cast<GGS4GetPlayerStatusFunc>(GetProcAddress(module, "GGS4GetPlayerStatus"));
  auto stop = reinterpret_cast<GGS4StopFunc>(GetProcAddress(module, "GGS4Stop"));
  // played tells the main thread that the calls returned. go holds the module loaded until the
  // timed checks are done. closed tells the soundfont fixture that the module has been freed.
  std::atomic<bool> played{false}, go{false}, closed{false};
  int opened = -1, result = -1, stateAfterPlay = -1, stateAfterStop = -1;
  // All calls run on their own thread, so a blocking play shows up as a missed wait rather than a
  // hung test.
  std::thread user([&] {
    opened = open(-1, nullptr);
    add(dir.File("a.mid").c_str(), 0, 1);
    result = play(1, 1, 0, 0, 0);
    GGS4PLAYERSTATUS st{};
    status(&st, sizeof st);
    stateAfterPlay = st.State;
    stop(0);
    status(&st, sizeof st);
    stateAfterStop = st.State;
    played = true;
    while (!go.load()) usleep(1000);
    FreeLibrary(module);
    closed = true;
  });
  const bool playedInTime = UnreadableSoundfont::WaitFor(played);
  go = true;
  // A negative result means the soundfont's reader never ended. The thread is joined only after
  // the fixture lets the reader finish.
  ASSERT_GE(font.Release(closed), 0) << "the soundfont's reader never ended";
  user.join();
  EXPECT_TRUE(playedInTime) << "the play waited for the soundfont";
  EXPECT_EQ(opened, 0);
  EXPECT_EQ(result, 0);
  EXPECT_EQ(stateAfterPlay, GGS4_STATE_PLAY);
  EXPECT_EQ(stateAfterStop, GGS4_STATE_STOP);
}

}  // namespace
