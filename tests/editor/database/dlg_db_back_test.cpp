/*
 * Tests the background page of the database sheet (tab 10), which edits a working copy m_vWork of
 * g_Database.m_vBack and writes it back on Apply. The fill mode decides which groups of controls
 * are on: map chip sizes, image path with browse, or colour. Typed numbers are held to ranges when
 * an edit loses focus, and a swatch shows the current colour at idle time. The page's file
 * chooser, its work with the sheet's music manager when the sheet closes, the saved Back.dat and a
 * snapshot of the bundled game are checked too.
 */
#include "editor/database/dlg_db_back.h"

#include <filesystem>
#include <functional>

#include "bundled_game.h"
#include "framework/music/music_manager.h"
#include "media_page_fixture.h"
#include "tests/editor/app/dialog_snapshot.h"
#include "tests/platform/audio/audio_fixtures.h"

namespace {

constexpr int kTab = 10;

// Every background gets the same image path and blue 200, so the browse and swatch tests start
// from known values.
cEdBack Back(const char* name, int kind) {
  cEdBack back;
  back.m_strName = name;
  back.m_nFillMode = kind;
  back.m_strImage = "image\\back\\sky.png";
  back.m_cBlue = 200;
  return back;
}

class DlgDbBackTest : public MediaPageTest {
 public:
  // Backgrounds 1 (map chips), 2 (image) and 3 (colour).
  void OpenWithBacks() {
    // Entry 0 is left empty and the list starts at entry 1, so list row r is work index r + 1.
    g_Database.m_vBack = {cEdBack{}, Back("草", 0), Back("空", 1), Back("闇", 2)};
    OpenOn(kTab);
  }
  DLG_DB_BACK* Page() { return static_cast<DLG_DB_BACK*>(Sheet()->Page(kTab)); }
  const cEdBack& Work(int index) { return Page()->m_vWork[static_cast<size_t>(index)]; }
  // On: chip sizes, image path, browse, colours.
  std::string Groups() {
    // Yields one digit per control in this order, for example "110000011": chip sizes, scroll and
    // name on, image and colour groups off.
    std::string on;
    for (int id : {IDC_BACK_CHIP_WIDTH, IDC_BACK_CHIP_HEIGHT, IDC_BACK_IMAGE, IDC_BACK_BROWSE, IDC_BACK_RED,
                   IDC_BACK_GREEN, IDC_BACK_BLUE, IDC_BACK_SCROLL_X, IDC_BACK_NAME})
      on += Enabled(id) ? '1' : '0';
    return on;
  }
  void ChooseKind(int row) {
    SendDlgItemMessageA(Target(), IDC_BACK_KIND, CB_SETCURSEL, static_cast<WPARAM>(row), 0);
    Command(IDC_BACK_KIND, CBN_SELCHANGE);
  }
};

TEST_F(DlgDbBackTest, NewAndClearGiveTheBackgroundDefaults) {
  for (int command : {IDC_DB_NEW, IDC_DB_CLEAR}) {
    SCOPED_TRACE(command);
    OpenWithBacks();
    Select(IDC_BACK_LIST, 2);
    Command(command);
    // New appends an entry after the three backgrounds, at index 4; Clear resets the selected row
    // 2, which is index 3.
    const cEdBack& back = Work(command == IDC_DB_NEW ? 4 : 3);
    EXPECT_TRUE(Equal(back, cEdBack()));
    EXPECT_EQ(back.m_nChipWidth, 32);
    EXPECT_EQ(back.m_nChipHeight, 32);
    EXPECT_EQ(Text(IDC_BACK_CHIP_WIDTH), "32");
    EXPECT_EQ(Groups(), "110000011");
    Close();
  }
}

// The combo's kind turns its controls on at once, before anything else
// changes; another row turns on the groups of its own kind.
TEST_F(DlgDbBackTest, KindTurnsOnItsOwnControls) {
  OpenWithBacks();
  EXPECT_EQ(Groups(), "110000011");
  ChooseKind(1);
  // Kind 1 turns on the image path and browse; kind 2 turns on the three colours. Both the stored
  // mode and the groups change at once.
  EXPECT_EQ(Groups(), "001100011");
  EXPECT_EQ(Work(1).m_nFillMode, 1);
  ChooseKind(2);
  EXPECT_EQ(Groups(), "000011111");
  Select(IDC_BACK_LIST, 1);
  EXPECT_EQ(Groups(), "001100011");
  Select(IDC_BACK_LIST, 0);
  // Row 0 now shows the colour groups, so choosing a kind stored it on row 0 straight away.
  EXPECT_EQ(Groups(), "000011111");
}

// Each numeric control's value lands in its own field, held to its range
// (on a row whose kind has the control on); the speeds keep one decimal.
TEST_F(DlgDbBackTest, TypedValuesLandInTheirFieldsHeldToTheirRanges) {
  struct Case {
    int row;
    int id;
    const char* typed;
    std::function<double(const cEdBack&)> field;
    double stored;
  };
  const Case cases[] = {
      {0, IDC_BACK_CHIP_WIDTH, "33", [](const cEdBack& b) { return b.m_nChipWidth; }, 33},
      {0, IDC_BACK_CHIP_HEIGHT, "34", [](const cEdBack& b) { return b.m_nChipHeight; }, 34},
      {2, IDC_BACK_RED, "35", [](const cEdBack& b) { return b.m_cRed; }, 35},
      {2, IDC_BACK_GREEN, "36", [](const cEdBack& b) { return b.m_cGreen; }, 36},
      {2, IDC_BACK_BLUE, "37", [](const cEdBack& b) { return b.m_cBlue; }, 37},
      {0, IDC_BACK_SCROLL_X, "-2.34", [](const cEdBack& b) { return b.m_dScrollX; }, -2.3},
      {0, IDC_BACK_SCROLL_Y, "3.86", [](const cEdBack& b) { return b.m_dScrollY; }, 3.9},
      {0, IDC_BACK_CHIP_WIDTH, "0", [](const cEdBack& b) { return b.m_nChipWidth; }, 1},
      {0, IDC_BACK_CHIP_HEIGHT, "700", [](const cEdBack& b) { return b.m_nChipHeight; }, 640},
      {2, IDC_BACK_RED, "300", [](const cEdBack& b) { return b.m_cRed; }, 255},
      {1, IDC_BACK_SCROLL_X, "70", [](const cEdBack& b) { return b.m_dScrollX; }, 64.0},
      {1, IDC_BACK_SCROLL_Y, "-50", [](const cEdBack& b) { return b.m_dScrollY; }, -48.0},
  };
  OpenWithBacks();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    Select(IDC_BACK_LIST, c.row);
    Fill(c.id, c.typed);
    // The value is stored when the edit loses focus, so that notice is sent by hand and then
    // pumped.
    SendMessageA(Target(), WM_COMMAND, MAKEWPARAM(c.id, EN_KILLFOCUS), 0);
    Pump();
    EXPECT_DOUBLE_EQ(c.field(Work(c.row + 1)), c.stored);
  }
}

// The swatch shows the colour the edits hold at the next idle step, the
// stored one too while the kind has the edits off.
TEST_F(DlgDbBackTest, SwatchShowsTheTypedColour) {
  OpenWithBacks();
  auto shown = [&](int x, int y) {
    const BYTE* p = Page()->m_Swatch.m_Back.PixelAt(x, y);
    return RGB(p[2], p[1], p[0]);
  };
  // Row 0 is map chips, so the colour edits are off, yet the swatch shows the stored blue 200.
  Sheet()->OnIdle(1);
  EXPECT_EQ(shown(16, 16), RGB(0, 0, 200));
  Select(IDC_BACK_LIST, 2);
  Fill(IDC_BACK_RED, "255");
  Fill(IDC_BACK_GREEN, "0");
  Fill(IDC_BACK_BLUE, "0");
  Sheet()->OnIdle(1);
  // Both corners are checked, so the whole swatch is filled and not just its centre.
  EXPECT_EQ(shown(0, 0), RGB(255, 0, 0));
  EXPECT_EQ(shown(31, 31), RGB(255, 0, 0));
}

// A chosen image is stored relative to the game folder; a cancel or a file
// on another drive changes nothing and tells the sheet nothing.
TEST_F(DlgDbBackTest, BrowseStoresTheRelativePath) {
  const struct {
    const char* name;
    bool here;
    const char* file;
    const char* path;
    bool changed;
  } cases[] = {{"start folder", true, "dusk.png", ".\\image\\back\\dusk.png", true},
               {"cancelled", true, "", "image\\back\\sky.png", false},
               {"another drive", false, "dusk.png", "image\\back\\sky.png", false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    OpenWithBacks();
    Select(IDC_BACK_LIST, 1);
    // Applying first turns the Apply button off, so ApplyEnabled afterwards shows whether the
    // browse reported a change.
    Press(PSBTN_APPLYNOW);
    // An empty file name answers as a cancel; the E: folder gives a file on another drive, which
    // cannot be made relative.
    Answer(c.here ? Here() + "\\image\\back" : "E:\\back", c.file);
    Command(IDC_BACK_BROWSE, BN_CLICKED);
    EXPECT_EQ(Work(2).m_strImage, c.path);
    EXPECT_EQ(ApplyEnabled(), c.changed);
    auto calls = headless::FileChooserCalls();
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].title, "画像の選択");
    EXPECT_EQ(calls[0].initialDir, "image\\back\\");
    EXPECT_EQ(calls[0].defExt, "png;bmp");
    Close();
    // Clears the recorded chooser calls, so each case sees exactly one.
    headless::ResetServices();
  }
}

TEST_F(DlgDbBackTest, ClosingTheSheetStopsTheMusic) {
  static OggEntry ogg[1] = {{"", 100}};
  static MidiEntry midi[1] = {{"", 0, 100}};
  MusicManager music;
  music.Init(1, ogg, midi, 1);
  std::filesystem::create_directory("bgm");
  ASSERT_TRUE(audio_test::WriteFile("bgm/night.ogg", audio_test::OggSine(22050, 1, 0.5, 0.5)));
  OpenWithBacks();
  Sheet()->SetMedia({&symbols_, &randomNames_, nullptr, nullptr, &music});
  music.SetFile(0, "bgm\\night.ogg", 100);
  ASSERT_TRUE(music.Play(0, 0, 1, 0, 1));
  // Discards the play events, so only what the close produces is counted.
  TakeAudioEvents();
  Press(PSBTN_CANCEL);
  EXPECT_EQ(sheet_, nullptr);
  const auto events = TakeAudioEvents();
  EXPECT_EQ(std::count_if(events.begin(), events.end(),
                          [](const std::string& e) { return e.rfind("vox stop", 0) == 0; }),
            1);
  music.Shutdown();
}

TEST_F(DlgDbBackTest, ApplyWritesTheTableAndCancelLeavesIt) {
  OpenWithBacks();
  Fill(IDC_BACK_NAME, "荒野");
  EXPECT_EQ(g_Database.m_vBack[1].m_strName, "草");
  Press(PSBTN_APPLYNOW);
  EXPECT_EQ(g_Database.m_vBack[1].m_strName, "荒野");
  EXPECT_NE(TempFolder::Read("data/database/Back.dat").find("荒野"), std::string::npos);
  // The clear happens after Apply and is then cancelled, so the applied name must survive.
  Command(IDC_DB_CLEAR);
  Press(PSBTN_CANCEL);
  EXPECT_EQ(sheet_, nullptr);
  EXPECT_EQ(g_Database.m_vBack[1].m_strName, "荒野");
}

TEST_F(DlgDbBackTest, SnapshotWithTheBundledGame) {
  snapshot::Install();
  ASSERT_TRUE(UseBundledGame());
  Open();
  ShowTab(kTab);
  Sheet()->OnIdle(1);
  EXPECT_GE(snapshot::Write(sheet_->m_hSheet, "db_back.png"), 3);
  // The bundled first background has a name, so its row is more than the bare number.
  EXPECT_NE(Row(IDC_BACK_LIST, 0), "1 ");
  snapshot::Uninstall();
}

}  // namespace
