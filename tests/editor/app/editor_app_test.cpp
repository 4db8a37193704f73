// The whole editor in this process: start in a copy of the bundled game,
// run the loop, close, and what is written at exit.
#include "editor/app/editor_app.h"

#include <fcntl.h>
#include <stdlib.h>
#include <sys/stat.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>

#include "datamodel/containers.h"
#include "datamodel/g_val_info.h"
#include "editor/app/dlg_main.h"
#include "editor/app/dlg_worldmap.h"
#include "editor/app/editor_state.h"
#include "editor/app/message_loop.h"
#include "editor/app/project_load.h"
#include "framework/prop_class.h"
#include "platform/core/files.h"
#include "platform/core/safe_save_group.h"
#include "platform/core/text_file.h"
#include "platform/ui/commctrl.h"
#include "reportlog/report_log.h"
#include "tests/editor/app/editor_fixture.h"
#include "tests/editor/database/database_fixture.h"
#include "tests/support/immutable_file.h"
#include "tests/support/planted_links.h"
#include "tests/support/unfinished_save.h"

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

// A first start whose "default" cannot be copied (a link back into it, a
// loop of links, a pipe, a device): after Yes the editor names the cause
// in a box and its report log, and leaves neither "data" nor the copy's
// staging folder.
TEST_F(EditorAppTest, FailedDefaultCopyIsToldAndLeavesNothing) {
  CopyGame(false);
  const std::string failed =
      "「data」フォルダの作成に失敗…\n「default」フォルダに問題がある可能性があります。\n";
  const struct {
    const char* name;
    const char* link;    // made in default/stg
    const char* target;  // its target; null: a FIFO
    const char* cause;
  } cases[] = {
      {"a link to a folder it is in", "up", "..",
       "「default」フォルダの中に、自分を含むフォルダを指すリンクか、リンクの輪があります。"},
      {"a loop of links", "loop", "loop",
       "「default」フォルダの中に、自分を含むフォルダを指すリンクか、リンクの輪があります。"},
      {"a named pipe", "pipe", nullptr,
       "「default」フォルダの中に、ファイルでもフォルダでもないもの（パイプやデバイス）があります。"},
      {"a link to a device", "zero", "/dev/zero",
       "「default」フォルダの中に、ファイルでもフォルダでもないもの（パイプやデバイス）があります。"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string planted = std::string("default/stg/") + c.link;
    if (c.target)
      fs::create_symlink(c.target, planted);
    else
      ASSERT_EQ(mkfifo(planted.c_str(), 0666), 0);
    ASSERT_TRUE(CreateLogFile("Report_Editor.txt"));
    headless::ResetServices();
    headless::QueueMessageBoxAnswer(IDYES);
    EXPECT_FALSE(InitApp());
    const std::string told = failed + c.cause;
    EXPECT_EQ(BoxTexts(),
              (std::vector<std::string>{"データが存在しません！デフォルトデータを作成しますか？\n", told}));
    std::ifstream in("Report_Editor.txt", std::ios::binary);
    const std::string log((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_NE(log.find(ToCrLf(told)), std::string::npos) << log;
    EXPECT_FALSE(fs::exists("data"));
    for (const auto& e : fs::directory_iterator("."))
      EXPECT_EQ(e.path().filename().string().rfind(".cvcopy-", 0), std::string::npos);
    EXPECT_EQ(g_hMainWnd, nullptr);
    fs::remove(planted);
  }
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
  EXPECT_EQ(
      boxes[1],
      "プロジェクトのロードに失敗しました！フォルダやファイルの位置や名称が変更された可能性があります！");
  cEditConfig saved;
  ASSERT_EQ(saved.LoadFile("e_data\\EditConfig.dat"), 1);
  EXPECT_EQ(saved.m_strLastStage, "");
}

// Every rename into data/database fails as on a read-only folder.
void RefuseRenamesIntoTheDatabase(const char*, const char* target) {
  if (std::string(target).find("data/database/") != std::string::npos) SimulateRenameFailure(1, EROFS);
}

// An interrupted database save that cannot be finished leaves tables of two
// saves: the editor reads none of them and names the save and the cause.
TEST_F(EditorAppTest, StartThatCannotFinishAnInterruptedSaveReadsNoTable) {
  CopyGame(true);
  for (const UnfinishedSave& c : kUnfinishedSaves) {
    SCOPED_TRACE(c.what);
    std::ifstream in("data/database/Land.dat", std::ios::binary);
    const std::string land((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    {
      SafeSaveGroup group;
      HANDLE h =
          CreateFileA("data\\database\\Land.dat", GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
      DWORD moved = 0;
      ASSERT_TRUE(WriteFile(h, "new", 3, &moved, nullptr));
      ASSERT_TRUE(CloseHandle(h));
      SimulateRenameFailure(1, EIO);
      ASSERT_EQ(group.Commit(), 0);
    }
    if (c.planted) {
      std::ofstream("data/database/.cvcommit", std::ios::binary) << PlantedRecordFor("Land.dat");
    } else {
      WatchSaveRenames(&RefuseRenamesIntoTheDatabase);
    }
    const size_t shown = BoxTexts().size();
    EXPECT_FALSE(InitApp());
    WatchSaveRenames(nullptr);
    SimulateRenameFailure(0, 0);
    std::vector<std::string> boxes = BoxTexts();
    ASSERT_EQ(boxes.size(), shown + 1);
    EXPECT_EQ(boxes.back(),
              std::string("data\\database の読み込みに失敗しました！\n中断された保存（data\\database\\."
                          "cvcommit）を完了できません。\n") +
                  c.why);
    EXPECT_EQ(g_bProjectLoaded, 0);
    EXPECT_EQ(g_hMainWnd, nullptr);
    std::ifstream after("data/database/Land.dat", std::ios::binary);
    EXPECT_EQ(std::string((std::istreambuf_iterator<char>(after)), std::istreambuf_iterator<char>()), land);
    fs::remove_all("data");
    fs::copy("default", "data", fs::copy_options::recursive);
  }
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

// The end of the session (a signal, a logout) asks only the save questions
// of what changed, never "終了しますか？"; a Cancel keeps the editor.
TEST_F(EditorAppTest, EndOfSessionAsksOnlyTheSaveQuestions) {
  const std::string stage = "ステージが変更された可能性があります。\n保存しますか？";
  const std::string palette = "イベントパレットが変更された可能性があります。\n保存しますか？";
  const std::string world = "ワールドマップが変更された可能性があります。\n保存しますか？";
  struct Case {
    const char* name;
    int stageChanged, paletteChanged, worldChanged;
    std::vector<int> answers;
    std::vector<std::string> asked;
    LRESULT mayEnd;
  } cases[] = {
      {"nothing unsaved", 0, 0, 0, {}, {}, 1},
      {"stage, No", 1, 0, 0, {IDNO}, {stage}, 1},
      {"stage, Cancel", 1, 0, 0, {IDCANCEL}, {stage}, 0},
      {"palette and world map, No", 0, 1, 1, {IDNO, IDNO}, {palette, world}, 1},
      {"stage Cancel asks nothing more", 1, 1, 1, {IDCANCEL}, {stage}, 0},
      {"world map, Cancel", 0, 0, 1, {IDCANCEL}, {world}, 0},
  };
  CopyGame(true);
  fs::create_directories("e_data");
  g_EditConfig.m_strLastStage = "data\\stg\\Default.stg2";
  ASSERT_EQ(g_EditConfig.SaveFile("e_data\\EditConfig.dat"), 1);
  ASSERT_TRUE(InitApp());
  ASSERT_EQ(g_StageEditState.m_bStageOpen, 1);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const size_t shown = BoxTexts().size();
    HWND worldWindow = nullptr;
    if (c.worldChanged) {
      SendMessageA(g_lpMainDlg->GetHwnd(), WM_COMMAND, IDM_WORLDMAP, 0);
      ASSERT_NE(g_lpMainDlg->m_lpWorldMap, nullptr);
      worldWindow = g_lpMainDlg->m_lpWorldMap->GetHwnd();
      WorldMapChanged() = 1;
    }
    g_StageEditState.m_bStageChanged = c.stageChanged;
    g_StageEditState.m_bPaletteChanged = c.paletteChanged;
    for (int answer : c.answers) headless::QueueMessageBoxAnswer(answer);
    EXPECT_EQ(SendMessageA(g_hMainWnd, WM_QUERYENDSESSION, 0, 0), c.mayEnd);
    const std::vector<std::string> boxes = BoxTexts();
    EXPECT_EQ(std::vector<std::string>(boxes.begin() + static_cast<std::ptrdiff_t>(shown), boxes.end()),
              c.asked);
    SendMessageA(g_hMainWnd, WM_ENDSESSION, FALSE, 0);
    EXPECT_TRUE(IsWindow(g_hMainWnd));
    g_StageEditState.m_bStageChanged = g_StageEditState.m_bPaletteChanged = 0;
    if (worldWindow) {
      WorldMapChanged() = 0;
      SendMessageA(worldWindow, WM_CLOSE, 0, 0);
      harness::Pump();
    }
  }
}

// The session's end with a changed stage: its question answered Yes saves
// it, and the editor ends as its close ends it (exit code 0, the settings
// written).
TEST_F(EditorAppTest, EndOfSessionSavesWhatTheAuthorChoseAndEnds) {
  CopyGame(true);
  fs::create_directories("e_data");
  g_EditConfig.m_strLastStage = "data\\stg\\Default.stg2";
  ASSERT_EQ(g_EditConfig.SaveFile("e_data\\EditConfig.dat"), 1);
  ASSERT_TRUE(InitApp());
  ASSERT_TRUE(fs::remove("data/stg/Default.stg2"));
  fs::remove("e_data/EditConfig.dat");
  g_StageEditState.m_bStageChanged = 1;
  headless::QueueMessageBoxAnswer(IDYES);
  ASSERT_EQ(SendMessageA(g_hMainWnd, WM_QUERYENDSESSION, 0, 0), 1);
  EXPECT_TRUE(fs::exists("data/stg/Default.stg2"));
  SendMessageA(g_hMainWnd, WM_ENDSESSION, TRUE, 0);
  EXPECT_FALSE(IsWindow(g_hMainWnd));
  EXPECT_EQ(RunMessageLoop(), 0);
  ExitAppIfRunning();
  EXPECT_EQ(BoxTexts(), std::vector<std::string>{"ステージが変更された可能性があります。\n保存しますか？"});
  EXPECT_TRUE(fs::exists("e_data/EditConfig.dat"));
}

// The author keeps e_data on another disk (the folder a link out of the
// game folder): the settings are not written there, and he is told: a
// line in the report log for each save, a box once in the session.
TEST_F(EditorAppTest, SettingsKeptOutByALinkedFolderAreToldOncePerSession) {
  CopyGame(true);
  const fs::path elsewhere = fs::current_path().string() + "-elsewhere";
  fs::create_directories(elsewhere);
  std::ofstream(elsewhere / "EditConfig.dat", std::ios::binary) << "sentinel";
  fs::remove_all("e_data");
  fs::create_symlink(elsewhere, "e_data");
  ASSERT_TRUE(CreateLogFile("Report_Editor.txt"));
  ASSERT_TRUE(InitApp());
  EXPECT_EQ(SaveEditConfig(), 0);
  ExitAppIfRunning();  // saves them again
  std::ifstream in("Report_Editor.txt", std::ios::binary);
  const std::string log((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::ifstream kept(elsewhere / "EditConfig.dat", std::ios::binary);
  const std::string outside((std::istreambuf_iterator<char>(kept)), std::istreambuf_iterator<char>());
  fs::remove_all(elsewhere);
  const std::string told = "e_data\\EditConfig.dat を保存しませんでした。e_data はゲームのフォルダの外（" +
                           elsewhere.string() + "）を指すリンクです。";
  EXPECT_EQ(BoxTexts(), std::vector<std::string>{told});
  EXPECT_EQ(log, told + "\r\n" + told + "\r\n");
  EXPECT_EQ(outside, "sentinel");
}

// Settings that cannot be written (the file made unwritable) are told in
// the report log with the file and the cause, without a box; the old file
// stays.
TEST_F(EditorAppTest, SettingsThatCannotBeSavedAreToldInTheLogWithTheirCause) {
  CopyGame(true);
  ASSERT_TRUE(InitApp());
  ASSERT_EQ(g_EditConfig.SaveFile("e_data\\EditConfig.dat"), 1);
  std::ifstream before("e_data/EditConfig.dat", std::ios::binary);
  const std::string old((std::istreambuf_iterator<char>(before)), std::istreambuf_iterator<char>());
  ASSERT_TRUE(CreateLogFile("Report_Editor.txt"));
  {
    ImmutableFile locked("e_data/EditConfig.dat");
    ASSERT_TRUE(locked.held());
    g_EditConfig.m_strLastStage = "data\\stg\\Other.stg2";
    EXPECT_EQ(SaveEditConfig(), 0);
  }
  std::ifstream in("Report_Editor.txt", std::ios::binary);
  const std::string log((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::ifstream after("e_data/EditConfig.dat", std::ios::binary);
  const std::string kept((std::istreambuf_iterator<char>(after)), std::istreambuf_iterator<char>());
  EXPECT_EQ(log, "e_data\\EditConfig.dat の保存に失敗しました。\r\n書き込みが許可されていません。\r\n");
  EXPECT_EQ(BoxTexts(), std::vector<std::string>{});
  EXPECT_EQ(kept, old);
}

// A game folder whose files are symbolic links (param: leading out of it,
// or to files inside it). The editor starts, saves the database, the stage
// and its palette, and ends: through links out every save fails and says
// so where it always does, and the files they point at keep their bytes
// and their inodes; links inside are saved through and stay links.
class EditorLinksTest : public EditorAppTest, public ::testing::WithParamInterface<bool> {
 protected:
  // Pending messages, through the window list as the editor's loop passes
  // them (it deletes a sheet that has closed).
  static void Pump() { EditorLoopPass(g_WindowList); }
};

TEST_P(EditorLinksTest, SavesGoThroughALinkOnlyWhileItStaysInTheGameFolder) {
  const bool outside = GetParam();
  CopyGame(true);
  fs::create_directories("e_data");
  g_EditConfig.m_strLastStage = "data\\stg\\Default.stg2";
  ASSERT_EQ(g_EditConfig.SaveFile("e_data\\EditConfig.dat"), 1);
  g_EditConfig.SetDefault();
  PlantedLinks links(outside);
  links.PlantAll("data");
  links.PlantAll("e_data");
  const auto before = links.Files();

  ASSERT_TRUE(InitApp());
  ASSERT_EQ(g_StageEditState.m_bStageOpen, 1);  // read through its link
  ASSERT_TRUE(harness::ChooseMenuItem(g_lpMainDlg->GetHwnd(), IDM_DATABASE));
  Pump();
  ASSERT_NE(g_lpDatabaseSheet, nullptr);
  HWND sheet = g_lpDatabaseSheet->m_hSheet;
  SendMessageA(sheet, PSM_PRESSBUTTON, PSBTN_OK, 0);
  Pump();
  if (IsWindow(sheet)) SendMessageA(sheet, PSM_PRESSBUTTON, PSBTN_CANCEL, 0);
  Pump();
  EXPECT_EQ(g_lpDatabaseSheet, nullptr);
  SendMessageA(g_lpMainDlg->GetHwnd(), WM_COMMAND, IDM_SAVE, 0);
  g_StageEditState.m_bStageChanged = 1;
  SendMessageA(g_hMainWnd, WM_QUERYENDSESSION, 0, 0);  // its question answered Yes
  ExitAppIfRunning();

  const std::string ask = "ステージが変更された可能性があります。\n保存しますか？";
  if (outside) {
    const std::string settings =
        "e_data\\EditConfig.dat を保存しませんでした。e_data\\EditConfig.dat はゲームのフォ"
        "ルダの外（" +
        fs::read_symlink("e_data/EditConfig.dat").string() + "）を指すリンクです。";
    const std::string why =
        " の保存に失敗しました！\nゲームのフォルダの外を指すリンクがあるため、書き込みませんでした。";
    const std::string stage = "data\\stg\\Default.stg2" + why;
    EXPECT_EQ(BoxTexts(),
              (std::vector<std::string>{"data\\database\\CompatiType.dat" + why, "data\\EventPlt.dat" + why,
                                        stage, ask, stage, settings, "data\\GValInfo.dat" + why}));
    EXPECT_TRUE(links.Files() == before);
  } else {
    EXPECT_EQ(BoxTexts(), std::vector<std::string>{ask});
    const auto after = links.Files();
    for (const char* saved :
         {"data#database#CompatiType.dat", "data#database#Class.dat", "data#database#WorldMap.dat",
          "data#stg#Default.stg2", "data#EventPlt.dat", "data#GValInfo.dat", "e_data#EditConfig.dat"})
      EXPECT_NE(after.at(saved), before.at(saved)) << saved;
  }
  EXPECT_EQ(links.NotLinks(), std::vector<std::string>{});
}

INSTANTIATE_TEST_SUITE_P(Links, EditorLinksTest, ::testing::Values(true, false),
                         [](const auto& info) { return info.param ? "OutOfTheFolder" : "InsideIt"; });

// The last stage named in the folder's own settings: reopened at start
// only when its path stays in the game folder by its words; one leading
// out is left closed, so that Ctrl+S and the end question write nothing
// there.
struct LastStageCase {
  const char* what;
  bool outside;   // the stage lies beside the game folder
  bool absolute;  // named by its absolute stored path
};

class LastStageTest : public EditorAppTest, public ::testing::WithParamInterface<LastStageCase> {};

TEST_P(LastStageTest, IsReopenedOnlyInsideTheGameFolder) {
  const LastStageCase& c = GetParam();
  CopyGame(true);
  std::string pattern = fs::current_path().string() + "-zz-XXXXXX";
  ASSERT_NE(mkdtemp(pattern.data()), nullptr);
  const fs::path zz = pattern;
  fs::copy_file("data/stg/Default.stg2", zz / "Stage01.stg2");
  const timespec past[2] = {{1000000000, 0}, {1000000000, 0}};
  utimensat(AT_FDCWD, (zz / "Stage01.stg2").c_str(), past, 0);
  auto seen = [&zz] {
    struct stat st {};
    stat((zz / "Stage01.stg2").c_str(), &st);
    return std::to_string(st.st_ino) + " " + std::to_string(st.st_mtim.tv_sec) + "." +
           std::to_string(st.st_mtim.tv_nsec) + " " +
           std::to_string(std::hash<std::string>{}(TempFolder::Read((zz / "Stage01.stg2").string())));
  };
  const std::string before = seen();
  const fs::path file = c.outside ? zz / "Stage01.stg2" : fs::current_path() / "data/stg/Default.stg2";
  std::string stored = c.absolute ? file.string() : file.lexically_relative(fs::current_path()).string();
  for (char& ch : stored) ch = ch == '/' ? '\\' : ch;
  fs::create_directories("e_data");
  g_EditConfig.m_strLastStage = stored;
  ASSERT_EQ(g_EditConfig.SaveFile("e_data\\EditConfig.dat"), 1);
  g_EditConfig.SetDefault();

  ASSERT_TRUE(InitApp());
  EXPECT_EQ(g_StageEditState.m_bStageOpen, c.outside ? 0 : 1) << stored;
  SendMessageA(g_lpMainDlg->GetHwnd(), WM_COMMAND, IDM_SAVE_KEY, 0);
  g_StageEditState.m_bStageChanged = 1;
  headless::QueueMessageBoxAnswer(IDYES);
  SendMessageA(g_hMainWnd, WM_QUERYENDSESSION, 0, 0);
  ExitAppIfRunning();
  EXPECT_EQ(BoxTexts().size(), c.outside ? 0u : 1u);  // the end question asks for an open stage only
  EXPECT_EQ(seen(), before);
  std::error_code ec;
  fs::remove_all(zz, ec);
}

INSTANTIATE_TEST_SUITE_P(Paths, LastStageTest,
                         ::testing::Values(LastStageCase{"OutByDotDot", true, false},
                                           LastStageCase{"OutByAnAbsolutePath", true, true},
                                           LastStageCase{"Inside", false, false},
                                           LastStageCase{"InsideByAnAbsolutePath", false, true}),
                         [](const auto& info) { return std::string(info.param.what); });

}  // namespace
