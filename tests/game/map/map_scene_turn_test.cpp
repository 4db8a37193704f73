#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "tests/game/map/play_world.h"

namespace {

using playworld::ScriptedScene;

cEventPage SpecialPage(int trigger, const char* name) {
  cEventPage page;
  page.m_nTrigger = trigger;
  page.m_strCommand = name;
  return page;
}

class MapTurnTest : public PlayWorld {};

// The special command follows the pages that offer it: trigger 3 to every
// unit, trigger 16 only to the unit that holds its event. Battle needs an
// active enemy on one of the four neighbouring cells.
TEST_F(MapTurnTest, TheUnitMenuOffersWhatTheUnitCanDo) {
  const struct {
    const char* what;
    int trigger;         // special page's trigger, -1 for none
    int heldByActor;     // the page's event is held by the acting unit
    int enemyX, enemyY;  // where the nearest enemy stands
    int enemyDefeated;
    std::vector<int> commands;
    const char* special;
  } cases[] = {
      {"no page, enemy beside", -1, 0, 4, 5, 0, {1, 2, 3, 4, 5}, ""},
      {"ally page", TRIG_ALLY_SPECIAL, 0, 4, 5, 0, {0, 1, 2, 3, 4, 5}, "話す"},
      {"holder page, held by the unit", TRIG_HOLDER_SPECIAL, 1, 4, 5, 0, {0, 1, 2, 3, 4, 5}, "話す"},
      {"holder page, held by another", TRIG_HOLDER_SPECIAL, 0, 4, 5, 0, {1, 2, 3, 4, 5}, ""},
      {"enemy diagonal", -1, 0, 4, 4, 0, {2, 3, 4, 5}, ""},
      {"enemy beside but fallen", -1, 0, 4, 5, 1, {2, 3, 4, 5}, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ScriptedScene* s = AtPlayerTurn();
    MapUnit& actor = s->m_aRosterUnit[0];
    MapUnit& other = s->m_aRosterUnit[1];
    g_Stage.m_vEvent.resize(1);
    g_Stage.m_vEvent[0].m_vPage.clear();
    if (c.trigger >= 0) g_Stage.m_vEvent[0].m_vPage.push_back(SpecialPage(c.trigger, "話す"));
    g_Stage.m_vEvent[0].m_lpHolder = c.heldByActor ? &actor : &other;
    for (MapUnit* e : s->m_vEnemy) s->m_Grid.ClearUnitCells(e);
    MapUnit& enemy = *s->m_vEnemy[0];
    s->m_Grid.PlaceUnit(enemy, c.enemyX, c.enemyY);
    enemy.m_bDefeated = c.enemyDefeated;
    s->BuildUnitMenu(&actor);
    EXPECT_EQ(std::vector<int>(s->m_vUnitCmd.begin(), s->m_vUnitCmd.end()), c.commands);
    EXPECT_EQ(s->m_strSpecialName, c.special);
    DeleteAllScenes();
  }
}

// Move, open the menu, cancel: the unit goes back where it stood and the
// destination can be chosen again; out of range is refused.
TEST_F(MapTurnTest, CancellingTheCommandMenuUndoesTheMove) {
  ScriptedScene* s = AtPlayerTurn();
  MapUnit& mage = s->m_aRosterUnit[1];
  CursorTo(2, 7);
  Press(MAPBTN_DECIDE);
  ASSERT_EQ(s->m_nPhase, MAP_UNIT_MENU);
  EXPECT_EQ(s->m_lpActor, &mage);

  CursorTo(2, 1);  // six cells away, movement 3
  Press(MAPBTN_DECIDE);
  EXPECT_EQ(LastSound(), 3);
  EXPECT_EQ(s->m_nStep, 1);

  CursorTo(4, 6);
  Press(MAPBTN_DECIDE);
  EXPECT_EQ(s->m_nStep, 2);
  EXPECT_EQ(mage.m_nX, 4);
  EXPECT_EQ(mage.m_nY, 6);
  EXPECT_EQ(s->m_Grid.UnitAt(4, 6), &mage);

  Press(MAPBTN_CANCEL);
  EXPECT_EQ(s->m_nStep, 1);
  EXPECT_EQ(mage.m_nX, 2);
  EXPECT_EQ(mage.m_nY, 7);
  EXPECT_EQ(s->m_Grid.UnitAt(4, 6), nullptr);
  EXPECT_EQ(g_Cursor.Top().nCellX, 2);
  EXPECT_EQ(g_Cursor.Top().nCellY, 7);
  EXPECT_EQ(mage.m_bActed, 0);

  Press(MAPBTN_CANCEL);
  EXPECT_EQ(s->m_nPhase, MAP_PLAYER_TURN);
  EXPECT_EQ(g_Cursor.Count(), 1);
}

// Decide on the free cursor: an ally that may act opens its move, an
// enemy shows its range, an ally that acted is refused, an empty cell
// opens the map menu; cancel there comes back.
TEST_F(MapTurnTest, TheFreeCursorPicksByWhatIsUnderIt) {
  ScriptedScene* s = AtPlayerTurn();
  MapUnit& enemy = *s->m_vEnemy[0];
  CursorTo(enemy.m_nX, enemy.m_nY);
  Press(MAPBTN_DECIDE);
  EXPECT_EQ(s->m_nPhase, MAP_PLAYER_TURN);
  EXPECT_EQ(s->m_nStep, 3);
  EXPECT_EQ(s->m_Grid.IsUnitOnGrid(enemy, s->m_Grid.MoveGrid()), 1);
  Press(MAPBTN_CANCEL);
  EXPECT_EQ(s->m_nStep, 1);
  EXPECT_EQ(g_Cursor.Top().nCellX, enemy.m_nX);

  s->m_aRosterUnit[0].m_bActed = 1;
  CursorTo(3, 5);
  Sounds().clear();
  Press(MAPBTN_DECIDE);
  EXPECT_EQ(Sounds(), std::vector<int>{3});
  EXPECT_EQ(s->m_nPhase, MAP_PLAYER_TURN);

  CursorTo(8, 8);
  Press(MAPBTN_DECIDE);
  EXPECT_EQ(s->m_nPhase, MAP_MAP_MENU);
  EXPECT_EQ(g_Cursor.Count(), 2);
  Press(MAPBTN_CANCEL);
  EXPECT_EQ(s->m_nPhase, MAP_PLAYER_TURN);
  EXPECT_EQ(g_Cursor.Top().nCellX, 8);
  EXPECT_EQ(g_Cursor.Top().nCellY, 8);
}

// Search puts the cursor on the first ally still to act, or leaves it on
// the view when every ally has acted.
TEST_F(MapTurnTest, SearchFindsTheNextAllyToAct) {
  ScriptedScene* s = AtPlayerTurn();
  for (int allActed : {0, 1}) {
    SCOPED_TRACE(allActed);
    s->m_aRosterUnit[0].m_bActed = 1;
    s->m_aRosterUnit[1].m_bActed = allActed;
    s->m_nViewX = 1;
    s->m_nViewY = 0;
    g_Cursor.Push(0);
    s->SetPhase(MAP_SEARCH);
    Frame();
    EXPECT_EQ(s->m_nPhase, MAP_PLAYER_TURN);
    EXPECT_EQ(g_Cursor.Count(), 1);
    const CursorEntry& c = g_Cursor.Top();
    EXPECT_EQ(c.nCellX, allActed ? 1 + kCursorViewX : 2);
    EXPECT_EQ(c.nCellY, allActed ? kCursorViewY : 7);
  }
}

// The end-turn question opens on "やっぱりやめる"; the first row ends the
// turn with its triggers and hands over to the enemies.
TEST_F(MapTurnTest, EndingTheTurnFromTheMapMenu) {
  ScriptedScene* s = AtPlayerTurn();
  s->m_aRosterUnit[1].m_bActed = 1;
  CursorTo(8, 8);
  Press(MAPBTN_DECIDE);
  MenuRow(3);
  Press(MAPBTN_DECIDE);
  ASSERT_EQ(s->m_nPhase, MAP_TURN_END);
  Frame();
  EXPECT_EQ(g_Cursor.Top().nCellY, 1);
  Press(MAPBTN_DECIDE);
  EXPECT_EQ(s->m_nPhase, MAP_MAP_MENU);
  EXPECT_TRUE(s->triggers.empty());

  MenuRow(3);
  Press(MAPBTN_DECIDE);
  Frame();
  Step(kDirUp);
  Press(MAPBTN_DECIDE);
  EXPECT_EQ(s->triggers, (std::vector<int>{1, 8, 4, 7}));
  EXPECT_TRUE(s->m_nPhase == MAP_ENEMY_TURN_NEXT || s->m_nPhase == MAP_ENEMY_AI) << s->m_nPhase;
  EXPECT_EQ(s->m_nSide, 0);
  EXPECT_EQ(s->m_aRosterUnit[1].m_bActed, 0);
  EXPECT_EQ(g_Cursor.Count(), 1);
}

// The map menu's ルール and ストック come back to the map menu.
TEST_F(MapTurnTest, TheMapMenuWindowsReturnToIt) {
  ScriptedScene* s = AtPlayerTurn();
  CursorTo(8, 8);
  Press(MAPBTN_DECIDE);
  for (int row : {1, 2}) {
    SCOPED_TRACE(row);
    MenuRow(row);
    Press(MAPBTN_DECIDE);
    EXPECT_EQ(s->m_nPhase, row == 1 ? MAP_RULES_FROM_MENU : MAP_STOCK_VIEW);
    Frame();
    Press(MAPBTN_CANCEL);
    EXPECT_EQ(s->m_nPhase, MAP_MAP_MENU);
    EXPECT_EQ(g_Cursor.Count(), 2);
    EXPECT_EQ(g_Cursor.Top().nCellY, row);
  }
}

}  // namespace
