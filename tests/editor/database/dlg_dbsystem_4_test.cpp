// System page 4: the element list and its buttons, Apply and Cancel of its
// controls, the font preview, the sound and music previews, and a snapshot
// with the bundled game loaded.
#include "editor/database/dlg_dbsystem_4.h"

#include <algorithm>
#include <filesystem>
#include <functional>

#include "database_fixture.h"
#include "datamodel/anim.h"
#include "framework/music/mci_sound.h"
#include "framework/music/music_manager.h"
#include "tests/editor/app/dialog_snapshot.h"
#include "tests/platform/audio/audio_fixtures.h"

namespace {

// Tab index given to ShowTab and Sheet()->Page; the static_cast in Page holds only while this tab
// is the DLG_DBSYSTEM_4 page.
constexpr int kTab = 18;

// Builds a music record with only its name and path set; SetUp puts two of them after an empty
// entry 0.
cEdBgm Bgm(const char* name, const char* path) {
  cEdBgm bgm;
  bgm.m_strName = name;
  bgm.m_strPath = path;
  return bgm;
}

cEdBack Back(const char* name) {
  cEdBack back;
  back.m_strName = name;
  return back;
}

// Counts the events that begin with start: rfind(start, 0) can match only at position 0, so this
// is a prefix test, e.g. "vox play" counts each event whose text opens with those words.
size_t CountStarting(const std::vector<std::string>& events, const std::string& start) {
  return static_cast<size_t>(std::count_if(events.begin(), events.end(),
                                           [&](const std::string& e) { return e.rfind(start, 0) == 0; }));
}

class DbSystem4Test : public DatabaseSheetTest {
 public:
  void SetUp() override {
    DatabaseSheetTest::SetUp();
    // Entry 0 of both tables is left empty, so the named entries are 1 and 2; the first test finds
    // m_nPrepBack = 2 as background row 1, since that combo lists no empty entry, and scene 1's
    // music 2 as row 2, since that combo starts with "なし".
    g_Database.m_vBgm = {cEdBgm{}, Bgm("朝", "bgm\\morning.ogg"), Bgm("夜", "bgm\\night.ogg")};
    g_Database.m_vBack = {cEdBack{}, Back("空"), Back("海")};
    g_System.m_nPrepBack = 2;
    g_System.m_vSceneBgm.At(1) = 2;
  }
  // The base teardown runs first; the sound devices and the music manager lent to the page in
  // OpenPage are then closed, so a test that opened them or started playback leaves nothing open
  // for the next one.
  void TearDown() override {
    DatabaseSheetTest::TearDown();
    sounds_.CloseAll();
    music_.Shutdown();
  }
  // The sheet on page 4, with the editor's players lent to it.
  void OpenPage() {
    // Open must come first so Sheet() exists; the players are lent before ShowTab brings the page
    // up.
    Open();
    Sheet()->SetMedia({&symbols_, &randomNames_, &anim_, &sounds_, &music_});
    ShowTab(kTab);
  }
  DLG_DBSYSTEM_4* Page() { return static_cast<DLG_DBSYSTEM_4*>(Sheet()->Page(kTab)); }
  // CB_SETCURSEL sent as a message does not notify the dialog, so CBN_SELCHANGE is sent by hand to
  // run the page's handler as a user's choice would.
  void Choose(int id, int row) {
    SendDlgItemMessageA(Target(), id, CB_SETCURSEL, static_cast<WPARAM>(row), 0);
    Command(id, CBN_SELCHANGE);
  }
  std::vector<std::string> ComboRows(int id) {
    std::vector<std::string> rows;
    HWND combo = harness::Control(Target(), id);
    for (int i = 0; i < static_cast<int>(SendMessageA(combo, CB_GETCOUNT, 0, 0)); ++i) {
      char text[256] = {};
      SendMessageA(combo, CB_GETLBTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(text));
      rows.push_back(text);
    }
    return rows;
  }
  // The names of the page's working elements 1 on, "_" for an empty one.
  std::string Names() {
    // Starts at 1 because list row 0 shows element 1 ("1 炎"); with the fixture's two elements the
    // result is "炎氷".
    std::string names;
    for (size_t i = 1; i < Page()->m_vElem.size(); ++i)
      names += Page()->m_vElem[i].m_strName.empty() ? "_" : Page()->m_vElem[i].m_strName;
    return names;
  }
  // Tests read this before and after an action; the difference is the number of message boxes that
  // action raised.
  size_t BoxCount() { return headless::MessageBoxCalls().size(); }

  AnimPlayer anim_;
  MciSound sounds_;
  MusicManager music_;
};

TEST_F(DbSystem4Test, ShowsTheElementsAndTheNamedTables) {
  OpenPage();
  // Three rows: elements 1 and 2 and the append line. Font row 60 is the proportional face the
  // preview test uses.
  EXPECT_EQ(Rows(IDC_SYS4_ELEM_LIST), 3);
  EXPECT_EQ(Row(IDC_SYS4_ELEM_LIST, 0), "1 炎");
  EXPECT_EQ(Row(IDC_SYS4_ELEM_LIST, 1), "2 氷");
  EXPECT_EQ(ComboRows(IDC_SYS4_BACK), (std::vector<std::string>{"001 空", "002 海"}));
  EXPECT_EQ(SendDlgItemMessageA(Target(), IDC_SYS4_BACK, CB_GETCURSEL, 0, 0), 1);
  EXPECT_EQ(ComboRows(kSceneMusicIds[1].nCombo), (std::vector<std::string>{"なし", "001 朝", "002 夜"}));
  EXPECT_EQ(SendDlgItemMessageA(Target(), kSceneMusicIds[1].nCombo, CB_GETCURSEL, 0, 0), 2);
  EXPECT_EQ(ComboRows(IDC_SYS4_FONT).size(), 122u);
  EXPECT_EQ(ComboRows(IDC_SYS4_FONT)[60], "ＭＳ Ｐゴシック");
}

TEST_F(DbSystem4Test, ElementButtonsEditTheWorkingCopyOnly) {
  struct Case {
    const char* name;
    std::function<void(DbSystem4Test&)> act;
    const char* names;
    int selected;  // the only selected row afterwards
  };
  // Each case reopens the page with row 1 ("氷") selected. New adds a blank element after the last
  // and selects it; Clear, by button or by the menu command, blanks 氷; Ctrl+X takes 氷 out and
  // Ctrl+V at row 0 puts it before 炎.
  const Case cases[] = {
      {"new appends and selects", [](DbSystem4Test& t) { t.Command(IDC_SYS4_NEW); }, "炎氷_", 2},
      {"clear blanks the selection", [](DbSystem4Test& t) { t.Command(IDC_SYS4_CLEAR); }, "炎_", 1},
      {"clear by menu", [](DbSystem4Test& t) { t.Command(40081); }, "炎_", 1},
      {"cut and paste by keys",
       [](DbSystem4Test& t) {
         t.Key('X', MK_CONTROL);
         t.Select(IDC_SYS4_ELEM_LIST, 0);
         t.Key('V', MK_CONTROL);
       },
       "氷炎", 0},
  };
  for (const Case& c : cases) {
    OpenPage();
    Select(IDC_SYS4_ELEM_LIST, 1);
    c.act(*this);
    EXPECT_EQ(Names(), c.names) << c.name;
    // One row per element from 1 on plus the append line, so the row count equals m_vElem.size()
    // with its unlisted entry 0.
    EXPECT_EQ(Rows(IDC_SYS4_ELEM_LIST), static_cast<int>(Page()->m_vElem.size())) << c.name;
    EXPECT_EQ(
        SendDlgItemMessageA(Target(), IDC_SYS4_ELEM_LIST, LB_GETSEL, static_cast<WPARAM>(c.selected), 0), 1)
        << c.name;
    // g_System keeps entry 0 and both named elements whatever the page did: the buttons change
    // only the page's m_vElem.
    EXPECT_EQ(g_System.m_vElem.size(), 3u) << c.name;
    EXPECT_EQ(g_System.m_vElem[2].m_strName, "氷") << c.name;
    Close();
  }
}

TEST_F(DbSystem4Test, NewStopsAtNinetyNineElementsAndCountAsksWithinOneToNinetyNine) {
  // Size 100 is entry 0 plus 99 elements, the most New allows: it beeps and adds nothing.
  g_System.m_vElem.resize(100);
  OpenPage();
  Command(IDC_SYS4_NEW);
  EXPECT_EQ(Page()->m_vElem.size(), 100u);
  EXPECT_EQ(headless::Beeps().size(), 1u);
  struct Case {
    const char* typed;
    size_t size;
  };
  // The size is the typed count plus entry 0, with the count held to 1..99: "5" gives 6, "0"
  // becomes 1 and so 2, "300" becomes 99 and so 100.
  for (const Case& c : {Case{"5", 6}, Case{"0", 2}, Case{"300", 100}}) {
    // Queued before Command: the steps run once the modal input box titled "データ数" is up, select
    // its text, type the count over it and press the button that accepts it.
    harness::OnIdle([&] {
      HWND input = GetActiveWindow();
      EXPECT_EQ(harness::WindowText(input), "データ数");
      SendDlgItemMessageA(input, 1077, EM_SETSEL, 0, -1);
      harness::TypeText(c.typed);
      harness::ClickControl(input, 1006);
    });
    Command(IDC_SYS4_COUNT);
    EXPECT_EQ(Page()->m_vElem.size(), c.size) << c.typed;
  }
  // Only the page's copy was resized.
  EXPECT_EQ(g_System.m_vElem.size(), 100u);
}

// A sound path typed and not applied stays when an element is cleared.
TEST_F(DbSystem4Test, ClearingAnElementKeepsTheUnappliedEdits) {
  OpenPage();
  Fill(kSystemSoundIds[0].nEdit, "wave\\typed.wav");
  Choose(IDC_SYS4_FONT, 59);
  Select(IDC_SYS4_ELEM_LIST, 0);
  // Clear rewrites only the element; the sound edit and the font combo keep their unapplied
  // values, and Apply then stores them along with the blanked element 1.
  Command(IDC_SYS4_CLEAR);
  EXPECT_EQ(Names(), "_氷");
  EXPECT_EQ(harness::ControlText(Target(), kSystemSoundIds[0].nEdit), "wave\\typed.wav");
  EXPECT_EQ(SendDlgItemMessageA(Target(), IDC_SYS4_FONT, CB_GETCURSEL, 0, 0), 59);
  Press(PSBTN_APPLYNOW);
  EXPECT_EQ(g_System.m_vSoundFile[0], "wave\\typed.wav");
  EXPECT_EQ(g_System.m_nFont, 59);
  EXPECT_EQ(g_System.m_vElem[1].m_strName, "");
}

TEST_F(DbSystem4Test, ApplyStoresEveryControlAndCancelStoresNothing) {
  // Edits one control of each kind: the three colour edits, background row 0, font row 7, the
  // even-spacing check, sound 17's path, scene 2's music row 1, scene 4's loop check and one new
  // element.
  auto edit = [](DbSystem4Test& t) {
    t.Fill(1518, "12");
    t.Fill(1519, "34");
    t.Fill(1520, "300");
    t.Choose(IDC_SYS4_BACK, 0);
    t.Choose(IDC_SYS4_FONT, 7);
    t.Click(IDC_SYS4_EVEN);
    t.Fill(kSystemSoundIds[17].nEdit, "wave\\clear.wav");
    t.Choose(kSceneMusicIds[2].nCombo, 1);  // the hidden row is stored too
    t.Click(kSceneMusicIds[4].nLoop);
    t.Command(IDC_SYS4_NEW);
  };
  // Pass 0 cancels and must leave g_System equal to the copy taken before opening; pass 1 applies.
  for (int apply = 0; apply < 2; ++apply) {
    SCOPED_TRACE(apply);
    const cSystem before = g_System;
    OpenPage();
    edit(*this);
    if (!apply) {
      Press(PSBTN_CANCEL);
      EXPECT_TRUE(Equal(g_System, before));
      Close();
      continue;
    }
    Press(PSBTN_APPLYNOW);
    EXPECT_EQ(g_System.m_cTransR, 12);
    EXPECT_EQ(g_System.m_cTransG, 34);
    // 300 is held to 255.
    EXPECT_EQ(g_System.m_cTransB, 255);
    // Background row 0 stores entry 1, since the rows list entries 1 on.
    EXPECT_EQ(g_System.m_nPrepBack, 1);
    EXPECT_EQ(g_System.m_nFont, 7);
    EXPECT_EQ(g_System.m_bEvenSpacing, 1);
    EXPECT_EQ(g_System.m_vSoundFile[17], "wave\\clear.wav");
    EXPECT_EQ(g_System.m_vSceneBgm[2], 1);
    EXPECT_EQ(g_System.m_vSceneBgm[1], 2);
    // The click turned scene 4's loop off; scene 3, not clicked, still reads 1.
    EXPECT_EQ(g_System.m_vSceneBgmLoop[4], 0);
    EXPECT_EQ(g_System.m_vSceneBgmLoop[3], 1);
    // Three entries plus the one New added.
    EXPECT_EQ(g_System.m_vElem.size(), 4u);
    cSystem saved;
    // Apply also writes the system file: reading it back gives the same record.
    ASSERT_TRUE(saved.LoadFile(kSystemFilePath));
    EXPECT_TRUE(Equal(saved, g_System));
  }
}

// The sample line in the chosen font: a fixed-pitch and a proportional face
// end at different places; no selection draws nothing. The record keeps
// its font until Apply.
TEST_F(DbSystem4Test, FontPreviewFollowsTheCombo) {
  OpenPage();
  // Scans every pixel of the preview's back image and returns the largest x with any nonzero
  // colour byte, or -1 when nothing is lit.
  auto rightmostLit = [&] {
    const DibImage& image = Page()->m_FontPreview.m_Back;
    int right = -1;
    for (int y = 0; y < image.Height(); ++y)
      for (int x = 0; x < image.Width(); ++x) {
        const BYTE* p = image.PixelAt(x, y);
        if (p[0] | p[1] | p[2]) right = std::max(right, x);
      }
    return right;
  };
  EXPECT_EQ(Page()->m_FontPreview.m_Back.Width(), 380);
  EXPECT_EQ(Page()->m_FontPreview.m_Back.Height(), 19);
  Choose(IDC_SYS4_FONT, 59);
  // Row 59 is the fixed-pitch face and row 60 the proportional one, so the same sample text ends
  // at different x.
  const int fixed = rightmostLit();
  Choose(IDC_SYS4_FONT, 60);
  const int proportional = rightmostLit();
  EXPECT_GT(fixed, 100);
  EXPECT_GT(proportional, 100);
  EXPECT_NE(fixed, proportional);
  // Row -1 clears the selection; the handler then leaves the image unlit.
  SendDlgItemMessageA(Target(), IDC_SYS4_FONT, CB_SETCURSEL, static_cast<WPARAM>(-1), 0);
  Command(IDC_SYS4_FONT, CBN_SELCHANGE);
  EXPECT_EQ(rightmostLit(), -1);
  // Choosing fonts changed only the page: the record still reads 0.
  EXPECT_EQ(g_System.m_nFont, 0);
}

TEST_F(DbSystem4Test, PlayButtonsPlayTheTypedSoundFile) {
  // Writes a 22050 Hz, 16-bit mono square wave of amplitude 0.5; Peak below expects that 0.5 back
  // from the rendered output.
  std::filesystem::create_directory("wave");
  ASSERT_TRUE(audio_test::WriteFile("wave/hit.wav",
                                    audio_test::WavBytes(22050, 16, 1, audio_test::Square16(22050, 1, 0.5))));
  static const char* const kDevices[] = {"wave\\a.wav", "wave\\b.wav", "wave\\c.wav",
                                         "wave\\d.wav", "wave\\e.wav", nullptr};
  // Five waveaudio devices, listed in a null-terminated array; the preview is expected on the one
  // at index 4.
  sounds_.Open("waveaudio", kDevices);
  OpenPage();
  // An existing file plays; an empty path does nothing and shows nothing; a path with no file
  // raises one "読み込み失敗！" box.
  const struct {
    const char* typed;
    bool plays;
    size_t boxes;
  } cases[] = {{"wave\\hit.wav", true, 0}, {"", false, 0}, {"wave\\door.wav", false, 1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed);
    // Stopping and draining events first makes each case count only its own play event and message
    // box.
    sounds_.Stop(0);
    TakeAudioEvents();
    const size_t before = BoxCount();
    SetDlgItemTextA(Target(), kSystemSoundIds[5].nEdit, c.typed);
    Command(kSystemSoundIds[5].nPlay);
    const auto events = TakeAudioEvents();
    EXPECT_EQ(CountStarting(events, "mci play waveaudio " + std::to_string(sounds_.DeviceId(4))),
              c.plays ? 1u : 0u);
    if (c.plays) {
      EXPECT_NEAR(audio_test::Peak(audio_test::Render(2400)), 0.5, 0.01);
    }
    ASSERT_EQ(BoxCount() - before, c.boxes);
    if (c.boxes) {
      EXPECT_EQ(headless::MessageBoxCalls().back().text, "読み込み失敗！");
    }
  }
  // Playing reads the edit, not the record, which stays empty without Apply.
  EXPECT_EQ(g_System.m_vSoundFile[5], "");
}

TEST_F(DbSystem4Test, BrowseTakesARelativeWavePathOnly) {
  char cwd[MAX_PATH] = {};
  ASSERT_GT(GetCurrentDirectoryA(MAX_PATH, cwd), 0u);
  OpenPage();
  const int edit = kSystemSoundIds[16].nEdit;
  SetDlgItemTextA(Target(), edit, "old.wav");
  // The answer is a folder under the current directory, so the edit gets it relative to that
  // directory as ".\wave\hit.wav".
  headless::QueueFileChooserAnswer({TRUE, std::string(cwd) + "\\wave", {"hit.wav"}});
  Command(kSystemSoundIds[16].nBrowse);
  EXPECT_EQ(harness::ControlText(Target(), edit), ".\\wave\\hit.wav");
  const auto calls = headless::FileChooserCalls();
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(calls[0].title, "効果音の選択");
  EXPECT_EQ(calls[0].initialDir, "wave\\");
  EXPECT_EQ(calls[0].defExt, "wav");
  // Another drive, and a cancelled chooser: the edit keeps its text.
  headless::QueueFileChooserAnswer({TRUE, "D:\\wave", {"far.wav"}});
  // Two more browses: the first gets a folder on another drive, the second finds no queued answer
  // and acts as a cancel; neither changes the edit.
  Command(kSystemSoundIds[16].nBrowse);
  Command(kSystemSoundIds[16].nBrowse);
  EXPECT_EQ(harness::ControlText(Target(), edit), ".\\wave\\hit.wav");
  EXPECT_EQ(g_System.m_vSoundFile[16], "");
}

// "なし" plays nothing and says nothing; a music entry plays looped until
// the page goes; a file that cannot be played is told.
TEST_F(DbSystem4Test, MusicPlayButtonsPreviewTheChosenEntry) {
  std::filesystem::create_directory("bgm");
  // Only morning.ogg is written, so row 2 (night.ogg) fails to load and raises the box.
  ASSERT_TRUE(audio_test::WriteFile("bgm/morning.ogg", audio_test::OggSine(22050, 1, 0.5, 0.5)));
  static OggEntry ogg[1] = {{"bgm\\Free.ogg", 100}};
  static MidiEntry midi[1] = {{"bgm\\Free.mid", 0, 100}};
  music_.Init(1, ogg, midi, 1);
  OpenPage();
  const struct {
    int row;
    bool plays;
    size_t boxes;
  } cases[] = {{0, false, 0}, {1, true, 0}, {2, false, 1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.row);
    music_.Stop();
    TakeAudioEvents();
    const size_t before = BoxCount();
    Choose(kSceneMusicIds[3].nCombo, c.row);
    Command(kSceneMusicIds[3].nPlay);
    const auto events = TakeAudioEvents();
    EXPECT_EQ(CountStarting(events, "vox play"), c.plays ? 1u : 0u);
    ASSERT_EQ(BoxCount() - before, c.boxes);
    if (c.boxes) {
      EXPECT_EQ(headless::MessageBoxCalls().back().text, "読み込み失敗！");
    }
  }
  // A preview left playing is stopped exactly once when the sheet is cancelled.
  Choose(kSceneMusicIds[3].nCombo, 1);
  Command(kSceneMusicIds[3].nPlay);
  TakeAudioEvents();
  Press(PSBTN_CANCEL);
  EXPECT_EQ(CountStarting(TakeAudioEvents(), "vox stop"), 1u);
}

TEST_F(DbSystem4Test, SnapshotWithTheBundledGame) {
  namespace fs = std::filesystem;
  // Copies the bundled game's default folder into the working data folder, then loads it as the
  // editor would.
  fs::copy(CV_DEFAULT_GAME_DIR "/default", "data",
           fs::copy_options::recursive | fs::copy_options::overwrite_existing);
  ASSERT_TRUE(g_Database.LoadFiles());
  ASSERT_TRUE(g_System.LoadFile(kSystemFilePath));
  snapshot::Install();
  OpenPage();
  // More than the append line: the bundled game has elements.
  EXPECT_GT(Rows(IDC_SYS4_ELEM_LIST), 1);
  EXPECT_GE(snapshot::Write(sheet_->m_hSheet, "database_system4.png"), 4);
  snapshot::Uninstall();
}

}  // namespace
