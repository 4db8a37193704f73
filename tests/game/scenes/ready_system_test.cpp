#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

#include "game/engine/dd_image_file.h"
#include "game/engine/dd_surface.h"
#include "game/engine/window_tint.h"
#include "game/rules/save_game.h"
#include "game/scenes/ready_scene.h"
#include "game/scenes/title_scene.h"
#include "reportlog/report_log.h"
#include "tests/game/scenes/ready_world.h"

namespace {

enum Command { kSave = 7, kConfig = 10, kHelp = 11, kGameEnd = 12 };

class ReadySystemTest : public ReadyWorld {
 protected:
  // Opens the scene, enters a main command and runs its set-up frame.
  static cReadyScene* Enter(int command) {
    cReadyScene* ready = OpenReady();
    ChooseRow(command);
    Frame();
    g_requests.sounds.clear();
    return ready;
  }
  static uint32_t WindowPixel() { return ddtest::PixelAt(&g_Surfaces[IMG_WINDOW], 4, 4) & 0xFFFFFF; }
  // A help record with its pages.
  static cEdHelp Help(const char* parent, const char* heading, int pages) {
    cEdHelp record;
    record.m_strParent = parent;
    record.m_strHeading = heading;
    record.m_vText.assign(static_cast<size_t>(pages), cEdHelpText());
    return record;
  }
};

// The list opens with the last used slot in its top row, as far down as
// the 99 slots allow.
TEST_F(ReadySystemTest, TheSaveListOpensOnTheLastSlot) {
  const struct { int last, top; } cases[] = {{0, 0}, {30, 30}, {95, 79}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.last);
    g_Party.m_nLastSaveSlot = c.last;
    cReadyScene* ready = Enter(kSave);
    EXPECT_EQ(ready->m_nStep, 1);
    EXPECT_EQ(g_Cursor.Top().nCellY, c.last);
    EXPECT_EQ(ready->m_nListTop, c.top);
    EXPECT_EQ(ready->m_nListRows, 20);
    DeleteAllScenes();
  }
}

// The slot numbers stand 16 pixels into the window at x 8; the cursor of
// the title's load list and of the preparation's save list fills the
// margin before them, on the first row (y 48).
TEST_F(ReadySystemTest, TheSaveListCursorStandsLeftOfTheSlotNumber) {
  constexpr uint32_t kCursor = 0x10E020;
  ddtest::WritePng("image/Accessory.png", 128, 64,
                   [](int x, int y) { return y < 16 && x >= 64 && x < 80 ? kCursor : 0u; });
  const int picture[] = {IMG_ACCESSORY};
  ASSERT_TRUE(DDLoadImage(g_Surfaces, picture, 1));
  const struct {
    const char* list;
    void (*open)();
  } cases[] = {
      {"save list", [] { Enter(kSave); }},
      {"load list",
       [] {
         g_SceneManager.m_nCurrent = SCENE_TITLE;
         ASSERT_TRUE(RunUntilPhase(TITLE_MENU));
         Down();
         Decide();
         Frame();
         ASSERT_EQ(g_SceneManager.CurrentScene()->m_nPhase, TITLE_LOADLIST);
       }},
  };
  SurfaceDesc* screen = &lpDTCon->backBuffer;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.list);
    c.open();
    for (int x = 0; x < 40; ++x)
      EXPECT_EQ((ddtest::PixelAt(screen, x, 48 + 8) & 0xFFFFFF) == kCursor, x >= 8 && x < 24) << x;
    DeleteAllScenes();
  }
  DDReleaseSurface(&g_Surfaces[IMG_ACCESSORY]);
}

TEST_F(ReadySystemTest, SavingWritesTheChosenSlot) {
  g_Party.m_nLastSaveSlot = 4;
  g_Party.m_vCommon[3] = 42;
  cReadyScene* ready = Enter(kSave);
  Down();
  Decide();
  ASSERT_EQ(ready->m_nStep, 2);
  EXPECT_EQ(g_Cursor.Count(), 3);
  EXPECT_EQ(g_Cursor.Top().nCellY, 1);  // the question opens on "no"
  Press(kDirUp, 0);
  Decide();
  EXPECT_EQ(g_requests.sounds, (std::vector<int>{1, 12}));
  EXPECT_EQ(ready->m_nStep, 1);
  EXPECT_EQ(g_Cursor.Count(), 2);
  EXPECT_EQ(g_Party.m_nLastSaveSlot, 5);
  EXPECT_TRUE(std::filesystem::exists("user_data/SaveData06.dat"));
  EXPECT_EQ(g_SaveFileInfo[5].m_bExists, 1);
  g_Party.m_vCommon[3] = 0;
  g_Party.m_nLastSaveSlot = 0;
  ASSERT_EQ(LoadGame(5), 1);
  EXPECT_EQ(g_Party.m_vCommon[3], 42);
  EXPECT_EQ(g_Party.m_nLastSaveSlot, 5);  // the file holds its own slot
}

// "No" and cancel leave the slot unwritten and return to the list.
TEST_F(ReadySystemTest, DecliningTheQuestionWritesNothing) {
  for (int key : {1, 2}) {
    SCOPED_TRACE(key);
    cReadyScene* ready = Enter(kSave);
    Decide();
    Press(0, static_cast<uint16_t>(key));
    EXPECT_EQ(g_requests.sounds, (std::vector<int>{1, key}));
    EXPECT_EQ(ready->m_nStep, 1);
    EXPECT_FALSE(std::filesystem::exists("user_data/SaveData01.dat"));
    Cancel();
    EXPECT_EQ(ready->m_nPhase, READY_MENU);
    EXPECT_EQ(g_Cursor.Count(), 1);
    DeleteAllScenes();
  }
}

// A save that cannot be written buzzes and is told on screen until decide
// or cancel closes the notice; the report log names the file and why.
TEST_F(ReadySystemTest, AFailedSaveBuzzesAndIsTold) {
  for (int key : {1, 2}) {
    SCOPED_TRACE(key);
    std::filesystem::remove_all("user_data");
    TempFolder::Write("user_data", "a file where the folder should be");
    ASSERT_TRUE(CreateLogFile("Report_Game.txt"));
    cReadyScene* ready = Enter(kSave);
    Decide();
    Press(kDirUp, 0);
    Decide();
    EXPECT_EQ(g_requests.sounds, (std::vector<int>{1, 3}));
    EXPECT_EQ(ready->m_nStep, 3);
    EXPECT_EQ(g_Cursor.Count(), 2);
    Frame();
    EXPECT_EQ(ready->m_nStep, 3);
    Press(0, static_cast<uint16_t>(key));
    EXPECT_EQ(g_requests.sounds, (std::vector<int>{1, 3, key}));
    EXPECT_EQ(ready->m_nStep, 1);
    EXPECT_EQ(TempFolder::Read("Report_Game.txt"),
              "user_data\\SaveData01.dat の保存に失敗しました。\r\nフォルダが見つかりません。\r\n");
    DeleteAllScenes();
    std::filesystem::remove("user_data");
  }
}

// Each edit wraps to the other end of the range; decide keeps it.
TEST_F(ReadySystemTest, ConfigurationEditsWrapAround) {
  cPtVal difficulty;
  difficulty.m_nGVal = 7;
  difficulty.m_nMin = 1;
  difficulty.m_nMax = 3;
  g_Database.m_vPtVal.assign(1, difficulty);
  g_System.m_nDifficultyVal = 0;
  int* const hue = &g_Party.m_nWindowHue;
  int* const bright = &g_Party.m_nWindowBright;
  int* const level = &g_Party.m_vCommon[7];
  const struct {
    const char* what;
    int item;
    int* value;
    int start;
    uint16_t dir;
    int result;
  } cases[] = {
      {"hue right on 355", 1, hue, 355, kDirRight, 0},
      {"hue up on 359", 1, hue, 359, kDirUp, 0},
      {"hue left on 5", 1, hue, 5, kDirLeft, 359},
      {"hue down on 100", 1, hue, 100, kDirDown, 99},
      {"difficulty down on 1", 0, level, 1, kDirDown, 3},
      {"difficulty up on 3", 0, level, 3, kDirUp, 1},
      {"brightness left on -250", 2, bright, -250, kDirLeft, 255},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    *c.value = c.start;
    cReadyScene* ready = Enter(kConfig);
    for (int i = 0; i < c.item; ++i) Down();
    Decide();
    ASSERT_EQ(ready->m_nStep, 3);
    EXPECT_EQ(g_Cursor.Count(), 3);
    Press(c.dir, 0);
    EXPECT_EQ(*c.value, c.result);
    Decide();
    EXPECT_EQ(*c.value, c.result);
    EXPECT_EQ(ready->m_nStep, 1);
    EXPECT_EQ(g_Cursor.Count(), 2);
    EXPECT_EQ(g_Cursor.Top().nCellY, c.item);
    EXPECT_EQ(g_requests.sounds, (std::vector<int>{1, 1}));
    DeleteAllScenes();
  }
}

// The window picture follows an edit at once; cancel puts back the value
// and the picture.
TEST_F(ReadySystemTest, CancellingABrightnessEditRestoresValueAndPicture) {
  g_Party.m_nWindowBright = 0;
  TintWindowPictureAll(WindowTint{0, 0, 255});
  g_Party.m_nWindowAlpha = 255;
  const uint32_t before = WindowPixel();
  cReadyScene* ready = Enter(kConfig);
  Down();
  Down();
  Decide();
  for (int i = 0; i < 10; ++i) Press(kDirRight, 0);
  EXPECT_EQ(g_Party.m_nWindowBright, 100);
  EXPECT_NE(WindowPixel(), before);
  Cancel();
  EXPECT_EQ(g_Party.m_nWindowBright, 0);
  EXPECT_EQ(WindowPixel(), before);
  EXPECT_EQ(ready->m_nStep, 1);
  EXPECT_EQ(g_requests.sounds.back(), 2);
}

TEST_F(ReadySystemTest, ConfigurationBackAndCancelReturnToTheMenu) {
  for (bool back : {true, false}) {
    cReadyScene* ready = Enter(kConfig);
    if (back) {
      for (int i = 0; i < 4; ++i) Down();
      Decide();
    } else {
      Cancel();
    }
    EXPECT_EQ(g_requests.sounds, std::vector<int>{back ? 1 : 2});
    EXPECT_EQ(ready->m_nPhase, READY_MENU);
    EXPECT_EQ(g_Cursor.Count(), 1);
    DeleteAllScenes();
  }
}

// Categories by parent heading: decide opens the topics of the chosen one,
// then the pages in turn; past the last page the topics show again.
TEST_F(ReadySystemTest, HelpOpensTopicsAndPages) {
  g_Database.m_vHelp = {Help("操作", "移動", 1), Help("戦闘", "攻撃", 2), Help("操作", "決定", 2)};
  cReadyScene* ready = Enter(kHelp);
  Decide();
  ASSERT_EQ(ready->m_nStep, 2);
  EXPECT_EQ(g_Cursor.Count(), 3);
  Down();
  Decide();
  ASSERT_EQ(ready->m_nStep, 3);
  Decide();
  Decide();
  EXPECT_EQ(g_requests.sounds, (std::vector<int>{1, 1, 13, 1}));
  EXPECT_EQ(ready->m_nStep, 2);
  Decide();
  Cancel();
  EXPECT_EQ(ready->m_nStep, 2);
  Cancel();
  EXPECT_EQ(ready->m_nStep, 1);
  EXPECT_EQ(g_Cursor.Count(), 2);
  Cancel();
  EXPECT_EQ(ready->m_nPhase, READY_MENU);
}

// An empty help table or a topic without pages has nothing to open.
TEST_F(ReadySystemTest, HelpIgnoresDecideWithNothingToShow) {
  g_Database.m_vHelp.clear();
  cReadyScene* ready = Enter(kHelp);
  Decide();
  EXPECT_EQ(ready->m_nStep, 1);
  EXPECT_TRUE(g_requests.sounds.empty());
  DeleteAllScenes();

  g_Database.m_vHelp = {Help("操作", "空", 0)};
  ready = Enter(kHelp);
  Decide();
  Decide();
  EXPECT_EQ(ready->m_nStep, 2);
  EXPECT_EQ(g_requests.sounds, std::vector<int>{1});
}

// "ゲーム終了" asks first (on "no"); "yes" fades out to the title.
TEST_F(ReadySystemTest, GameEndGoesToTheTitle) {
  cReadyScene* ready = Enter(kGameEnd);
  EXPECT_EQ(g_Cursor.Top().nCellY, 1);
  Decide();
  EXPECT_EQ(ready->m_nPhase, READY_MENU);
  EXPECT_EQ(g_Cursor.Count(), 1);
  ChooseRow(0);
  Frame();
  Press(kDirUp, 0);
  Decide();
  EXPECT_EQ(ready->m_nPhase, READY_FADEOUT);
  ASSERT_TRUE(RunUntilScene(SCENE_TITLE));
  EXPECT_EQ(g_SceneManager.m_nPrevious, SCENE_READY);
  EXPECT_FALSE(CloseRequested());
}

// The road through the preparation: a new game, a save, the end of the
// game, and the title's continue loading that save.
TEST_F(ReadySystemTest, ASaveMadeHereContinuesFromTheTitle) {
  g_SceneManager.m_nCurrent = SCENE_TITLE;
  ASSERT_TRUE(RunUntilPhase(1));
  Decide();
  ASSERT_TRUE(RunUntilScene(SCENE_READY));
  ASSERT_TRUE(RunUntilPhase(READY_MENU));
  g_Party.m_vCommon[3] = 64;
  ChooseRow(kSave);
  Frame();
  Decide();
  Press(kDirUp, 0);
  Decide();
  EXPECT_TRUE(std::filesystem::exists("user_data/SaveData01.dat"));
  Cancel();
  ChooseRow(kGameEnd - kSave);
  Frame();
  Press(kDirUp, 0);
  Decide();
  ASSERT_TRUE(RunUntilScene(SCENE_TITLE));
  g_Party.m_vCommon[3] = 0;
  ASSERT_TRUE(RunUntilPhase(1));
  Down();
  Decide();
  Frame();
  Decide();
  ASSERT_TRUE(RunUntilScene(SCENE_READY));
  EXPECT_EQ(g_Party.m_vCommon[3], 64);
  EXPECT_EQ(g_Party.m_nLastSaveSlot, 0);
}

}  // namespace
