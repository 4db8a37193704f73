#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>

#include "datamodel/group_pos.h"
#include "game/rules/party.h"
#include "tests/game/map/ai_world.h"

namespace {

cMoveAI Entry(int type, int action, int range = 0) {
  cMoveAI e;
  e.m_nTarget = type;
  e.m_nAction = action;
  e.m_nRange = range;
  e.m_nSkillList = 0;
  e.m_nSkill = aiworld::kHeal;
  e.m_nGoal = 1;
  return e;
}

// The actor E (1, 2) with movement 3 on an open 8 x 5 map; allies P (1, 4)
// HP 20, Q (5, 2) HP 8 and leader, R (7, 0) HP 15 (beyond the attack
// range); fellows F (1, 0) unhurt and G (4, 3) HP 12 / 20; destination
// group 1 is the point (6, 4).
class Stage {
 public:
  Stage() : w({"........", "........", "........", "........", "........"}) {
    actor = &w.AddEnemy(1, 2);
    p = &w.AddAlly(1, 4);
    q = &w.AddAlly(5, 2);
    r = &w.AddAlly(7, 0);
    f = &w.AddEnemy(1, 0);
    g = &w.AddEnemy(4, 3);
    AiWorld::Hp(*q).m_nCurrent = 8;
    q->m_bLeader = 1;
    AiWorld::Hp(*r).m_nCurrent = 15;
    AiWorld::Hp(*g).m_nCurrent = 12;
    g_Stage.m_vGroupPos.resize(2);
    g_Stage.m_vGroupPos[1].m_vPos = {GridPoint{6, 4}};
  }
  // Runs the actor's choice with these entries after the turn's ranges.
  MapUnit* Choose(std::vector<cMoveAI> entries) {
    AiWorld::Enemy(*actor).m_aMoveAI.assign(entries.begin(), entries.end());
    w.Ranges(*actor);
    return w.Scene().AIChooseAction(*actor);
  }
  char Name(const MapUnit* u) const {
    if (!u) return '-';
    const MapUnit* all[] = {actor, p, q, r, f, g};
    return "EPQRFG"[std::find(std::begin(all), std::end(all), u) - std::begin(all)];
  }

  AiWorld w;
  MapUnit *actor, *p, *q, *r, *f, *g;
};

TEST(MapSceneAITest, EachTypeChoosesItsTargetAndDestination) {
  struct Case {
    int type, action, range;
    char target;
    int action_out, dx, dy;
  };
  const Case cases[] = {
      {0, 1, 0, 'P', 1, 1, 3},                            // nearest
      {0, 0, 0, '-', 0, 1, 3},                            // the same, only moving
      {1, 1, 0, 'Q', 1, 4, 2},                            // equal fighters: the weakest falls first
      {2, 1, 0, '-', 0, 1, 2},                            // no magical attack: nobody is scored
      {3, 1, 0, 'Q', 1, 4, 2},  {4, 1, 0, 'Q', 1, 4, 2},  // lowest HP
      {5, 1, 0, 'Q', 1, 4, 2},                            // the leader
      {5, 1, 2, '-', 0, 1, 2},                            // the leader is not next to the actor
      {0, 1, 1, 'P', 1, 1, 3},  {7, 0, 0, '-', 0, 1, 1},  // nearest fellow
      {7, 1, 0, '-', 0, 1, 2},                            // type 7 never fights
      {8, 2, 0, 'G', 2, 3, 3},                            // the most hurt fellow is healed
      {8, 2, 2, '-', 0, 1, 2},                            // ... but is not next to the actor
      {10, 0, 0, '-', 0, 4, 2},                           // toward the destination point
      {10, 2, 0, '-', 0, 1, 2}, {0, 2, 0, '-', 0, 1, 2},  // types 0 to 6 never heal
  };
  for (const Case& c : cases) {
    Stage s;
    s.w.Scene().m_nAIAction = -1;
    MapUnit* target = s.Choose({Entry(c.type, c.action, c.range)});
    SCOPED_TRACE(testing::Message() << "type " << c.type << " action " << c.action << " range " << c.range);
    EXPECT_EQ(s.Name(target), c.target);
    EXPECT_EQ(s.w.Scene().m_nAIAction, c.action_out);
    EXPECT_EQ(s.actor->m_nDestX, c.dx);
    EXPECT_EQ(s.actor->m_nDestY, c.dy);
    EXPECT_EQ(s.actor->m_bMovedOrActed, c.target != '-' || c.action == 0 ? 1 : 0);
  }
}

TEST(MapSceneAITest, AHealTargetNamesTheSkillSlotAndSelfHealStaysInPlace) {
  Stage s;
  AiWorld::Hp(*s.actor).m_nCurrent = 5;
  EXPECT_EQ(s.Choose({Entry(9, 2)}), s.actor);
  EXPECT_EQ(s.w.Scene().m_nAISkillList, 0);
  EXPECT_EQ(s.w.Scene().m_nAISkillSlot, 1);
  EXPECT_EQ(s.actor->m_nDestX, 1);
  EXPECT_EQ(s.actor->m_nDestY, 2);
  // Without SP for the heal the entry is passed over for the next one.
  AiWorld::Sp(*s.actor).m_nCurrent = 2;
  EXPECT_EQ(s.Choose({Entry(9, 2), Entry(4, 1)}), s.q);
}

TEST(MapSceneAITest, TheBestCandidateDecidesEvenWhenItIsOutOfReach) {
  Stage s;
  AiWorld::Hp(*s.r).m_nCurrent = 1;  // R is weakest but beyond the attack range
  EXPECT_EQ(s.Choose({Entry(4, 1)}), nullptr);
  EXPECT_EQ(s.actor->m_nDestX, 1);
  EXPECT_EQ(s.actor->m_nDestY, 2);
  // A fallback entry still runs; 100000 HP or more is never a choice.
  AiWorld::Hp(*s.r).m_nCurrent = 15;
  for (MapUnit* u : {s.p, s.q, s.r}) AiWorld::Hp(*u).m_nCurrent = 100000;
  s.q->m_bLeader = 0;
  EXPECT_EQ(s.Choose({Entry(4, 1), Entry(5, 1), Entry(0, 1)}), s.p);
}

// Equal scores keep the first ally of the list; a score of -100000 (HP
// 100000) is never taken, so the next entry decides.
TEST(MapSceneAITest, TiesKeepTheFirstAllyAndTheWorstScoreIsNeverTaken) {
  {
    Stage s;
    AiWorld::Hp(*s.p).m_nCurrent = 8;  // as low as Q, and earlier in the list
    EXPECT_EQ(s.Name(s.Choose({Entry(4, 1)})), 'P');
  }
  {
    Stage s;
    for (MapUnit* u : {s.p, s.q, s.r}) AiWorld::Hp(*u).m_nCurrent = 100000;
    s.w.Scene().m_nAIAction = -1;
    EXPECT_EQ(s.Choose({Entry(4, 1), Entry(10, 0)}), nullptr);
    EXPECT_EQ(s.w.Scene().m_nAIAction, 0);
    EXPECT_EQ(s.actor->m_nDestX, 4);  // toward the destination point
    EXPECT_EQ(s.actor->m_nDestY, 2);
  }
}

// Entries with conditions, tried on a self heal (the actor at HP 10 / 20).
TEST(MapSceneAITest, ConditionsAreJudgedAllOrAny) {
  struct Case {
    const char* name;
    int judge;
    void (*set)(cMoveAI&, MapUnit&);
    int accepted;
  };
  const Case cases[] = {
      {"none enabled, all", 0, [](cMoveAI&, MapUnit&) {}, 1},
      {"none enabled, any", 1, [](cMoveAI&, MapUnit&) {}, 0},
      {"HP 50 % at least 50", 0,
       [](cMoveAI& e, MapUnit&) {
         e.m_bCondStatus = 1, e.m_bCondStatPercent = 1, e.m_nCondStatValue = 50, e.m_nCondStatOp = 2;
       },
       1},
      {"HP 50 % above 50", 0,
       [](cMoveAI& e, MapUnit&) {
         e.m_bCondStatus = 1, e.m_bCondStatPercent = 1, e.m_nCondStatValue = 50, e.m_nCondStatOp = 4;
       },
       0},
      {"1 HP of 3 is 33 %", 0,
       [](cMoveAI& e, MapUnit& u) {
         AiWorld::Hp(u).m_nCurrent = 1, AiWorld::Hp(u).m_nValue = 3;
         e.m_bCondStatus = 1, e.m_bCondStatPercent = 1, e.m_nCondStatValue = 33, e.m_nCondStatOp = 0;
       },
       1},
      {"SP is 10", 0,
       [](cMoveAI& e, MapUnit&) { e.m_bCondStatus = 1, e.m_nCondStat = 1, e.m_nCondStatValue = 10; }, 1},
      {"variable 5 is 7", 0,
       [](cMoveAI& e, MapUnit&) { e.m_bCondVar = 1, e.m_nCondVar = 5, e.m_nCondVarValue = 7; }, 1},
      {"variable 5 is 8", 0,
       [](cMoveAI& e, MapUnit&) { e.m_bCondVar = 1, e.m_nCondVar = 5, e.m_nCondVarValue = 8; }, 0},
      {"not moved yet", 0, [](cMoveAI& e, MapUnit&) { e.m_bCondActed = 1; }, 0},
      {"moved", 0, [](cMoveAI& e, MapUnit& u) { e.m_bCondActed = 1, u.m_bMovedOrActed = 1; }, 1},
      {"any: false variable, true SP", 1,
       [](cMoveAI& e, MapUnit&) {
         e.m_bCondVar = 1, e.m_nCondVar = 5, e.m_nCondVarValue = 8;
         e.m_bCondStatus = 1, e.m_nCondStat = 1, e.m_nCondStatValue = 10;
       },
       1},
      {"all: false variable, true SP", 0,
       [](cMoveAI& e, MapUnit&) {
         e.m_bCondVar = 1, e.m_nCondVar = 5, e.m_nCondVarValue = 8;
         e.m_bCondStatus = 1, e.m_nCondStat = 1, e.m_nCondStatValue = 10;
       },
       0},
      {"no group", 0, [](cMoveAI& e, MapUnit&) { e.m_bCondNearGroup = 1; }, 0},
  };
  for (const Case& c : cases) {
    Stage s;
    g_Party.m_vCommon.assign(10, 0);
    g_Party.m_vCommon[5] = 7;
    AiWorld::Hp(*s.actor).m_nCurrent = 10;
    cMoveAI e = Entry(9, 2);
    e.m_bHasCond = 1;
    e.m_nJudge = c.judge;
    c.set(e, *s.actor);
    EXPECT_EQ(s.Choose({e}) == s.actor, c.accepted == 1) << c.name;
    EXPECT_EQ(AiWorld::Enemy(*s.actor).m_aMoveAI[0].m_bHeld, c.accepted) << c.name;
  }
}

TEST(MapSceneAITest, TheGroupConditionLooksForAnAllyInTheGroupsArea) {
  Stage s;
  AiWorld::Hp(*s.actor).m_nCurrent = 10;
  for (MapUnit* u : {s.actor, s.g}) u->m_bGroup = 1, u->m_nGroup = 2;
  cMoveAI e = Entry(9, 2);
  e.m_bHasCond = 1;
  e.m_bCondNearGroup = 1;
  s.w.Scene().m_Grid.BuildGroupArea(2, s.w.Scene().m_vEnemy);
  EXPECT_EQ(s.Choose({e}), s.actor);
  // Without its group flag the unit has no area.
  s.actor->m_bGroup = 0;
  EXPECT_EQ(s.Choose({e}), nullptr);
  // Nobody of the player's side active in the area.
  s.actor->m_bGroup = 1;
  for (MapUnit* u : {s.p, s.q, s.r}) u->m_bDefeated = 1;
  EXPECT_EQ(s.Choose({e}), nullptr);
}

TEST(MapSceneAITest, AOnceHeldEntryStaysAccepted) {
  for (int latch : {0, 1}) {
    Stage s;
    AiWorld::Hp(*s.actor).m_nCurrent = 10;
    g_Party.m_vCommon.assign(10, 0);
    g_Party.m_vCommon[3] = 1;
    cMoveAI e = Entry(9, 2);
    e.m_bHasCond = 1;
    e.m_bLatch = latch;
    e.m_bCondVar = 1;
    e.m_nCondVar = 3;
    e.m_nCondVarValue = 1;
    ASSERT_EQ(s.Choose({e}), s.actor);
    // The unit's own copy remembers; the condition is false from now on.
    g_Party.m_vCommon[3] = 0;
    s.w.Ranges(*s.actor);
    EXPECT_EQ(s.w.Scene().AIChooseAction(*s.actor) == s.actor, latch == 1) << "latch " << latch;
  }
}

// A destination on a wall is approached through the nearest cell the unit
// can reach; with the system's direct approach the unit heads for the wall
// itself, cannot reach it, and the entry fails.
TEST(MapSceneAITest, DirectApproachHeadsForTheChosenCellItself) {
  for (int direct : {0, 1}) {
    SCOPED_TRACE(direct);
    AiWorld w({"........", "........", "......#.", "........", "........"});
    MapUnit* actor = &w.AddEnemy(1, 2);
    g_Stage.m_vGroupPos.resize(2);
    g_Stage.m_vGroupPos[1].m_vPos = {GridPoint{6, 2}};
    g_System.m_bAIMoveSwitch = direct;
    AiWorld::Enemy(*actor).m_aMoveAI.assign(1, Entry(10, 0));
    w.Ranges(*actor);
    w.Scene().m_nAIAction = -1;
    EXPECT_EQ(w.Scene().AIChooseAction(*actor), nullptr);
    EXPECT_EQ(w.Scene().m_nAIAction, 0);
    EXPECT_EQ(actor->m_nDestX, direct ? 1 : 4);
    EXPECT_EQ(actor->m_nDestY, 2);
    EXPECT_EQ(actor->m_bMovedOrActed, direct ? 0 : 1);
    g_System.m_bAIMoveSwitch = 0;
  }
}

}  // namespace
