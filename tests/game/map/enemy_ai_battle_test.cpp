/*
 * Exercises SimulatedBattleValue and the attack-usability checks on a duel between one enemy and
 * one ally in a four-cell row. Duel fixes the system rates so that the hit chance is 100 + skill -
 * reaction percent with no critical hits, and it sets the actor's parameter 2 to 100. Value writes
 * the actor's parameter 6 and the target's parameter 7 before each call, and skip then reads 0
 * when the pair was scored and 1 when it was passed over.
 */
#include "game/map/enemy_ai_battle.h"

#include <gtest/gtest.h>

#include "datamodel/database.h"
#include "tests/game/map/ai_world.h"

namespace {

// Plain numbers: hit = 100 + skill - reaction, no critical, damage = attack.
struct Duel {
  Duel() : w({"...."}) {
    g_System.m_nBattleMode = 0;
    g_System.m_dHitRate = 1.0;
    g_System.m_dCritRate = 0.0;
    g_System.m_dAtkRate = 1.0;
    g_System.m_dDefRate = 0.0;
    // Time rule: 100 a tick toward each action of 1000, for 1000 ticks.
    g_System.m_nTurnMode = 0;
    g_System.m_nBattleTime = 1000;
    g_System.m_anAgiRate[0] = g_System.m_anAgiRate[1] = 100;
    g_System.m_nAgiBase = 95;
    UpdateOuterLimits();
    actor = w.AddEnemy(0, 0).m_lpChara;
    target = w.AddAlly(1, 0).m_lpChara;
    Set(actor, 2, 100);
  }
  // Value and current alike: setting a fighter up recomputes the current.
  static void Set(cChara* c, int i, int v) { c->m_aParam[i].m_nValue = c->m_aParam[i].m_nCurrent = v; }
  int Value(int skill, int reaction, int type = 1) {
    Set(actor, 6, skill);
    Set(target, 7, reaction);
    // skip is reset before each call so a 0 or 1 left from the previous call cannot satisfy a
    // check.
    skip = -1;
    return SimulatedBattleValue(*actor, *target, 0, type, &skip);
  }
  AiWorld w;
  cChara* actor;
  cChara* target;
  int skip = -1;
};

TEST(EnemyAIBattleTest, TheHitFactorIsThePercentageCappedAtOne) {
  Duel d;
  const int full = d.Value(50, 50);  // 100 %
  EXPECT_EQ(d.skip, 0);
  // At a full hit factor the value is 100 * actions - 20, so the action count can be recovered
  // from it: a value of 180 means 2 actions.
  const int actions = (full + 20) / 100;
  ASSERT_GE(actions, 1);
  ASSERT_EQ(full, 100 * actions - 20);
  EXPECT_EQ(d.Value(50, 51), 99 * actions - 20);  // 99 %: 0.99
  EXPECT_EQ(d.Value(100, 50), full);              // 150 %: still 1.0
}

TEST(EnemyAIBattleTest, ACandidateWithoutAUsableAttackIsSkipped) {
  Duel d;
  d.Value(50, 50, 2);  // the class attack is physical
  EXPECT_EQ(d.skip, 1);
  // Kind 1 makes the class attack magical. After that, type 1 is skipped and type 3 is scored.
  g_SkillListTable[0].m_vSkill[aiworld::kAttack].m_nKind = 1;
  EXPECT_EQ(CanUseMagicalAttack(*d.actor), 1);
  EXPECT_EQ(CanUsePhysicalAttack(*d.actor), 0);
  d.Value(50, 50, 1);
  EXPECT_EQ(d.skip, 1);
  d.Value(50, 50, 3);
  EXPECT_EQ(d.skip, 0);
}

TEST(EnemyAIBattleTest, InAutomaticBattleTheAttackMustBePayable) {
  Duel d;
  g_System.m_nBattleMode = 1;
  UpdateOuterLimits();
  g_SkillListTable[0].m_vSkill[aiworld::kAttack].m_nSpCost = 4;
  d.actor->m_aParam[STAT_SP].m_nCurrent = 3;
  EXPECT_EQ(CanUsePhysicalAttack(*d.actor), 0);
  d.actor->m_aParam[STAT_SP].m_nCurrent = 4;
  EXPECT_EQ(CanUsePhysicalAttack(*d.actor), 1);
  // Without a selected battle skill nobody is scored.
  d.Value(50, 50);
  EXPECT_EQ(d.skip, 1);
  d.actor->m_aEquipSkill[0][0].m_bBattleSkill = 1;
  d.Value(50, 50);
  EXPECT_EQ(d.skip, 0);
  d.actor->m_aParam[STAT_SP].m_nCurrent = 3;
  d.Value(50, 50);
  EXPECT_EQ(d.skip, 1);
}

}  // namespace
