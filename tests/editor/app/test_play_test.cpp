// Test play with a real second process: the stand-in game carries the
// game's marker, reports the show command and sends the end message (or
// hangs until killed).
#include <sys/stat.h>

#include <filesystem>
#include <thread>

#include "datamodel/palette_files.h"
#include "datamodel/stage.h"
#include "datamodel/tables.h"
#include "editor/app/dlg_main.h"
#include "editor/app/editor_app.h"
#include "editor/app/project_load.h"
#include "editor/app/test_play.h"
#include "platform/core/process_handles.h"
#include "platform/core/scope_folder.h"
#include "platform/ui/cross_process.h"
#include "tests/editor/app/editor_fixture.h"

namespace {

namespace fs = std::filesystem;

// Compared verbatim with the box text the editor shows when test play is refused as a double
// start.
constexpr const char* kDoubleStart =
    "二重起動はできません！\n二重起動でないのにこのエラーが出る場合はエディタープログラムとゲームプログラムのバージ"
    "ョンが合っていない可能性があります。";

class TestPlayTest : public EditorTest {
 protected:
  void SetUp() override {
    EditorTest::SetUp();
    CopyGame(true);
    fs::copy_file(CV_STANDIN_GAME, "Game.exe");
    chmod("Game.exe", 0755);
    ASSERT_TRUE(PublishWindowsToOtherPrograms());
    RegisterEditorClass(nullptr);
    ASSERT_TRUE(InitApp());
  }
  // A "hang" game would otherwise outlive the test, so it is killed and waited on for up to 5
  // seconds before the editor shuts down.
  void TearDown() override {
    if (HANDLE game = GameProcess()) {
      TerminateProcess(game, 0);
      WaitForSingleObject(game, 5000);
    }
    ExitApp();
    EditorTest::TearDown();  // its windows go first, or the class stays registered
    UnregisterClassA(kEditorClassName, nullptr);
    std::string scope;
    // The scope folder is removed only when GetScopeFolder reports one.
    if (GetScopeFolder(scope, false)) fs::remove_all(scope);
  }
  // Sends the same command the F5 key produces.
  static void PressF5() { SendMessageA(g_lpMainDlg->GetHwnd(), WM_COMMAND, IDM_TESTPLAY_KEY, 0); }
  // Serves the other program's messages until check holds (bounded).
  template <class F>
  static bool PumpUntil(F check) {
    // At most 3000 rounds with a 10 ms sleep each, about 30 seconds. The final check decides the
    // result, so a timeout returns false.
    for (int i = 0; i < 3000 && !check(); ++i) {
      harness::Pump();
      std::this_thread::yield();
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return check();
  }
  static void Mode(const char* mode) { TempFolder::Write("standin_mode.txt", mode); }
};

// Sets up an unsaved stage, an undo snapshot and a changed palette, so F5 has to save both files
// and clear the flags and undo lists before starting the game.
TEST_F(TestPlayTest, F5SavesTheStageStartsTheGameAndTheEndMessageClearsTheFlag) {
  Mode("end");
  ASSERT_EQ(OpenStage("data\\stg\\Default.stg2"), 1);
  g_Stage.m_strName = "テスト面";
  g_StageEditState.m_bStageChanged = 1;
  PushUndoSnapshot();
  g_EventPalette.resize(g_EventPalette.size() + 1);
  g_EventPalette.back().m_strName = "試し札";
  g_StageEditState.m_bPaletteChanged = 1;
  PressF5();
  EXPECT_EQ(g_bTestPlay, 1);
  EXPECT_EQ(g_StageEditState.m_bStageChanged, 0);
  EXPECT_EQ(g_StageEditState.m_bPaletteChanged, 0);
  EXPECT_TRUE(g_StageEditState.m_lUndoChips.empty());
  EXPECT_TRUE(g_StageEditState.m_lUndoEvents.empty());
  cStage saved;
  ASSERT_EQ(saved.LoadFile("data\\stg\\Default.stg2"), 1);
  EXPECT_EQ(saved.m_strName, "テスト面");
  VECTOR_CLASS<cEvent> palette;
  ASSERT_EQ(LoadEventPalette(palette), 1);
  ASSERT_EQ(palette.size(), g_EventPalette.size());
  EXPECT_EQ(palette.back().m_strName, "試し札");
  ASSERT_TRUE(PumpUntil([] { return g_bTestPlay == 0; }));
  ASSERT_TRUE(PumpUntil([] { return fs::exists("standin_show.txt"); }));
  EXPECT_EQ(TempFolder::Read("standin_show.txt"), "5");
  EXPECT_TRUE(BoxTexts().empty());
}

// With the game hanging, a second F5 at 2999 ms is ignored silently, and one at 3000 ms shows the
// double-start box.
TEST_F(TestPlayTest, SecondStartIsSilentForThreeSecondsThenRefusedUntilTheKilledGameIsSeen) {
  Mode("hang");
  PressF5();
  ASSERT_EQ(g_bTestPlay, 1);
  ASSERT_NE(GameProcess(), nullptr);
  harness::AdvanceTime(2999);
  PressF5();
  EXPECT_TRUE(BoxTexts().empty());
  harness::AdvanceTime(1);
  PressF5();
  EXPECT_EQ(BoxTexts(), std::vector<std::string>{kDoubleStart});
  HANDLE game = GameProcess();
  TerminateProcess(game, 9);
  ASSERT_EQ(WaitForSingleObject(game, 10000), WAIT_OBJECT_0);
  // The dead process goes unnoticed until time advances by 500 ms; then the flag clears and the
  // process handle is gone.
  EXPECT_EQ(g_bTestPlay, 1);
  harness::AdvanceTime(500);
  EXPECT_EQ(g_bTestPlay, 0);
  EXPECT_EQ(GameProcess(), nullptr);
}

// Each case refuses the start with one box; a failed stage save shows its own box first. The game
// is renamed back after its case so later cases still find it.
TEST_F(TestPlayTest, RefusedStarts) {
  const struct {
    const char* name;
    int autoFind;
    const char* path;
    bool removeGame;
    int stageOpen;
    const char* stagePath;
    const char* box;
    const char* saveFailure = nullptr;  // the stage save's own box, before it
  } cases[] = {
      {"no marked program", 1, "", true, 0, "", "ゲームプログラムが見つかりません！"},
      {"configured path missing", 0, "nothere.exe", false, 0, "", "ゲームプログラムが見つかりません！"},
      {"stage without a file", 1, "", false, 1, "",
       "ステージファイルのパスが無効です！\n1度はステージを保存しないと、テストプレイは実行できません！"},
      {"stage file cannot be written", 1, "", false, 1, "nofolder\\x.stg2",
       "ステージファイルのパスが無効です！\n1度ステージを保存する必要があります！",
       "nofolder\\x.stg2 の保存に失敗しました！\nフォルダが見つかりません。"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Resets the recorded boxes, so each case compares only its own.
    headless::ResetServices();
    TestPlaySettings().m_bAutoFind = c.autoFind;
    TestPlaySettings().m_strGamePath = c.path;
    if (c.removeGame) fs::rename("Game.exe", "Game.bak");
    g_StageEditState.m_bStageOpen = c.stageOpen;
    g_StageEditState.m_strStagePath = c.stagePath;
    PressF5();
    EXPECT_EQ(g_bTestPlay, 0);
    EXPECT_EQ(GameProcess(), nullptr);
    std::vector<std::string> boxes{c.box};
    if (c.saveFailure) boxes.insert(boxes.begin(), c.saveFailure);
    EXPECT_EQ(BoxTexts(), boxes);
    if (c.removeGame) fs::rename("Game.bak", "Game.exe");
  }
}

TEST_F(TestPlayTest, MessagesOtherThanTheEndAreIgnored) {
  g_bTestPlay = 1;
  int32_t value = 1;
  COPYDATASTRUCT start{1, sizeof value, &value};
  SendMessageA(g_hMainWnd, WM_COPYDATA, 0, reinterpret_cast<LPARAM>(&start));
  EXPECT_EQ(g_bTestPlay, 1);
  COPYDATASTRUCT end{0, sizeof value, &value};
  SendMessageA(g_hMainWnd, WM_COPYDATA, 0, reinterpret_cast<LPARAM>(&end));
  EXPECT_EQ(g_bTestPlay, 0);
  SendMessageA(g_hMainWnd, WM_COPYDATA, 0, reinterpret_cast<LPARAM>(&end));
  EXPECT_EQ(g_bTestPlay, 0);
}

}  // namespace
