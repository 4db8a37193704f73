// The project load: which missing file ends the start and what the author
// is told, the default-data copy, the settings migration and the stage.
#include <filesystem>

#include "datamodel/g_val_info.h"
#include "datamodel/land.h"
#include "datamodel/palette_files.h"
#include "datamodel/stage.h"
#include "datamodel/tables.h"
#include "editor/app/project_load.h"
#include "platform/core/shell_file_operation.h"
#include "tests/editor/app/editor_fixture.h"
#include "tests/support/sparse_file.h"

namespace {

namespace fs = std::filesystem;

class ProjectLoadTest : public EditorTest {};

// The tail of the box shown when a data file fails to load; each case below puts the file's
// backslash path in front of it.
constexpr const char* kHint =
    " の読み込みに失敗しました！\nこのファイルが存在しない場合は「default」フォルダから「data」フォルダへ同名のファイルを"
    "コピーして下さい。";

TEST_F(ProjectLoadTest, MissingFilesAndWhatTheyEnd) {
  const struct {
    const char* remove;  // host path
    // 1 when the load goes on without that file, 0 when its absence ends the start.
    int loaded;
    std::vector<std::string> boxes;
  } cases[] = {
      {"data/GValInfo.dat", 0, {std::string("data\\GValInfo.dat") + kHint}},
      {"data/database/Bgm.dat", 0, {std::string("data\\database\\Bgm.dat") + kHint}},
      {"data/database/System.dat", 0, {std::string("data\\database\\System.dat") + kHint}},
      {"data/database/Land.dat", 0, {std::string("data\\database\\Land.dat") + kHint}},
      {"data/database/Skill.dat", 0, {std::string("data\\database\\Skill.dat") + kHint}},
      {"data/database/Class.dat", 0, {std::string("data\\database\\Class.dat") + kHint}},
      {"data/database/Friend.dat", 0, {std::string("data\\database\\Friend.dat") + kHint}},
      {"data/database/Enemy.dat", 0, {std::string("data\\database\\Enemy.dat") + kHint}},
      {"data/stg/Default.stg2", 1, {}},
      {"data/MoveAITemplate.dat", 0, {std::string("data\\MoveAITemplate.dat") + kHint}},
      {"data/EventPlt.dat", 1, {}},
      {"data/EventActionPlt.dat", 0, {std::string("data\\EventActionPlt.dat") + kHint}},
      {"data/database/WorldMap.dat", 0, {std::string("data\\database\\WorldMap.dat") + kHint}},
      {"data/database/StartEvent.dat", 0, {std::string("data\\database\\StartEvent.dat") + kHint}},
      {"image/Effect3.png", 0,
       {"image\\Effect3.png(または.bmp) が見つかりません！", "image\\Effect3.* が読み込めません！"}},
      {"image/MapChip.png", 0,
       {"image\\MapChip.png(または.bmp) が見つかりません！", "image\\MapChip.* が読み込めません！"}},
      {"image/Character1.png", 0,
       {"image\\Character1.png(または.bmp) が見つかりません！", "image\\Character1.* が読み込めません！"}},
      {"none", 1, {}},
  };
  // Each case moves one file aside, loads, compares the boxes, and moves the file back, so every
  // case starts from the full game.
  CopyGame(true);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.remove);
    fs::path backup = fs::path(c.remove).string() + ".bak";
    if (fs::exists(c.remove)) fs::rename(c.remove, backup);
    // Image requests are set back to the built-in ones before each load, so one case's load does
    // not carry into the next.
    for (int i = 0; i < kImageSheetCount; ++i) g_aImageRequest[i] = BuiltInImageRequest(i);
    // Clears the recorded boxes, so BoxTexts holds only this load's.
    headless::ResetServices();
    EXPECT_EQ(LoadProject(0), c.loaded);
    EXPECT_EQ(BoxTexts(), c.boxes);
    if (fs::exists(backup)) fs::rename(backup, c.remove);
  }
}

TEST_F(ProjectLoadTest, LoadedProjectShape) {
  CopyGame(true);
  fs::remove("image/Character2.png");  // an optional sheet the author left out
  ASSERT_EQ(LoadProject(0), 1);
  EXPECT_EQ(g_GValInfoTable.size(), 1000u);
  EXPECT_EQ(g_StageEditState.m_bStageOpen, 0);
  EXPECT_EQ(g_aImageSheet[0].Width(), 256);
  EXPECT_EQ(g_aImageSheet[34].Width(), 512);
  // A missing optional sheet leaves it empty without ending the load.
  EXPECT_EQ(g_aImageSheet[3].Width(), 0);  // optional and missing
  EXPECT_STREQ(g_aImageRequest[0].szFile, "image\\MapChip.*");
  // Each skill list's id equals its index in the table.
  for (size_t i = 0; i < g_SkillListTable.size(); ++i) EXPECT_EQ(g_SkillListTable[i].m_nId, static_cast<int>(i));
  // The chip sheet's lower half stands beside its upper half.
  EXPECT_EQ(g_aImageSheet[34].Height(), 512);
}

TEST_F(ProjectLoadTest, MissingEventPaletteStartsWithTheDefaultEvent) {
  CopyGame(true);
  fs::remove("data/EventPlt.dat");
  ASSERT_EQ(LoadProject(0), 1);
  ASSERT_EQ(g_EventPalette.size(), 1u);
  EXPECT_EQ(g_EventPalette[0].m_strName, "デフォルト");
}

TEST_F(ProjectLoadTest, TestPlaySettingsOfOldProjectsComeFromTheEditorSettings) {
  const struct {
    DWORD readVersion;
    bool migrated;
  } cases[] = {{220, true}, {221, false}, {230, false}};
  for (const auto& c : cases) {
    cTestPlay& settings = TestPlaySettings();
    settings.Reset();
    settings.m_nSkillLearn = 1;
    g_EditConfig.m_bOldAutoFind = 0;
    g_EditConfig.m_strOldGamePath = "old.exe";
    g_ReadVersion = c.readVersion;
    MigrateTestPlaySettings();
    EXPECT_EQ(settings.m_strGamePath, c.migrated ? "old.exe" : "") << c.readVersion;
    EXPECT_EQ(settings.m_nTraining, c.migrated ? 2 : 0);
    EXPECT_EQ(settings.m_nSkillLearn, c.migrated ? 0 : 1);
    EXPECT_EQ(settings.m_bAutoFind, 0);
  }
}

TEST_F(ProjectLoadTest, DefaultDataCopyQuestion) {
  const struct {
    bool hasDefault;
    int answer;
    int result;
    bool asked;
  } cases[] = {{true, IDYES, 1, true}, {true, IDNO, 0, true}, {false, IDYES, 0, false}};
  for (const auto& c : cases) {
    fs::remove_all("data");
    fs::remove_all("default");
    if (c.hasDefault) {
      fs::create_directories("default/database");
      TempFolder::Write("default/database/System.dat", "sys");
    }
    headless::ResetServices();
    headless::QueueMessageBoxAnswer(c.answer);
    EXPECT_EQ(CreateDefaultData(nullptr), c.result);
    EXPECT_EQ(BoxTexts().size(), c.asked ? 1u : 0u);
    EXPECT_EQ(fs::exists("data/database/System.dat"), c.result == 1);
  }
  // Once "data" exists, the call returns 1 and asks nothing.
  fs::create_directories("data");
  headless::ResetServices();
  EXPECT_EQ(CreateDefaultData(nullptr), 1);  // "data\" exists: no question
  EXPECT_TRUE(BoxTexts().empty());
}

// A copy that fails tells its cause: a file too long or a source that may
// not be read is neither told as a write refused.
TEST_F(ProjectLoadTest, DefaultDataCopyFailuresTellTheirCause) {
  fs::remove_all("data");
  fs::create_directories("default/database");
  TempFolder::Write("default/database/System.dat", "sys");
  // A 6 GiB sparse file (6 << 30 bytes) makes the copy fail as too large, and no partial "data"
  // folder is left behind.
  ASSERT_TRUE(MakeSparseFile("default/database/Huge.dat", uint64_t{6} << 30));
  headless::ResetServices();
  EXPECT_EQ(CreateDefaultData(nullptr), 0);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_FILE_TOO_LARGE));
  EXPECT_FALSE(fs::exists("data"));
  const struct {
    DWORD error;
    const char* text;
  } cases[] = {
      {ERROR_FILE_TOO_LARGE, "「default」フォルダの中に、大きすぎるファイルがあります。"},
      {DE_ACCESSDENIEDSRC, "「default」フォルダの中に、読み取りが許可されていないファイルかフォルダがあります。"},
      {ERROR_ACCESS_DENIED, "書き込みが許可されていません。"},
  };
  // Each error code maps to its own cause, so only a plain access error reads as a write refused.
  for (const auto& c : cases) EXPECT_EQ(DefaultDataCopyText(c.error), c.text) << c.error;
}

// A start removes what a copy cut off by a kill left beside "data\".
TEST_F(ProjectLoadTest, AStartRemovesTheStagingOfACutOffCopy) {
  // A staging folder with the ".cvcopy-" prefix, as a killed copy would leave it, is removed even
  // though "data" already exists.
  fs::create_directories(".cvcopy-Ab12Cd/item/database");
  TempFolder::Write(".cvcopy-Ab12Cd/item/database/System.dat", "half");
  fs::create_directories("data");
  headless::ResetServices();
  EXPECT_EQ(CreateDefaultData(nullptr), 1);
  EXPECT_FALSE(fs::exists(".cvcopy-Ab12Cd"));
}

TEST_F(ProjectLoadTest, SettingsMoveFromTheOlderPlace) {
  fs::create_directories("data");
  fs::create_directories("e_data");
  cEditConfig old;
  old.m_strLastStage = "data\\stg\\A.stg2";
  // A config saved at the old place, under "data", is read by LoadEditConfig and moved to
  // "e_data".
  ASSERT_EQ(old.SaveFile("data\\EditConfig.dat"), 1);
  LoadEditConfig();
  EXPECT_EQ(g_EditConfig.m_strLastStage, "data\\stg\\A.stg2");
  EXPECT_TRUE(fs::exists("e_data/EditConfig.dat"));
  EXPECT_FALSE(fs::exists("data/EditConfig.dat"));
}

TEST_F(ProjectLoadTest, OpenStageFallsBackToANewStage) {
  CopyGame(true);
  ASSERT_EQ(LoadProject(0), 1);
  EXPECT_EQ(OpenStage("data\\stg\\Default.stg2"), 1);
  EXPECT_EQ(g_StageEditState.m_bStageOpen, 1);
  EXPECT_EQ(g_StageEditState.m_strStagePath, "data\\stg\\Default.stg2");
  g_Stage.m_strName = "changed";
  // A missing stage returns 0, marks no stage open, and resets the stage to a new one named
  // "ステージ". An empty path also returns 0.
  EXPECT_EQ(OpenStage("data\\stg\\Missing.stg2"), 0);
  EXPECT_EQ(g_StageEditState.m_bStageOpen, 0);
  EXPECT_EQ(g_Stage.m_strName, "ステージ");
  EXPECT_EQ(OpenStage(""), 0);
}

// A stage saved against a larger terrain table points past the project's.
TEST_F(ProjectLoadTest, OpenStageMarksAMendedStageChanged) {
  CopyGame(true);
  ASSERT_EQ(LoadProject(0), 1);
  ASSERT_EQ(OpenStage("data\\stg\\Default.stg2"), 1);
  EXPECT_EQ(g_StageEditState.m_bStageChanged, 0);
  // The table gets one extra terrain, and cell (0,0) points at it; after the table shrinks back,
  // that index is past its end.
  size_t lands = g_LandTable.size();
  g_LandTable.resize(lands + 1);
  g_Stage.Cell(0, 0) = static_cast<int>(lands);
  ASSERT_EQ(g_Stage.SaveFile("data\\stg\\Wide.stg2"), 1);
  g_LandTable.resize(lands);
  ASSERT_EQ(OpenStage("data\\stg\\Wide.stg2"), 1);
  // The opened stage is mended, with the cell set back to terrain 0, and it is marked changed so
  // the mend can be saved.
  EXPECT_EQ(g_StageEditState.m_bStageChanged, 1);
  EXPECT_EQ(g_Stage.Cell(0, 0), 0);
}

}  // namespace
