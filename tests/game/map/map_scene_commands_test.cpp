#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "datamodel/database.h"
#include "datamodel/skill_list.h"
#include "game/rules/party.h"
#include "game/rules/skill_list_use.h"
#include "tests/game/map/play_world.h"

namespace {

using playworld::ScriptedScene;

class MapCommandsTest : public PlayWorld {
 protected:
  // Only the first enemy stays, on (x, y).
  static MapUnit& OneEnemyAt(ScriptedScene* s, int x, int y) {
    for (MapUnit* e : s->m_vEnemy) {
      s->m_Grid.ClearUnitCells(e);
      e->m_bOnMap = 0;
    }
    MapUnit& enemy = *s->m_vEnemy[0];
    enemy.m_bOnMap = 1;
    s->m_Grid.PlaceUnit(enemy, x, y);
    return enemy;
  }
  // Picks the ally on (x, y), moves it to (tx, ty) and opens its menu.
  static void MoveAndOpenMenu(int x, int y, int tx, int ty) {
    CursorTo(x, y);
    Press(MAPBTN_DECIDE);
    CursorTo(tx, ty);
    Press(MAPBTN_DECIDE);
    ASSERT_EQ(Scene()->m_nPhase, MAP_UNIT_MENU);
    ASSERT_EQ(Scene()->m_nStep, 2);
  }
};

// 戦闘 against the enemy beside: only a hostile unit of the near range is
// taken, the request names both fighters and the target's terrain, the
// battle-start triggers run and the battle scene takes over; the enemy
// falls, the after-battle chain and the end of action run, and the unit
// may act again.
TEST_F(MapCommandsTest, ABattleFromTheMenuRunsToTheEndOfTheAction) {
  g_System.m_bActAgainOnKill = 1;
  playworld::g_battle.enemyFalls = 1;
  ScriptedScene* s = AtPlayerTurn();
  MapUnit& enemy = OneEnemyAt(s, 5, 5);
  g_Stage.Cell(5, 5) = mapworld::kRoad;
  MapUnit& hero = s->m_aRosterUnit[0];
  MoveAndOpenMenu(3, 5, 4, 5);
  ASSERT_EQ(s->m_vUnitCmd[0], UNITCMD_BATTLE);
  Press(MAPBTN_DECIDE);
  ASSERT_EQ(s->m_nPhase, MAP_BATTLE_TARGET);
  Frame();
  EXPECT_EQ(g_Cursor.Top().nCellX, 4);

  for (int tx : {4, 6}) {  // itself, then a cell beyond the near range
    CursorTo(tx, 5);
    Sounds().clear();
    Press(MAPBTN_DECIDE);
    EXPECT_EQ(Sounds(), std::vector<int>{3});
  }
  CursorTo(5, 5);
  Press(MAPBTN_DECIDE);
  Frame();
  const BattleRequest& r = g_BattleRequest;
  EXPECT_EQ(r.m_bTraining, 0);
  EXPECT_EQ(r.m_pAllyA, hero.m_lpChara);
  EXPECT_EQ(r.m_pEnemyB, enemy.m_lpChara);
  EXPECT_EQ(r.m_pAllyB, nullptr);
  EXPECT_EQ(r.m_pEnemyA, nullptr);
  EXPECT_EQ(r.m_nLand, mapworld::kRoad);
  EXPECT_EQ(r.m_bAttackA, 1);
  EXPECT_EQ(s->triggers, (std::vector<int>{10, 17}));
  EXPECT_EQ(g_Party.m_vStrVar[STRVAR_BTLFRIEND], "ヒーロー");
  EXPECT_EQ(g_Party.m_vStrVar[STRVAR_BTLENEMY], "ゴブリン");
  EXPECT_EQ(s->m_nPhase, MAP_FADEOUT);
  EXPECT_EQ(g_SceneManager.m_nNext, SCENE_BATTLE);

  s->triggers.clear();
  ASSERT_TRUE(RunUntilPhase(MAP_PLAYER_TURN));
  EXPECT_EQ(playworld::g_battle.fought, 1);
  EXPECT_EQ(s->triggers, (std::vector<int>{11, 18, 12, 19, 2, 9, 15}));
  EXPECT_EQ(enemy.m_bDefeated, 1);
  EXPECT_EQ(hero.m_nX, 4);
  EXPECT_EQ(hero.m_bActed, 0);  // acts again after the knock-out
  EXPECT_EQ(s->m_bActAgain, 0);
}

// The enemy the hero fells leaves its cell empty for the rest of the turn:
// the cursor finds nobody there and the mage walks onto it.
TEST_F(MapCommandsTest, AnAllyWalksOntoTheCellOfAFallenEnemy) {
  playworld::g_battle.enemyFalls = 1;
  ScriptedScene* s = AtPlayerTurn();
  MapUnit& enemy = OneEnemyAt(s, 4, 6);
  MapUnit& mage = s->m_aRosterUnit[1];
  MoveAndOpenMenu(3, 5, 3, 6);
  ASSERT_EQ(s->m_vUnitCmd[0], UNITCMD_BATTLE);
  Press(MAPBTN_DECIDE);
  Frame();
  CursorTo(4, 6);
  Press(MAPBTN_DECIDE);
  ASSERT_TRUE(RunUntilPhase(MAP_PLAYER_TURN));
  ASSERT_EQ(enemy.m_bDefeated, 1);
  Frame();

  CursorTo(4, 6);
  EXPECT_EQ(s->UnitAtCursor(), nullptr);
  CursorTo(2, 7);
  Press(MAPBTN_DECIDE);
  ASSERT_EQ(s->m_nPhase, MAP_UNIT_MENU);
  CursorTo(4, 6);
  Sounds().clear();
  Press(MAPBTN_DECIDE);
  EXPECT_EQ(Sounds(), std::vector<int>{1});
  EXPECT_EQ(s->m_nStep, 2);
  EXPECT_EQ(mage.m_nX, 4);
  EXPECT_EQ(mage.m_nY, 6);
  EXPECT_EQ(s->m_Grid.UnitAt(4, 6), &mage);
}

// 待機 ends the action; with the automatic turn end the last ally's wait
// ends the turn and pauses a second of the virtual clock before the
// enemies, without it the free cursor comes back at once.
TEST_F(MapCommandsTest, WaitingEndsTheActionAndMayEndTheTurn) {
  for (int automatic : {0, 1}) {
    SCOPED_TRACE(automatic);
    g_System.m_bAutoTurnEnd = automatic;
    ScriptedScene* s = AtPlayerTurn();
    OneEnemyAt(s, 9, 1);
    s->m_aRosterUnit[1].m_bActed = 1;
    MoveAndOpenMenu(3, 5, 3, 5);  // its own cell
    ASSERT_EQ(s->m_vUnitCmd[0], UNITCMD_BATTLE + 1);
    const DWORD before = timeGetTime();
    Press(MAPBTN_DECIDE);
    const DWORD paused = timeGetTime() - before;
    EXPECT_EQ(s->m_aRosterUnit[0].m_bActed, automatic ? 0 : 1);  // the turn end clears it
    if (automatic) {
      EXPECT_EQ(s->triggers, (std::vector<int>{2, 9, 15, 1, 8, 4, 7}));
      EXPECT_EQ(s->m_nPhase, MAP_ENEMY_TURN_NEXT);
      EXPECT_GE(paused, 1000u);
    } else {
      EXPECT_EQ(s->triggers, (std::vector<int>{2, 9, 15}));
      EXPECT_EQ(s->m_nPhase, MAP_PLAYER_TURN);
      EXPECT_EQ(paused, 0u);
    }
    EXPECT_EQ(g_Cursor.Count(), 1);
    EXPECT_EQ(g_Party.m_vStrVar[STRVAR_ACTCHARA], "ヒーロー");
    DeleteAllScenes();
  }
}

// 特殊 runs its two triggers and ends the action; a result of its events
// takes over before the end of action.
TEST_F(MapCommandsTest, TheSpecialCommandRunsItsTriggers) {
  for (int result : {EVRES_NONE, EVRES_CLEAR}) {
    SCOPED_TRACE(result);
    g_Stage.m_vEvent.resize(1);
    g_Stage.m_vEvent[0].m_vPage.assign(1, cEventPage());
    g_Stage.m_vEvent[0].m_vPage[0].m_nTrigger = TRIG_ALLY_SPECIAL;
    g_Stage.m_vEvent[0].m_vPage[0].m_strCommand = "調べる";
    ScriptedScene* s = AtPlayerTurn();
    OneEnemyAt(s, 9, 1);
    s->results[TRIG_ALLY_SPECIAL] = result;
    MoveAndOpenMenu(3, 5, 3, 4);
    ASSERT_EQ(s->m_vUnitCmd[0], UNITCMD_SPECIAL);
    EXPECT_EQ(s->m_strSpecialName, "調べる");
    Press(MAPBTN_DECIDE);
    Frame();
    if (result) {
      EXPECT_EQ(s->triggers, (std::vector<int>{3, TRIG_STAGE_CLEAR}));  // the clear follows at once
      EXPECT_EQ(s->m_nPhase, MAP_STAGE_CLEAR);
    } else {
      EXPECT_EQ(s->triggers, (std::vector<int>{3, 16, 2, 9, 15}));
      EXPECT_EQ(s->m_nPhase, MAP_PLAYER_TURN);
    }
    EXPECT_EQ(s->actors[0], &s->m_aRosterUnit[0]);
    DeleteAllScenes();
  }
}

// 装備 in manual battle is refused and the menu stays open.
TEST_F(MapCommandsTest, EquipIsRefusedInManualBattle) {
  ScriptedScene* s = AtPlayerTurn();
  OneEnemyAt(s, 9, 1);
  MoveAndOpenMenu(3, 5, 3, 6);
  MenuRow(1);  // 待機, 装備, ...
  ASSERT_EQ(s->m_vUnitCmd[1], 3);
  Sounds().clear();
  Press(MAPBTN_DECIDE);
  EXPECT_EQ(Sounds(), (std::vector<int>{1, 3}));
  EXPECT_EQ(s->m_nPhase, MAP_UNIT_MENU);
  EXPECT_EQ(s->m_nStep, 2);
  EXPECT_EQ(g_Cursor.Top().nCellY, 1);
  EXPECT_EQ(s->m_aRosterUnit[0].m_nY, 6);
}

// An enemy's battle names the ally it attacks as the ally-side fighter.
TEST_F(MapCommandsTest, AnEnemysBattleNamesTheFightersBySide) {
  ScriptedScene* s = AtPlayerTurn();
  MapUnit& enemy = OneEnemyAt(s, 4, 5);
  s->m_nSide = 0;
  s->m_lpActor = &enemy;
  s->m_lpTarget = &s->m_aRosterUnit[0];
  s->SetPhase(MAP_BATTLE_START);
  Frame();
  EXPECT_EQ(g_Party.m_vStrVar[STRVAR_BTLFRIEND], "ヒーロー");
  EXPECT_EQ(g_Party.m_vStrVar[STRVAR_BTLENEMY], "ゴブリン");
  EXPECT_EQ(s->actors, (std::vector<MapUnit*>{&enemy, &enemy}));
  EXPECT_EQ(g_SceneManager.m_nNext, SCENE_BATTLE);
}

// Automatic battle: 戦闘 first chooses the battle skill (with the SP test)
// and cancelling that choice brings back the skill selected before; 待機
// chooses without the SP test and ends the action.
TEST_F(MapCommandsTest, AutomaticBattleChoosesTheBattleSkill) {
  g_System.m_nBattleMode = 1;
  ScriptedScene* s = AtPlayerTurn();
  // The skills come after the set-up: the fixture's enemies learn none.
  const auto savedLists = g_SkillListTable;
  cSkillList list;
  list.m_vScene.assign(11, 0);
  list.m_vScene[USE_AUTO_BATTLE_MAP] = 1;
  list.m_vSkill.resize(3);
  for (int i : {1, 2}) {
    list.m_vSkill[i].m_nIndex = i;
    list.m_vSkill[i].m_nKind = 1;
    list.m_vSkill[i].m_bBattleSkill = 1;
  }
  list.m_vSkill[1].m_nSpCost = 5;
  g_SkillListTable = {list};
  UpdateOuterLimits();
  cFriend& hero = g_Roster[0];
  hero.m_aEquipSkill = {{cAcqSkill(), cAcqSkill()}};
  for (int i : {0, 1}) hero.m_aEquipSkill[0][i].m_nSkill = i + 1;
  hero.m_aEquipSkill[0][1].m_bBattleSkill = 1;
  auto selected = [&hero] {
    int l = -1, slot = -1;
    GetBattleSkillPos(hero, &l, &slot);
    return slot;
  };

  s->m_aRosterUnit[0].m_lpChara->m_aParam[STAT_SP].m_nCurrent = 4;
  OneEnemyAt(s, 4, 6);
  MoveAndOpenMenu(3, 5, 4, 5);
  Press(MAPBTN_DECIDE);  // 戦闘
  ASSERT_EQ(s->m_nPhase, MAP_BATTLE_TARGET);
  ASSERT_EQ(s->m_nStep, 2);
  Sounds().clear();
  Press(MAPBTN_DECIDE);  // skill 1 costs 5 SP
  EXPECT_EQ(Sounds(), std::vector<int>{3});
  s->m_aRosterUnit[0].m_lpChara->m_aParam[STAT_SP].m_nCurrent = 5;
  Press(MAPBTN_DECIDE);
  EXPECT_EQ(s->m_nStep, 1);
  EXPECT_EQ(selected(), 0);
  Press(MAPBTN_CANCEL);
  EXPECT_EQ(s->m_nStep, 2);
  Press(MAPBTN_CANCEL);
  EXPECT_EQ(s->m_nPhase, MAP_UNIT_MENU);
  EXPECT_EQ(selected(), 1);  // the skill selected before

  s->m_aRosterUnit[0].m_lpChara->m_aParam[STAT_SP].m_nCurrent = 0;
  MenuRow(1);  // 待機
  Press(MAPBTN_DECIDE);
  ASSERT_EQ(s->m_nPhase, MAP_WAIT);
  Sounds().clear();
  Press(MAPBTN_DECIDE);  // skill 1 without the SP test
  EXPECT_EQ(Sounds(), std::vector<int>{7});
  EXPECT_EQ(selected(), 0);
  EXPECT_EQ(s->m_aRosterUnit[0].m_bActed, 1);
  EXPECT_EQ(s->m_nPhase, MAP_PLAYER_TURN);
  g_SkillListTable = savedLists;
  UpdateOuterLimits();
}

}  // namespace
