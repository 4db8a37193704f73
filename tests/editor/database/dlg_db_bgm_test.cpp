/*
 * Tests the BGM page of the database sheet (tab 12), which edits a working copy of
 * g_Database.m_vBgm and previews pieces through a MusicManager handed to the sheet with SetMedia.
 * SetUp gives the manager one slot and writes a short Ogg sine into bgm/field.ogg. The audio
 * backend records events as strings such as "vox play", "vox volume … 80" and "vox stop".
 * TakeAudioEvents drains them between steps, and CountStarting and VolumesAt count them. The tests
 * cover the volume slider, the file chooser, playback and its failures, closing the sheet and
 * Apply.
 */
#include "editor/database/dlg_db_bgm.h"

#include <algorithm>
#include <filesystem>

#include "bundled_game.h"
#include "framework/music/music_manager.h"
#include "media_page_fixture.h"
#include "tests/editor/app/dialog_snapshot.h"
#include "tests/platform/audio/audio_fixtures.h"

namespace {

constexpr int kTab = 12;

int CountStarting(const std::vector<std::string>& events, const std::string& prefix) {
  // rfind(prefix, 0) == 0 holds only when e begins with prefix.
  return static_cast<int>(std::count_if(events.begin(), events.end(),
                                        [&](const std::string& e) { return e.rfind(prefix, 0) == 0; }));
}

// Volume changes to the given per cent.
int VolumesAt(const std::vector<std::string>& events, int volume) {
  // The leading space makes 80 match only as a whole last word.
  const std::string end = " " + std::to_string(volume);
  return static_cast<int>(std::count_if(events.begin(), events.end(), [&](const std::string& e) {
    return e.rfind("vox volume", 0) == 0 && e.ends_with(end);
  }));
}

class DlgDbBgmTest : public MediaPageTest {
 public:
  void SetUp() override {
    MediaPageTest::SetUp();
    static OggEntry ogg[1] = {{"", 100}};
    static MidiEntry midi[1] = {{"", 0, 100}};
    music_.Init(1, ogg, midi, 1);
    std::filesystem::create_directory("bgm");
    // Encoded once per program.
    static const std::vector<uint8_t> kOgg = audio_test::OggSine(22050, 1, 0.5, 0.5);
    ASSERT_TRUE(audio_test::WriteFile("bgm/field.ogg", kOgg));
  }
  void TearDown() override {
    music_.Shutdown();
    MediaPageTest::TearDown();
  }
  // Entry 1 named by hand, with the given file at volume 80.
  void OpenWithBgm(const char* path) {
    cEdBgm bgm;
    bgm.m_strName = "草原";
    bgm.m_strPath = path;
    // The name is typed by hand and the path is given, so a browse cannot rename the entry until
    // the box is ticked.
    bgm.m_bNameFromFile = 0;
    bgm.m_nVolume = 80;
    g_Database.m_vBgm = {cEdBgm{}, bgm};
    OpenOn(kTab);
    Sheet()->SetMedia({&symbols_, &randomNames_, nullptr, nullptr, &music_});
    // Drops the events from opening the sheet, so each test counts only its own.
    TakeAudioEvents();
  }
  DLG_DB_BGM* Page() { return static_cast<DLG_DB_BGM*>(Sheet()->Page(kTab)); }
  const cEdBgm& Work(int index) { return Page()->m_vWork[static_cast<size_t>(index)]; }
  int Slider() { return static_cast<int>(SendDlgItemMessageA(Target(), IDC_BGM_VOLUME, TBM_GETPOS, 0, 0)); }
  // Drags the slider to a position.
  void Slide(int position) {
    HWND slider = harness::Control(Target(), IDC_BGM_VOLUME);
    // TBM_SETPOS does not notify the parent, so the thumb-position scroll message is sent as a
    // drag would send it.
    SendMessageA(slider, TBM_SETPOS, TRUE, position);
    SendMessageA(Target(), WM_HSCROLL, MAKEWPARAM(TB_THUMBPOSITION, position),
                 reinterpret_cast<LPARAM>(slider));
    Pump();
  }

  MusicManager music_;
};

// A new entry is at full volume with the box set; a cleared one is
// silent with the box clear.
TEST_F(DlgDbBgmTest, NewGivesFullVolumeAndClearGivesTheClearedEntry) {
  const struct {
    int command, index, volume;
    bool fromFile;
  } cases[] = {{IDC_DB_NEW, 2, 100, true}, {IDC_DB_CLEAR, 1, 0, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.command);
    OpenWithBgm("bgm\\field.ogg");
    Command(c.command);
    const cEdBgm& bgm = Work(c.index);
    EXPECT_EQ(bgm.m_strName, "");
    EXPECT_EQ(bgm.m_strPath, "");
    EXPECT_EQ(bgm.m_nVolume, c.volume);
    EXPECT_EQ(bgm.m_bNameFromFile, c.fromFile ? 1 : 0);
    EXPECT_EQ(Slider(), c.volume);
    EXPECT_EQ(Text(IDC_BGM_VOLUME_TEXT), std::to_string(c.volume));
    EXPECT_EQ(Checked(IDC_MEDIA_FROM_FILE), c.fromFile);
    Close();
  }
}

TEST_F(DlgDbBgmTest, BrowseAsksForMusicFiles) {
  OpenWithBgm("");
  // Ticking the box makes the chosen file also name the entry: Battle.mid gives Battle.
  Click(IDC_MEDIA_FROM_FILE);
  Answer(Here() + "\\bgm", "Battle.mid");
  Command(IDC_MEDIA_BROWSE, BN_CLICKED);
  EXPECT_EQ(Work(1).m_strPath, ".\\bgm\\Battle.mid");
  EXPECT_EQ(Work(1).m_strName, "Battle");
  auto calls = headless::FileChooserCalls();
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(calls[0].title, "BGMの選択");
  EXPECT_EQ(calls[0].initialDir, "bgm\\");
  EXPECT_EQ(calls[0].defExt, "mid;ogg");
  // The filter holds embedded nul separators, so it is compared through a length-given std::string
  // of 36 characters that keeps them.
  EXPECT_EQ(calls[0].filter.substr(0, 36), std::string("BgmFile ( *.mid;*.ogg )\0*.mid;*.ogg\0", 36));
}

// "再生" plays the piece looped; a piece that cannot be played is told and
// the command ends unstored and unseen by the sheet; no path, no sound.
TEST_F(DlgDbBgmTest, PlayPreviewsThePieceOrTellsItCannot) {
  const struct {
    const char* path;
    int plays;
    bool told;
  } cases[] = {{"", 0, false}, {"bgm\\field.ogg", 1, false}, {"bgm\\field.wav", 0, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path);
    OpenWithBgm(c.path);
    Command(IDC_MEDIA_PLAY, BN_CLICKED);
    const auto events = TakeAudioEvents();
    EXPECT_EQ(CountStarting(events, "vox play"), c.plays);
    if (c.plays) {
      EXPECT_GT(audio_test::Peak(audio_test::Render(2400)), 0.1);
    }
    const auto boxes = headless::MessageBoxCalls();
    ASSERT_EQ(boxes.size(), c.told ? 1u : 0u);
    if (c.told) {
      EXPECT_EQ(boxes[0].text, "読み込み失敗！");
      EXPECT_EQ(boxes[0].caption, "エラー");
    }
    EXPECT_EQ(ApplyEnabled(), !c.told);
    music_.Stop();
    Close();
    headless::ResetServices();
  }
}

// The slider stores the volume at once; the playing piece takes it only
// when played again, which restarts it.
TEST_F(DlgDbBgmTest, SliderStoresTheVolumeAndPlayingAgainTakesIt) {
  OpenWithBgm("bgm\\field.ogg");
  EXPECT_EQ(Slider(), 80);
  Command(IDC_MEDIA_PLAY, BN_CLICKED);
  auto events = TakeAudioEvents();
  EXPECT_EQ(CountStarting(events, "vox play"), 1);
  EXPECT_EQ(VolumesAt(events, 80), 1);
  Slide(40);
  EXPECT_EQ(Work(1).m_nVolume, 40);
  EXPECT_EQ(Text(IDC_BGM_VOLUME_TEXT), "40");
  // Moving the slider makes no audio event, so the playing piece keeps volume 80.
  EXPECT_TRUE(TakeAudioEvents().empty());
  Command(IDC_MEDIA_PLAY, BN_CLICKED);
  events = TakeAudioEvents();
  EXPECT_EQ(CountStarting(events, "vox play"), 1);
  EXPECT_EQ(VolumesAt(events, 40), 1);
  music_.Stop();
}

// Closing the sheet stops the music, whichever tab is current.
TEST_F(DlgDbBgmTest, ClosingTheSheetStopsTheMusic) {
  for (int button : {PSBTN_OK, PSBTN_CANCEL}) {
    SCOPED_TRACE(button);
    OpenWithBgm("bgm\\field.ogg");
    Command(IDC_MEDIA_PLAY, BN_CLICKED);
    // Tab 0 is made current, so the stop cannot depend on the BGM page being the active one.
    ShowTab(0);
    TakeAudioEvents();
    Press(button);
    EXPECT_EQ(sheet_, nullptr);
    EXPECT_EQ(CountStarting(TakeAudioEvents(), "vox stop"), 1);
    harness::Reset();
  }
}

TEST_F(DlgDbBgmTest, ApplyWritesTheTableAndCancelLeavesIt) {
  OpenWithBgm("bgm\\field.ogg");
  Slide(25);
  // The slider changes only the working copy until Apply.
  EXPECT_EQ(g_Database.m_vBgm[1].m_nVolume, 80);
  Press(PSBTN_APPLYNOW);
  EXPECT_EQ(g_Database.m_vBgm[1].m_nVolume, 25);
  EXPECT_NE(TempFolder::Read("data/database/Bgm.dat").find("bgm\\field.ogg"), std::string::npos);
  Slide(60);
  Press(PSBTN_CANCEL);
  EXPECT_EQ(sheet_, nullptr);
  EXPECT_EQ(g_Database.m_vBgm[1].m_nVolume, 25);
}

TEST_F(DlgDbBgmTest, SnapshotWithTheBundledGame) {
  snapshot::Install();
  ASSERT_TRUE(UseBundledGame());
  Open();
  ShowTab(kTab);
  EXPECT_GE(snapshot::Write(sheet_->m_hSheet, "db_bgm.png"), 3);
  EXPECT_NE(Row(IDC_BGM_LIST, 0), "1 ");
  snapshot::Uninstall();
}

}  // namespace
