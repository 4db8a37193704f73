#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "datamodel/end_cond.h"
#include "game/engine/sound_effects.h"
#include "game/rules/party.h"
#include "tests/game/map/play_world.h"
#include "tests/support/temp_folder.h"

namespace {

using playworld::ScriptedScene;

class MapPrepareTest : public PlayWorld {
 protected:
  // From the preparation menu into command `row`.
  static void Open(int row) {
    MenuRow(row);
    Press(MAPBTN_DECIDE);
  }
  static MapUnit* At(int x, int y) { return Scene()->m_Grid.UnitAt(x, y); }
  static cEndCond Cond(int target, int x, int y, int showGroup = 0) {
    cEndCond c;
    c.m_nTarget = target;
    c.m_nX = x;
    c.m_nY = y;
    c.m_nCharaId = 9;  // no enemy carries it
    c.m_nGroupPos = 1;
    c.m_nShowGroupPosNum = showGroup;
    return c;
  }
};

// 配置: a chosen character goes onto a start cell, moves when placed again,
// and a character placed on an occupied start cell sends that one back;
// other cells and force-placed characters are refused.
TEST_F(MapPrepareTest, PlacingOnTheStartCells) {
  ScriptedScene* s = AtPrepMenu();
  MapUnit& hero = s->m_aRosterUnit[0];
  MapUnit& mage = s->m_aRosterUnit[1];
  Open(0);
  ASSERT_EQ(s->m_nPhase, MAP_PLACE);
  Press(MAPBTN_DECIDE);  // roster slot 0
  ASSERT_EQ(s->m_nStep, 2);
  CursorTo(2, 7);
  Press(MAPBTN_DECIDE);
  EXPECT_EQ(At(2, 7), &hero);
  CursorTo(3, 7);
  Press(MAPBTN_DECIDE);
  EXPECT_EQ(At(3, 7), &hero);
  EXPECT_EQ(At(2, 7), nullptr);
  Sounds().clear();
  CursorTo(4, 7);
  Press(MAPBTN_DECIDE);
  EXPECT_EQ(Sounds(), std::vector<int>{3});

  Press(MAPBTN_CANCEL);
  Step(kDirRight);
  Press(MAPBTN_DECIDE);  // roster slot 1
  CursorTo(3, 7);
  Press(MAPBTN_DECIDE);
  EXPECT_EQ(At(3, 7), &mage);
  EXPECT_EQ(hero.m_bOnMap, 0);

  Press(MAPBTN_CANCEL);
  mage.m_bForced = 1;
  Sounds().clear();
  Press(MAPBTN_DECIDE);  // the forced one cannot be chosen
  Step(kDirLeft);
  Step(kDirRight);
  Step(kDirRight);
  Press(MAPBTN_DECIDE);  // slot 2 is empty
  EXPECT_EQ(Sounds(), (std::vector<int>{3, 3}));
  EXPECT_EQ(s->m_nStep, 1);
  Press(MAPBTN_CANCEL);
  EXPECT_EQ(s->m_nPhase, MAP_PREP_MENU);
  EXPECT_EQ(g_Cursor.Count(), 1);
  EXPECT_TRUE(s->m_vAlly.empty());  // allies join only when the stage starts
}

// While an ally is chosen the cursor frame sits on the roster cell under the
// cursor and follows it, and the menu keeps its cursor of the level below.
TEST_F(MapPrepareTest, ChoosingAnAllyFramesItsRosterCell) {
  AtPrepMenu();
  Open(0);
  ASSERT_EQ(Scene()->m_nPhase, MAP_PLACE);
  const uint32_t frame = mapworld::AccessoryColour(0, 32);
  auto at = [](int x, int y) { return ddtest::PixelAt(&lpDTCon->backBuffer, x, y) & 0xFFFFFF; };
  struct Case {
    uint16_t dir;
    int col, row;
  };
  for (const Case& c : {Case{0, 0, 0}, Case{kDirRight, 1, 0}, Case{kDirDown, 1, 1}}) {
    if (c.dir) Step(c.dir);
    const int x = 208 + 32 * c.col, y = 192 + 32 * c.row;
    EXPECT_EQ(at(x + 1, y + 1), frame) << c.col << "," << c.row;
    EXPECT_EQ(at(x + 30, y + 30), frame) << c.col << "," << c.row;
  }
  EXPECT_NE(at(208 + 1, 192 + 1), frame) << "the frame left the first cell";
  EXPECT_NE(at(1, 1), frame) << "no frame on the map's corner";
  EXPECT_EQ(at(32 + 8, 192 + 8), mapworld::AccessoryColour(80, 0)) << "the menu's cursor";
}

// The map's units and the roster window are drawn in one frame; in battle
// mode 1 a press of 0x20 switches the skill icons once, with one sound.
TEST_F(MapPrepareTest, TheRosterWindowLeavesTheDisplaySwitchToTheMap) {
  AtPrepMenu();
  g_System.m_nBattleMode = 1;
  g_Party.m_bSkillIcon = 0;
  Sounds().clear();
  Press(MAPBTN_DISPLAY1);
  EXPECT_EQ(g_Party.m_bSkillIcon, 1);
  EXPECT_EQ(Sounds(), std::vector<int>{5});
  g_System.m_nBattleMode = 0;
}

// The map cursor of the preparation steps sounds as it does in the allies'
// turn: the cursor sound (slot 0) once per moved axis.
TEST_F(MapPrepareTest, TheMapCursorSoundsInThePreparation) {
  ScriptedScene* s = AtPrepMenu();
  const auto u32 = [](unsigned v) {
    return std::string{char(v), char(v >> 8), char(v >> 16), char(v >> 24)};
  };
  const std::string fmt =
      std::string("\x01\x00\x01\x00", 4) + u32(22050) + u32(22050) + std::string("\x01\x00\x08\x00", 4);
  const std::string body = "WAVEfmt " + u32(16) + fmt + "data" + u32(8) + std::string(8, '\x40');
  TempFolder::Write("cursor.wav", "RIFF" + u32(static_cast<unsigned>(body.size())) + body);
  ASSERT_TRUE(DS_Init(nullptr, 22050, 8, 1));
  g_SoundSlots.assign(1, SoundSlot{});
  ASSERT_TRUE(DSLoadSound(g_SoundSlots[0], "cursor.wav", 4, 0));
  const struct {
    int row;      // preparation command
    int decides;  // presses that reach the map cursor
    int phase;
  } cases[] = {{0, 1, MAP_PLACE}, {1, 0, MAP_SWAP_PLACED}, {2, 0, MAP_UNPLACE}, {3, 0, MAP_VIEW_MAP}};
  for (const auto& c : cases) {
    Open(c.row);
    for (int i = 0; i < c.decides; ++i) Press(MAPBTN_DECIDE);
    ASSERT_EQ(s->m_nPhase, c.phase);
    const int before = g_SoundSlots[0].next;
    Step(kDirRight | kDirDown);
    EXPECT_EQ((g_SoundSlots[0].next - before + 4) % 4, 2) << c.row;
    while (s->m_nPhase != MAP_PREP_MENU) Press(MAPBTN_CANCEL);
  }
}

// 位置変更 swaps two start cells or moves into an empty one; 取り消し takes
// an ally off; force-placed units and enemies stay.
TEST_F(MapPrepareTest, SwappingAndRemoving) {
  ScriptedScene* s = AtPrepMenu();
  MapUnit& hero = s->m_aRosterUnit[0];
  MapUnit& mage = s->m_aRosterUnit[1];
  s->PlaceOnStart(&hero, 2, 7);
  Open(1);
  ASSERT_EQ(s->m_nPhase, MAP_SWAP_PLACED);
  CursorTo(2, 7);
  Press(MAPBTN_DECIDE);
  CursorTo(3, 7);
  Press(MAPBTN_DECIDE);
  EXPECT_EQ(At(3, 7), &hero);
  EXPECT_EQ(At(2, 7), nullptr);
  s->PlaceOnStart(&mage, 2, 7);
  Press(MAPBTN_DECIDE);
  CursorTo(2, 7);
  Press(MAPBTN_DECIDE);
  EXPECT_EQ(At(3, 7), &mage);
  EXPECT_EQ(At(2, 7), &hero);
  EXPECT_EQ(g_Cursor.Count(), 2);

  mage.m_bForced = 1;
  Sounds().clear();
  CursorTo(3, 7);
  Press(MAPBTN_DECIDE);
  EXPECT_EQ(Sounds(), std::vector<int>{3});
  Press(MAPBTN_CANCEL);
  ASSERT_EQ(s->m_nPhase, MAP_PREP_MENU);

  Open(2);
  ASSERT_EQ(s->m_nPhase, MAP_UNPLACE);
  Sounds().clear();
  for (auto cell : {GridPoint{3, 7}, GridPoint{5, 5}, GridPoint{8, 8}, GridPoint{2, 7}}) {
    CursorTo(cell.x, cell.y);
    Press(MAPBTN_DECIDE);
  }
  EXPECT_EQ(Sounds(), (std::vector<int>{3, 3, 3, 1}));
  EXPECT_EQ(hero.m_bOnMap, 0);
  EXPECT_EQ(At(3, 7), &mage);
}

// 攻略開始 needs the leader on the map; the start gathers the placed
// roster characters after the event-placed allies and starts the turn.
TEST_F(MapPrepareTest, StartingNeedsTheLeader) {
  ScriptedScene* s = AtPrepMenu();
  MapUnit& hero = s->m_aRosterUnit[0];
  MapUnit& mage = s->m_aRosterUnit[1];
  s->PlaceOnStart(&mage, 2, 7);
  Open(5);
  Frame();
  EXPECT_EQ(s->m_nPhase, MAP_START_ATTACK);
  EXPECT_EQ(s->m_nStep, 1);
  Press(MAPBTN_DECIDE);
  ASSERT_EQ(s->m_nPhase, MAP_PREP_MENU);

  MapUnit guest;
  guest.m_bOnMap = 1;
  s->m_vAlly.push_back(&guest);
  s->PlaceOnStart(&hero, 3, 7);
  Open(5);
  Frame();
  EXPECT_EQ(g_Cursor.Top().nCellY, 1);
  Step(kDirUp);
  s->triggers.clear();
  Press(MAPBTN_DECIDE);
  EXPECT_EQ(s->m_vAlly, (std::vector<MapUnit*>{&guest, &hero, &mage}));
  EXPECT_EQ(s->triggers, (std::vector<int>{0, 7}));
  EXPECT_EQ(s->m_nPhase, MAP_PLAYER_TURN);
  s->m_vAlly.erase(s->m_vAlly.begin());
}

// 引き返す asks, then sets the went-back flag and leaves for the world map
// without any event.
TEST_F(MapPrepareTest, GoingBackToTheWorldMap) {
  ScriptedScene* s = AtPrepMenu();
  s->triggers.clear();
  Open(6);
  Frame();
  Press(MAPBTN_DECIDE);  // "やっぱりやめる"
  ASSERT_EQ(s->m_nPhase, MAP_PREP_MENU);
  EXPECT_EQ(g_Party.m_bWentBack, 0);
  Open(6);
  Frame();
  Step(kDirUp);
  Press(MAPBTN_DECIDE);
  EXPECT_EQ(g_Party.m_bWentBack, 1);
  EXPECT_EQ(g_SceneManager.m_nNext, SCENE_WORLDMAP);
  EXPECT_EQ(s->m_nPhase, MAP_FADEOUT);
  EXPECT_TRUE(s->triggers.empty());
}

// The conditions window's cursor passes over headings and empty rows; a
// condition with a target puts the map cursor there (the view's cell for a
// missing enemy), one without is refused; cancel returns to the menu.
TEST_F(MapPrepareTest, TheRulesWindowPointsAtTheConditions) {
  g_Stage.m_vWinCond = {Cond(4, 8, 8), Cond(0, 0, 0)};
  g_Stage.m_vLoseCond.clear();
  g_Stage.m_vOtherCond = {Cond(2, 0, 0), Cond(3, 0, 0, 1)};
  ScriptedScene* s = AtPrepMenu();
  s->m_nViewX = 1;
  s->m_nViewY = 1;
  Open(4);
  Frame();
  EXPECT_EQ(g_Cursor.Top().nCellY, 1);
  const struct {
    uint16_t dir;
    int row, x, y;  // x -1: refused, -2: the view's cell
  } steps[] = {
      {0, 1, 8, 8},         {kDirDown, 2, -1, 0}, {kDirDown, 13, -2, 0},
      {kDirDown, 14, 2, 7}, {kDirDown, 1, 8, 8},  {kDirUp, 14, 2, 7},
  };
  for (const auto& st : steps) {
    SCOPED_TRACE(st.row);
    if (st.dir) Step(st.dir);
    EXPECT_EQ(g_Cursor.Top().nCellY, st.row);
    Sounds().clear();
    const int viewX = s->m_nViewX + kCursorViewX, viewY = s->m_nViewY + kCursorViewY;
    Press(MAPBTN_DECIDE);
    if (st.x == -1) {
      EXPECT_EQ(Sounds(), std::vector<int>{3});
      EXPECT_EQ(s->m_nStep, 1);
      continue;
    }
    EXPECT_EQ(s->m_nStep, 3);
    EXPECT_EQ(g_Cursor.Top().nCellX, st.x == -2 ? viewX : st.x);
    EXPECT_EQ(g_Cursor.Top().nCellY, st.x == -2 ? viewY : st.y);
    Press(MAPBTN_CANCEL);
  }
  Press(MAPBTN_CANCEL);
  EXPECT_EQ(s->m_nPhase, MAP_PREP_MENU);
  EXPECT_EQ(s->m_nStep, 1);

  g_Stage.m_vWinCond.clear();
  g_Stage.m_vOtherCond.clear();
  Open(4);
  Frame();
  Step(kDirDown);
  EXPECT_EQ(g_Cursor.Top().nCellY, 1);  // every row when there is none
  Sounds().clear();
  Press(MAPBTN_DECIDE);
  EXPECT_EQ(Sounds(), std::vector<int>{3});
}

}  // namespace
