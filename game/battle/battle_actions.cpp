// Carrying out the chosen action: the calculation, the hit and critical
// rolls, the effect by skill kind, and the skill's resource.
#include <cstdint>

#include "datamodel/land.h"
#include "datamodel/system.h"
#include "game/battle/battle_fight.h"
#include "game/rules/chara_play_rules.h"
#include "game/rules/party.h"
#include "game/rules/value_helpers.h"
#include "reportlog/report_log.h"

namespace {

// The fighter modes map to the fight's own fighters; any other mode gives null, which the
// executors treat as a miss.
cBattleChara* TargetOf(EffectTarget mode, cBattleChara& a, cBattleChara& b) {
  if (mode == EffectTarget::kFighterA) return &a;
  if (mode == EffectTarget::kFighterB) return &b;
  return nullptr;
}

// A null target shows nothing; otherwise the pop is armed with value 0 and the miss kind.
void Miss(cBattleChara* target) {
  if (!target) return;
  target->m_Pop = DamagePop{1, 0, kPopMiss};
}

}  // namespace

void cBattleFight::SetActingSides(cBattleChara& actor) {
  // The other fighter is whichever of m_A and m_B is not the actor, compared by address.
  cBattleChara& other = &actor == &m_A ? m_B : m_A;
  m_Calc.Setup(&m_A, &m_B, &actor, &other, m_nLand, m_Chosen.type, m_Chosen.skillList, m_Chosen.skill);
  actor.m_nCompatiType = m_Calc.m_nCompatiType;
}

int cBattleFight::ExecuteChosenAction() {
  cBattleChara& actor = Actor();
  cBattleChara& other = Other();
  if (m_Chosen.type == kActAttack) return ExecuteAttack(actor, other);
  if (m_Chosen.type < kActSkill || m_Chosen.type > kActStock) return 0;
  const cSkill* skill = FindSkill(m_Chosen.skillList, m_Chosen.skill);
  return skill ? ExecuteSkill(actor, *skill, other) : 0;
}

int cBattleFight::ExecuteAttack(cBattleChara& actor, cBattleChara& target) {
  (void)target;
  // The type is forced to attack so that the calculation in Setup takes the plain-attack path.
  m_Chosen.type = kActAttack;
  SetActingSides(actor);
  // Attack sets m_pTarget to the other fighter, so this reference is never null here.
  cBattleChara& hit = *m_Calc.m_pTarget;
  if (!ChancePercent(m_Calc.m_nHit)) {
    Miss(&hit);
    return 0;
  }
  int amount = m_Calc.m_nAmount;
  int kind = kPopHit;
  if (ChancePercent(m_Calc.m_nCrit)) {
    hit.m_bCritShown = 1;
    // A critical hit doubles the amount before ApplyDamage scales and clamps it, e.g. 400 becomes
    // 800, then at most the damage limit.
    amount *= 2;
    kind = kPopCritical;
  }
  m_Calc.ApplyDamage(hit, amount);
  // The kind is set after ApplyDamage, which writes only the pop's armed flag and value.
  hit.m_Pop.kind = kind;
  return 1;
}

int cBattleFight::ExecuteSkill(cBattleChara& actor, const cSkill& skill, cBattleChara& other) {
  (void)other;
  // The same use mode as in ActionCalc::Skill, so TargetOf picks the same fighter as
  // m_Calc.m_pTarget.
  EffectTarget mode = GetSkillUseMode(actor.Side(), m_Chosen.type, &skill);
  SetActingSides(actor);
  // Indexed by skill kind; unlike the calculation table, kind 4 runs the time skill, kind 5
  // support and kind 6 terrain.
  static const Executor kExecutors[7] = {
      &cBattleFight::ExecuteAttackSkill,  &cBattleFight::ExecuteAttackSkill,
      &cBattleFight::ExecuteSupportSkill, &cBattleFight::ExecuteGuardSkill,
      &cBattleFight::ExecuteTimeSkill,    &cBattleFight::ExecuteSupportSkill,
      &cBattleFight::ExecuteTerrainSkill,
  };
  if (skill.m_nKind < 0 || skill.m_nKind >= 7) return 0;
  int done = (this->*kExecutors[skill.m_nKind])(actor, skill, TargetOf(mode, m_A, m_B));
  // The resource is spent on success, and also on a miss unless m_bNoCostOnMiss is set.
  if (done || !g_System.m_bNoCostOnMiss) ConsumeResource(actor);
  return done;
}

void cBattleFight::ConsumeResource(cBattleChara& actor) {
  if (m_Chosen.type < kActSkill || m_Chosen.type > kActStock) return;
  // A slot skill spends from the actor's parameter 1; a stock item is spent from the party's
  // stock.
  if (m_Chosen.slot) {
    ConsumeSlotResource(*m_Chosen.slot, actor.m_aParam[1]);
  } else if (m_Chosen.stock) {
    m_Chosen.stock->ConsumeOne(g_Party.m_vStock);
  } else {
    ECSP("Err リソースの消費に失敗！ m_lpAcqSkillがNULL…");
  }
}

void cBattleFight::RebuildOrder(int dropCurrent) {
  m_A.Time();
  m_B.Time();
  m_pClock->Rebuild(m_nLand, dropCurrent);
}

int cBattleFight::RollHit(cBattleChara* target) {
  if (ChancePercent(m_Calc.m_nHit)) return 1;
  Miss(target);
  return 0;
}

void cBattleFight::ApplySignedAmount(cBattleChara& target, int amount) {
  if (amount < 0) {
    m_Calc.ApplyRecovery(target, amount);
    target.m_Pop.kind = kPopRecovery;
  } else if (amount > 0) {
    int lost = 0;
    // The loss is clamped with a floor of 1, so this path never takes HP to 0; lost is the
    // negative change made, so the pop shows a positive value.
    AddClampReport(&target.m_aParam[0].m_nCurrent, -amount, 1, target.Max(0), &lost);
    target.m_Pop = DamagePop{1, -lost, kPopHit};
  }
}

int cBattleFight::ExecuteAttackSkill(cBattleChara& actor, const cSkill& skill, cBattleChara* target) {
  // A damage skill that names no fighter is treated as a miss.
  if (!target || !RollHit(target)) return 0;
  int amount = m_Calc.m_nAmount;
  int kind = kPopHit;
  if (ChancePercent(m_Calc.m_nCrit)) {
    target->m_bCritShown = 1;
    amount *= 2;
    kind = kPopCritical;
  }
  m_Calc.ApplyDamage(*target, amount);
  target->m_Pop.kind = kind;
  m_Calc.ApplySubEffectA(actor, skill, *target);
  return 1;
}

int cBattleFight::ExecuteSupportSkill(cBattleChara& actor, const cSkill& skill, cBattleChara* target) {
  if (!target || !RollHit(target)) return 0;
  int amount = m_Calc.m_nAmount;
  // A critical result doubles the amount but does not change the pop kind.
  if (ChancePercent(m_Calc.m_nCrit)) amount *= 2;
  ApplySignedAmount(*target, amount);
  m_Calc.ApplySubEffectA(actor, skill, *target);
  return 1;
}

int cBattleFight::ExecuteGuardSkill(cBattleChara& actor, const cSkill& skill, cBattleChara* target) {
  if (!target || !RollHit(target)) return 0;
  int power = skill.m_nEffectValue;
  if (ChancePercent(m_Calc.m_nCrit)) power *= 2;
  GuardState& g = target->m_Guard;
  g.active = 1;
  g.amount += power;
  // A damage rate of 130 adds 30 to the guard rate and 80 subtracts 20; the power adds up over
  // repeated guards.
  g.rate += skill.m_nDamageRate - 100;
  ApplySignedAmount(*target, m_Calc.m_nAmount);
  m_Calc.ApplySubEffectA(actor, skill, *target);
  return 1;
}

int cBattleFight::ExecuteTimeSkill(cBattleChara& actor, const cSkill& skill, cBattleChara* target) {
  // The hit is rolled first, so a miss still shows even in turn mode 1, where the skill then gives
  // 0.
  if (!RollHit(target) || g_System.m_nTurnMode == 1) return 0;
  m_pClock->ShiftTime(skill.m_nEffectValue, actor.m_Time);
  actor.m_bQuickUsed = 0;
  // A quick action keeps the current entry in the rebuilt order; otherwise the actor's action
  // value is pushed back by 1000 and the current entry is dropped.
  if (m_Chosen.type == kActQuick) {
    RebuildOrder(0);
  } else {
    actor.m_Time.actionValue += 1000;
    RebuildOrder(1);
  }
  return 1;
}

int cBattleFight::ExecuteTerrainSkill(cBattleChara& actor, const cSkill& skill, cBattleChara* target) {
  (void)actor;
  if (!RollHit(target)) return 0;
  // The effect value is a 1-based terrain index; 0 or one past the table counts as done with no
  // change.
  int land = skill.m_nEffectValue - 1;
  if (land < 0 || land >= static_cast<int>(g_LandTable.size())) return 1;
  const cLand* old =
      m_nLand >= 0 && m_nLand < static_cast<int>(g_LandTable.size()) ? &g_LandTable[m_nLand] : nullptr;
  m_nLand = land;
  m_A.ApplyTerrain(&g_LandTable[land], old);
  m_B.ApplyTerrain(&g_LandTable[land], old);
  // The order is rebuilt only in turn mode 0.
  if (g_System.m_nTurnMode == 0) RebuildOrder(0);
  return 1;
}
