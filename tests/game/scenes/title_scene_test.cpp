#include "game/scenes/title_scene.h"

#include <gtest/gtest.h>

#include <string>

#include "game/engine/cursor_class.h"
#include "game/rules/new_game.h"
#include "game/rules/save_game.h"
#include "platform/core/clock.h"
#include "tests/game/scenes/scene_world.h"

namespace {

class TitleSceneTest : public SceneWorld {
 protected:
  void TearDown() override {
    SetLocalTimeForTest(nullptr);
    SceneWorld::TearDown();
  }
  // Runs the title up to its menu.
  static cTitleScene* OpenTitle() {
    EXPECT_TRUE(RunUntilPhase(TITLE_MENU));
    EXPECT_FALSE(CloseRequested());
    return static_cast<cTitleScene*>(g_SceneManager.m_pTitleScene);
  }
  // A save in slot whose party holds marker in common variable 3 and one
  // character of class 3, saved at the given time.
  static void MakeSave(int slot, int marker, SYSTEMTIME time = {2024, 5, 0, 6, 7, 8, 9, 0}) {
    StartNewGame(nullptr, 0);
    g_Party.m_vCommon[3] = marker;
    g_Roster[2].m_nClass = 3;
    SetLocalTimeForTest(&time);
    ASSERT_EQ(SaveGame(slot), 1);
    StartNewGame(nullptr, 0);
  }
};

TEST_F(TitleSceneTest, NewGameFadesOutIntoThePreparationWithAFreshParty) {
  g_Party.Reset();
  g_Party.m_vCleared[9] = 1;
  g_Roster[3].m_nClass = 2;
  g_System.m_sInitWindowColor = 40;
  cTitleScene* title = OpenTitle();
  ASSERT_NE(title, nullptr);
  EXPECT_EQ(g_requests.music, std::vector<int>{0});
  EXPECT_EQ(g_Party.m_nWindowHue, 40);
  Decide();
  EXPECT_EQ(g_requests.sounds, std::vector<int>{1});
  EXPECT_EQ(title->m_nPhase, TITLE_FADEOUT);
  EXPECT_EQ(CountUsedRosterSlots(g_Roster), 0);
  EXPECT_EQ(g_Party.m_vCleared[9], 0);
  ASSERT_TRUE(RunUntilScene(SCENE_READY));
  EXPECT_EQ(g_SceneManager.m_nPrevious, SCENE_TITLE);
  EXPECT_EQ(g_SceneManager.m_nTitleCmd, 0);
  EXPECT_EQ(g_SceneManager.m_pTitleScene, nullptr);
}

TEST_F(TitleSceneTest, ContinueLoadsTheNewestSaveIntoThePreparation) {
  MakeSave(1, 11, {2023, 1, 0, 1, 0, 0, 0, 0});
  MakeSave(4, 55, {2024, 5, 0, 6, 7, 8, 9, 0});
  EXPECT_EQ(g_Party.m_vCommon[3], 0);
  cTitleScene* title = OpenTitle();
  Down();
  Decide();
  ASSERT_EQ(title->m_nPhase, TITLE_LOADLIST);
  Frame();
  EXPECT_EQ(g_Cursor.Top().nCellY, 4);
  Decide();
  EXPECT_EQ(g_requests.sounds, (std::vector<int>{1, 1}));
  ASSERT_TRUE(RunUntilScene(SCENE_READY));
  EXPECT_EQ(g_Party.m_vCommon[3], 55);
  EXPECT_EQ(g_Roster[2].m_nClass, 3);
  EXPECT_EQ(g_Party.m_nLastSaveSlot, 4);
  EXPECT_EQ(g_SceneManager.m_nTitleCmd, 1);
}

// An empty slot, and a listed save damaged before it is chosen: the
// buzzer, and the list stays with the party as it was.
TEST_F(TitleSceneTest, AnEmptyOrUnreadableSlotBuzzesAndStaysInTheList) {
  const struct {
    const char* what;
    int downs;
    bool damage;
  } cases[] = {{"empty slot", 1, false}, {"damaged after listing", 0, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    MakeSave(2, 77);
    g_Party.m_vCommon[3] = 5;
    g_SceneManager = SceneManager{};
    g_SceneManager.SetFrameRate(60);
    cTitleScene* title = OpenTitle();
    Down();
    Decide();
    Frame();
    ASSERT_EQ(g_Cursor.Top().nCellY, 2);
    for (int i = 0; i < c.downs; ++i) Down();
    if (c.damage) TempFolder::Write("user_data/SaveData03.dat", std::string("\xE6\0\0\0\x01\0", 6));
    g_requests.sounds.clear();
    Decide();
    for (int i = 0; i < 5; ++i) Frame();
    EXPECT_EQ(g_requests.sounds, std::vector<int>{3});
    EXPECT_EQ(title->m_nPhase, TITLE_LOADLIST);
    EXPECT_EQ(g_SceneManager.m_nCurrent, SCENE_TITLE);
    EXPECT_EQ(g_Party.m_vCommon[3], 5);
    DeleteAllScenes();
  }
}

// Saves in slots 3 and 25: the list opens on the newer one, scrolled so
// that it shows; equal times choose the lower slot.
TEST_F(TitleSceneTest, TheLoadListOpensOnTheNewestSave) {
  const struct {
    SYSTEMTIME t3, t25;
    int row, top;
  } cases[] = {
      {{2024, 5, 0, 6, 10, 0, 0, 0}, {2024, 5, 0, 6, 9, 59, 59, 0}, 3, 0},
      {{2024, 5, 0, 6, 10, 0, 0, 0}, {2024, 5, 0, 6, 10, 0, 1, 0}, 25, 14},
      {{2024, 5, 0, 6, 10, 0, 0, 0}, {2024, 5, 0, 6, 10, 0, 0, 0}, 3, 0},
  };
  for (const auto& c : cases) {
    MakeSave(3, 1, c.t3);
    MakeSave(25, 1, c.t25);
    g_SceneManager = SceneManager{};
    g_SceneManager.SetFrameRate(60);
    cTitleScene* title = OpenTitle();
    Down();
    Decide();
    Frame();
    EXPECT_EQ(g_Cursor.Top().nCellY, c.row);
    EXPECT_EQ(title->m_nListTop, c.top);
    EXPECT_EQ(title->m_nListRows, 20);
    DeleteAllScenes();
  }
}

TEST_F(TitleSceneTest, TheLoadListIsTheSlotListWindow) {
  MakeSave(3, 1, {2024, 5, 0, 6, 10, 0, 0, 0});
  g_SceneManager = SceneManager{};
  g_SceneManager.SetFrameRate(60);
  OpenTitle();
  Down();
  Decide();
  Frame();
  SurfaceDesc* screen = &lpDTCon->backBuffer;
  constexpr uint32_t kLine = 0xFAFAFA;
  auto at = [&](int x, int y) { return ddtest::PixelAt(screen, x, y) & 0xFFFFFF; };
  // A line under the header and under every slot row but the last (20
  // rows from y 48), across the 608-pixel window from x 8.
  EXPECT_EQ(at(8 + 300, 32 + 15), kLine);
  EXPECT_EQ(at(8, 48 + 15), kLine);
  EXPECT_EQ(at(8 + 607, 48 + 18 * 16 + 15), kLine);
  EXPECT_NE(at(8 + 300, 48 + 19 * 16 + 15), kLine);
  EXPECT_NE(at(8 + 608, 48 + 15), kLine);
  DeleteAllScenes();
}

TEST_F(TitleSceneTest, CancelInTheListReturnsToTheCommandThatWasChosen) {
  cTitleScene* title = OpenTitle();
  Down();
  Decide();
  Frame();
  Down();
  Cancel();
  EXPECT_EQ(g_requests.sounds, (std::vector<int>{1, 2}));
  EXPECT_EQ(title->m_nPhase, TITLE_MENU);
  EXPECT_EQ(title->m_nStep, 0);
  EXPECT_EQ(g_Cursor.Top().nCellY, 1);
  EXPECT_EQ(g_Cursor.Count(), 1);
}

// Rows stand for the enabled commands; the command numbers keep their
// meaning, and the chosen command is where the menu opens next time.
TEST_F(TitleSceneTest, RowsStandForTheEnabledCommands) {
  g_System.m_vTitleCmd[0].m_bEnabled = 0;
  g_System.m_vTitleCmd[2].m_bEnabled = 0;
  cTitleScene* title = OpenTitle();
  EXPECT_EQ(title->m_sdMenu.nHeight, 2 * 32 + 2);
  Down();
  Down();  // wraps back to the first row
  Down();
  Decide();
  EXPECT_TRUE(CloseRequested());
  EXPECT_EQ(g_SceneManager.m_nTitleCmd, 3);
  DeleteAllScenes();
  OpenTitle();
  EXPECT_EQ(g_Cursor.Top().nCellY, 1);
  Press(kDirUp, 0);
  Decide();
  EXPECT_EQ(g_SceneManager.CurrentScene()->m_nPhase, TITLE_LOADLIST);
}

TEST_F(TitleSceneTest, OptionsLeaveForTheOptionScene) {
  OpenTitle();
  Down();
  Down();
  Decide();
  ASSERT_TRUE(RunUntilScene(SCENE_OPTION));
  EXPECT_EQ(g_SceneManager.m_nPrevious, SCENE_TITLE);
  EXPECT_FALSE(CloseRequested());
}

// The menu over the title picture, which shows through wherever the menu
// draws nothing: the picture menu's strips (an all-white picture here) from
// x = 32 on, or the text menu's light frame.
TEST_F(TitleSceneTest, TheMenuLiesOverTheTitlePicture) {
  constexpr uint32_t kTitle = 0x203040, kStrip = 0xFFFFFF, kFrame = 0xFAFAFA;
  const struct {
    int picture, x, width;
    struct {
      int dx, dy;
      uint32_t colour;
    } pixels[3];
  } cases[] = {
      {1, 288 - 64, 128 + 32, {{1, 40, kTitle}, {100, 40, kStrip}, {100, 129, kTitle}}},
      {0,
       192,
       5 * 32 + 34,
       {{1, 40, kFrame}, {100, 1, kFrame}, {100, 40, kTitle}}},  // "ゲーム終了" is the longest
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.picture);
    g_System.m_bTitleImage = c.picture;
    g_SceneManager = SceneManager{};
    g_SceneManager.SetFrameRate(60);
    cTitleScene* title = OpenTitle();
    Frame();
    EXPECT_EQ(title->m_nMenuX, c.x);
    EXPECT_EQ(title->m_sdMenu.nWidth, c.width);
    EXPECT_EQ(title->m_sdMenu.nHeight, 4 * 32 + 2);
    SurfaceDesc* screen = &lpDTCon->backBuffer;
    for (const auto& p : c.pixels)
      EXPECT_EQ(ddtest::PixelAt(screen, c.x + p.dx, 320 + p.dy) & 0xFFFFFF, p.colour) << p.dx << "," << p.dy;
    EXPECT_EQ(ddtest::PixelAt(screen, 600, 20) & 0xFFFFFF, kTitle);
    DeleteAllScenes();
  }
}

TEST_F(TitleSceneTest, MissingTitlePicturesCloseTheGame) {
  std::filesystem::remove("image/Title.png");
  ASSERT_TRUE(RunUntilPhase(TITLE_MENU));
  EXPECT_TRUE(CloseRequested());
}

}  // namespace
