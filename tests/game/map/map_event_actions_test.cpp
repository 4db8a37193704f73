// The event actions' handlers on the stage map, called as the event thread
// calls them, frame after frame until they finish.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "datamodel/tables.h"
#include "game/battle/battle_chara.h"
#include "game/engine/battle_request.h"
#include "game/engine/cursor_class.h"
#include "game/engine/scene_manager.h"
#include "game/map/map_scene.h"
#include "game/rules/chara_play_rules.h"
#include "game/rules/value_helpers.h"
#include "tests/game/map/event_world.h"

namespace {

using namespace eventworld;

const char kPlaceAllyError[] = "イベントエラー！\n「味方の強制配置」は「ステージ開始前」のみ有効です。";
const char kStartPosError[] = "イベントエラー！\n「初期位置の変更」は「ステージ開始前」のみ有効です。";
const char kGoBackError[] = "イベントエラー！\n「引き返す」は「ステージ開始前」のみ有効です。";

class MapEventActionsTest : public EventWorld {
 protected:
  void SetUp() override {
    EventWorld::SetUp();
    event_ = Event(3, 4, {Page(TRIG_TURN_START)});
  }
  // Runs the action under the trigger as the event thread would; the
  // number of calls until it finished.
  int Run(const cEventAct& act, int trigger = TRIG_TURN_START) {
    action_ = act;
    scene_->m_nTrigger = trigger;
    scene_->m_lpEvent = &event_;
    scene_->m_lpPage = &event_.m_vPage[0];
    scene_->m_lpAct = &action_;
    scene_->m_nActStep = 0;
    int calls = 1;
    while (!scene_->RunCurrentAction() && calls < 10000) ++calls;
    return calls;
  }
  const CursorEntry& Cursor() { return g_Cursor.Top(); }
  MapUnit* Enemy(int i) { return scene_->m_vEnemy[static_cast<size_t>(i)]; }

  cEvent event_;
  cEventAct action_;
};

TEST_F(MapEventActionsTest, AWaitCountsFramesAtTheFrameRate) {
  for (int rate : {60, 30}) {
    SCOPED_TRACE(rate);
    g_SceneManager.SetFrameRate(rate);
    EXPECT_EQ(Run(Act(3, {10})), rate + 1);  // the last call only finishes
  }
  EXPECT_EQ(Run(Act(3, {0})), 1);
}

TEST_F(MapEventActionsTest, TheMapCursorGoesToItsCell) {
  const struct {
    const char* what;
    std::vector<int> p;
    int x, y;
  } cases[] = {
      {"the event's cell", {0, 0, 0, 0}, 3, 4},
      {"the leader is not on the map", {1, 0, 0, 0}, 3, 4},
      {"the group's reference cell", {2, 1, 0, 0}, 2, 7},
      {"a cell", {3, 0, 6, 1}, 6, 1},
      {"no such choice", {7, 0, 9, 9}, 6, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Run(Act(4, c.p));
    EXPECT_EQ(Cursor().nCellX, c.x);
    EXPECT_EQ(Cursor().nCellY, c.y);
    EXPECT_EQ(scene_->m_nViewX, c.x - kCursorViewX);
    EXPECT_EQ(scene_->m_nViewY, c.y - kCursorViewY);
  }
}

TEST_F(MapEventActionsTest, AWarpMovesTheTargetAndItsEventUnlessTheCellIsTaken) {
  MapUnit& mage = PutAlly(1, 1, 1);
  cEvent held = Event(1, 1, {Page(0)});
  held.m_bHeld = 1;
  SetEvents({held});
  scene_->m_vCondition = {&mage};
  Run(Act(5, {0, 4, 2, 0}));
  EXPECT_EQ(scene_->m_Grid.UnitAt(4, 2), &mage);
  EXPECT_EQ(scene_->m_Grid.UnitAt(1, 1), nullptr);
  EXPECT_EQ(g_Stage.m_vEvent[0].m_nX, 4);
  EXPECT_EQ(g_Stage.m_vEvent[0].m_nY, 2);
  Run(Act(5, {0, Enemy(0)->m_nX, Enemy(0)->m_nY, 0}));
  EXPECT_EQ(mage.m_nX, 4);
  EXPECT_EQ(mage.m_nY, 2);
  // The leader only while on the map.
  Run(Act(5, {1, 6, 2, 0}));
  EXPECT_EQ(scene_->m_Grid.UnitAt(6, 2), nullptr);
  MapUnit& hero = PutAlly(0, 0, 9);
  Run(Act(5, {1, 6, 2, 0}));
  EXPECT_EQ(scene_->m_Grid.UnitAt(6, 2), &hero);
}

// Enemy 2 belongs to hidden group 3 and stands on (8, 2).
TEST_F(MapEventActionsTest, EnemyGroupsComeAndGo) {
  MapUnit* orc = Enemy(2);
  ASSERT_EQ(orc->m_nGroup, 3);
  ASSERT_FALSE(orc->m_bOnMap);
  MapUnit& mage = PutAlly(1, 8, 2);
  // Refused on a taken cell.
  Run(Act(6, {3, 1, 1}));
  EXPECT_FALSE(orc->m_bOnMap);
  EXPECT_TRUE(scene_->IsGroupAppeared(3));
  // Off and on again, now to the nearest free cell.
  Run(Act(6, {3, 0, 0}));
  Run(Act(6, {3, 1, 0}));
  ASSERT_TRUE(orc->m_bOnMap);
  EXPECT_EQ(scene_->m_Grid.UnitAt(orc->m_nX, orc->m_nY), orc);
  EXPECT_EQ(std::abs(orc->m_nX - 8) + std::abs(orc->m_nY - 2), 1);
  EXPECT_EQ(scene_->m_Grid.UnitAt(8, 2), &mage);
  // On again does nothing, even for a member that has fallen meanwhile.
  const int x = orc->m_nX, y = orc->m_nY;
  orc->m_bOnMap = 0;
  Run(Act(6, {3, 1, 0}));
  EXPECT_FALSE(orc->m_bOnMap);
  orc->m_bOnMap = 1;
  Run(Act(6, {3, 0, 0}));
  EXPECT_FALSE(orc->m_bOnMap);
  EXPECT_EQ(scene_->m_Grid.UnitAt(x, y), nullptr);
  EXPECT_FALSE(scene_->IsGroupAppeared(3));
}

// A boss of a later group carries its "beaten" event from the start: when
// its group appears (next to an ally on its cell) the event goes along, and
// winning the fight against it runs the event.
TEST_F(MapEventActionsTest, AnEnemyOfALaterGroupCarriesItsEventOnceItAppears) {
  MapUnit* orc = Enemy(2);
  cEvent held = Event(8, 2, {Page(TRIG_HOLDER_BATTLE_WON, {Count(1)})});
  held.m_bHeld = 1;
  SetEvents({held});
  ASSERT_EQ(orc->m_lpHeldEvent, &g_Stage.m_vEvent[0]);
  MapUnit& mage = PutAlly(1, 8, 3);
  Run(Act(6, {3, 1, 0}));
  ASSERT_TRUE(orc->m_bOnMap);
  EXPECT_EQ(g_Stage.m_vEvent[0].m_nX, orc->m_nX);
  EXPECT_EQ(g_Stage.m_vEvent[0].m_nY, orc->m_nY);
  g_BattleRequest = BattleRequest{};
  g_BattleRequest.m_pAllyA = mage.m_lpChara;
  g_BattleRequest.m_pEnemyB = orc->m_lpChara;
  scene_->RunEvents(nullptr, TRIG_HOLDER_BATTLE_WON);
  g_BattleRequest = BattleRequest{};
  EXPECT_EQ(Common(1), 1);
}

TEST_F(MapEventActionsTest, CopiesGoInAheadOfTheirSources) {
  Run(Act(6, {3, 1, 0}), TRIG_STAGE_START);
  MapUnit* orc = Enemy(2);
  ASSERT_TRUE(orc->m_bOnMap);
  orc->m_lpChara->m_aParam[STAT_HP].m_nCurrent = 3;
  const size_t before = scene_->m_vEnemy.size();
  // Copy mode 0 takes over the HP; the source's cell is taken, so the copy
  // goes next to it.
  Run(Act(7, {3, 0, 0}));
  ASSERT_EQ(scene_->m_vEnemy.size(), before + 1);
  MapUnit* copy = Enemy(2);
  EXPECT_EQ(Enemy(3), orc);
  EXPECT_TRUE(copy->m_bOnMap);
  EXPECT_FALSE(copy->m_bGroup);
  EXPECT_EQ(copy->m_lpChara->m_aParam[STAT_HP].m_nCurrent, 3);
  EXPECT_EQ(orc->m_bActed, 1);
  // With the refusal flag the taken cell keeps the copy off the map, and
  // the source has not acted for it.
  orc->m_bActed = 0;
  Run(Act(7, {3, 1, 1}));
  ASSERT_EQ(scene_->m_vEnemy.size(), before + 2);
  EXPECT_FALSE(Enemy(3)->m_bOnMap);
  EXPECT_EQ(Enemy(4), orc);
  EXPECT_EQ(orc->m_bActed, 0);
}

TEST_F(MapEventActionsTest, AlliesArePlacedOnlyAtTheStageStart) {
  g_Roster[1].m_nId = 2;
  g_FriendTable.resize(3);
  g_FriendTable[2].m_nId = 2;
  g_FriendTable[2].m_nClass = 1;
  g_FriendTable[2].m_bRandomName = 0;
  g_FriendTable[2].m_strName = "ゲスト";
  // From the party onto (4, 4), twice: once in the ally list.
  Run(Act(8, {2, 1, 0, 4, 4, 0}), TRIG_STAGE_START);
  Run(Act(8, {2, 1, 0, 4, 4, 0}), TRIG_STAGE_START);
  MapUnit& mage = scene_->m_aRosterUnit[1];
  EXPECT_EQ(scene_->m_Grid.UnitAt(4, 4), &mage);
  EXPECT_EQ(mage.m_bForced, 1);
  EXPECT_EQ(scene_->m_vAlly, std::vector<MapUnit*>{&mage});
  EXPECT_EQ(StrVar(STRVAR_CHARA), "メイジ");
  // A guest from the ally table onto this event's cell.
  Run(Act(8, {2, 0, 1, 0, 0, 1}), TRIG_STAGE_START);
  ASSERT_EQ(scene_->m_vAlly.size(), 2u);
  MapUnit* guest = scene_->m_vAlly[1];
  EXPECT_EQ(scene_->m_Grid.UnitAt(3, 4), guest);
  EXPECT_EQ(&scene_->m_lGuest.back(), guest->m_lpChara);
  EXPECT_EQ(guest->m_bJoinAfterClear, 1);
  EXPECT_EQ(StrVar(STRVAR_CHARA), "ゲスト");
  // Outside the map nothing is made.
  Run(Act(8, {2, 0, 0, 40, 4, 0}), TRIG_STAGE_START);
  EXPECT_EQ(scene_->m_lGuest.size(), 1u);
  // Another trigger: silent in play, reported in test play.
  Run(Act(8, {2, 0, 0, 5, 0, 0}), TRIG_TURN_START);
  EXPECT_TRUE(BoxTexts().empty());
  g_bTestPlay = 1;
  Run(Act(8, {2, 0, 0, 5, 0, 0}), TRIG_TURN_START);
  EXPECT_EQ(BoxTexts(), std::vector<std::string>{kPlaceAllyError});
  EXPECT_EQ(scene_->m_lGuest.size(), 1u);
}

TEST_F(MapEventActionsTest, TheStartPositionAndGoingBackOnlyAtTheStageStart) {
  g_Stage.m_vGroupPos.resize(3);
  g_Stage.m_vGroupPos[2].m_nCenterX = 9;
  g_Stage.m_vGroupPos[2].m_nCenterY = 8;
  g_bTestPlay = 1;
  Run(Act(9, {2}), TRIG_TURN_START);
  Run(Act(26), TRIG_TURN_END);
  EXPECT_EQ(g_Stage.m_nStartGroup, 1);
  EXPECT_EQ(scene_->m_nEventResult, EVRES_NONE);
  EXPECT_EQ(BoxTexts(), (std::vector<std::string>{kStartPosError, kGoBackError}));
  Run(Act(9, {2}), TRIG_STAGE_START);
  EXPECT_EQ(g_Stage.m_nStartGroup, 2);
  EXPECT_EQ(scene_->m_lpStartGroup, &g_Stage.m_vGroupPos[2]);
  EXPECT_EQ(Cursor().nCellX, 9);
  EXPECT_EQ(Cursor().nCellY, 8);
}

TEST_F(MapEventActionsTest, VariablesChipsAndGraphics) {
  event_.m_nReserved = 999990;
  Run(Act(10, {kOpAdd, 50}));
  EXPECT_EQ(event_.m_nReserved, 999999);
  Run(Act(13, {6}));
  EXPECT_EQ(event_.m_vPage[0].m_nGraphic, 6);
  // Below the event: one cell. Every road cell (row 0) becomes a wall.
  Run(Act(12, {3, 0, 0, mapworld::kWall, 0}));
  EXPECT_EQ(g_Stage.Cell(3, 5), mapworld::kWall);
  Run(Act(12, {0, 1, mapworld::kRoad, mapworld::kWall, 0}));
  int walls = 0;
  for (int y = 0; y < mapworld::kHeight; ++y)
    for (int x = 0; x < mapworld::kWidth; ++x) walls += g_Stage.Cell(x, y) == mapworld::kWall;
  EXPECT_EQ(walls, mapworld::kWidth + 2);
  // Above an event in row 0: nothing.
  event_.m_nY = 0;
  Run(Act(12, {2, 0, 0, mapworld::kGrass, 0}));
  EXPECT_EQ(g_Stage.Cell(3, 0), mapworld::kWall);
  // A position group's cells.
  Run(Act(12, {6, 0, 0, mapworld::kRoad, 1}));
  EXPECT_EQ(g_Stage.Cell(2, 7), mapworld::kRoad);
  EXPECT_EQ(g_Stage.Cell(3, 7), mapworld::kRoad);
}

TEST_F(MapEventActionsTest, AStatusFromACharacterFailsForSeveralTargets) {
  MapUnit& hero = PutAlly(0, 1, 1);
  MapUnit& mage = PutAlly(1, 2, 1);
  for (MapUnit* u : {&hero, &mage}) {
    u->m_lpChara->m_aParam[STAT_HP].m_nValue = 50;
    u->m_lpChara->m_aParam[STAT_HP].m_nCurrent = 20;
    u->m_lpChara->m_aParam[STAT_SP].m_nCurrent = 30;
  }
  scene_->m_vCondition = {&hero, &mage};
  // HP := the character's SP.
  const cEventAct fromStatus = Act(16, {0, 0, 0, 0, 0, kOpSet, 2, 0, 0, 0, 0, 0, 0, 1, 0, 0});
  Run(fromStatus);
  EXPECT_TRUE(BoxTexts().empty());
  g_bTestPlay = 1;
  Run(fromStatus);
  EXPECT_EQ(BoxTexts().size(), 1u);
  EXPECT_EQ(hero.m_lpChara->m_aParam[STAT_HP].m_nCurrent, 20);
  // One target: it works; HP - 99 stops at 1.
  scene_->m_vCondition = {&mage};
  Run(fromStatus);
  EXPECT_EQ(mage.m_lpChara->m_aParam[STAT_HP].m_nCurrent, 30);
  Run(Act(16, {0, 0, 0, 0, 0, kOpSub, 0, 99, 0, 0, 0, 0, 0, 0, 0, 0}));
  EXPECT_EQ(mage.m_lpChara->m_aParam[STAT_HP].m_nCurrent, 1);
  // A status action on the event's variable needs no target.
  Run(Act(16, {1, 1, 0, 0, 0, kOpSet, 0, 42, 0, 0, 0, 0, 0, 0, 0, 0}));
  EXPECT_EQ(event_.m_nReserved, 42);
}

TEST_F(MapEventActionsTest, LearningSkipsEnemies) {
  g_Party.EnsureStringVars();
  g_Party.m_vStrVar[STRVAR_SKILL] = "前";
  scene_->m_vCondition = {Enemy(0), Enemy(1)};
  Run(Act(18, {0, 1}));
  EXPECT_EQ(StrVar(STRVAR_SKILL), "前");
}

// In automatic battles a status action that lowers a target's SP makes it
// check its battle skill again: one it can no longer pay for gives way to
// the class's attack skill. SP that rises changes nothing.
TEST_F(MapEventActionsTest, LoweredSPMakesTheTargetCheckItsBattleSkill) {
  MapUnit& hero = PutAlly(0, 1, 1);
  cChara& c = *hero.m_lpChara;
  g_System.m_nBattleMode = 1;
  cSkillList list;
  list.m_vScene.assign(11, 1);
  list.m_vSkill.resize(3);
  for (int i : {1, 2}) {
    list.m_vSkill[i].m_nIndex = i;
    list.m_vSkill[i].m_nKind = 0;
    list.m_vSkill[i].m_bBattleSkill = 1;
  }
  list.m_vSkill[1].m_nSpCost = 5;
  g_SkillListTable = {list};
  ASSERT_LT(static_cast<size_t>(c.m_nClass), g_ClassTable.size());
  cClass& cls = g_ClassTable[static_cast<size_t>(c.m_nClass)];
  cls.m_bNoAttack = 0;
  cls.m_nAttackList = 0;
  cls.m_nAttackSkill = 2;
  UpdateOuterLimits();
  auto selected = [&c] {
    int l = -1, slot = -1;
    GetBattleSkillPos(c, &l, &slot);
    return slot;
  };
  auto equipFirst = [&c] {
    c.m_aEquipSkill = {{cAcqSkill(), cAcqSkill()}};
    for (int i : {0, 1}) c.m_aEquipSkill[0][i].m_nSkill = i + 1;
    c.m_aEquipSkill[0][0].m_bBattleSkill = 1;
  };
  scene_->m_vCondition = {&hero};
  // SP 30 := 3: skill 1 (5 SP) can no longer be paid for.
  equipFirst();
  c.m_aParam[STAT_SP].m_nValue = 30;
  c.m_aParam[STAT_SP].m_nCurrent = 30;
  Run(Act(16, {0, 0, 0, 0, 1, kOpSet, 0, 3, 0, 0, 0, 0, 0, 0, 0, 0}));
  EXPECT_EQ(c.m_aParam[STAT_SP].m_nCurrent, 3);
  EXPECT_EQ(selected(), 1);
  // SP 3 + 1: no check, the unpayable skill stays selected.
  equipFirst();
  Run(Act(16, {0, 0, 0, 0, 1, kOpAdd, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0}));
  EXPECT_EQ(c.m_aParam[STAT_SP].m_nCurrent, 4);
  EXPECT_EQ(selected(), 0);
  g_System.m_nBattleMode = 0;
}

// An ally of the condition list learns the skill and names it in "SKILL".
TEST_F(MapEventActionsTest, AnAllyLearnsTheSkill) {
  cSkillList list;
  list.m_vSkill.resize(2);
  list.m_vSkill[1].m_nIndex = 1;
  list.m_vSkill[1].m_strName = "火球";
  list.m_vSkill[1].m_nSense = 0;
  g_SkillListTable = {list};
  UpdateOuterLimits();
  MapUnit& hero = PutAlly(0, 1, 1);
  // One open slot, and sense enough for the skill's category.
  hero.m_lpChara->m_aEquipSkill = {{cAcqSkill()}};
  hero.m_lpChara->m_aEquipSkill[0][0].m_Slot.m_bAllClassCateg = 1;
  hero.m_lpChara->m_aSense = {{5}};
  // Skill 1 of list 0 in a slot or in reserve.
  auto holds = [&hero] {
    for (const auto* lists : {&hero.m_lpChara->m_aEquipSkill, &hero.m_lpChara->m_aReserveSkill})
      if (!lists->empty())
        for (const cAcqSkill& entry : (*lists)[0])
          if (entry.m_nSkill == 1) return true;
    return false;
  };
  ASSERT_FALSE(holds());
  g_Party.EnsureStringVars();
  g_Party.m_vStrVar[STRVAR_SKILL] = "前";
  scene_->m_vCondition = {Enemy(0), &hero};
  Run(Act(18, {0, 1}));
  EXPECT_TRUE(holds());
  EXPECT_EQ(StrVar(STRVAR_SKILL).rfind("#P", 0), 0u);
  EXPECT_NE(StrVar(STRVAR_SKILL).find("火球"), std::string::npos);
}

TEST_F(MapEventActionsTest, APartyMemberLeavingTakesItsUnitOffTheMap) {
  g_Roster[1].m_nId = 2;
  g_FriendTable.resize(3);
  MapUnit& mage = PutAlly(1, 2, 2);
  Run(Act(23, {2, -1}));
  EXPECT_EQ(scene_->m_Grid.UnitAt(2, 2), nullptr);
  EXPECT_FALSE(mage.m_bOnMap);
  EXPECT_TRUE(scene_->m_vAlly.empty());
  EXPECT_EQ(g_Roster[1].m_nClass, 0);
}

// An ally who joins the party during the stage and is then placed moves
// with its own class: movement 6, flying.
TEST_F(MapEventActionsTest, AnAllyJoiningDuringTheStageMovesWithItsClass) {
  g_ClassTable.resize(3);
  g_ClassTable[2].m_nMove = 6;
  g_ClassTable[2].m_bFly = 1;
  g_FriendTable.resize(6);
  g_FriendTable[5].m_nId = 5;
  g_FriendTable[5].m_nClass = 2;
  g_FriendTable[5].m_bRandomName = 0;
  g_FriendTable[5].m_strName = "ハヤブサ";
  Run(Act(23, {5, 1}), TRIG_STAGE_START);
  ASSERT_EQ(g_Roster[2].m_nId, 5);
  Run(Act(8, {5, 1, 0, 4, 4, 0}), TRIG_STAGE_START);
  MapUnit& hawk = scene_->m_aRosterUnit[2];
  ASSERT_EQ(scene_->m_Grid.UnitAt(4, 4), &hawk);
  EXPECT_EQ(hawk.m_nMove, 6);
  EXPECT_EQ(hawk.m_bFly, 1);
  EXPECT_EQ(scene_->m_lpLeader, &scene_->m_aRosterUnit[0]);
}

TEST_F(MapEventActionsTest, ResultsAndMoneyThroughTheirHandlers) {
  EXPECT_EQ(Run(Act(24)), 1);
  EXPECT_EQ(scene_->m_nEventResult, EVRES_CLEAR);
  Run(Act(25));
  EXPECT_EQ(scene_->m_nEventResult, EVRES_GAME_OVER);
  scene_->m_nEventResult = EVRES_NONE;
  Run(Act(26), TRIG_STAGE_START);
  EXPECT_EQ(scene_->m_nEventResult, EVRES_GO_BACK);
  EXPECT_EQ(g_Party.m_bWentBack, 1);
  EXPECT_EQ(Run(Act(0)), 1);
}

}  // namespace

// A guest that falls in a battle becomes a fallen party member only when
// its placement lets it join the party after the clear; a placed party
// member always does.
TEST_F(MapEventActionsTest, OnlyGuestsThatJoinAreRecordedAsFallen) {
  g_Roster[1].m_nId = 2;
  g_FriendTable.resize(3);
  g_FriendTable[2].m_nId = 2;
  g_FriendTable[2].m_nClass = 1;
  g_FriendTable[2].m_bRandomName = 0;
  g_System.m_bReviveAfterClear = 0;
  Run(Act(8, {2, 0, 0, 4, 4, 0}), TRIG_STAGE_START);  // stays a guest
  Run(Act(8, {2, 0, 0, 6, 4, 1}), TRIG_STAGE_START);  // joins after the clear
  Run(Act(8, {2, 1, 0, 8, 4, 0}), TRIG_STAGE_START);  // the party's own
  ASSERT_EQ(scene_->m_vAlly.size(), 3u);
  const int recorded[] = {0, 1, 1};
  for (size_t i = 0; i < 3; ++i) {
    g_Party.m_vFallen.clear();
    cBattleChara fighter;
    fighter.SetupFromChara(*scene_->m_vAlly[i]->m_lpChara);
    fighter.m_nDown = 1;
    RenewMapChara(fighter, 0);
    EXPECT_EQ(static_cast<int>(g_Party.m_vFallen.size()), recorded[i]) << i;
  }
}
