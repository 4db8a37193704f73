/*
 * Tests the sound-effect tab (tab 11), whose cEdSound entries hold a name, a file path and a flag
 * for naming the entry after its file. The fixture opens an MciSound set on the waveaudio device
 * and hands it to the sheet through SetMedia. It counts "mci play" events from TakeAudioEvents to
 * see which device a preview used. Rendered output from audio_test checks what was heard. The file
 * chooser and message boxes are headless services whose calls are recorded and reset after each
 * case. Edits stay in m_vWork until Apply writes g_Database and Sound.dat.
 */
#include "editor/database/dlg_db_sound.h"

#include <algorithm>
#include <filesystem>

#include "bundled_game.h"
#include "framework/music/mci_sound.h"
#include "media_page_fixture.h"
#include "tests/editor/app/dialog_snapshot.h"
#include "tests/platform/audio/audio_fixtures.h"

namespace {

constexpr int kTab = 11;

class DlgDbSoundTest : public MediaPageTest {
 public:
  void SetUp() override {
    MediaPageTest::SetUp();
    static const char* const kNone[] = {"wave\\a.wav", "wave\\b.wav", "wave\\c.wav",
                                        "wave\\d.wav", "wave\\e.wav", nullptr};
    // Five wave paths are opened on waveaudio before any sheet exists. The list ends with nullptr.
    sounds_.Open("waveaudio", kNone);
  }
  void TearDown() override {
    sounds_.CloseAll();
    MediaPageTest::TearDown();
  }
  // Entry 1 named by hand, with the given file.
  void OpenWithSound(const char* path) {
    cEdSound sound;
    sound.m_strName = "打撃";
    sound.m_strPath = path;
    sound.m_bNameFromFile = 0;
    // Entry 0 is an empty default; entry 1 has the hand-typed name "打撃" and m_bNameFromFile 0.
    g_Database.m_vSound = {cEdSound{}, sound};
    OpenOn(kTab);
    // sounds_ goes in the fourth slot, after symbols_ and randomNames_.
    Sheet()->SetMedia({&symbols_, &randomNames_, nullptr, &sounds_, nullptr});
    // Drains the events from opening, so the counts in each test start from zero.
    TakeAudioEvents();
  }
  DLG_DB_SOUND* Page() { return static_cast<DLG_DB_SOUND*>(Sheet()->Page(kTab)); }
  const cEdSound& Work(int index) { return Page()->m_vWork[static_cast<size_t>(index)]; }
  // Counts only events that read exactly "mci play <device> <id>", where id is
  // sounds_.DeviceId(4). A count of 1 means one preview on that device.
  int Plays(const std::vector<std::string>& events, const char* device) {
    return static_cast<int>(
        std::count(events.begin(), events.end(),
                   std::string("mci play ") + device + " " + std::to_string(sounds_.DeviceId(4))));
  }

  MciSound sounds_;
};

// A new entry has the box checked, so a chosen file names it; a cleared
// one has the box clear and keeps its emptied name.
TEST_F(DlgDbSoundTest, NewNamesTheEntryAfterItsFileAndClearDoesNot) {
  const struct {
    int command, index;
    bool fromFile;
    const char* name;
  } cases[] = {{IDC_DB_NEW, 2, true, "Door_Open"}, {IDC_DB_CLEAR, 1, false, ""}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.command);
    OpenWithSound("wave\\hit.wav");
    Command(c.command);
    EXPECT_EQ(Work(c.index).m_strName, "");
    EXPECT_EQ(Work(c.index).m_strPath, "");
    EXPECT_EQ(Work(c.index).m_bNameFromFile, c.fromFile ? 1 : 0);
    EXPECT_EQ(Checked(IDC_MEDIA_FROM_FILE), c.fromFile);
    // The name edit is disabled while the name comes from the file.
    EXPECT_EQ(Enabled(IDC_MEDIA_NAME), !c.fromFile);
    // Queues the chooser's answer: Door_Open.wav in the wave folder under the current directory.
    Answer(Here() + "\\wave", "Door_Open.wav");
    Command(IDC_MEDIA_BROWSE, BN_CLICKED);
    // The path is stored relative to the current directory. The stem "Door_Open" becomes the name
    // only when the box is checked.
    EXPECT_EQ(Work(c.index).m_strPath, ".\\wave\\Door_Open.wav");
    EXPECT_EQ(Work(c.index).m_strName, c.name);
    auto calls = headless::FileChooserCalls();
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].title, "効果音の選択");
    EXPECT_EQ(calls[0].initialDir, "wave");
    EXPECT_EQ(calls[0].defExt, "wav");
    // The filter is a list of null-separated strings. std::string(ptr, 25) keeps the embedded
    // nulls, so the first 25 bytes compare as a whole.
    EXPECT_EQ(calls[0].filter.substr(0, 25), std::string("WaveFile ( *.wav )\0*.wav\0", 25));
    Close();
    headless::ResetServices();
  }
}

// "再生" plays the entry's file on the preview device, a wave or a MIDI
// file; another kind is told; an empty path does nothing.
TEST_F(DlgDbSoundTest, PlayPreviewsTheFile) {
  std::filesystem::create_directory("wave");
  // One second of 16-bit mono square wave at 22050 Hz, with amplitude 0.5.
  ASSERT_TRUE(audio_test::WriteFile("wave/hit.wav",
                                    audio_test::WavBytes(22050, 16, 1, audio_test::Square16(22050, 1, 0.5))));
  ASSERT_TRUE(audio_test::WriteFile("wave/tune.mid", audio_test::NoteSmf(96, 384)));
  ASSERT_TRUE(audio_test::WriteFile("wave/tune.ogg", audio_test::OggSine(22050, 1, 0.5, 0.5)));
  // An empty path plays nothing. A .wav goes to waveaudio and a .mid to the sequencer. A .ogg
  // plays on neither and raises one message box.
  const struct {
    const char* path;
    int waves, midis;
    bool told;
  } cases[] = {{"", 0, 0, false},
               {".\\wave\\hit.wav", 1, 0, false},
               {"wave\\tune.mid", 0, 1, false},
               {"wave\\tune.ogg", 0, 0, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path);
    OpenWithSound(c.path);
    Command(IDC_MEDIA_PLAY, BN_CLICKED);
    const auto events = TakeAudioEvents();
    EXPECT_EQ(Plays(events, "waveaudio"), c.waves);
    EXPECT_EQ(Plays(events, "sequencer"), c.midis);
    if (c.waves) {
      // 2400 frames of the mixed output must peak near 0.5, the square wave's amplitude.
      EXPECT_NEAR(audio_test::Peak(audio_test::Render(2400)), 0.5, 0.01);
    }
    const auto boxes = headless::MessageBoxCalls();
    ASSERT_EQ(boxes.size(), c.told ? 1u : 0u);
    if (c.told) {
      EXPECT_EQ(boxes[0].text, "読み込み失敗！");
      EXPECT_EQ(boxes[0].caption, "エラー");
    }
    // Stops the preview before the sheet closes and the services reset.
    sounds_.Stop(0);
    Close();
    headless::ResetServices();
  }
}

// A second press starts the sound again from its beginning: a tenth of a
// second (4800 frames at the mixer's rate) is heard whole after it.
TEST_F(DlgDbSoundTest, PlayingAgainRestarts) {
  std::filesystem::create_directory("wave");
  // 2205 samples at 22050 Hz make the tenth of a second named above.
  ASSERT_TRUE(audio_test::WriteFile("wave/hit.wav",
                                    audio_test::WavBytes(22050, 16, 1, audio_test::Square16(2205, 1, 0.5))));
  OpenWithSound("wave\\hit.wav");
  Command(IDC_MEDIA_PLAY, BN_CLICKED);
  EXPECT_EQ(Plays(TakeAudioEvents(), "waveaudio"), 1);
  // 4000 of the sound's 4800 mixer frames are used up, so without a restart only 800 would remain.
  audio_test::Render(4000);
  Command(IDC_MEDIA_PLAY, BN_CLICKED);
  EXPECT_EQ(Plays(TakeAudioEvents(), "waveaudio"), 1);
  audio_test::Render(1200);
  // After the restart, 1200 plus 2000 frames is 3200, still inside 4800, so the window is all
  // sound. Without a restart it would fall past the end and stay quiet.
  EXPECT_GT(audio_test::Peak(audio_test::Render(2000)), 0.4);
  sounds_.Stop(0);
}

TEST_F(DlgDbSoundTest, ApplyWritesTheTableAndCancelLeavesIt) {
  OpenWithSound("wave\\hit.wav");
  Fill(IDC_MEDIA_PATH, "wave\\kick.wav");
  EXPECT_EQ(g_Database.m_vSound[1].m_strPath, "wave\\hit.wav");
  Press(PSBTN_APPLYNOW);
  EXPECT_EQ(g_Database.m_vSound[1].m_strPath, "wave\\kick.wav");
  EXPECT_NE(TempFolder::Read("data/database/Sound.dat").find("wave\\kick.wav"), std::string::npos);
  // Clear after Apply, then Cancel: the cleared entry is dropped, and the applied path and
  // hand-typed name remain.
  Command(IDC_DB_CLEAR);
  Press(PSBTN_CANCEL);
  EXPECT_EQ(sheet_, nullptr);
  EXPECT_EQ(g_Database.m_vSound[1].m_strPath, "wave\\kick.wav");
  EXPECT_EQ(g_Database.m_vSound[1].m_strName, "打撃");
}

TEST_F(DlgDbSoundTest, SnapshotWithTheBundledGame) {
  snapshot::Install();
  ASSERT_TRUE(UseBundledGame());
  Open();
  ShowTab(kTab);
  EXPECT_GE(snapshot::Write(sheet_->m_hSheet, "db_sound.png"), 3);
  // The first row must be more than "1 ", so the bundled game's entry 1 has a name.
  EXPECT_NE(Row(IDC_SOUND_LIST, 0), "1 ");
  snapshot::Uninstall();
}

}  // namespace
