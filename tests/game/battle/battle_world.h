// A small world for the battle tests: one skill list, class 1 whose attack
// skill always hits for attack - defence, an ally "Hero" and an enemy
// "Goblin", a money variable and the system values of a fight. Every
// global touched is restored when the test ends.
#pragma once

#include <gtest/gtest.h>

#include "datamodel/database.h"
#include "datamodel/land.h"
#include "datamodel/media.h"
#include "datamodel/stage.h"
#include "datamodel/system.h"
#include "game/engine/battle_request.h"
#include "game/rules/party.h"
#include "tests/datamodel/model_fixture.h"

// Skills of list 0.
enum { kStrike = 1, kGuard, kHeal, kRewind, kBolt, kSword, kSkillCount };

// A fixture on top of ModelTest that fills world_'s skill list 0 and class 1, swaps in fresh
// g_System and g_Stage values, and restores the saved ones in TearDown. Derived fixtures call
// BattleWorld::SetUp first and BattleWorld::TearDown last, as CharaWindowsTest does.
class BattleWorld : public ModelTest {
 protected:
  void SetUp() override {
    ModelTest::SetUp();
    // kSkillCount is one past kSword, so it covers every skill id from kStrike to kSword that
    // Skill() indexes below.
    MakeWorld(1, kSkillCount);
    cSkill& strike = Skill(kStrike);
    strike.m_nKind = 0;
    strike.m_nSubject = 1;
    strike.m_nHitRate = 100;
    strike.m_nDamageRate = 100;
    cSkill& guard = Skill(kGuard);
    guard.m_nKind = 3;
    guard.m_nHitRate = 100;
    guard.m_nEffectValue = 5;
    guard.m_nDamageRate = 80;
    // The chained assignment sets both flags to 1.
    guard.m_bBattleSkill = guard.m_bBattleQuick = 1;
    cSkill& bolt = Skill(kBolt);
    bolt.m_nKind = 1;
    bolt.m_nSubject = 1;
    bolt.m_nHitRate = 100;
    bolt.m_nEffectValue = 10;
    bolt.m_nDamageRate = 100;
    bolt.m_nSpCost = 4;
    bolt.m_bBattleSkill = 1;
    cSkill& rewind = Skill(kRewind);
    rewind.m_nKind = 4;
    rewind.m_nSubject = 2;
    rewind.m_nHitRate = 100;
    rewind.m_nEffectValue = -1;
    rewind.m_bBattleSkill = 1;
    Skill(kSword).m_nKind = SKILL_KIND_WEAPON;
    world_.classes[1].m_nAttackList = 0;
    world_.classes[1].m_nAttackSkill = kStrike;
    world_.classes[1].m_nExpRate = 100;

    // The old value is kept for TearDown, then replaced by a default cSystem so settings left by
    // an earlier test cannot leak into this one.
    saved_system_ = g_System;
    g_System = cSystem();
    g_System.m_dHitRate = 4.0;
    g_System.m_dCritRate = 2.0;
    g_System.m_dAtkRate = g_System.m_dDefRate = 1.0;
    // Equal minimum and maximum leave no range between them.
    g_System.m_nDamageRateMin = g_System.m_nDamageRateMax = 100;
    g_System.m_nBattleHealRate = 50;
    g_System.m_nMaxDamage = 9999;
    g_System.m_bNoCostOnMiss = 1;
    g_System.m_bGuardNoEvade = 1;
    g_System.m_nTurnMode = 0;
    g_System.m_nBattleTime = 27;
    g_System.m_anInitActValue[0] = 600;
    g_System.m_anInitActValue[1] = 500;
    g_System.m_anAgiRate[0] = g_System.m_anAgiRate[1] = 100;
    g_System.m_bWaitAttackerFirst = 1;
    g_System.m_nAgiBase = 10;
    g_System.m_nExpBase = 30;
    g_System.m_dExpFinishRate = 1.0;
    g_System.m_nExpMax = 999;
    // Fifty-five empty entries make indices 0 to 54 valid, so the writes below up to index 54 stay
    // in range.
    g_System.m_vText.assign(55, "");
    g_System.m_vText[26] = "勝目！";
    g_System.m_vText[27] = "の勝利！";
    g_System.m_vText[52] = "を倒した！";
    g_System.m_vText[53] = "は死んでしまった……";
    g_System.m_vText[54] = "新しいスキルを覚えた！";
    g_System.m_vParamInfo.resize(12);
    // Twelve names, one for each entry of the resize above.
    const char* names[12] = {"HP", "SP", "攻撃", "守備", "魔力", "抵抗", "技能", "反応", "敏捷", "LV", "EX", ""};
    for (int i = 0; i < 12; ++i) {
      g_System.m_vParamInfo[i].m_strName = names[i];
      g_System.m_vParamInfo[i].m_bShow = 0;
    }
    // After the loop hid all twelve rows, only rows 0 and 2 are shown again.
    g_System.m_vParamInfo[0].m_bShow = g_System.m_vParamInfo[2].m_bShow = 1;

    saved_stage_ = g_Stage;
    g_Stage.m_nExRate = g_Stage.m_nMoneyRate = 100;
    g_Stage.m_nExRateCleared = 50;
    g_Stage.m_nMoneyRateCleared = 200;
    cPtVal gold;
    gold.m_strName = "Gold";
    gold.m_nGVal = 3;
    gold.m_nMin = 0;
    gold.m_nMax = 100;
    // Gold sits at index 1 after a default entry, matching goblin_.m_nRewardVar = 1.
    g_Database.m_vPtVal = {cPtVal(), gold};
    g_Party.Reset();
    g_Party.m_vDefeated.assign(4, 0);
    g_LandTable.clear();
    g_BattleRequest = BattleRequest{};

    // Hero: HP 30, SP 10, attack 20, defence 5, skill and reaction 10, agility 20.
    MakeChara(hero_, "Hero", {30, 10, 20, 5, 10, 5, 10, 10, 20});
    hero_.m_nLevel = 1;
    hero_.m_nMaxLevel = 99;
    // Goblin (enemy 2): HP 25, attack 12, defence 10; 50 gold when beaten.
    MakeChara(goblin_, "Goblin", {25, 0, 12, 10, 0, 0, 10, 10, 20});
    goblin_.m_bEnemy = 1;
    goblin_.m_nId = 2;
    goblin_.m_nLevel = 3;
    goblin_.m_nReward = 50;
    goblin_.m_nRewardVar = 1;
  }
  // Only g_System and g_Stage go back to their saved values. The other globals are emptied or
  // reset instead.
  void TearDown() override {
    g_System = saved_system_;
    g_Stage = saved_stage_;
    g_Database.m_vPtVal.clear();
    g_LandTable.clear();
    g_Party.Reset();
    g_BattleRequest = BattleRequest{};
    ModelTest::TearDown();
  }

  // This returns a reference into world_ with no bounds check, so s must be below the list's size.
  cSkill& Skill(int s) { return world_.skillLists[0].m_vSkill[s]; }

  // The stats fill m_aParam, m_aBaseStat and the growth arrays from index 0 in list order. Each
  // growth plan and spread gets 100 zeros. The single equip list holds three empty slots.
  static void MakeChara(cChara& c, const char* name, std::initializer_list<int> stats) {
    c.m_strName = name;
    c.m_nClass = 1;
    int i = 0;
    for (int v : stats) {
      c.m_aParam[i].m_nValue = c.m_aParam[i].m_nCurrent = v;
      c.m_aBaseStat[i] = v;
      c.m_aGrowthPlan[i].assign(100, 0);
      c.m_aGrowthSpread[i].assign(100, 0);
      ++i;
    }
    c.m_aEquipSkill.resize(1);
    c.m_aEquipSkill[0].resize(3);
  }
  // Puts skill s into slot `slot` of list 0.
  static void Equip(cChara& c, int slot, int s, int uses = 0) {
    c.m_aEquipSkill[0][slot].m_nList = 0;
    c.m_aEquipSkill[0][slot].m_nSkill = s;
    c.m_aEquipSkill[0][slot].m_nUses = uses;
  }
  // A map battle: Hero on side A attacks Goblin on side B.
  BattleRequest& MapBattle() {
    // The global request itself is reset and returned, so no field from an earlier battle carries
    // over. TearDown resets it again.
    BattleRequest& r = g_BattleRequest;
    r = BattleRequest{};
    r.m_pAllyA = &hero_;
    r.m_pEnemyB = &goblin_;
    r.m_bAttackA = 1;
    return r;
  }

  cFriend hero_;
  cEnemy goblin_;

 private:
  // These are copies taken in SetUp and written back in TearDown.
  cSystem saved_system_;
  cStage saved_stage_;
};
