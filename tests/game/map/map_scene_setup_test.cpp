#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "game/engine/cursor_class.h"
#include "game/map/map_scene.h"
#include "game/map/stage_backup.h"
#include "platform/core/services.h"
#include "tests/game/map/map_world.h"

namespace {

using namespace mapworld;

class MapSceneSetupTest : public MapWorld {};

struct EnemyState {
  int id, onMap, x, y;
  bool operator==(const EnemyState&) const = default;
  friend void PrintTo(const EnemyState& e, std::ostream* os) {
    *os << "{id " << e.id << ", on map " << e.onMap << ", " << e.x << ", " << e.y << "}";
  }
};

std::vector<EnemyState> Enemies(const cMapScene& scene) {
  std::vector<EnemyState> out;
  for (const MapUnit* u : scene.m_vEnemy) out.push_back({u->m_nId, u->m_bOnMap, u->m_nX, u->m_nY});
  return out;
}

TEST_F(MapSceneSetupTest, InitPlacesTheStageAndPutsTheCursorOnTheStartGroup) {
  g_Party.m_vCommon[10] = 5;
  cMapScene* scene = Enter();
  ASSERT_NE(scene, nullptr);
  EXPECT_EQ(scene->m_nPhase, MAP_FADEIN);
  // The doubled enemy moves to the nearest free cell (up first); the hidden
  // group's enemy and the unplaced one keep their places in the list off
  // the map; ids 0 and beyond the table are skipped.
  const std::vector<EnemyState> expected = {{1, 1, 5, 5}, {1, 1, 5, 4}, {2, 0, 8, 2}, {2, 0, -1, -1}};
  EXPECT_EQ(Enemies(*scene), expected);
  EXPECT_EQ(scene->m_Grid.UnitAt(5, 5), scene->m_vEnemy[0]);
  EXPECT_EQ(scene->m_Grid.UnitAt(5, 4), scene->m_vEnemy[1]);
  EXPECT_EQ(scene->m_Grid.UnitAt(8, 2), nullptr);
  EXPECT_EQ(scene->m_lEnemyRecord.size(), 4u);
  EXPECT_EQ(scene->m_vEnemy[1]->m_lpChara->m_strName, "ゴブリン");
  EXPECT_NE(scene->m_vEnemy[1]->m_lpChara, &g_EnemyTable[1]);
  // The leader, the view around the start group's centre, the cursor stack.
  ASSERT_NE(scene->m_lpLeader, nullptr);
  EXPECT_EQ(scene->m_lpLeader->m_lpChara, &g_Roster[0]);
  EXPECT_EQ(scene->m_nViewX, 2 - kCursorViewX);
  EXPECT_EQ(scene->m_nViewY, 7 - kCursorViewY);
  CursorEntry cursor;
  scene->CursorFromView(cursor);
  EXPECT_EQ(cursor.nCellX, 2);
  EXPECT_EQ(cursor.nCellY, 7);
  EXPECT_EQ(g_Cursor.Count(), 1);
  // The variation, the leader text, the music, the starting values.
  EXPECT_EQ(g_Party.m_vCommon[10], 77);
  EXPECT_EQ(g_Party.m_vStrVar[STRVAR_LEADER], "ヒーロー");
  EXPECT_EQ(g_Party.m_vStrVar[STRVAR_TURN], "1");
  EXPECT_EQ(g_Party.m_vBgm[2], 4);
  EXPECT_EQ(g_requests.music, std::vector<int>{2});
  EXPECT_EQ(scene->m_nTurn, 1);
  EXPECT_EQ(scene->m_nSide, 1);
  EXPECT_EQ(scene->m_bClearedBefore, 1);
  EXPECT_EQ(g_MapScene, scene);
}

TEST_F(MapSceneSetupTest, GroupsAppearFromTheStartWhenTheStageSaysSo) {
  g_Stage.m_bAllGroupsAtStart = 1;
  cMapScene* scene = Enter();
  const std::vector<EnemyState> expected = {{1, 1, 5, 5}, {1, 1, 5, 4}, {2, 1, 8, 2}, {2, 0, -1, -1}};
  EXPECT_EQ(Enemies(*scene), expected);
  EXPECT_EQ(scene->IsGroupAppeared(3), 1);
  EXPECT_EQ(scene->IsGroupAppeared(0), 0);
}

TEST_F(MapSceneSetupTest, NoLeaderAndAStageNeverClearedAreKnown) {
  g_Roster[0].m_bLeader = 0;
  g_Party.m_vCleared[4] = 0;
  cMapScene* scene = Enter();
  EXPECT_EQ(scene->m_lpLeader, nullptr);
  EXPECT_EQ(scene->m_bClearedBefore, 0);
  EXPECT_EQ(g_Party.m_vStrVar[STRVAR_LEADER], "");
}

// Placing on a cell: free, taken (searching or refusing), outside, hidden.
TEST_F(MapSceneSetupTest, PlacingAnEnemyReportsWhetherItFoundACell) {
  const struct {
    const char* what;
    cPutEnemy request;
    int exact, result, onMap, x, y;
  } cases[] = {
      {"free cell", Put(2, 9, 9), 1, 1, 1, 9, 9},       {"taken, searched", Put(2, 5, 5), 0, 1, 1, 5, 6},
      {"taken, exact", Put(2, 5, 5), 1, 0, 0, 5, 5},    {"outside the map", Put(2, 20, 3), 0, 1, 0, 20, 3},
      {"hidden group", Put(2, 9, 8, 5), 0, 1, 0, 9, 8}, {"no enemy", Put(0, 9, 8), 0, 0, -1, 0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    cMapScene* scene = Enter();
    const size_t before = scene->m_vEnemy.size();
    EXPECT_EQ(scene->PlaceEnemies(1, c.request, c.exact), c.result);
    if (c.onMap < 0) {
      EXPECT_EQ(scene->m_vEnemy.size(), before);
    } else {
      ASSERT_EQ(scene->m_vEnemy.size(), before + 1);
      const MapUnit* u = scene->m_vEnemy[1];
      EXPECT_EQ(u->m_bOnMap, c.onMap);
      EXPECT_EQ(u->m_nX, c.x);
      EXPECT_EQ(u->m_nY, c.y);
      EXPECT_EQ(std::next(scene->m_lEnemyRecord.begin(), 1)->m_strName, "オーク");
    }
    DeleteAllScenes();
  }
}

TEST_F(MapSceneSetupTest, ACopiedUnitTakesTheSourcesStateAndTheNextFreeCell) {
  cMapScene* scene = Enter();
  MapUnit& source = *scene->m_vEnemy[0];
  source.m_lpChara->m_aParam[STAT_HP].m_nCurrent = 3;
  source.m_lpChara->m_aParam[STAT_SP].m_nCurrent = 2;
  static_cast<cEnemy*>(source.m_lpChara)->m_aMoveAI.resize(2);
  ASSERT_EQ(scene->CopyUnit(4, source, 0), 1);
  const MapUnit& copy = *scene->m_vEnemy[4];
  EXPECT_EQ(copy.m_nId, 1);
  EXPECT_TRUE(copy.m_bOnMap);
  EXPECT_NE(scene->m_Grid.UnitAt(copy.m_nX, copy.m_nY), &source);
  EXPECT_EQ(copy.m_lpChara->m_aParam[STAT_HP].m_nCurrent, 3);
  EXPECT_EQ(copy.m_lpChara->m_aParam[STAT_SP].m_nCurrent, 2);
  EXPECT_EQ(static_cast<cEnemy*>(copy.m_lpChara)->m_aMoveAI.size(), 2u);
  EXPECT_EQ(scene->CopyUnit(4, source, 1), 0);  // its own cell is taken
}

// Held events bind by cell alone: the hidden group's enemy names the second
// event's cell and holds it before its group has appeared.
TEST_F(MapSceneSetupTest, HeldEventsBindByCellEvenToEnemiesNotYetOnTheMap) {
  cMapScene* scene = Enter();
  scene->BindHeldEvents();
  cEvent& onEnemy = g_Stage.m_vEvent[0];
  cEvent& onHidden = g_Stage.m_vEvent[1];
  MapUnit& hidden = *scene->m_vEnemy[2];
  ASSERT_FALSE(hidden.m_bOnMap);
  EXPECT_EQ(onEnemy.m_lpHolder, scene->m_vEnemy[0]);
  EXPECT_EQ(scene->m_vEnemy[0]->m_lpHeldEvent, &onEnemy);
  EXPECT_EQ(onHidden.m_lpHolder, &hidden);
  EXPECT_EQ(hidden.m_lpHeldEvent, &onHidden);
  // An ally on the same cell holds it too, but the enemy ends as holder.
  MapUnit& hero = scene->m_aRosterUnit[0];
  hero.m_bOnMap = 1;
  scene->m_Grid.PlaceUnit(hero, 8, 2);
  scene->m_vAlly.push_back(&hero);
  scene->BindHeldEvents();
  EXPECT_EQ(hero.m_lpHeldEvent, &onHidden);
  EXPECT_EQ(hidden.m_lpHeldEvent, &onHidden);
  EXPECT_EQ(onHidden.m_lpHolder, &hidden);
}

TEST_F(MapSceneSetupTest, UnitsAreFoundByCharacterId) {
  cMapScene* scene = Enter();
  scene->m_vEnemy[1]->m_bCharaId = 1;
  scene->m_vEnemy[1]->m_nCharaId = 7;
  scene->m_vEnemy[3]->m_nCharaId = 7;  // without its flag
  EXPECT_EQ(cMapScene::FindUnitById(scene->m_vEnemy, 7), scene->m_vEnemy[1]);
  EXPECT_EQ(cMapScene::FindUnitById(scene->m_vEnemy, 8), nullptr);
}

// A map picture that cannot be loaded: the out-of-memory message and the
// game window asked to close; the scene goes on with what it has.
TEST_F(MapSceneSetupTest, AMissingMapPictureClosesTheGame) {
  std::filesystem::remove("image/Event.png");
  headless::ResetServices();
  cMapScene* scene = Enter();
  ASSERT_NE(scene, nullptr);
  bool closing = false;
  MSG msg;
  while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE))
    closing |= msg.message == WM_CLOSE && msg.hwnd == g_hMainWnd;
  EXPECT_TRUE(closing);
  bool told = false;
  for (const auto& call : headless::MessageBoxCalls())
    told |= call.text.find("メモリが不足しています") != std::string::npos;
  EXPECT_TRUE(told);
  EXPECT_EQ(scene->m_vEnemy.size(), 4u);
}

class MapSceneRetryTest : public MapWorld {
 protected:
  // The stage as its file has it, then entered once.
  cMapScene* EnterSaved() {
    EXPECT_EQ(g_Stage.SaveFile("stage\\Test.stg2"), 1);
    saved_stage_ = g_Stage;
    return Enter();
  }
  // What events and battles may change during the stage.
  static void ChangeEverything() {
    g_Party.m_vCommon[20] = 999;
    g_Party.m_vStrVar[STRVAR_CHARA] = "ゲスト";
    g_Party.m_nCycle = 3;
    g_Roster[1].m_nExp = 500;
    g_Roster[5].m_nClass = 1;
    g_System.m_nBattleMode = 1;
    g_System.m_vText.assign(3, "x");
    g_Stage.Cell(0, 0) = kWall;
    g_Stage.m_vEvent.clear();
  }
  // The test command's retry: phase 36 with the map scene itself next.
  static void Retry(cMapScene* scene) {
    g_SceneManager.m_nNext = SCENE_MAP;
    scene->m_nPhase = MAP_FADEOUT;
    for (int i = 0; i < 100 && g_SceneManager.m_nPrevious != SCENE_MAP; ++i) Frame();
  }

  cStage saved_stage_;
};

TEST_F(MapSceneRetryTest, ARetryRestoresTheStateOfTheFirstEntry) {
  g_Party.m_vCommon[20] = 1;
  const cParty party = g_Party;
  const VECTOR_CLASS<cFriend> roster = g_Roster;
  const cSystem system = g_System;
  cMapScene* first = EnterSaved();
  EXPECT_EQ(g_PartyBackup.m_vCommon[20], 1);
  ChangeEverything();
  Retry(first);
  EXPECT_EQ(g_SceneManager.m_bRecreate, 1);
  Frame();  // the scene is made anew, and Init runs
  cMapScene* again = static_cast<cMapScene*>(g_SceneManager.m_pMapScene);
  ASSERT_NE(again, nullptr);
  EXPECT_EQ(again->m_nPhase, MAP_FADEIN);
  EXPECT_EQ(g_Party.m_vCommon[20], 1);
  EXPECT_EQ(g_Party.m_nCycle, party.m_nCycle);
  EXPECT_EQ(g_Party.m_vStrVar[STRVAR_CHARA], "");
  EXPECT_EQ(g_Party.m_vCommon[10], 77);  // the variation is set again
  EXPECT_EQ(g_Roster[1].m_nExp, roster[1].m_nExp);
  EXPECT_EQ(g_Roster[5].m_nClass, 0);
  EXPECT_EQ(g_System.m_nBattleMode, system.m_nBattleMode);
  EXPECT_EQ(g_System.m_vText.size(), system.m_vText.size());
  EXPECT_EQ(g_Stage.Cell(0, 0), saved_stage_.Cell(0, 0));
  EXPECT_EQ(g_Stage.m_vEvent.size(), saved_stage_.m_vEvent.size());
  // The retry runs the entry's trigger again and reaches the menu.
  EXPECT_TRUE(RunUntilPhase(MAP_PREP_MENU));
}

TEST_F(MapSceneRetryTest, ARetryWhoseStageCannotBeReadGoesBackToTheWorldMap) {
  g_Party.m_vCommon[20] = 1;
  cMapScene* first = EnterSaved();
  ChangeEverything();
  std::filesystem::remove("stage/Test.stg2");
  headless::ResetServices();
  Retry(first);
  Frame();
  cMapScene* again = static_cast<cMapScene*>(g_SceneManager.m_pMapScene);
  ASSERT_NE(again, nullptr);
  EXPECT_EQ(again->m_bStageLost, 1);
  EXPECT_EQ(again->m_nPhase, MAP_FADEOUT);
  const auto calls = headless::MessageBoxCalls();
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_NE(calls[0].text.find("Test.stg2"), std::string::npos) << calls[0].text;
  EXPECT_EQ(g_Party.m_vCommon[20], 1);
  for (int i = 0; i < 100 && g_SceneManager.m_nCurrent == SCENE_MAP; ++i) Frame();
  EXPECT_EQ(g_SceneManager.m_nCurrent, SCENE_WORLDMAP);
  EXPECT_EQ(g_SceneManager.m_nPrevious, SCENE_MAP);
}

}  // namespace
