// One fight's logic step by step: the battle-AI tickets and conditions,
// guards that stack, the time skill, resources and the floors of support
// skills, terrain bonuses and end-of-battle recovery.
#include "game/battle/battle_fight.h"

#include <algorithm>
#include <iterator>
#include <utility>

#include "game/battle/battle_effect.h"
#include "game/engine/scene_manager.h"
#include "platform/core/crt.h"
#include "tests/game/battle/battle_world.h"

namespace {

class BattleFightTest : public BattleWorld {
 protected:
  void Start() { fight_.Init(MapBattle()); }
  cBattleAI Entry(int action, int skill, int priority, int weight) {
    cBattleAI ai;
    ai.m_nAction = action;
    ai.m_nSkillList = 0;
    ai.m_nSkill = skill;
    ai.m_nPriority = priority;
    ai.m_nWeight = weight;
    return ai;
  }
  // fighter uses skill s of its slot 0.
  int Use(cBattleChara& f, int type) {
    fight_.m_nActing = f.Side();
    cAcqSkill* slot = f.SlotEntry(0, 0);
    fight_.m_Chosen = ChosenAction{type, 0, slot->m_nSkill, slot, nullptr, 0};
    return fight_.ExecuteChosenAction();
  }

  cBattleFight fight_;
};

TEST_F(BattleFightTest, TicketsGoToTheHighestPriorityByWeight) {
  // Levels 2, 2, 1 with weights 3, 1, 5: tickets 0-2 attack, 3 the bolt.
  goblin_.m_aParam[1].m_nValue = goblin_.m_aParam[1].m_nCurrent = 10;
  Equip(goblin_, 0, kBolt);
  goblin_.m_aBattleAI = {Entry(0, 0, 2, 3), Entry(1, kBolt, 2, 1), Entry(0, 0, 1, 5)};
  Start();
  const struct {
    int ticket, type;
  } cases[] = {{0, kActAttack}, {2, kActAttack}, {3, kActSkill}, {7, kActSkill}, {8, kActAttack}};
  for (const auto& c : cases) {
    crt_test::ScriptRand({c.ticket});
    fight_.AutoChoose(fight_.m_B, fight_.m_A);
    EXPECT_EQ(fight_.m_Chosen.type, c.type) << c.ticket;
    EXPECT_EQ(fight_.m_Chosen.slot, c.type == kActSkill ? fight_.m_B.SlotEntry(0, 0) : nullptr);
  }
  // Without the SP for the bolt only the attack entry of level 2 is left.
  fight_.m_B.m_aParam[1].m_nCurrent = 3;
  crt_test::ScriptRand({3});
  fight_.AutoChoose(fight_.m_B, fight_.m_A);
  EXPECT_EQ(fight_.m_Chosen.type, kActAttack);
}

TEST_F(BattleFightTest, NoTicketsMeansAPlainAttackOrNoActionInAutomaticBattle) {
  Equip(goblin_, 0, kGuard);
  goblin_.m_aBattleAI = {Entry(1, kGuard, 1, 0), Entry(2, kGuard, 1, 0)};
  Start();
  crt_test::ResetRandDraws();
  fight_.AutoChoose(fight_.m_B, fight_.m_A);
  EXPECT_EQ(fight_.m_Chosen.type, kActAttack);
  EXPECT_EQ(crt_test::RandDraws(), 0u);
  // Automatic battle: an ally without a usable battle skill does nothing.
  g_System.m_nBattleMode = 1;
  Start();
  EXPECT_TRUE(fight_.m_A.m_aBattleAI.empty());
  fight_.AutoChoose(fight_.m_A, fight_.m_B);
  EXPECT_EQ(fight_.m_Chosen.type, kActNone);
}

TEST_F(BattleFightTest, AQuickEntryComesFirstOncePerAction) {
  Equip(goblin_, 0, kGuard);
  goblin_.m_aBattleAI = {Entry(2, kGuard, 1, 1), Entry(0, 0, 1, 1)};
  Start();
  fight_.AutoChoose(fight_.m_B, fight_.m_A);
  EXPECT_EQ(fight_.m_Chosen.type, kActQuick);
  fight_.AutoChoose(fight_.m_B, fight_.m_A);
  EXPECT_EQ(fight_.m_Chosen.type, kActAttack);
  fight_.m_B.StartAction();
  fight_.AutoChoose(fight_.m_B, fight_.m_A);
  EXPECT_EQ(fight_.m_Chosen.type, kActQuick);
}

TEST_F(BattleFightTest, Conditions) {
  g_LandTable.resize(3);
  BattleRequest& request = MapBattle();
  request.m_nLand = 2;
  fight_.Init(request);
  fight_.m_A.m_aParam[0].m_nCurrent = 15;  // half of Hero's HP
  const struct {
    int who, item, value, op, percent, holds;
  } cases[] = {
      {0, 0, 15, 0, 0, 1},   // own HP 15
      {0, 0, 50, 3, 1, 1},   // own HP at most 50 %
      {1, 0, 100, 0, 1, 1},  // the opponent's HP is full
      {0, 9, 1, 0, 0, 1},    // class 1
      {0, 11, 1, 0, 0, 1},   // first action (counted at the start)
      {0, 14, 3, 0, 0, 1},   // terrain 2, seen as 3
      {0, 2, 3, 6, 0, 0},    // attack 20 is no multiple of 3
      {0, 2, 0, 6, 0, 1},    // anything is a multiple of 0
      {5, 0, 999, 0, 0, 1},  // nobody: holds for the fighters' items
  };
  for (const auto& c : cases) {
    cBattleAICond cond;
    cond.m_nWho = c.who;
    cond.m_nStat = c.item;
    cond.m_nValue = c.value;
    cond.m_nOp = c.op;
    cond.m_bPercent = c.percent;
    VECTOR_CLASS<cBattleAICond> conds{cond};
    EXPECT_EQ(fight_.AIConditionsHold(fight_.m_A, conds, fight_.m_B), c.holds) << c.item << " " << c.op;
  }
}

TEST_F(BattleFightTest, GuardsStackUntilTheNextAction) {
  Skill(kGuard).m_nSubject = 0;
  Equip(hero_, 0, kGuard);
  Start();
  Use(fight_.m_A, kActQuick);
  Use(fight_.m_A, kActQuick);
  EXPECT_EQ(fight_.m_A.m_Guard.active, 1);
  EXPECT_EQ(fight_.m_A.m_Guard.amount, 10);
  EXPECT_EQ(fight_.m_A.m_Guard.rate, 60);
  // Goblin's 7 cannot pass a guard of 10, and a guard never evades.
  fight_.m_Calc.Setup(&fight_.m_A, &fight_.m_B, &fight_.m_B, &fight_.m_A, 0, kActAttack, 0, 0);
  EXPECT_EQ(fight_.m_Calc.m_nHit, 999);
  EXPECT_EQ(fight_.m_Calc.m_nAmount, 0);
  fight_.m_A.StartAction();
  EXPECT_EQ(fight_.m_A.m_Guard.active, 0);
  EXPECT_EQ(fight_.m_A.m_Guard.rate, 100);
}

TEST_F(BattleFightTest, ATimeSkillRewindsToTheFirstAction) {
  Equip(hero_, 0, kRewind);
  Start();
  std::vector<int> heroTicks;
  while (heroTicks.size() < 2) {
    if (fight_.Clock().ChooseNextActor() == kFighterAActs) heroTicks.push_back(fight_.Clock().tick_);
  }
  ASSERT_LT(heroTicks[0], heroTicks[1]);
  EXPECT_EQ(Use(fight_.m_A, kActSkill), 1);
  EXPECT_EQ(fight_.Clock().tick_, heroTicks[0]);
  EXPECT_GE(fight_.m_A.m_Time.actionValue, 1000);  // an extra action at once
  g_System.m_nTurnMode = 1;
  EXPECT_EQ(Use(fight_.m_A, kActSkill), 0);
}

TEST_F(BattleFightTest, ResourcesArePaidOnAHitOrWhenMissesCostToo) {
  const struct {
    int hitRate, noCostOnMiss, costType, took, sp, uses;
  } cases[] = {
      {100, 1, 0, 1, 6, 2},   // SP 10 - 4
      {0, 1, 0, 0, 10, 2},    // a miss costs nothing
      {0, 0, 0, 0, 6, 2},     // unless misses cost too
      {100, 1, 1, 1, 10, 1},  // a limited skill gives up one use
      {0, 0, 1, 0, 10, 1},
  };
  for (const auto& c : cases) {
    Skill(kBolt).m_nHitRate = c.hitRate;
    Skill(kBolt).m_nCostType = c.costType;
    Skill(kBolt).m_nUseLimit = 5;
    g_System.m_bNoCostOnMiss = c.noCostOnMiss;
    Equip(hero_, 0, kBolt, 2);
    Start();
    EXPECT_EQ(Use(fight_.m_A, kActSkill), c.took);
    EXPECT_EQ(fight_.m_A.Cur(1), c.sp);
    EXPECT_EQ(fight_.m_A.SlotEntry(0, 0)->m_nUses, c.uses);
    EXPECT_EQ(fight_.m_B.m_Pop.kind, c.took ? kPopHit : kPopMiss);
  }
}

TEST_F(BattleFightTest, ASupportSkillLeavesItsTargetOneHp) {
  Skill(kHeal).m_nKind = 5;
  Skill(kHeal).m_nSubject = 1;
  Skill(kHeal).m_nHitRate = 100;
  Skill(kHeal).m_aSubA[0] = -50;
  Equip(hero_, 0, kHeal);
  Start();
  EXPECT_EQ(Use(fight_.m_A, kActSkill), 1);
  EXPECT_EQ(fight_.m_B.Cur(0), 1);
  EXPECT_EQ(fight_.m_B.m_Pop.value, 24);
  EXPECT_EQ(fight_.m_B.m_nDown, kStanding);
}

TEST_F(BattleFightTest, TerrainBonusesComeAndGoAndNeverGoBelowZero) {
  cLand land;
  land.m_bCorrectPercent = 1;
  land.m_anCorrect[2] = 10;
  cBattleChara f;
  hero_.m_aParam[2].m_nValue = hero_.m_aParam[2].m_nCurrent = 50;
  f.SetupFromChara(hero_);
  f.ApplyTerrain(&land, nullptr);
  EXPECT_EQ(f.Cur(2), 55);
  f.ApplyTerrain(nullptr, &land);
  EXPECT_EQ(f.Cur(2), 50);
  cLand pit;
  pit.m_anCorrect[3] = -100;
  f.ApplyTerrain(&pit, nullptr);
  EXPECT_EQ(f.Cur(3), 0);
  EXPECT_EQ(f.Cur(0), 30);  // HP takes no bonus
}

TEST_F(BattleFightTest, EndOfBattleRecoveryKeepsOneHp) {
  Skill(kSword).m_aSubA[0] = -10;
  Equip(hero_, 1, kSword);
  hero_.m_aParam[0].m_nCurrent = 5;
  Start();
  fight_.EndOfBattleRecovery(fight_.m_A);
  EXPECT_EQ(fight_.m_A.Cur(0), 1);
}

// A critical hit of an attack skill doubles the damage and is shown (and
// heard) as a critical hit.
TEST_F(BattleFightTest, AnAttackSkillsCriticalHitIsShownAsCritical) {
  Skill(kBolt).m_nCritRate = 100;
  Equip(hero_, 0, kBolt);
  Start();
  EXPECT_EQ(Use(fight_.m_A, kActSkill), 1);
  EXPECT_EQ(fight_.m_B.m_Pop.kind, kPopCritical);
  EXPECT_EQ(fight_.m_B.m_Pop.value, 40);  // (10 + 10 - 0) x 2
  EXPECT_EQ(fight_.m_B.m_bCritShown, 1);
}

// A hit fighter flashes for half a second whatever the frame rate.
TEST_F(BattleFightTest, TheHitFlashLastsHalfASecondAtEveryFrameRate) {
  for (const auto& c : {std::pair{30, 15}, std::pair{60, 30}, std::pair{120, 60}}) {
    g_SceneManager.SetFrameRate(c.first);
    Start();
    EXPECT_EQ(Use(fight_.m_A, kActAttack), 1);
    EXPECT_EQ(fight_.m_B.m_nHitFlash, c.second) << c.first;
  }
  g_SceneManager = SceneManager{};
}

// Sub-effect A on the target (here the user): each value scaled by the
// action's element, bounded by the parameter's own limit (not the damage
// limit), then added within [0, SP maximum] or [0, parameter limit].
TEST_F(BattleFightTest, SubEffectsChangeParametersThroughTheElementAndTheirLimits) {
  cSkill& charm = Skill(kHeal);
  charm.m_nKind = 5;
  charm.m_nSubject = 0;
  charm.m_nHitRate = 100;
  charm.m_nElement = 1;
  const int subA[] = {0, 3, -15, 15, 0, 0, 0, 0, 50};
  std::copy(std::begin(subA), std::end(subA), charm.m_aSubA);
  world_.classes[1].m_aElemResist = {100, 200};
  world_.outer.aStatLimit[8] = 60;
  g_System.m_nMaxDamage = 20;
  hero_.m_aParam[1].m_nCurrent = 2;
  Equip(hero_, 0, kHeal);
  Start();
  EXPECT_EQ(Use(fight_.m_A, kActSkill), 1);
  const cBattleChara& hero = fight_.m_A;
  EXPECT_EQ(hero.Cur(1), 8);   // SP 2 + 6, within its maximum 10
  EXPECT_EQ(hero.Cur(2), 0);   // attack 20 - 30, not below 0
  EXPECT_EQ(hero.Cur(3), 35);  // defence 5 + 30, above the damage limit
  EXPECT_EQ(hero.Cur(4), 10);  // magic: no sub-effect
  EXPECT_EQ(hero.Cur(8), 60);  // agility 20 + 100, held at its limit 60
  EXPECT_EQ(hero.Cur(0), 30);  // HP acts only through the amount
  // Without an element the values are taken as they are.
  charm.m_nElement = 0;
  Start();
  EXPECT_EQ(Use(fight_.m_A, kActSkill), 1);
  EXPECT_EQ(fight_.m_A.Cur(1), 5);
  EXPECT_EQ(fight_.m_A.Cur(3), 20);
  EXPECT_EQ(fight_.m_A.Cur(8), 60);
}

// A terrain skill moves the fight to the terrain its power names (power - 1):
// both fighters trade the old terrain's bonuses for the new one's.
TEST_F(BattleFightTest, ATerrainSkillMovesTheFightToItsTerrain) {
  g_LandTable.resize(3);
  g_LandTable[1].m_anCorrect[2] = 3;
  g_LandTable[2].m_anCorrect[2] = 7;
  cSkill& quake = Skill(kRewind);
  quake.m_nKind = 6;
  quake.m_nSubject = 3;
  const struct {
    int power, hitRate, took, land, heroAttack, goblinAttack;
  } cases[] = {
      {3, 100, 1, 2, 27, 19},  // terrain 2: attack + 7 instead of + 3
      {9, 100, 1, 1, 23, 15},  // no terrain 8: nothing changes, the action still counts
      {0, 100, 1, 1, 23, 15},  // nor terrain -1
      {3, 0, 0, 1, 23, 15},    // a miss
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.power);
    quake.m_nEffectValue = c.power;
    quake.m_nHitRate = c.hitRate;
    Equip(hero_, 0, kRewind);
    MapBattle().m_nLand = 1;
    fight_.Init(g_BattleRequest);
    EXPECT_EQ(Use(fight_.m_A, kActSkill), c.took);
    EXPECT_EQ(fight_.m_nLand, c.land);
    EXPECT_EQ(fight_.m_A.Cur(2), c.heroAttack);
    EXPECT_EQ(fight_.m_B.Cur(2), c.goblinAttack);
  }
}

// A skill that follows the weapon's effect shows one of the equipped weapons,
// drawn at random.
TEST_F(BattleFightTest, AWeaponFollowingEffectDrawsOneEquippedWeapon) {
  Skill(kSword).m_nEffect = 11;
  Skill(kHeal).m_nKind = SKILL_KIND_WEAPON;
  Skill(kHeal).m_nEffect = 22;
  Skill(kBolt).m_bFollowWeaponEffect = 1;
  Skill(kBolt).m_nEffect = 33;
  Equip(hero_, 0, kSword);
  Equip(hero_, 1, kHeal);
  Start();
  for (const auto& c : {std::pair{0, 11}, std::pair{1, 22}, std::pair{3, 22}}) {
    crt_test::ScriptRand({c.first});
    crt_test::ResetRandDraws();
    EXPECT_EQ(SkillEffectLook(fight_.m_A, Skill(kBolt)).picture, c.second) << c.first;
    EXPECT_EQ(crt_test::RandDraws(), 1u);
  }
  // Its own look without a weapon or without the flag, and no draw.
  crt_test::ResetRandDraws();
  EXPECT_EQ(SkillEffectLook(fight_.m_B, Skill(kBolt)).picture, 33);
  Skill(kBolt).m_bFollowWeaponEffect = 0;
  EXPECT_EQ(SkillEffectLook(fight_.m_A, Skill(kBolt)).picture, 33);
  EXPECT_EQ(crt_test::RandDraws(), 0u);
}

TEST_F(BattleFightTest, AFighterFromANamelessCharacterIsNameless) {
  hero_.m_strName.clear();
  Start();
  EXPECT_EQ(fight_.m_A.m_strName, "");
  EXPECT_EQ(fight_.m_B.m_strName, "Goblin");
  EXPECT_EQ(fight_.m_B.m_bComputer, 1);
}

}  // namespace
