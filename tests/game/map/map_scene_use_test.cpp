#include <gtest/gtest.h>

#include <vector>

#include "datamodel/database.h"
#include "datamodel/skill_list.h"
#include "game/rules/party.h"
#include "game/rules/skill_list_use.h"
#include "tests/game/map/play_world.h"

namespace {

using playworld::ScriptedScene;

constexpr int kAttack = 1;
constexpr int kHeal = 2;
// Rows of the unit command menu without 特殊 and 戦闘.
constexpr int kSkillRow = 2;
constexpr int kStockRow = 3;

struct PanelCall {
  int y;
  cChara* a;
  cChara* b;
  int land;
};
std::vector<PanelCall> g_panels;

void RecordPanel(SurfaceDesc*, int y, cChara& a, cChara& b, int land) {
  g_panels.push_back({y, &a, &b, land});
}

// The allies' turn with one skill list usable in the battle-skill choice,
// the map's skill and stock commands: skill 1 an attack, skill 2 a heal of
// 10 HP for 3 SP. The hero holds both (attack first); the mage, on (2, 7),
// is hurt.
class MapUseTest : public PlayWorld {
 protected:
  void SetUp() override {
    PlayWorld::SetUp();
    saved_lists_ = g_SkillListTable;
    g_panels.clear();
  }
  void TearDown() override {
    cMapScene::SetForecastPanel(nullptr);
    g_SkillListTable = saved_lists_;
    UpdateOuterLimits();
    PlayWorld::TearDown();
  }

  ScriptedScene* Start() {
    ScriptedScene* s = AtPlayerTurn();
    cSkillList list;
    list.m_vScene.assign(11, 0);
    for (int flag : {USE_AUTO_BATTLE_MAP, USE_MAP_SKILL, USE_MAP_STOCK}) list.m_vScene[flag] = 1;
    list.m_bStockLikeLearning = 0;  // any unit may use the stock
    list.m_vSkill.resize(3);
    for (int i : {kAttack, kHeal}) list.m_vSkill[i].m_nIndex = i;
    list.m_vSkill[kAttack].m_nKind = 1;
    list.m_vSkill[kAttack].m_bBattleSkill = 1;
    cSkill& heal = list.m_vSkill[kHeal];
    heal.m_nKind = 2;
    heal.m_bMapSkill = heal.m_bMapStock = 1;
    heal.m_nSpCost = 3;
    heal.m_nEffectValue = 10;
    heal.m_nDamageRate = 100;
    heal.m_bNoStatEffect = 1;
    heal.m_nHitRate = 100;
    heal.m_nStockMax = 99;
    g_SkillListTable = {list};
    UpdateOuterLimits();
    for (int i : {0, 1}) {
      cChara& c = *s->m_aRosterUnit[i].m_lpChara;
      c.m_aParam[STAT_HP].m_nValue = c.m_aParam[STAT_HP].m_nCurrent = 20;
      c.m_aParam[STAT_SP].m_nValue = c.m_aParam[STAT_SP].m_nCurrent = 10;
      c.m_aParam[4].m_nCurrent = 5;
      c.m_aEquipSkill = {{cAcqSkill(), cAcqSkill()}};
      for (int k : {0, 1}) c.m_aEquipSkill[0][k].m_nSkill = k + 1;
    }
    Mage().m_aParam[STAT_HP].m_nCurrent = 5;
    for (MapUnit* e : s->m_vEnemy) {
      s->m_Grid.ClearUnitCells(e);
      e->m_bOnMap = 0;
    }
    return s;
  }
  static cChara& Hero() { return *Scene()->m_aRosterUnit[0].m_lpChara; }
  static cChara& Mage() { return *Scene()->m_aRosterUnit[1].m_lpChara; }
  // Moves the hero from (3, 5) to (x, y) and opens the command on row.
  static void OpenCommand(int x, int y, int row) {
    CursorTo(3, 5);
    Press(MAPBTN_DECIDE);
    CursorTo(x, y);
    Press(MAPBTN_DECIDE);
    ASSERT_EQ(Scene()->m_nPhase, MAP_UNIT_MENU);
    MenuRow(row);
    Press(MAPBTN_DECIDE);
  }

  VECTOR_CLASS<cSkillList> saved_lists_;
};

// スキル: the heal chosen in the list (the attack is refused), then the
// mage beside as the target: the hero pays 3 SP, the mage gains 10 HP, the
// hero remembers the skill and its action ends.
TEST_F(MapUseTest, AHealingSkillOnAnAllyEndsTheAction) {
  ScriptedScene* s = Start();
  OpenCommand(2, 6, kSkillRow);
  ASSERT_EQ(s->m_vUnitCmd[kSkillRow], 4);
  ASSERT_EQ(s->m_nPhase, MAP_SKILL);
  EXPECT_EQ(g_Cursor.Top().nCellY, 0);
  Sounds().clear();
  Press(MAPBTN_DECIDE);  // the attack is no map heal
  EXPECT_EQ(Sounds(), std::vector<int>{3});
  Step(kDirDown);
  Press(MAPBTN_DECIDE);
  ASSERT_EQ(s->m_nStep, 3);
  EXPECT_EQ(g_Cursor.Top().nCellX, 2);
  EXPECT_EQ(g_Cursor.Top().nCellY, 6);
  Step(kDirDown);
  s->triggers.clear();
  Sounds().clear();
  Press(MAPBTN_DECIDE);
  EXPECT_EQ(Sounds(), std::vector<int>{16});
  EXPECT_EQ(Mage().m_aParam[STAT_HP].m_nCurrent, 15);
  EXPECT_EQ(Hero().m_aParam[STAT_SP].m_nCurrent, 7);
  EXPECT_EQ(Hero().m_aSkillCursor[0], 0);
  EXPECT_EQ(Hero().m_aSkillCursor[1], 1);
  EXPECT_EQ(s->m_lpTarget, &s->m_aRosterUnit[1]);
  EXPECT_EQ(s->triggers, (std::vector<int>{2, 9, 15}));
  EXPECT_EQ(s->m_aRosterUnit[0].m_bActed, 1);
  EXPECT_EQ(s->m_nPhase, MAP_PLAYER_TURN);
  EXPECT_EQ(g_Cursor.Count(), 1);
}

// ストック: the party's heal is spent on the mage; the hero's SP stays, the
// party remembers the entry and the action ends.
TEST_F(MapUseTest, AStockItemOnAnAllyIsSpent) {
  ScriptedScene* s = Start();
  g_Party.m_vStock.assign(1, HeldSkillList());
  g_Party.m_vStock[0].push_back(cHasSkill(0, kHeal, 2));
  OpenCommand(2, 6, kStockRow);
  ASSERT_EQ(s->m_nPhase, MAP_STOCK);
  Press(MAPBTN_DECIDE);
  ASSERT_EQ(s->m_nStep, 3);
  Step(kDirDown);
  Sounds().clear();
  Press(MAPBTN_DECIDE);
  EXPECT_EQ(Sounds(), std::vector<int>{16});
  EXPECT_EQ(Mage().m_aParam[STAT_HP].m_nCurrent, 15);
  EXPECT_EQ(GetHeldSkillCount(g_Party.m_vStock[0], kHeal), 1);
  EXPECT_EQ(Hero().m_aParam[STAT_SP].m_nCurrent, 10);
  EXPECT_EQ(g_Party.m_anMapStockCursor[0], 0);
  EXPECT_EQ(g_Party.m_anMapStockCursor[1], 0);
  EXPECT_EQ(s->m_aRosterUnit[0].m_bActed, 1);
  EXPECT_EQ(s->m_nPhase, MAP_PLAYER_TURN);
}

// Refusals cost nothing: a hurt ally beyond the near range, the user at
// full HP, too little SP; cancel goes back a level at a time, and a stock
// without a usable list sends the command back to the menu.
TEST_F(MapUseTest, RefusedUsesChangeNothingAndCancelGoesBack) {
  ScriptedScene* s = Start();
  Hero().m_aSkillCursor[0] = 0;
  Hero().m_aSkillCursor[1] = 1;  // the heal, remembered
  OpenCommand(3, 4, kSkillRow);
  ASSERT_EQ(s->m_nPhase, MAP_SKILL);
  EXPECT_EQ(g_Cursor.Top().nCellY, 1);
  Press(MAPBTN_DECIDE);
  ASSERT_EQ(s->m_nStep, 3);
  const int levels = g_Cursor.Count();
  for (auto [x, y] : {std::pair{2, 7}, std::pair{3, 4}}) {  // out of range, then full HP
    CursorTo(x, y);
    Sounds().clear();
    Press(MAPBTN_DECIDE);
    EXPECT_EQ(Sounds(), std::vector<int>{3});
    EXPECT_EQ(s->m_nStep, 3);
  }
  EXPECT_EQ(Mage().m_aParam[STAT_HP].m_nCurrent, 5);
  EXPECT_EQ(Hero().m_aParam[STAT_SP].m_nCurrent, 10);

  Sounds().clear();
  Press(MAPBTN_CANCEL);
  EXPECT_EQ(Sounds(), std::vector<int>{2});
  EXPECT_EQ(s->m_nStep, 1);
  EXPECT_EQ(g_Cursor.Count(), levels - 1);
  Hero().m_aParam[STAT_SP].m_nCurrent = 2;
  Sounds().clear();
  Press(MAPBTN_DECIDE);
  EXPECT_EQ(Sounds(), std::vector<int>{3});
  EXPECT_EQ(s->m_nStep, 1);
  Press(MAPBTN_CANCEL);
  EXPECT_EQ(s->m_nPhase, MAP_UNIT_MENU);
  EXPECT_EQ(s->m_nStep, 2);
  EXPECT_EQ(s->m_aRosterUnit[0].m_nY, 4);  // still on its new cell
  EXPECT_EQ(s->m_aRosterUnit[0].m_bActed, 0);

  g_SkillListTable[0].m_vScene[USE_MAP_STOCK] = 0;
  MenuRow(kStockRow);
  Sounds().clear();
  Press(MAPBTN_DECIDE);
  EXPECT_EQ(Sounds(), (std::vector<int>{1, 3}));
  EXPECT_EQ(s->m_nPhase, MAP_UNIT_MENU);
  EXPECT_EQ(s->m_nStep, 2);
}

// The list stands 16 pixels lower per line of the unit's comment, which its
// information window shows under itself; the list cursor follows.
TEST_F(MapUseTest, TheListMovesDownWithTheCommentLines) {
  const struct {
    const char* comment;
    int firstRowY;
  } cases[] = {{"", 232}, {"one line", 248}, {"a\nb\nc", 280}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.comment);
    ScriptedScene* s = Start();
    Hero().m_strComment = c.comment;
    OpenCommand(2, 6, kSkillRow);
    ASSERT_EQ(s->m_nPhase, MAP_SKILL);
    EXPECT_EQ(g_Cursor.Top().nPixelY, c.firstRowY);
    DeleteAllScenes();
  }
}

// The forecast panel of the attacker and the unit under the target cursor
// on its terrain, at y 300, only in automatic battle (after the battle
// skill was chosen) and only against the other side.
TEST_F(MapUseTest, TheBattleTargetShowsTheForecastInAutomaticBattle) {
  for (int mode : {0, 1}) {
    SCOPED_TRACE(mode);
    g_System.m_nBattleMode = mode;
    g_System.m_bShowForecast = 1;
    cMapScene::SetForecastPanel(RecordPanel);
    g_panels.clear();
    ScriptedScene* s = Start();
    MapUnit& enemy = *s->m_vEnemy[0];
    enemy.m_bOnMap = 1;
    s->m_Grid.PlaceUnit(enemy, 4, 6);
    g_Stage.Cell(4, 6) = mapworld::kRoad;
    OpenCommand(4, 5, 0);
    ASSERT_EQ(s->m_nPhase, MAP_BATTLE_TARGET);
    if (mode) Press(MAPBTN_DECIDE);  // the attack as the battle skill
    Frame();
    ASSERT_EQ(s->m_nStep, 1);
    EXPECT_TRUE(g_panels.empty());  // the cursor is on the attacker
    Step(kDirDown);
    if (!mode) {
      EXPECT_TRUE(g_panels.empty());
    } else {
      ASSERT_FALSE(g_panels.empty());
      EXPECT_EQ(g_panels.back().y, 300);
      EXPECT_EQ(g_panels.back().a, &Hero());
      EXPECT_EQ(g_panels.back().b, enemy.m_lpChara);
      EXPECT_EQ(g_panels.back().land, mapworld::kRoad);
    }
    DeleteAllScenes();
  }
}

}  // namespace
