#include "game/scenes/option_scene.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "datamodel/option.h"
#include "game/engine/cursor_class.h"
#include "platform/core/cp932.h"
#include "platform/core/files.h"
#include "reportlog/report_log.h"
#include "tests/game/scenes/scene_world.h"
#include "tests/support/immutable_file.h"

namespace {

class OptionSceneTest : public SceneWorld {
 protected:
  // Enters the option scene and runs it up to its rows.
  static cOptionScene* OpenOptions() {
    g_SceneManager.m_nCurrent = SCENE_OPTION;
    EXPECT_TRUE(RunUntilPhase(1));
    EXPECT_FALSE(CloseRequested());
    return static_cast<cOptionScene*>(g_SceneManager.m_pOptionScene);
  }
  static std::string OptionFile() {
    std::ifstream in("user_data/Option.dat", std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  static std::string Bytes(int music, int volume) {
    std::string b("\xE6\0\0\0", 4);
    for (int v : {music, volume})
      for (int i = 0; i < 4; ++i) b += static_cast<char>(static_cast<uint32_t>(v) >> (8 * i));
    return b;
  }
};

TEST_F(OptionSceneTest, LeavingWritesTheTwelveByteFileAndReturnsToTheTitle) {
  OpenOptions();
  EXPECT_EQ(g_requests.music, std::vector<int>{4});
  Down();
  Decide();  // the volume row
  Press(kDirUp, 0);
  Press(kDirUp, 0);
  EXPECT_EQ(g_Option.m_nSoundVolume, 9);
  Decide();
  Cancel();  // leaves
  EXPECT_EQ(g_requests.sounds, (std::vector<int>{1, 1, 2}));
  ASSERT_TRUE(RunUntilScene(SCENE_TITLE));
  EXPECT_EQ(OptionFile(), Bytes(1, 9));
  EXPECT_EQ(g_SceneManager.m_nPrevious, SCENE_OPTION);
  EXPECT_EQ(g_Cursor.Count(), 1);
}

// The player keeps user_data on another disk (the folder a link out of the
// game folder): the options are not written there, the failed save is told
// on the game's screen, and the report log says which file and which link,
// without a box.
TEST_F(OptionSceneTest, OptionsKeptOutByALinkedFolderAreToldInTheLog) {
  namespace fs = std::filesystem;
  const fs::path elsewhere = fs::current_path().string() + "-elsewhere";
  fs::create_directories(elsewhere);
  std::ofstream(elsewhere / "Option.dat", std::ios::binary) << "sentinel";
  fs::remove_all("user_data");
  fs::create_symlink(elsewhere, "user_data");
  ASSERT_TRUE(CreateLogFile("Report_Game.txt"));
  cOptionScene* scene = OpenOptions();
  Cancel();  // leaves
  EXPECT_EQ(scene->m_nStep, 3);
  Decide();  // closes the notice
  ASSERT_TRUE(RunUntilScene(SCENE_TITLE));
  std::ifstream in("Report_Game.txt", std::ios::binary);
  const std::string log((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::ifstream kept(elsewhere / "Option.dat", std::ios::binary);
  const std::string outside((std::istreambuf_iterator<char>(kept)), std::istreambuf_iterator<char>());
  fs::remove_all(elsewhere);
  EXPECT_EQ(log, "user_data\\Option.dat を保存しませんでした。user_data はゲームのフォルダの外（" +
                     elsewhere.string() + "）を指すリンクです。\r\n");
  EXPECT_EQ(outside, "sentinel");
}

// A save of the options that fails (the file made unwritable; the disk
// full from the start, the report log too) is told as a failed slot save
// is: the buzzer instead of the leaving sound, a notice over the window
// until decide or cancel, and a line with the file and the cause in the
// report log, or on stderr when the log cannot keep it. The settings stay
// in force for the run; the old file stays whole.
TEST_F(OptionSceneTest, AFailedSaveBuzzesAndIsToldWithItsCause) {
  const struct {
    const char* what;
    bool diskFull;
    uint16_t closeKey;
    std::string log, stderrText;
  } cases[] = {
      {"unwritable file, closed by decide", false, 1,
       "user_data\\Option.dat の保存に失敗しました。\r\n書き込みが許可されていません。\r\n", ""},
      {"disk full, closed by cancel", true, 2, "",
       cp932::ToUtf8("user_data\\Option.dat の保存に失敗しました。\nディスクの空き容量が足りません。\n")},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    g_Option = cOption();
    ASSERT_EQ(g_Option.SaveFile(kOptionPath), 1);
    const std::string old = OptionFile();
    ASSERT_TRUE(CreateLogFile("Report_Game.txt"));
    g_SceneManager = SceneManager{};
    g_SceneManager.SetFrameRate(60);
    g_requests.sounds.clear();
    cOptionScene* scene = OpenOptions();
    Down();
    Decide();  // the volume row
    Press(kDirUp, 0);
    Decide();
    {
      std::optional<ImmutableFile> locked;
      if (c.diskFull) {
        SimulateWriteFailureAfter(0);
      } else {
        locked.emplace("user_data/Option.dat");
        ASSERT_TRUE(locked->held());
      }
      testing::internal::CaptureStderr();
      Cancel();  // leaves
      SimulateWriteFailureAfter(-1);
      const std::string err = testing::internal::GetCapturedStderr();
      if (c.stderrText.empty()) {
        EXPECT_EQ(err, "");
      } else {
        EXPECT_NE(err.find(c.stderrText), std::string::npos) << err;
      }
    }
    EXPECT_EQ(g_requests.sounds, (std::vector<int>{1, 1, 3}));
    EXPECT_EQ(scene->m_nStep, 3);
    Frame();
    EXPECT_EQ(scene->m_nStep, 3);
    EXPECT_EQ(scene->m_nPhase, 1);
    Press(0, c.closeKey);
    EXPECT_EQ(g_requests.sounds, (std::vector<int>{1, 1, 3, c.closeKey}));
    ASSERT_TRUE(RunUntilScene(SCENE_TITLE));
    EXPECT_EQ(g_Option.m_nSoundVolume, 8);
    EXPECT_EQ(OptionFile(), old);
    std::ifstream in("Report_Game.txt", std::ios::binary);
    const std::string log((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(log, c.log);
    DeleteAllScenes();
  }
}

// The stored volume is clamped into 0..10 before it is shown or written.
TEST_F(OptionSceneTest, AVolumeOutsideTheTableIsClamped) {
  const struct { int stored, used; } cases[] = {{15, 10}, {-3, 0}, {4, 4}, {10, 10}};
  for (const auto& c : cases) {
    g_Option.m_nSoundVolume = c.stored;
    g_SceneManager = SceneManager{};
    g_SceneManager.SetFrameRate(60);
    OpenOptions();
    EXPECT_EQ(g_Option.m_nSoundVolume, c.used) << c.stored;
    Cancel();
    ASSERT_TRUE(RunUntilScene(SCENE_TITLE));
    EXPECT_EQ(OptionFile(), Bytes(1, c.used)) << c.stored;
    DeleteAllScenes();
  }
}

// Editing wraps at the ends; cancel puts back the value from before.
TEST_F(OptionSceneTest, EditedValuesWrapAndCancelRestoresThem) {
  const struct {
    const char* what;
    int row, music, volume;
    uint16_t key;
    int presses;
    bool cancel;
    int musicAfter, volumeAfter;
  } cases[] = {
      {"volume 10 up", 1, 1, 10, kDirUp, 1, false, 1, 0},
      {"volume 0 down", 1, 1, 0, kDirDown, 1, false, 1, 10},
      {"volume cancelled", 1, 1, 10, kDirUp, 3, true, 1, 10},
      {"switch down", 0, 1, 7, kDirDown, 1, false, 0, 7},
      {"switch twice", 0, 0, 7, kDirUp, 2, false, 0, 7},
      {"switch cancelled", 0, 1, 7, kDirUp, 1, true, 1, 7},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    g_Option.m_bMusic = c.music;
    g_Option.m_nSoundVolume = c.volume;
    g_SceneManager = SceneManager{};
    g_SceneManager.SetFrameRate(60);
    cOptionScene* scene = OpenOptions();
    for (int i = 0; i < c.row; ++i) Down();
    Decide();
    ASSERT_EQ(scene->m_nStep, 2);
    for (int i = 0; i < c.presses; ++i) Press(c.key, 0);
    if (c.cancel) {
      Cancel();
    } else {
      Decide();
    }
    EXPECT_EQ(scene->m_nStep, 1);
    EXPECT_EQ(g_Cursor.Count(), 1);
    EXPECT_EQ(g_Option.m_bMusic, c.musicAfter);
    EXPECT_EQ(g_Option.m_nSoundVolume, c.volumeAfter);
    DeleteAllScenes();
  }
}

// Rows are the enabled commands; with none enabled the music switch stands
// alone.
TEST_F(OptionSceneTest, RowsFollowTheEnabledCommands) {
  const struct {
    int enabled[3];
    std::vector<int> rows;
    int stepAfterDecide;
  } cases[] = {
      {{1, 1, 1}, {0, 1, 2}, 2},
      {{0, 0, 1}, {2}, 0},
      {{0, 0, 0}, {0}, 2},
      {{1, 0, 1}, {0, 2}, 2},
  };
  for (const auto& c : cases) {
    for (int i = 0; i < 3; ++i) g_System.m_vOptionCmd[static_cast<size_t>(i)].m_bEnabled = c.enabled[i];
    g_SceneManager = SceneManager{};
    g_SceneManager.SetFrameRate(60);
    cOptionScene* scene = OpenOptions();
    EXPECT_EQ(std::vector<int>(scene->m_vRowKind.begin(), scene->m_vRowKind.end()), c.rows);
    Decide();
    EXPECT_EQ(scene->m_nStep, c.stepAfterDecide);
    EXPECT_EQ(scene->m_nPhase, c.stepAfterDecide == 0 ? 2 : 1);
    DeleteAllScenes();
  }
}

// The option music is the title's (looping): the title asks for it again
// only when the music switch changed.
TEST_F(OptionSceneTest, TurningTheMusicOnLetsTheTitleRequestItsMusicAgain) {
  g_System.m_vSceneBgm = {1, 2, 3, 4, 1};
  const struct {
    int presses;
    std::vector<int> music;
  } cases[] = {{0, {4}}, {1, {4, 0}}};
  for (const auto& c : cases) {
    g_Option.m_bMusic = 0;
    g_requests.music.clear();
    g_SceneManager = SceneManager{};
    g_SceneManager.SetFrameRate(60);
    OpenOptions();
    Decide();
    for (int i = 0; i < c.presses; ++i) Press(kDirUp, 0);
    Decide();
    Cancel();
    ASSERT_TRUE(RunUntilScene(SCENE_TITLE));
    EXPECT_EQ(g_requests.music, c.music) << c.presses;
    DeleteAllScenes();
  }
}

}  // namespace
