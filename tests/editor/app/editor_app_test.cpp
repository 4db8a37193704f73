// The whole editor in this process: start in a copy of the bundled game,
// run the loop, close, and what is written at exit.
#include <filesystem>

#include "datamodel/containers.h"
#include "datamodel/g_val_info.h"
#include "editor/app/dlg_main.h"
#include "editor/app/editor_app.h"
#include "editor/app/message_loop.h"
#include "editor/app/project_load.h"
#include "tests/editor/app/editor_fixture.h"

namespace {

namespace fs = std::filesystem;

class EditorAppTest : public EditorTest {
 protected:
  void SetUp() override {
    EditorTest::SetUp();
    RegisterEditorClass(nullptr);
  }
  void TearDown() override {
    ExitAppIfRunning();
    EditorTest::TearDown();  // its windows go first, or the class stays registered
    UnregisterClassA(kEditorClassName, nullptr);
  }
  void ExitAppIfRunning() {
    if (!exited_ && g_bProjectLoaded) ExitApp();
    exited_ = true;
  }
  bool exited_ = false;
};

TEST_F(EditorAppTest, FirstStartCopiesTheGameLoadsAndExitsOnClose) {
  CopyGame(false);
  headless::QueueMessageBoxAnswer(IDYES);  // copy the default data
  ASSERT_TRUE(InitApp());
  EXPECT_TRUE(fs::exists("data/database/System.dat"));
  ASSERT_NE(g_hMainWnd, nullptr);
  EXPECT_EQ(harness::WindowText(g_hMainWnd), "Corvane2");
  RECT frame{};
  GetWindowRect(g_hMainWnd, &frame);
  EXPECT_EQ(frame.left, 9999);
  ASSERT_NE(g_lpMainDlg, nullptr);
  EXPECT_TRUE(IsWindowVisible(g_lpMainDlg->GetHwnd()));
  EXPECT_EQ(harness::WindowText(g_lpMainDlg->GetHwnd()), "Corvane2");
  HMENU menu = GetMenu(g_lpMainDlg->GetHwnd());
  ASSERT_NE(menu, nullptr);
  EXPECT_EQ(GetMenuItemCount(menu), 5);
  EXPECT_EQ(FindWindowA("Corvane2_Editor", "Corvane2"), g_hMainWnd);

  headless::QueueMessageBoxAnswer(IDYES);  // "終了しますか？"
  PostMessageA(g_hMainWnd, WM_CLOSE, 0, 0);
  EXPECT_EQ(RunMessageLoop(), 0);
  ExitAppIfRunning();
  std::vector<std::string> boxes = BoxTexts();
  ASSERT_EQ(boxes.size(), 2u);
  EXPECT_EQ(boxes[0], "データが存在しません！デフォルトデータを作成しますか？\n");
  EXPECT_EQ(boxes[1], "終了しますか？\n");
  EXPECT_TRUE(fs::exists("e_data/EditConfig.dat"));
  VECTOR_CLASS<cGValInfo> names;
  ASSERT_EQ(LoadTableFile(names, "data\\GValInfo.dat"), 1);
  EXPECT_EQ(names.size(), 1000u);
}

TEST_F(EditorAppTest, AnswerNoEndsTheStart) {
  CopyGame(false);
  headless::QueueMessageBoxAnswer(IDNO);
  EXPECT_FALSE(InitApp());
  EXPECT_FALSE(fs::exists("data"));
}

TEST_F(EditorAppTest, FailedProjectClearsTheLastStageAndSavesTheSettings) {
  CopyGame(true);
  fs::create_directories("e_data");
  g_EditConfig.m_strLastStage = "data\\stg\\Default.stg2";
  ASSERT_EQ(g_EditConfig.SaveFile("e_data\\EditConfig.dat"), 1);
  fs::remove("data/database/Land.dat");
  EXPECT_FALSE(InitApp());
  std::vector<std::string> boxes = BoxTexts();
  ASSERT_EQ(boxes.size(), 2u);
  EXPECT_EQ(boxes[1], "プロジェクトのロードに失敗しました！フォルダやファイルの位置や名称が変更された可能性があります！");
  cEditConfig saved;
  ASSERT_EQ(saved.LoadFile("e_data\\EditConfig.dat"), 1);
  EXPECT_EQ(saved.m_strLastStage, "");
}

TEST_F(EditorAppTest, LastStageReopensAndIsRememberedAtExit) {
  CopyGame(true);
  fs::create_directories("e_data");
  g_EditConfig.m_strLastStage = "data\\stg\\Default.stg2";
  g_EditConfig.m_nPaletteMode = 2;
  ASSERT_EQ(g_EditConfig.SaveFile("e_data\\EditConfig.dat"), 1);
  g_EditConfig.SetDefault();
  ASSERT_TRUE(InitApp());
  EXPECT_EQ(g_StageEditState.m_bStageOpen, 1);
  EXPECT_EQ(g_StageEditState.m_nMode, 2);
  SetPaletteMode(1);  // the mode the author leaves the editor in
  ExitAppIfRunning();
  cEditConfig saved;
  ASSERT_EQ(saved.LoadFile("e_data\\EditConfig.dat"), 1);
  EXPECT_EQ(saved.m_strLastStage, "data\\stg\\Default.stg2");
  EXPECT_EQ(saved.m_nPaletteMode, 1);
}

TEST_F(EditorAppTest, EscapeOnTheTopWindowAsksAndStaysOnNo) {
  CopyGame(true);
  ASSERT_TRUE(InitApp());
  headless::QueueMessageBoxAnswer(IDNO);
  SendMessageA(g_hMainWnd, WM_KEYDOWN, VK_ESCAPE, 0);
  harness::Pump();
  EXPECT_TRUE(IsWindow(g_hMainWnd));
  EXPECT_EQ(BoxTexts().back(), "終了しますか？\n");
}

TEST_F(EditorAppTest, StageReloadRebuildsOrOnlyDeletesTheStageEditor) {
  CopyGame(true);
  ASSERT_TRUE(InitApp());
  DLG_MAIN* first = g_lpMainDlg;
  (void)first;
  SendMessageA(g_hMainWnd, WM_USER, 1, 0);
  ASSERT_NE(g_lpMainDlg, nullptr);
  EXPECT_TRUE(IsWindow(g_lpMainDlg->GetHwnd()));
  SendMessageA(g_hMainWnd, WM_USER, 0, 0);
  EXPECT_EQ(g_lpMainDlg, nullptr);
}

}  // namespace
