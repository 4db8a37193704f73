/*
 * Drives cMapScene frame by frame through a subclass whose RunEvents records each trigger and
 * actor and answers from a scripted result map. The answer still goes through ApplyEventResult, so
 * phase and next-scene changes behave as with real events. The fixture registers a factory so that
 * entering SCENE_MAP builds the scripted scene, and AtMenu runs it past the fade-in to the
 * preparation menu with empty records. Cases cover the stage-start trigger, the after-battle
 * chain, cells freed by fallen units, the hand-over on fade-out, turn triggers, cursor movement,
 * the button latch, dropped references and which battle skills may be used.
 */
#include "game/map/map_scene.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <vector>

#include "datamodel/database.h"
#include "datamodel/skill_list.h"
#include "datamodel/system.h"
#include "datamodel/tables.h"
#include "game/engine/battle_request.h"
#include "game/engine/cursor_class.h"
#include "game/rules/chara_play_rules.h"
#include "game/rules/chara_setup.h"
#include "platform/core/clock.h"
#include "tests/game/map/map_world.h"

namespace {

using namespace mapworld;

// Records every trigger asked for and answers with scripted results.
class ScriptedMapScene : public cMapScene {
 public:
  // A trigger with no scripted result answers 0, and ApplyEventResult runs for that 0 too.
  int RunEvents(MapUnit* actor, int trigger) override {
    triggers.push_back(trigger);
    actors.push_back(actor);
    const int r = results.count(trigger) ? results[trigger] : 0;
    ApplyEventResult(r, trigger);
    return r;
  }
  // Trigger numbers in the order asked for.
  std::vector<int> triggers;
  // The actor passed with each trigger, null for those without one.
  std::vector<MapUnit*> actors;
  // Result per trigger; the tests fill it before the frames that raise the trigger.
  std::map<int, int> results;
};

class MapSceneTest : public MapWorld {
 protected:
  void SetUp() override {
    MapWorld::SetUp();
    // Must be registered before any Enter, or the map scene built would not be the scripted one.
    SetSceneFactory(SCENE_MAP, [] { return static_cast<cScene*>(new ScriptedMapScene); });
  }
  // from is the scene the map is entered from; SCENE_MAP makes the entry a retry.
  ScriptedMapScene* EnterScripted(int from = SCENE_WORLDMAP) {
    return static_cast<ScriptedMapScene*>(Enter(from));
  }
  // Entered and through the fade-in, with the trigger list emptied.
  ScriptedMapScene* AtMenu() {
    ScriptedMapScene* scene = EnterScripted();
    EXPECT_TRUE(RunUntilPhase(MAP_PREP_MENU));
    // Clears what the fade-in and stage start recorded, so each test sees only its own triggers.
    scene->triggers.clear();
    scene->actors.clear();
    return scene;
  }
  // Roster character i on the map at (x, y), in the allies list.
  static MapUnit& PutAlly(cMapScene* scene, int i, int x, int y) {
    // The unit is flagged, put on the grid and listed as an ally; lookups by cell and by the ally
    // list both find it.
    MapUnit& u = scene->m_aRosterUnit[i];
    u.m_bOnMap = 1;
    scene->m_Grid.PlaceUnit(u, x, y);
    scene->m_vAlly.push_back(&u);
    return u;
  }
};

TEST_F(MapSceneTest, EnteringRunsTheStageStartTriggerAfterTheFade) {
  const struct {
    const char* what;
    int from, result, phase, next;
  } cases[] = {
      {"from the world map", SCENE_WORLDMAP, 0, MAP_PREP_MENU, -1},
      {"a retry", SCENE_MAP, 0, MAP_PREP_MENU, -1},
      {"an event clears", SCENE_WORLDMAP, EVRES_CLEAR, MAP_STAGE_CLEAR, -1},
      {"an event ends the game", SCENE_WORLDMAP, EVRES_GAME_OVER, MAP_GAME_OVER, -1},
      {"an event goes back", SCENE_WORLDMAP, EVRES_GO_BACK, MAP_FADEOUT, SCENE_WORLDMAP},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // A retry reads the stage back from its file, so the file is written first.
    if (c.from == SCENE_MAP) g_Stage.SaveFile("stage\\Test.stg2");
    g_SceneManager.m_nNext = -1;
    ScriptedMapScene* scene = EnterScripted(c.from);
    scene->results[TRIG_STAGE_START] = c.result;
    // A second cursor entry; a reset would bring the count back to 1, which shows whether the
    // start reached it.
    g_Cursor.Push(1);
    Frame();
    EXPECT_TRUE(scene->triggers.empty());  // not while the fade runs
    ASSERT_TRUE(RunUntilPhase(c.phase));
    EXPECT_EQ(scene->triggers, std::vector<int>{TRIG_STAGE_START});
    EXPECT_EQ(scene->actors, std::vector<MapUnit*>{nullptr});
    EXPECT_EQ(scene->m_nStep, 0);
    EXPECT_EQ(g_Cursor.Count(), c.result ? 2 : 1);  // a result stops before the reset
    EXPECT_EQ(g_SceneManager.m_nNext, c.next);
    // Each case enters a fresh scene.
    DeleteAllScenes();
  }
}

// The after-battle chain by who fell, in the allies' turn (side 1) and in
// the enemies' turn (side 0, where the enemy's end of action follows).
TEST_F(MapSceneTest, ReturningFromABattleRunsTheChainOfWhoFell) {
  // Trigger 11 and 18 always start the chain; 12 and 19 follow when the enemy fell, otherwise 13
  // and 20 when the ally fell, with 14 before them for a leader. In the enemies' turn the end of
  // action adds 6, 9 and 15, and a result on any trigger stops the chain there.
  const struct {
    const char* what;
    int side, allyFell, enemyFell, leader;
    std::map<int, int> results;
    std::vector<int> triggers;
    int phase, step;
  } cases[] = {
      {"enemy fell", 1, 0, 1, 1, {}, {11, 18, 12, 19}, MAP_WAIT, 3},
      {"both fell", 1, 1, 1, 1, {}, {11, 18, 12, 19}, MAP_WAIT, 3},
      {"leader fell", 1, 1, 0, 1, {}, {11, 18, 14, 13, 20}, MAP_WAIT, 3},
      {"ally fell", 1, 1, 0, 0, {}, {11, 18, 13, 20}, MAP_WAIT, 3},
      {"nobody fell", 1, 0, 0, 1, {}, {11, 18}, MAP_WAIT, 3},
      {"a clear stops the chain", 1, 0, 1, 1, {{11, EVRES_CLEAR}}, {11}, MAP_STAGE_CLEAR, 0},
      {"enemies' turn", 0, 0, 0, 1, {}, {11, 18, 6, 9, 15}, MAP_ENEMY_TURN_NEXT, 0},
      {"enemies' turn, game over on acting",
       0,
       1,
       0,
       1,
       {{6, EVRES_GAME_OVER}},
       {11, 18, 14, 13, 20, 6},
       MAP_GAME_OVER,
       0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // With act-again on kill, m_bActAgain must equal whether the enemy fell.
    g_System.m_bActAgainOnKill = 1;
    ScriptedMapScene* scene = AtMenu();
    MapUnit& ally = PutAlly(scene, 0, 3, 3);
    ally.m_bLeader = c.leader;
    MapUnit& enemy = *scene->m_vEnemy[0];
    scene->m_nSide = c.side;
    scene->m_lpActor = c.side ? &ally : &enemy;
    g_BattleRequest.m_pAllyA = ally.m_lpChara;
    g_BattleRequest.m_pEnemyB = enemy.m_lpChara;
    ally.m_lpChara->m_aPlay[kPlayDead] = c.allyFell;
    enemy.m_lpChara->m_aPlay[kPlayDead] = c.enemyFell;
    scene->results = c.results;
    // The scene sees a return from battle: the previous scene is the battle and the phase is back
    // at the fade-in.
    g_SceneManager.m_nPrevious = SCENE_BATTLE;
    scene->m_nPhase = MAP_FADEIN;
    g_requests.music.clear();
    g_SceneManager.m_nLastBgm = 0;  // the battle's music played meanwhile
    // Runs until the fade-in phase ends, at most 100 frames.
    for (int i = 0; i < 100 && scene->m_nPhase == MAP_FADEIN; ++i) Frame();
    EXPECT_EQ(scene->triggers, c.triggers);
    EXPECT_EQ(scene->m_nPhase, c.phase);
    EXPECT_EQ(scene->m_nStep, c.step);
    EXPECT_EQ(g_requests.music, std::vector<int>{2});
    EXPECT_EQ(ally.m_bDefeated, c.allyFell);
    EXPECT_EQ(enemy.m_bDefeated, c.enemyFell);
    if (c.phase == MAP_WAIT) {
      EXPECT_EQ(scene->m_bActAgain, c.enemyFell);
      CursorEntry& cursor = g_Cursor.Top();
      // The ally stands on x 3; when it fell the cursor goes to x 0 instead.
      EXPECT_EQ(cursor.nCellX, c.allyFell ? 0 : 3);
    }
    if (c.side == 0) { EXPECT_EQ(enemy.m_bActed, 1); }
    DeleteAllScenes();
  }
}

// A unit that falls gives up its cell, whether an enemy falls in the
// allies' turn or an ally in the enemies' turn: a unit may walk onto it,
// the cursor finds nobody there, an event may put or warp a unit exactly
// there and the enemies' AI moves the next enemy there.
TEST_F(MapSceneTest, AFallenUnitGivesUpItsCell) {
  enum Use { kWalk, kCursor, kPutExactly, kWarp, kEnemyAI };
  const struct {
    const char* what;
    int side;  // 1 the allies' turn (the enemy falls), 0 the enemies' (the ally falls)
    Use use;
  } cases[] = {
      {"an ally walks onto a fallen enemy's cell", 1, kWalk},
      {"an enemy walks onto a fallen ally's cell", 0, kWalk},
      {"the cursor on a fallen enemy's cell", 1, kCursor},
      {"the cursor on a fallen ally's cell", 0, kCursor},
      {"an event puts an ally on a fallen enemy's cell", 1, kPutExactly},
      {"an event puts an enemy on a fallen ally's cell", 0, kPutExactly},
      {"an event warps an ally onto a fallen enemy's cell", 1, kWarp},
      {"an event warps an enemy onto a fallen ally's cell", 0, kWarp},
      {"the AI sends an enemy onto a fallen enemy's cell", 1, kEnemyAI},
      {"the AI sends an enemy onto a fallen ally's cell", 0, kEnemyAI},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // A fixed clock starting at 1000 ms, so the 120 ms wait in the AI case is exact.
    ScopedVirtualClock clock(1000);
    ScriptedMapScene* scene = AtMenu();
    // Every enemy leaves the grid so only the units placed below occupy cells.
    for (MapUnit* e : scene->m_vEnemy) {
      scene->m_Grid.ClearUnitCells(e);
      e->m_bOnMap = 0;
    }
    // The hero on (4, 3) fights the enemy on (5, 3); the mage stands on
    // (3, 3), a second enemy on (6, 4).
    MapUnit& hero = PutAlly(scene, 0, 4, 3);
    hero.m_bLeader = 0;
    MapUnit& mage = PutAlly(scene, 1, 3, 3);
    MapUnit& foe = *scene->m_vEnemy[0];
    MapUnit& next = *scene->m_vEnemy[1];
    foe.m_bOnMap = next.m_bOnMap = 1;
    scene->m_Grid.PlaceUnit(foe, 5, 3);
    scene->m_Grid.PlaceUnit(next, 6, 4);
    cMoveAI nearestAlly;  // the nearest ally, move only
    dynamic_cast<cEnemy*>(next.m_lpChara)->m_aMoveAI = {nearestAlly};

    MapUnit& fallen = c.side ? foe : hero;
    // The fallen unit's cell, taken before the battle's aftermath runs.
    const int fx = fallen.m_nX, fy = fallen.m_nY;
    scene->m_nSide = c.side;
    scene->m_lpActor = c.side ? &hero : &foe;
    g_BattleRequest.m_pAllyA = hero.m_lpChara;
    g_BattleRequest.m_pEnemyB = foe.m_lpChara;
    fallen.m_lpChara->m_aPlay[kPlayDead] = 1;
    g_SceneManager.m_nPrevious = SCENE_BATTLE;
    scene->m_nPhase = MAP_FADEIN;
    for (int i = 0; i < 100 && scene->m_nPhase == MAP_FADEIN; ++i) Frame();
    ASSERT_EQ(fallen.m_bDefeated, 1);

    // The mage moves in the allies' turn; the second enemy moves in the enemies' turn and in every
    // AI case.
    MapUnit& mover = c.side && c.use != kEnemyAI ? mage : next;
    MapGrid& grid = scene->m_Grid;
    switch (c.use) {
      case kWalk:
        // The move range must be computed first; MoveUnit checks the destination against this
        // grid.
        grid.CalcMoveRange(mover, mover.m_nX, mover.m_nY);
        EXPECT_EQ(scene->MoveUnit(&mover, fx, fy, grid.MoveGrid()), 1);
        break;
      case kCursor:
        scene->SetCursorAt(g_Cursor.Top(), fx, fy);
        EXPECT_EQ(scene->UnitAtCursor(), nullptr);
        // The hero's character is g_Roster[0]; its dead flag is cleared so the next case enters
        // with a living hero.
        g_Roster[0].m_aPlay[kPlayDead] = 0;
        DeleteAllScenes();
        continue;
      case kPutExactly:
        // The last argument 1 asks for the exact cell; 1 means the cell was free.
        EXPECT_EQ(grid.FindFreeCellNear(mover, fx, fy, 1), 1);
        break;
      case kWarp:
        EXPECT_EQ(grid.MoveUnit(mover, fx, fy, nullptr), 1);
        break;
      case kEnemyAI:
        // The AI shows the ranges, then chooses and moves 120 ms later.
        scene->m_nSide = 0;
        scene->m_lpActor = &next;
        scene->m_nPhase = MAP_ENEMY_AI;
        scene->m_nStep = 0;
        Frame();
        // The first frame only shows the ranges; after 120 ms the second frame chooses and moves,
        // reaching step 2.
        AdvanceVirtualClock(120);
        Frame();
        EXPECT_EQ(scene->m_nStep, 2);
        EXPECT_EQ(next.m_nDestX, fx);
        EXPECT_EQ(next.m_nDestY, fy);
        break;
    }
    EXPECT_EQ(mover.m_nX, fx);
    EXPECT_EQ(mover.m_nY, fy);
    EXPECT_EQ(grid.UnitAt(fx, fy), &mover);
    g_Roster[0].m_aPlay[kPlayDead] = 0;
    DeleteAllScenes();
  }
}

TEST_F(MapSceneTest, FadingOutHandsOverToTheRequestedScene) {
  const struct {
    // next is the requested scene; phase, keep and recreate are what the manager and scene hold
    // afterwards. A battle keeps the map scene and resets it to the fade-in for the return; a
    // retry asks for it to be recreated.
    int next, phase, keep, recreate;
  } cases[] = {
      {SCENE_TITLE, -1, 0, 0},
      {SCENE_WORLDMAP, -1, 0, 0},
      {SCENE_MAP, MAP_FADEOUT, 0, 1},
      {SCENE_BATTLE, MAP_FADEIN, 1, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.next);
    ScriptedMapScene* scene = AtMenu();
    g_SceneManager.m_bKeep = g_SceneManager.m_bRecreate = 0;
    g_SceneManager.m_nNext = c.next;
    scene->m_nPhase = MAP_FADEOUT;
    // Calls Update directly until the manager reports the map as the previous scene.
    for (int i = 0; i < 100 && g_SceneManager.m_nPrevious != SCENE_MAP; ++i) scene->Update();
    EXPECT_EQ(g_SceneManager.m_nCurrent, c.next);
    EXPECT_EQ(g_SceneManager.m_nPrevious, SCENE_MAP);
    EXPECT_EQ(scene->m_nPhase, c.phase);
    EXPECT_EQ(g_SceneManager.m_bKeep, c.keep);
    EXPECT_EQ(g_SceneManager.m_bRecreate, c.recreate);
    // After the fade-out the screen centre is black.
    EXPECT_EQ(ddtest::PixelAt(&lpDTCon->backBuffer, 320, 240) & 0xFFFFFF, 0u);
    DeleteAllScenes();
    // Puts the manager back as if the map had been entered from the world map, ready for the next
    // case.
    g_SceneManager.m_nCurrent = SCENE_MAP;
    g_SceneManager.m_nPrevious = SCENE_WORLDMAP;
  }
}

TEST_F(MapSceneTest, TheTurnCycleRunsItsTriggersAndCountsTurns) {
  g_Stage.m_bAllGroupsAtStart = 1;
  ScriptedMapScene* scene = AtMenu();
  MapUnit& ally = PutAlly(scene, 1, 3, 3);
  ally.m_bActed = 1;
  scene->m_vEnemy[0]->m_bActed = 1;

  // Trigger 1 and 8 run, the side becomes 0, acted flags are cleared on allies only, and the turn
  // count stays 1.
  EXPECT_EQ(scene->TurnEnd(0), 0);
  EXPECT_EQ(scene->triggers, (std::vector<int>{1, 8}));
  EXPECT_EQ(scene->m_nSide, 0);
  EXPECT_EQ(ally.m_bActed, 0);
  EXPECT_EQ(scene->m_vEnemy[0]->m_bActed, 1);
  EXPECT_EQ(scene->m_nTurn, 1);

  scene->triggers.clear();
  // Trigger 4 and 7 run; with all groups present from the start, group 3's area has cells marked.
  EXPECT_EQ(scene->TurnStart(1), 0);
  EXPECT_EQ(scene->triggers, (std::vector<int>{4, 7}));
  const CellGrid& area = scene->m_Grid.GroupArea(3);
  EXPECT_NE(std::count_if(area.begin(), area.end(), [](int v) { return v != 0; }), 0);

  scene->triggers.clear();
  // Trigger 5 and 8 run; the turn count reaches 2 and the turn text follows it.
  EXPECT_EQ(scene->TurnEnd(1), 0);
  EXPECT_EQ(scene->triggers, (std::vector<int>{5, 8}));
  EXPECT_EQ(scene->m_nSide, 1);
  EXPECT_EQ(scene->m_vEnemy[0]->m_bActed, 0);
  EXPECT_EQ(scene->m_nTurn, 2);
  EXPECT_EQ(g_Party.m_vStrVar[STRVAR_TURN], "2");

  scene->triggers.clear();
  EXPECT_EQ(scene->TurnStart(0), 0);
  // Trigger 0 and 7 run here.
  EXPECT_EQ(scene->triggers, (std::vector<int>{0, 7}));

  scene->triggers.clear();
  scene->actors.clear();
  EXPECT_EQ(scene->EndAction(&ally), 0);
  // The end of an action raises 2, 9 and 15, each with the acting unit, marks it acted and sets
  // the acting character's name text.
  EXPECT_EQ(scene->triggers, (std::vector<int>{2, 9, 15}));
  EXPECT_EQ(scene->actors, (std::vector<MapUnit*>{&ally, &ally, &ally}));
  EXPECT_EQ(ally.m_bActed, 1);
  EXPECT_EQ(g_Party.m_vStrVar[STRVAR_ACTCHARA], "メイジ");
}

TEST_F(MapSceneTest, AResultStopsTheChainAndSetsThePhase) {
  ScriptedMapScene* scene = AtMenu();
  scene->results[TRIG_TURN_START] = EVRES_GO_BACK;
  // Going back at the turn start sets the fade-out and the world map as the next scene.
  EXPECT_EQ(scene->TurnStart(0), EVRES_GO_BACK);
  EXPECT_EQ(scene->m_nPhase, MAP_FADEOUT);
  EXPECT_EQ(g_SceneManager.m_nNext, SCENE_WORLDMAP);
  scene->m_nPhase = MAP_PLAYER_TURN;
  scene->results = {{TRIG_STAGE_CLEAR, EVRES_CLEAR}};
  EXPECT_EQ(scene->RunEvents(nullptr, TRIG_STAGE_CLEAR), EVRES_CLEAR);
  EXPECT_EQ(scene->m_nPhase, MAP_PLAYER_TURN);  // a clear before the clear
}

// 0x04 and 0x08 reach the phase while held; the other buttons once per
// press, and 0x04 too while a list phase asks for the latch.
TEST_F(MapSceneTest, TheButtonLatchLeavesTheHeldButtonsThrough) {
  ScriptedMapScene* scene = AtMenu();
  // The handler below takes no captures, so its record and its switch are statics.
  static std::vector<int> seen;
  static bool list;
  seen.clear();
  scene->m_vPhase[MAP_PLAYER_TURN] = [](cScene* s) {
    seen.push_back(g_Input[0].m_wButton);
    static_cast<cMapScene*>(s)->m_bLatchOnce = list ? 1 : 0;
  };
  scene->m_nPhase = MAP_PLAYER_TURN;
  list = false;
  for (int i = 0; i < 3; ++i) Frame(0, 0x01 | 0x04 | 0x08);
  Frame();
  list = true;
  for (int i = 0; i < 4; ++i) Frame(0, 0x01 | 0x04 | 0x08);
  // 0x0D is every held button on the first frame, then 0x0C as 0x01 is latched, 0x00 for the empty
  // frame; with the list latch the first press passes whole, then only 0x08.
  EXPECT_EQ(seen, (std::vector<int>{0x0D, 0x0C, 0x0C, 0x00, 0x0D, 0x08, 0x08, 0x08}));
}

TEST_F(MapSceneTest, TheCursorMovesInsideTheMapAndTheViewFollows) {
  const struct {
    int x, y;
    uint16_t dir, buttons;
    // Start cell, direction and buttons, then the expected cell: one step each way, three with
    // MAPBTN_FAST, clamped to the map's edges.
    int toX, toY;
  } cases[] = {
      {4, 4, kDirLeft, 0, 3, 4},
      {4, 4, kDirRight | kDirDown, 0, 5, 5},
      {4, 4, kDirLeft | kDirRight, 0, 3, 4},  // left wins
      {4, 4, kDirUp, MAPBTN_FAST, 4, 1},
      {1, 1, kDirLeft | kDirUp, MAPBTN_FAST, 0, 0},
      {10, 8, kDirRight | kDirDown, MAPBTN_FAST, kWidth - 1, kHeight - 1},
  };
  cMapScene* scene = Enter();
  for (const auto& c : cases) {
    CursorEntry cursor;
    scene->SetCursorAt(cursor, c.x, c.y);
    Input input;
    input.m_wDir = c.dir;
    input.m_wButton = c.buttons;
    scene->MoveCursorByInput(cursor, input);
    EXPECT_EQ(cursor.nCellX, c.toX);
    EXPECT_EQ(cursor.nCellY, c.toY);
    // The view follows the cursor, so its pixel position never changes.
    EXPECT_EQ(cursor.nPixelX, 288);
    EXPECT_EQ(cursor.nPixelY, 224);
    EXPECT_EQ(scene->m_nViewX, c.toX - kCursorViewX);
    EXPECT_EQ(scene->m_nViewY, c.toY - kCursorViewY);
  }
}

TEST_F(MapSceneTest, WhoCanActAndWhoIsHostile) {
  cMapScene* scene = Enter();
  MapUnit& ally = PutAlly(scene, 0, 3, 3);
  MapUnit& enemy = *scene->m_vEnemy[0];
  MapUnit& hidden = *scene->m_vEnemy[2];
  // After entry the side is 1, so only an unacted ally can act.
  EXPECT_TRUE(scene->CanAct(&ally));
  EXPECT_FALSE(scene->CanAct(&enemy));
  EXPECT_FALSE(scene->CanAct(nullptr));
  EXPECT_TRUE(cMapScene::IsHostileTarget(&enemy, &ally));
  // The enemy of a group not yet shown is not a hostile target.
  EXPECT_FALSE(cMapScene::IsHostileTarget(&hidden, &ally));
  EXPECT_FALSE(cMapScene::IsHostileTarget(&ally, &ally));
  ally.m_bActed = 1;
  EXPECT_FALSE(scene->CanAct(&ally));
  scene->m_nSide = 0;
  EXPECT_TRUE(scene->CanAct(&enemy));
  enemy.m_bDefeated = 1;
  EXPECT_FALSE(scene->CanAct(&enemy));
  // A defeated enemy is no longer hostile.
  EXPECT_FALSE(cMapScene::IsHostileTarget(&enemy, &ally));
}

TEST_F(MapSceneTest, ADroppedCharacterLeavesNoReferenceBehind) {
  cMapScene* scene = Enter();
  MapUnit& ally = PutAlly(scene, 0, 3, 3);
  g_Stage.m_vEvent[0].m_nX = 3;
  g_Stage.m_vEvent[0].m_nY = 3;
  scene->BindHeldEvents();
  ASSERT_EQ(ally.m_lpHeldEvent, &g_Stage.m_vEvent[0]);
  scene->m_lpActor = scene->m_lpTarget = &ally;
  ASSERT_EQ(scene->m_lpLeader, &ally);
  // Dropping the character clears its cell, the ally list, the actor, target and leader, the event
  // it held and its on-map flag.
  scene->DropUnitReferences(&g_Roster[0]);
  EXPECT_EQ(scene->m_Grid.UnitAt(3, 3), nullptr);
  EXPECT_TRUE(scene->m_vAlly.empty());
  EXPECT_EQ(scene->m_lpActor, nullptr);
  EXPECT_EQ(scene->m_lpTarget, nullptr);
  EXPECT_EQ(scene->m_lpLeader, nullptr);
  EXPECT_EQ(g_Stage.m_vEvent[0].m_lpHolder, nullptr);
  EXPECT_EQ(ally.m_bOnMap, 0);
}

TEST_F(MapSceneTest, TheRunningSceneDecidesWhichBattleSkillsCanBeUsed) {
  // The system and skill tables are global; they are saved here and restored at the end so later
  // tests see them unchanged.
  const cSystem savedSystem = g_System;
  const auto savedLists = g_SkillListTable;
  g_System.m_nBattleMode = 1;
  UpdateOuterLimits();
  cSkillList list;
  list.m_vSkill.resize(2);
  list.m_vSkill[1].m_nIndex = 1;
  list.m_vSkill[1].m_nKind = 1;
  list.m_vSkill[1].m_bBattleSkill = 1;
  list.m_vSkill[1].m_nSpCost = 5;
  g_SkillListTable = {list};
  cFriend c;
  c.m_aEquipSkill = {{cAcqSkill()}};
  cAcqSkill& slot = c.m_aEquipSkill[0][0];
  slot.m_nList = 0;
  slot.m_nSkill = 1;
  c.m_aParam[STAT_SP].m_nCurrent = 4;
  EXPECT_EQ(FindBattleSkill_OneOver(c), 1);  // no map scene: always 1
  Enter();
  EXPECT_EQ(FindBattleSkill_OneOver(c), 0);  // 4 SP do not pay for it
  EXPECT_EQ(cMapScene::CanUseBattleSkill(c, slot, 0), 1);
  c.m_aParam[STAT_SP].m_nCurrent = 5;
  EXPECT_EQ(FindBattleSkill_OneOver(c), 1);
  // A weapon-kind skill is not offered, even when the SP would pay for it.
  g_SkillListTable[0].m_vSkill[1].m_nKind = SKILL_KIND_WEAPON;
  EXPECT_EQ(FindBattleSkill_OneOver(c), 0);
  g_SkillListTable = savedLists;
  g_System = savedSystem;
  UpdateOuterLimits();
}

}  // namespace
