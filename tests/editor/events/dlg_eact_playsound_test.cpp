// The sound-effect action's dialog: its default, Cancel, the sound list and
// the preview heard on the recording sink when a row is chosen.
#include "editor/events/dlg_eact_playsound.h"

#include <algorithm>
#include <filesystem>

#include "editor/events/sound_preview.h"
#include "tests/editor/events/kind_dialog_support.h"
#include "tests/platform/audio/audio_fixtures.h"

namespace {

using namespace kind_test;

constexpr int kKind = 14;

// Builds a sound entry with only a name and a path set.
cEdSound Sound(const char* name, const char* path) {
  cEdSound sound;
  sound.m_strName = name;
  sound.m_strPath = path;
  return sound;
}

class DlgEactPlaySoundTest : public KindDialogTest {
 protected:
  void SetUp() override {
    KindDialogTest::SetUp();
    // Entry 1 loud, entry 2 soft, entry 3 a file that is not there.
    std::filesystem::create_directory("wave");
    // The last argument of Square16 is what sets the loudness. 0.5 and 0.25 are the peaks that
    // ChoosingARowPlaysIt expects for rows 0 and 1.
    ASSERT_TRUE(audio_test::WriteFile(
        "wave/hit.wav", audio_test::WavBytes(22050, 16, 1, audio_test::Square16(22050, 1, 0.5))));
    ASSERT_TRUE(audio_test::WriteFile(
        "wave/bell.wav", audio_test::WavBytes(22050, 16, 1, audio_test::Square16(22050, 1, 0.25))));
    // Entry 0 is blank and is never listed. The door file is never written, so entry 3 cannot
    // load.
    g_Database.m_vSound = {cEdSound{}, Sound("Hit", "wave\\hit.wav"), Sound("Bell", "wave\\bell.wav"),
                           Sound("Door", "wave\\door.wav")};
    static const char* const kNone[] = {"wave\\a.wav", "wave\\b.wav", "wave\\c.wav",
                                        "wave\\d.wav", "wave\\e.wav", nullptr};
    // The list of names passed to the device is null-terminated. Draining the events afterwards
    // means a test sees only the events its own steps cause.
    EditorSounds().Open("waveaudio", kNone);
    TakeAudioEvents();
  }
  // The member is built with the fixture, before SetUp writes into the wave folder.
  TempFolder folder_;
};

TEST_F(DlgEactPlaySoundTest, StoresTheSoundEntry) {
  // The stored int is the entry number, which is the row plus one: row 1 stores entry 2. A new
  // action stores entry 1.
  const Case cases[] = {
      {"a new action: entry 1", 1, {}, nullptr, 1006, {1}},
      {"cancel keeps the entry", 0, {3}, [](HWND d) { Choose(d, 1096, 1); }, 1007, {3}},
      {"ok stores the entry", 0, {3}, [](HWND d) { Choose(d, 1096, 1); }, 1006, {2}},
  };
  for (const Case& c : cases) Check<DLG_EACT_PLAYSOUND>(kKind, c);
}

TEST_F(DlgEactPlaySoundTest, ListsTheSoundsFromEntryOne) {
  cEventAct action;
  action.m_nKind = kKind;
  action.m_vInt = {3};
  std::vector<std::string> rows;
  int sel = -1;
  Inspect<DLG_EACT_PLAYSOUND>(action, 0, [&](HWND d) {
    rows = ComboRows(d, 1096);
    sel = ComboSel(d, 1096);
  });
  EXPECT_EQ(rows, (std::vector<std::string>{"001 Hit", "002 Bell", "003 Door"}));
  // The stored entry 3 selects row 2, and the rows begin with entry 1.
  EXPECT_EQ(sel, 2);
  // Opening plays nothing.
  EXPECT_TRUE(TakeAudioEvents().empty());
}

// Choosing a row plays that entry's file on the preview device; a file
// that cannot be played is told and the dialog stays open on its row.
TEST_F(DlgEactPlaySoundTest, ChoosingARowPlaysIt) {
  const struct {
    int row;
    double peak;  // 0: nothing plays
    size_t boxes;
  } cases[] = {{0, 0.5, 0}, {1, 0.25, 0}, {2, 0, 1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.row);
    cEventAct action;
    action.m_nKind = kKind;
    action.m_vInt = {1};
    const size_t boxesBefore = headless::MessageBoxCalls().size();
    std::vector<std::string> events;
    double peak = -1;
    bool open = false;
    int sel = -1;
    // The chooser's step gets no window handle, so the dialog is found through Wnd.
    RunChooser(action, kKind, 0, {[&] {
                 HWND d = Wnd<DLG_EACT_PLAYSOUND>();
                 ASSERT_NE(d, nullptr);
                 Choose(d, 1096, c.row);
                 events = TakeAudioEvents();
                 peak = audio_test::Peak(audio_test::Render(2400));
                 open = IsWindow(d);
                 sel = ComboSel(d, 1096);
                 Press(d, 1007);
               }});
    // The sound is stopped after every case, whether or not anything played.
    EditorSounds().Stop(0);
    // A play counts only if exactly one play command went to the device that DeviceId(4) names.
    const bool played = std::count(events.begin(), events.end(),
                                   "mci play waveaudio " + std::to_string(EditorSounds().DeviceId(4))) == 1;
    EXPECT_EQ(played, c.peak > 0);
    EXPECT_NEAR(peak, c.peak, 0.01);
    EXPECT_TRUE(open);
    EXPECT_EQ(sel, c.row);
    const auto boxes = headless::MessageBoxCalls();
    // Boxes are counted as a difference from before the case, since earlier cases may have shown
    // some.
    ASSERT_EQ(boxes.size() - boxesBefore, c.boxes);
    if (c.boxes) {
      EXPECT_EQ(boxes.back().text, "読み込み失敗！");
      EXPECT_EQ(boxes.back().caption, "エラー");
    }
  }
}

// A table with entry 0 only offers no row, so nothing can play.
TEST_F(DlgEactPlaySoundTest, OnlyEntryZeroGivesAnEmptyList) {
  // Only entry 0 is left, so the list is empty. A selection change sent by hand then plays nothing
  // and shows no box.
  g_Database.m_vSound.resize(1);
  cEventAct action;
  action.m_nKind = kKind;
  action.m_vInt = {1};
  // The rows start non-empty, so a step that never reads them fails the check.
  std::vector<std::string> rows = {"x"};
  Inspect<DLG_EACT_PLAYSOUND>(action, 0, [&](HWND d) {
    rows = ComboRows(d, 1096);
    SendMessageA(d, WM_COMMAND, MAKEWPARAM(1096, CBN_SELCHANGE), 0);
  });
  EXPECT_TRUE(rows.empty());
  EXPECT_TRUE(TakeAudioEvents().empty());
  EXPECT_TRUE(headless::MessageBoxCalls().empty());
}

}  // namespace
