// The music-change action's dialog: its zeros for a new action, Cancel, the
// scene and music lists, and the "再生" preview heard on the recording sink.
#include "editor/events/dlg_eact_changebgm.h"

#include <algorithm>
#include <filesystem>

#include "datamodel/event.h"
#include "editor/events/dlg_event_set.h"
#include "editor/events/sound_preview.h"
#include "tests/editor/events/kind_dialog_support.h"
#include "tests/platform/audio/audio_fixtures.h"

namespace {

using namespace kind_test;

// Kind 15 is the music-change action. Its ints are the scene row, then the music row.
constexpr int kKind = 15;

// Builds one music table entry with the given name and path at volume 100.
cEdBgm Bgm(const char* name, const char* path) {
  cEdBgm bgm;
  bgm.m_strName = name;
  bgm.m_strPath = path;
  bgm.m_nVolume = 100;
  return bgm;
}

// Counts the audio events that begin with prefix. rfind(prefix, 0) only matches at position 0, so
// "vox play" counts "vox play …" but not an event that merely contains it.
int CountStarting(const std::vector<std::string>& events, const std::string& prefix) {
  return static_cast<int>(std::count_if(events.begin(), events.end(),
                                        [&](const std::string& e) { return e.rfind(prefix, 0) == 0; }));
}

class DlgEactChangeBgmTest : public KindDialogTest {
 protected:
  void SetUp() override {
    KindDialogTest::SetUp();
    // Entry 1 plays; entry 2 names a file that is not there.
    g_Database.m_vBgm = {cEdBgm{}, Bgm("Title", "bgm\\title.ogg"), Bgm("Battle", "bgm\\battle.ogg")};
  }
  // The preview tests write bgm/title.ogg by a relative path during the test.
  TempFolder folder_;
};

TEST_F(DlgEactChangeBgmTest, StoresTheSceneAndTheMusic) {
  // Scene row 4 is "オプション" and music row 2 is "002 Battle".
  auto optionAndBattle = [](HWND d) {
    Choose(d, 1311, 4);
    Choose(d, 1235, 2);
  };
  // Rows are stored as they stand: music row 0 is "なし" and stores 0, and row 2 stores 2.
  const Case cases[] = {
      {"a new action: タイトル and なし", 1, {}, nullptr, 1006, {0, 0}},
      {"cancel keeps both", 0, {2, 1}, optionAndBattle, 1007, {2, 1}},
      // "オプション" is accepted as any other scene, without a word.
      {"ok stores both", 0, {2, 1}, optionAndBattle, 1006, {4, 2}},
      {"back to なし", 0, {2, 1}, [](HWND d) { Choose(d, 1235, 0); }, 1006, {2, 0}},
  };
  for (const Case& c : cases) Check<DLG_EACT_CHANGEBGM>(kKind, c);
  // None of the cases may raise a message box, including choosing "オプション".
  EXPECT_TRUE(headless::MessageBoxCalls().empty());
}

// Music rows are "なし" followed by the table entries from entry 1, numbered from 001. The empty
// entry 0 gets no row of its own, so value 2 selects "002 Battle".
TEST_F(DlgEactChangeBgmTest, ListsTheScenesAndTheMusicAfterNone) {
  cEventAct action;
  action.m_nKind = kKind;
  action.m_vInt = {3, 2};
  std::vector<std::string> scenes, music;
  int sceneSel = -1, musicSel = -1;
  Inspect<DLG_EACT_CHANGEBGM>(action, 0, [&](HWND d) {
    scenes = ComboRows(d, 1311);
    music = ComboRows(d, 1235);
    sceneSel = ComboSel(d, 1311);
    musicSel = ComboSel(d, 1235);
  });
  EXPECT_EQ(scenes,
            (std::vector<std::string>{"タイトル", "ワールドマップ", "ステージ", "戦闘", "オプション"}));
  EXPECT_EQ(music, (std::vector<std::string>{"なし", "001 Title", "002 Battle"}));
  EXPECT_EQ(sceneSel, 3);
  EXPECT_EQ(musicSel, 2);
}

// "再生" plays the chosen entry looped and leaves it playing after the
// dialog closes; "なし" plays nothing and says nothing; a file that cannot
// be played is told.
TEST_F(DlgEactChangeBgmTest, PlayButtonPreviewsTheChosenMusic) {
  // Only title.ogg is written, so entry 2's battle.ogg cannot be loaded.
  std::filesystem::create_directory("bgm");
  ASSERT_TRUE(audio_test::WriteFile("bgm/title.ogg", audio_test::OggSine(22050, 1, 0.5, 0.5)));
  static OggEntry ogg[1] = {{"bgm\\Free.ogg", 100}};
  static MidiEntry midi[1] = {{"bgm\\Free.mid", 0, 100}};
  // The editor's music player is initialised with one ogg and one midi entry before any preview is
  // asked for.
  EditorMusic().Init(1, ogg, midi, 1);
  const struct {
    int row;
    bool plays;
    size_t boxes;
  } cases[] = {{0, false, 0}, {1, true, 0}, {2, false, 1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.row);
    // Stopping and draining the events first leaves "during" with only this case's events.
    EditorMusic().Stop();
    TakeAudioEvents();
    // The message-box log grows across cases, so each case checks only the boxes added since this
    // count.
    const size_t boxesBefore = headless::MessageBoxCalls().size();
    cEventAct action;
    action.m_nKind = kKind;
    action.m_vInt = {1, 0};
    std::vector<std::string> during;
    RunChooser(action, kKind, 0, {[&] {
                 HWND d = Wnd<DLG_EACT_CHANGEBGM>();
                 ASSERT_NE(d, nullptr);
                 Choose(d, 1235, c.row);
                 // 1313 is "再生". Cancel follows at once, so "after" holds what the dialog's
                 // closing does to the preview.
                 Press(d, 1313);
                 during = TakeAudioEvents();
                 Press(d, 1007);
               }});
    // No "vox stop" after Cancel shows that closing the dialog leaves the preview playing.
    const std::vector<std::string> after = TakeAudioEvents();
    EXPECT_EQ(CountStarting(during, "vox play"), c.plays ? 1 : 0);
    if (c.plays) {
      EXPECT_EQ(CountStarting(during, "vox load"), 1);
      EXPECT_EQ(
          std::count_if(during.begin(), during.end(),
                        [](const std::string& e) { return e.find("bgm\\title.ogg") != std::string::npos; }),
          1);
      // Rendering 2400 frames with a peak above 0.1 shows the sine actually reaches the recording
      // sink, not just the event log.
      EXPECT_GT(audio_test::Peak(audio_test::Render(2400)), 0.1);
    }
    EXPECT_EQ(CountStarting(after, "vox stop"), 0);
    const auto boxes = headless::MessageBoxCalls();
    ASSERT_EQ(boxes.size() - boxesBefore, c.boxes);
    if (c.boxes) {
      EXPECT_EQ(boxes.back().text, "読み込み失敗！");
      EXPECT_EQ(boxes.back().caption, "エラー");
    }
  }
}

// The event dialog stops a preview once the chooser is back, whether the
// action was inserted or edited and whether its dialog ended with OK or
// Cancel.
TEST_F(DlgEactChangeBgmTest, EventDialogStopsThePreviewAfterInsertAndEdit) {
  std::filesystem::create_directory("bgm");
  ASSERT_TRUE(audio_test::WriteFile("bgm/title.ogg", audio_test::OggSine(22050, 1, 0.5, 0.5)));
  static OggEntry ogg[1] = {{"bgm\\Free.ogg", 100}};
  static MidiEntry midi[1] = {{"bgm\\Free.mid", 0, 100}};
  EditorMusic().Init(1, ogg, midi, 1);
  // Gets the event dialog's window from its single instance.
  auto eventDialog = [] { return DLG_EVENT_SET::Instance::s_lpInstance.Dialog()->GetHwnd(); };
  // Selects row 0 of the action list 1266 and notifies the dialog as a click would, so insert,
  // edit and double click all act on that row.
  auto selectFirstAction = [&] {
    HWND box = harness::Control(eventDialog(), 1266);
    SendMessageA(box, LB_SETSEL, FALSE, -1);
    SendMessageA(box, LB_SETSEL, TRUE, 0);
    SendMessageA(box, LB_SETCARETINDEX, 0, 0);
    SendMessageA(eventDialog(), WM_COMMAND, MAKEWPARAM(1266, LBN_SELCHANGE), reinterpret_cast<LPARAM>(box));
  };
  const struct {
    const char* name;
    int command;  // 1068 insert, 1265 edit, 0 a double click on the row
    int end;
  } cases[] = {{"insert, cancel", 1068, 1007},
               {"insert, ok", 1068, 1006},
               {"edit, cancel", 1265, 1007},
               {"edit, ok", 1265, 1006},
               {"double click", 0, 1006}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EditorMusic().Stop();
    TakeAudioEvents();
    cEvent target;
    cEventAct existing;
    existing.m_nKind = kKind;
    existing.m_vInt = {1, 0};
    target.m_vPage[0].m_vAct.push_back(existing);
    std::vector<std::string> during, after;
    // The idle steps run in order, one per modal loop: the event dialog, then the chooser (insert
    // only), then the music dialog, then the event dialog again.
    harness::OnIdle([&] {
      selectFirstAction();
      if (c.command) {
        Press(eventDialog(), c.command);
      } else {
        SendMessageA(eventDialog(), WM_COMMAND, MAKEWPARAM(1266, LBN_DBLCLK),
                     reinterpret_cast<LPARAM>(harness::Control(eventDialog(), 1266)));
      }
    });
    // Insert goes through the kind chooser, whose button for kind 15 opens the music dialog. Edit
    // and double click open it directly.
    if (c.command == 1068) harness::OnIdle([] { Press(Chooser(), DLG_EVENTACT::ButtonOfKind(kKind)); });
    harness::OnIdle([&] {
      HWND d = Wnd<DLG_EACT_CHANGEBGM>();
      ASSERT_NE(d, nullptr);
      Choose(d, 1235, 1);
      Press(d, 1313);
      during = TakeAudioEvents();
      Press(d, c.end);
    });
    // Events are read once control is back in the event dialog. Cancelling that dialog then ends
    // RunModal.
    harness::OnIdle([&] {
      after = TakeAudioEvents();
      Press(eventDialog(), 1007);
    });
    // The target event holds one kind-15 action on page 0, so edit and double click have a row to
    // open. It is set before RunModal starts.
    g_lpTargetEvent = &target;
    DLG_EVENT_SET::RunModal(0, nullptr, nullptr, 0);
    EXPECT_EQ(CountStarting(during, "vox play"), 1);
    // Exactly one stop per case shows the event dialog, not the music dialog, ends the preview.
    EXPECT_EQ(CountStarting(after, "vox stop"), 1);
  }
}

}  // namespace
