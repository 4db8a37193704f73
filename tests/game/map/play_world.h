// The map scene played frame by frame on the small stage of map_world.h:
// a scene that records its triggers and answers them from a table, a
// stand-in battle that knocks out the fighters its script names, the
// virtual clock, and helpers that press buttons and move the map cursor.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <vector>

#include "datamodel/system.h"
#include "game/engine/battle_request.h"
#include "game/engine/cursor_class.h"
#include "game/rules/chara_play_rules.h"
#include "platform/core/clock.h"
#include "tests/game/map/map_world.h"

namespace playworld {

// Records every trigger asked for and answers with scripted results.
class ScriptedScene : public cMapScene {
 public:
  int RunEvents(MapUnit* actor, int trigger) override {
    triggers.push_back(trigger);
    actors.push_back(actor);
    const int r = results.count(trigger) ? results[trigger] : 0;
    ApplyEventResult(r, trigger);
    return r;
  }
  std::vector<int> triggers;
  std::vector<MapUnit*> actors;
  std::map<int, int> results;
};

// Who falls in the next battles, and how many were fought.
struct BattleScript {
  int allyFalls = 0;
  int enemyFalls = 0;
  int fought = 0;
};
inline BattleScript g_battle;

// A battle that is over in one frame: it marks the scripted fallen on the
// request's fighters and hands the game back to the map.
class ScriptedBattle : public cScene {
 public:
  void Init() override {}
  void FadeIn() override {}
  void FadeOut() override {}
  void Update() override {
    ++g_battle.fought;
    BattleRequest& r = g_BattleRequest;
    if (r.m_pAllyA) r.m_pAllyA->m_aPlay[kPlayDead] = g_battle.allyFalls;
    if (r.m_pEnemyB) r.m_pEnemyB->m_aPlay[kPlayDead] = g_battle.enemyFalls;
    g_SceneManager.m_bKeep = 0;
    g_SceneManager.m_nPrevious = SCENE_BATTLE;
    g_SceneManager.m_nCurrent = SCENE_MAP;
  }
};

}  // namespace playworld

class PlayWorld : public MapWorld {
 protected:
  void SetUp() override {
    MapWorld::SetUp();
    UseVirtualClock(0);
    playworld::g_battle = playworld::BattleScript{};
    g_System.m_nBattleMode = 0;
    g_System.m_bAutoTurnEnd = 0;
    g_System.m_bActAgainOnKill = 0;
    SetSceneFactory(SCENE_MAP, [] { return static_cast<cScene*>(new playworld::ScriptedScene); });
    SetSceneFactory(SCENE_BATTLE, [] { return static_cast<cScene*>(new playworld::ScriptedBattle); });
  }
  void TearDown() override {
    s_frameHook = nullptr;
    MapWorld::TearDown();
    UseRealClock();
  }

  static playworld::ScriptedScene* Scene() {
    return static_cast<playworld::ScriptedScene*>(g_SceneManager.m_pMapScene);
  }
  // Entered from the world map and through the fade-in.
  static playworld::ScriptedScene* AtPrepMenu() {
    Enter();
    EXPECT_TRUE(RunUntilPhase(MAP_PREP_MENU));
    return Scene();
  }
  // Roster character i placed on (x, y) as the preparation would.
  static MapUnit& Place(int i, int x, int y) {
    MapUnit& u = Scene()->m_aRosterUnit[i];
    u.m_bOnMap = 1;
    Scene()->m_Grid.PlaceUnit(u, x, y);
    return u;
  }
  // In the allies' first turn with roster 0 on (3, 5) and 1 on (2, 7);
  // the enemy copies stand on (5, 5) and the nearest free cell.
  static playworld::ScriptedScene* AtPlayerTurn() {
    playworld::ScriptedScene* s = AtPrepMenu();
    Place(0, 3, 5);
    Place(1, 2, 7);
    s->StartStage();
    Frame();
    s->triggers.clear();
    s->actors.clear();
    mapworld::g_requests.sounds.clear();
    return s;
  }
  // One frame of the game loop, then the frame hook (if any).
  static void Frame(uint16_t dir = 0, uint16_t buttons = 0) {
    MapWorld::Frame(dir, buttons);
    if (s_frameHook) s_frameHook();
  }
  static bool RunUntilPhase(int phase, int limit = 200) {
    for (int i = 0; i < limit; ++i) {
      cScene* scene = g_SceneManager.CurrentScene();
      if (scene && scene->m_nPhase == phase) return true;
      Frame();
    }
    return false;
  }
  // A press and a release of buttons.
  static void Press(uint16_t buttons) {
    Frame(0, buttons);
    Frame();
  }
  // One step of a direction and a release.
  static void Step(uint16_t dir) {
    Frame(dir, 0);
    Frame();
  }
  // Walks the map cursor to (x, y) one step at a time.
  static void CursorTo(int x, int y) {
    for (int i = 0; i < 40; ++i) {
      const CursorEntry& c = g_Cursor.Top();
      if (c.nCellX == x && c.nCellY == y) return;
      uint16_t dir = c.nCellX < x ? kDirRight : c.nCellX > x ? kDirLeft : 0;
      dir |= c.nCellY < y ? kDirDown : c.nCellY > y ? kDirUp : 0;
      Step(dir);
    }
    ADD_FAILURE() << "cursor did not reach " << x << ", " << y;
  }
  // Moves a menu cursor down to row.
  static void MenuRow(int row) {
    for (int i = 0; i < 20 && g_Cursor.Top().nCellY != row; ++i) Step(kDirDown);
    EXPECT_EQ(g_Cursor.Top().nCellY, row);
  }
  // Called after every frame of the helpers (a replay's checksum).
  inline static void (*s_frameHook)() = nullptr;
  static std::vector<int>& Sounds() { return mapworld::g_requests.sounds; }
  static int LastSound() { return Sounds().empty() ? -1 : Sounds().back(); }
};
