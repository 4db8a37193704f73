#include "game/scenes/ready_scene.h"

#include <gtest/gtest.h>

#include <vector>

#include "datamodel/test_play.h"
#include "game/map/roster_grid.h"
#include "game/rules/chara_play_rules.h"
#include "tests/game/engine/music_on_window.h"
#include "tests/game/scenes/ready_world.h"

namespace {

using ReadySceneTest = ReadyWorld;

TEST_F(ReadySceneTest, InitAsksForTheMusicAndClearsTheStageFlags) {
  PutChara(3).m_aPlay[kPlayPlaced] = 1;
  g_Roster[3].m_aPlay[kPlayStageFlags[2]] = 1;
  cReadyScene* ready = OpenReady();
  ASSERT_NE(ready, nullptr);
  EXPECT_EQ(g_requests.music, std::vector<int>{1});
  EXPECT_EQ(g_Roster[3].m_aPlay[kPlayPlaced], 0);
  EXPECT_EQ(g_Roster[3].m_aPlay[kPlayStageFlags[2]], 0);
  EXPECT_EQ(ready->m_vMainCmd.size(), 13u);
  EXPECT_FALSE(CloseRequested());
}

// With music on, the party's preparation music plays on player slot 0 (the
// title's music stops).
TEST_F(ReadySceneTest, ThePartysPreparationMusicIsHeard) {
  MusicOnWindow music;
  g_System.m_vSceneBgm[BGM_TITLE] = 1;
  PlaySceneMusic(BGM_TITLE);
  ASSERT_TRUE(MusicOnWindow::Started("one.ogg"));
  g_Party.m_vBgm[BGM_READY] = 2;
  OpenReady();
  EXPECT_EQ(GameMusic().CurrentEntry(), BGM_READY);
  EXPECT_EQ(GameMusic().Ogg().Current(), 0);
  EXPECT_TRUE(MusicOnWindow::Started("two.ogg"));
}

// Rows stand for the enabled commands and the phase is the command number
// plus two, one cursor level deeper.
TEST_F(ReadySceneTest, RowsStandForTheEnabledCommands) {
  for (int c = 0; c < 13; ++c)
    g_System.m_vPrepCmd[static_cast<size_t>(c)].m_bEnabled = c == 0 || c == 7 || c == 12;
  cReadyScene* ready = OpenReady();
  ChooseRow(1);
  EXPECT_EQ(ready->m_nPhase, READY_SAVE);
  EXPECT_EQ(ready->m_nStep, 0);
  EXPECT_EQ(g_Cursor.Count(), 2);
  EXPECT_EQ(g_requests.sounds, std::vector<int>{1});
}

TEST_F(ReadySceneTest, AOneRowMenuLeadsToTheGameEnd) {
  for (int c = 0; c < 12; ++c) g_System.m_vPrepCmd[static_cast<size_t>(c)].m_bEnabled = 0;
  cReadyScene* ready = OpenReady();
  Down();
  EXPECT_EQ(g_Cursor.Top().nCellY, 0);
  ChooseRow(0);
  EXPECT_EQ(ready->m_nPhase, READY_GAMEEND);
}

// Cancel in the main menu is the same as the command "移動".
TEST_F(ReadySceneTest, CancelAndMoveLeaveForTheWorldMap) {
  for (bool cancel : {true, false}) {
    SCOPED_TRACE(cancel ? "cancel" : "move");
    g_requests.sounds.clear();
    g_SceneManager.m_bKeep = 1;  // the object stays to be looked at
    cReadyScene* ready = OpenReady();
    if (cancel) {
      Cancel();
    } else {
      ChooseRow(8);
    }
    EXPECT_EQ(g_requests.sounds, std::vector<int>{cancel ? 2 : 1});
    for (int i = 0; i < 200 && g_SceneManager.m_nCurrent != SCENE_WORLDMAP; ++i) Frame();
    EXPECT_EQ(g_SceneManager.m_nCurrent, SCENE_WORLDMAP);
    EXPECT_EQ(g_SceneManager.m_nPrevious, SCENE_READY);
    EXPECT_EQ(ready->m_nPhase, -1);
    DeleteAllScenes();
  }
}

// Scouting and revival with an empty list buzz and stay in the menu.
TEST_F(ReadySceneTest, ScoutingAndRevivalNeedSomeoneInTheirList) {
  const struct {
    int command;
    bool filled;
    int sound, phase;
  } cases[] = {{4, false, 3, READY_MENU},
               {4, true, 1, READY_SCOUT},
               {5, false, 3, READY_MENU},
               {5, true, 1, READY_REVIVE}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.command * 10 + c.filled);
    g_Party.Reset();
    g_requests.sounds.clear();
    cFriend someone, nobody;
    someone.m_nClass = 1;
    nobody.m_nClass = 0;
    // A list holding only an empty character counts as empty.
    (c.command == 4 ? g_Party.m_vScout : g_Party.m_vFallen).push_back(c.filled ? someone : nobody);
    cReadyScene* ready = OpenReady();
    ChooseRow(c.command);
    EXPECT_EQ(g_requests.sounds, std::vector<int>{c.sound});
    EXPECT_EQ(ready->m_nPhase, c.phase);
    EXPECT_EQ(g_Cursor.Count(), c.phase == READY_MENU ? 1 : 2);
    DeleteAllScenes();
  }
}

TEST_F(ReadySceneTest, TestPlayCanEnableTraining) {
  const struct {
    int testPlay, setting, enabled;
  } cases[] = {{1, 0, 0}, {1, 1, 1}, {1, 2, 1}, {1, 3, 0}, {0, 1, 0}};
  g_System.m_vPrepCmd[9].m_bEnabled = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.testPlay * 10 + c.setting);
    g_bTestPlay = c.testPlay;
    TestPlaySettings().m_nTraining = c.setting;
    cReadyScene* ready = OpenReady();
    EXPECT_EQ(ready->m_vMainCmd[9].m_bEnabled, c.enabled);
    EXPECT_EQ(g_System.m_vPrepCmd[9].m_bEnabled, 0);
    DeleteAllScenes();
  }
  TestPlaySettings().m_nTraining = 0;
}

// The common screen: the grey fill or the background's colour, the roster
// window with a character's sprite in its cell, the menu box.
TEST_F(ReadySceneTest, TheCommonScreenShowsTheBackgroundAndTheRoster) {
  PutChara(9);
  OpenReady();
  SurfaceDesc* screen = &lpDTCon->backBuffer;
  auto at = [&](int x, int y) { return ddtest::PixelAt(screen, x, y) & 0xFFFFFF; };
  EXPECT_EQ(at(600, 20), 0x505050u);
  EXPECT_EQ(at(kReadyGridX - 1, kReadyGridY + 100), 0xFAFAFAu);
  EXPECT_EQ(at(kReadyGridX + 32 + 16, kReadyGridY + 32 + 16), kSpriteColour);
  EXPECT_NE(at(kReadyGridX + 64 + 16, kReadyGridY + 32 + 16), kSpriteColour);

  cEdBack back;
  back.m_nFillMode = 2;
  back.m_cRed = 0x11, back.m_cGreen = 0x22, back.m_cBlue = 0x33;
  g_Database.m_vBack.assign(2, cEdBack());
  g_Database.m_vBack[1] = back;
  g_System.m_nPrepBack = 1;
  Frame();
  EXPECT_EQ(at(600, 20), 0x112233u);
}

// Battle mode 0 keeps the skill icons off; in mode 1 button 0x20 switches
// them with sound 5.
TEST_F(ReadySceneTest, TheRosterGridSwitchesTheSkillIcons) {
  g_Party.m_bSkillIcon = 1;
  OpenReady();
  EXPECT_EQ(g_Party.m_bSkillIcon, 0);
  g_System.m_nBattleMode = 1;
  Press(0, 0x20);
  EXPECT_EQ(g_Party.m_bSkillIcon, 1);
  Press(0, 0x20);
  EXPECT_EQ(g_Party.m_bSkillIcon, 0);
  EXPECT_EQ(g_requests.sounds, (std::vector<int>{5, 5}));
}

}  // namespace
