/*
 * Tests MusicManager, which keeps a table of entries filled by SetFile and plays them on slots
 * through an Ogg player and a MIDI player, chosen by extension or by kind. The fixture writes two
 * Ogg files and two MIDI files with mixed-case extensions and resets the headless services. After
 * each test it shuts the manager down, restores both built-in modules and checks that neither is
 * still loaded. The tests observe recorded audio events, rendered output and headless message
 * boxes.
 */
#include "framework/music/music_manager.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "platform/audio/modules.h"
#include "platform/core/services.h"
#include "tests/platform/audio/audio_fixtures.h"

using namespace audio_test;

namespace {

bool HasEvent(const std::vector<std::string>& events, const std::string& prefix) {
  // rfind from position 0 matches only at the start, so this is a prefix test.
  return std::any_of(events.begin(), events.end(),
                     [&](const std::string& e) { return e.rfind(prefix, 0) == 0; });
}

class MusicManagerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(WriteFile(dir_.File("a.ogg"), OggSine(44100, 2, 1.0, 0.5)));
    ASSERT_TRUE(WriteFile(dir_.File("b.Ogg"), OggSine(44100, 1, 1.0, 0.5)));
    ASSERT_TRUE(WriteFile(dir_.File("c.mid"), NoteSmf(96, 960)));
    ASSERT_TRUE(WriteFile(dir_.File("d.MID"), NoteSmf(96, 960)));
    // Clears message boxes and close requests recorded by earlier tests.
    headless::ResetServices();
  }
  void TearDown() override {
    // Shutdown comes before the load-count checks, so those checks see what Shutdown unloaded.
    manager_.Shutdown();
    SetBuiltinModuleAbsent("Vox.dll", false);
    SetBuiltinModuleAbsent("GuruGuruSMF4.dll", false);
    EXPECT_EQ(BuiltinModuleLoadCount("Vox.dll"), 0);
    EXPECT_EQ(BuiltinModuleLoadCount("GuruGuruSMF4.dll"), 0);
  }
  // The two entry arrays and their shared length of 4. The manager writes names and volumes into
  // these arrays.
  int Init() { return manager_.Init(2, ogg_, midi_, 4); }
  std::string F(const char* name) { return dir_.File(name); }

  TempFolder dir_;
  OggEntry ogg_[4] = {};
  MidiEntry midi_[4] = {};
  MusicManager manager_;
};

TEST_F(MusicManagerTest, SetFileSortsEntriesByExtension) {
  ASSERT_EQ(Init(), 1);
  struct Case {
    std::string file;
    int volume;
    int result, kind;
    std::string oggName, midiName;
    int oggVolume, midiVolume;
  } cases[] = {
      {"bgm\\a.ogg", 80, 1, MusicManager::KIND_OGG, "bgm\\a.ogg", "", 80, 0},
      {"bgm\\a.MID", 70, 1, MusicManager::KIND_MIDI, "", "bgm\\a.mid", 0, 70},
      {"bgm\\a.wav", 60, 0, MusicManager::KIND_OTHER, "bgm\\a.wav", "bgm\\a.wav", 60, 60},
      {"bgm\\noext", 50, 0, MusicManager::KIND_OTHER, "", "", 0, 0},
  };
  for (const Case& c : cases) {
    // Zeroed on every case so that a name left from the previous case cannot pass a check.
    std::memset(ogg_, 0, sizeof ogg_);
    std::memset(midi_, 0, sizeof midi_);
    // A .MID name is stored in lower case in the MIDI table only. A .wav name goes to both tables
    // but returns 0 with KIND_OTHER. A name without an extension fills neither table.
    EXPECT_EQ(manager_.SetFile(1, c.file.c_str(), c.volume), c.result) << c.file;
    EXPECT_EQ(manager_.KindAt(1), c.kind) << c.file;
    EXPECT_EQ(ogg_[1].name, c.oggName) << c.file;
    EXPECT_EQ(midi_[1].name, c.midiName) << c.file;
    EXPECT_EQ(ogg_[1].volume, c.oggVolume) << c.file;
    EXPECT_EQ(midi_[1].volume, c.midiVolume) << c.file;
  }
}

TEST_F(MusicManagerTest, OggAndMidiNeverSoundTogether) {
  ASSERT_EQ(Init(), 1);
  ASSERT_TRUE(manager_.UsesGgs4());
  manager_.SetFile(0, F("a.ogg").c_str(), 100);
  manager_.SetFile(1, F("d.MID").c_str(), 50);
  // Drains the events raised by SetFile, so the checks below see only what Play caused.
  TakeAudioEvents();
  ASSERT_EQ(manager_.Play(0, 0, 1, 0, 1), 1);
  EXPECT_EQ(manager_.StateAt(0), MusicManager::STATE_OGG);
  auto events = TakeAudioEvents();
  EXPECT_FALSE(HasEvent(events, "vox volume"));  // 100 percent: left as recorded
  // 0.354 is about the RMS of a sine with amplitude 0.5, which is 0.5 divided by the square root
  // of 2.
  EXPECT_NEAR(Rms(Render(9600)), 0.354, 0.04);

  ASSERT_EQ(manager_.Play(1, 1, 1, 0, 1), 1);
  EXPECT_EQ(manager_.StateAt(1), MusicManager::STATE_MIDI);
  events = TakeAudioEvents();
  EXPECT_TRUE(HasEvent(events, "ggs4 volume -64"));  // 50 percent
  // Starting MIDI stops the Ogg player, and its current index drops to -1.
  EXPECT_TRUE(HasEvent(events, "vox stop"));
  EXPECT_EQ(manager_.Ogg().Current(), -1);

  // The same entry again without force changes nothing.
  EXPECT_EQ(manager_.Play(1, 1, 1, 0, 0), 1);
  EXPECT_TRUE(TakeAudioEvents().empty());

  ASSERT_EQ(manager_.Play(0, 0, 1, 0, 1), 1);
  // Going back to Ogg stops the MIDI player in the same way.
  EXPECT_TRUE(HasEvent(TakeAudioEvents(), "ggs4 stop"));
}

TEST_F(MusicManagerTest, KindZeroTriesOggFirstAndFailuresSilenceAll) {
  ASSERT_EQ(Init(), 1);
  // SetFile returns 0 for the .Ogg extension, yet kind 0 still plays the entry as Ogg.
  EXPECT_EQ(manager_.SetFile(2, F("b.Ogg").c_str(), 40), 0);
  ASSERT_EQ(manager_.Play(0, 2, 0, 0, 1), 1);
  EXPECT_EQ(manager_.StateAt(0), MusicManager::STATE_OGG);
  const auto events = TakeAudioEvents();
  EXPECT_TRUE(std::any_of(events.begin(), events.end(), [](const std::string& e) {
    // The volume event has to end in the entry's volume of 40.
    return e.rfind("vox volume", 0) == 0 && e.size() > 3 && e.compare(e.size() - 3, 3, " 40") == 0;
  }));

  manager_.SetFile(3, F("missing.ogg").c_str(), 100);
  // The Ogg attempt fails, and the slot is left silent with no current entry.
  EXPECT_EQ(manager_.Play(0, 3, 0, 0, 1), 0);
  EXPECT_EQ(manager_.StateAt(0), MusicManager::STATE_SILENT);
  EXPECT_EQ(manager_.CurrentEntry(), -1);
  EXPECT_LT(Peak(Render(4800)), 1e-4);
}

TEST_F(MusicManagerTest, WithoutGuruGuruMidiPlaysOnTheBuiltInPlayer) {
  // With the MIDI module absent, UsesGgs4 is false and the built-in player for entry 0 does the
  // playing. Stop reaches that player as well.
  SetBuiltinModuleAbsent("GuruGuruSMF4.dll", true);
  ASSERT_EQ(Init(), 1);
  EXPECT_FALSE(manager_.UsesGgs4());
  manager_.SetFile(0, F("d.MID").c_str(), 100);
  ASSERT_EQ(manager_.Play(0, 0, 1, 0, 1), 1);
  ASSERT_NE(manager_.Midi().PlayerAt(0), nullptr);
  EXPECT_EQ(manager_.Midi().PlayerAt(0)->State(), cSmfPlay::STATE_PLAYING);
  EXPECT_GT(Rms(Render(9600)), 0.005);
  manager_.Stop();
  EXPECT_EQ(manager_.Midi().PlayerAt(0)->State(), cSmfPlay::STATE_STOPPED);
}

TEST_F(MusicManagerTest, WithoutVoxInitReportsButMidiStillPlays) {
  SetBuiltinModuleAbsent("Vox.dll", true);
  // Init returns 0 and shows one message box, but the manager still counts as initialised. Ogg
  // entries then fail with return 0 and no further box, while MIDI plays and no close is
  // requested.
  EXPECT_EQ(Init(), 0);
  const auto boxes = headless::MessageBoxCalls();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].text, "oggの初期化に失敗！");
  EXPECT_TRUE(manager_.IsInitialised());
  EXPECT_FALSE(manager_.OggAvailable());
  manager_.SetFile(0, F("a.ogg").c_str(), 100);
  manager_.SetFile(1, F("c.mid").c_str(), 100);
  EXPECT_EQ(manager_.Play(0, 0, 1, 0, 1), 0);  // quietly
  EXPECT_EQ(manager_.Play(0, 1, 1, 0, 1), 1);
  EXPECT_EQ(manager_.StateAt(0), MusicManager::STATE_MIDI);
  EXPECT_TRUE(headless::CloseRequests().empty());
}

TEST_F(MusicManagerTest, ShutdownAndStartAgain) {
  // Three rounds check that Shutdown leaves the manager ready for a fresh Init. Each round also
  // checks that the Ogg module was unloaded.
  for (int round = 0; round < 3; ++round) {
    ASSERT_EQ(Init(), 1);
    manager_.SetFile(0, F("a.ogg").c_str(), 100);
    manager_.SetFile(1, F("c.mid").c_str(), 100);
    ASSERT_EQ(manager_.Play(0, 1, 1, 0, 1), 1);
    ASSERT_EQ(manager_.Play(0, 0, 1, 0, 1), 1);
    Render(480);
    manager_.Shutdown();
    EXPECT_FALSE(manager_.IsInitialised());
    EXPECT_EQ(manager_.Play(0, 0, 1, 0, 1), 1);  // not initialised: nothing happens
    manager_.Stop();
    EXPECT_EQ(BuiltinModuleLoadCount("Vox.dll"), 0);
  }
  // After the last round nothing is audible.
  EXPECT_LT(Peak(Render(48000)), 0.05);
}

TEST_F(MusicManagerTest, ResumeContinuesOggWhereItStopped) {
  ASSERT_EQ(Init(), 1);
  manager_.SetFile(2, F("a.ogg").c_str(), 100);
  manager_.SetFile(3, F("b.Ogg").c_str(), 100);
  manager_.Play(0, 2, 1, 1, 1);
  Render(24000);
  manager_.Play(1, 3, 1, 0, 1);  // the battle music on slot 1
  Render(4800);
  // Slot 1 played another entry for 4800 frames. Resume returns the Ogg player to entry 0, and the
  // output comes back at the sine's level.
  manager_.Resume(0, 2, 1, 1, 1, 1);
  EXPECT_EQ(manager_.Ogg().Current(), 0);
  EXPECT_EQ(manager_.StateAt(0), MusicManager::STATE_OGG);
  EXPECT_NEAR(Rms(Render(4800)), 0.354, 0.04);
}

}  // namespace
