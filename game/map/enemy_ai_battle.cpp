/*
 * Estimates how well an actor would fare attacking a target, for the enemy AI's choices. Both are
 * set up as fighters on the terrain. Hit chance, critical chance and damage come from ActionCalc
 * in battle mode 1, or from the plain-attack formulas on terrain-adjusted copies otherwise. The
 * expected damage over the actor's action count is then compared with the target's HP.
 * CanUseAttackOfKind decides, from the class attack or the enemy's AI skills, whether an attack of
 * a given kind is available.
 */
#include "game/map/enemy_ai_battle.h"

#include <algorithm>
#include <cstdint>

#include "datamodel/chara.h"
#include "datamodel/chara_class.h"
#include "datamodel/chara_gen.h"
#include "datamodel/clamp_limits.h"
#include "datamodel/land.h"
#include "datamodel/system.h"
#include "datamodel/tables.h"
#include "game/battle/action_calc.h"
#include "game/battle/battle_chara.h"
#include "game/rules/battle_formulas.h"
#include "game/rules/chara_play_rules.h"

namespace {

// Parameter indices read through Cur by the plain-attack formulas.
enum { kSkill = 6, kReaction = 7, kAttack = 2, kDefence = 3, kMagic = 4, kResist = 5 };

int Cur(const cChara& c, int i) { return c.m_aParam[i].m_nCurrent; }

// The learned copy of (list, skill) can be paid for now.
int LearnedCopyUsable(const cChara& c, int list, int skill) {
  const int slot = FindSkillSlot(c, list, skill);
  if (slot < 0 || list < 0 || list >= static_cast<int>(c.m_aEquipSkill.size())) return 0;
  const auto& slots = c.m_aEquipSkill[static_cast<size_t>(list)];
  if (slot >= static_cast<int>(slots.size())) return 0;
  return IsSlotUsable(slots[static_cast<size_t>(slot)], Cur(c, STAT_SP));
}

int ClassAttackOfKind(const cChara& c, int kind) {
  auto& classes = Limits().Classes();
  if (c.m_nClass < 0 || c.m_nClass >= static_cast<int>(classes.size())) return 0;
  const cClass& cls = classes[static_cast<size_t>(c.m_nClass)];
  const cSkill* s = FindSkill(cls.m_nAttackList, cls.m_nAttackSkill);
  if (!s || s->m_nKind != kind) return 0;
  // Outside battle mode 1 the class attack needs only the right kind; in mode 1 its learned copy
  // must also be payable from current SP.
  return g_System.m_nBattleMode != 1 || LearnedCopyUsable(c, cls.m_nAttackList, cls.m_nAttackSkill);
}

const cLand* LandOf(int chip) {
  return chip >= 0 && chip < static_cast<int>(g_LandTable.size()) ? &g_LandTable[static_cast<size_t>(chip)]
                                                                  : nullptr;
}

void SetupFighter(cBattleChara& f, cChara& c, FighterSide side, const cLand* land) {
  f.ResetForBattle();
  f.m_Time.side = side;
  // An enemy is set up from its enemy data, anyone else from plain character data.
  if (auto* enemy = dynamic_cast<cEnemy*>(&c)) {
    f.SetupFromEnemy(*enemy);
  } else {
    f.SetupFromChara(c);
  }
  f.ApplyTerrain(land, nullptr);
}

// Hit, critical and damage of a plain attack of the copies (battle mode 0).
struct Strike {
  double hit = 0;
  double crit = 0;
  int damage = 0;
};

cSkill PlainSkill(int kind) {
  cSkill s;
  s.m_nKind = kind;
  s.m_nHitRate = 100;
  s.m_nEffectValue = 0;
  s.m_nDamageRate = 100;
  return s;
}

Strike ManualStrike(const cChara& u, const cChara& t, int land, int physical, int magical) {
  const cSkill s = PlainSkill(physical ? 0 : 1);
  Strike out;
  // Formula results are percentages, turned into probabilities capped at 1.0.
  out.hit = std::min(HitFormula(HitBase(u, s), Cur(u, kSkill), Cur(t, kReaction), s) / 100.0, 1.0);
  out.crit = std::min(CritFormula(CritBase(u, s), Cur(u, kSkill), Cur(t, kReaction), s) / 100.0, 1.0);
  const int phys = CalcDamage(Cur(u, kAttack), Cur(t, kDefence), s);
  if (!magical) {
    out.damage = phys;
    return out;
  }
  const cSkill m = PlainSkill(1);
  const int mag = CalcDamage(Cur(u, kMagic), Cur(t, kResist), m);
  // Magic alone is a kind-1 plain skill with no element scaling.
  if (!physical) {
    out.damage = mag;
    return out;
  }
  const int element = AttackElement(u, m);
  const int scaled = ApplyElementRate(mag, element, ElementResist(t, element), land);
  // With both kinds, the damage is the mean of the physical damage and the element-scaled magic,
  // summed in 64 bits: 80 and 40 give 60.
  out.damage = static_cast<int>((static_cast<int64_t>(phys) + scaled) / 2);
  return out;
}

}  // namespace

int CanUseAttackOfKind(const cChara& chara, int kind) {
  if (ClassAttackOfKind(chara, kind)) return 1;
  const auto* enemy = dynamic_cast<const cEnemy*>(&chara);
  if (!enemy) return 0;
  // Only skill actions of the wanted kind count, and their learned copy must be payable now.
  for (const cBattleAI& ai : enemy->m_aBattleAI) {
    if (ai.m_nAction != kActSkill) continue;
    const cSkill* s = FindSkill(ai.m_nSkillList, ai.m_nSkill);
    if (s && s->m_nKind == kind && LearnedCopyUsable(chara, ai.m_nSkillList, ai.m_nSkill)) return 1;
  }
  return 0;
}

int SimulatedBattleValue(cChara& actor, cChara& target, int land, int type, int* skip) {
  *skip = 0;
  const cLand* terrain = LandOf(land);
  cBattleChara fu, ft;
  SetupFighter(fu, actor, FighterSide::kB, terrain);
  SetupFighter(ft, target, FighterSide::kA, terrain);
  Strike strike;
  if (g_System.m_nBattleMode == 1) {
    const cAcqSkill* entry = fu.BattleSkillEntry();
    // No equipped skill, skill 0, or too little SP marks the pair as skipped with value 0.
    if (!entry || entry->m_nSkill == 0 || !IsSlotUsable(*entry, fu.Cur(STAT_SP))) {
      *skip = 1;
      return 0;
    }
    ActionCalc calc;
    calc.Setup(&ft, &fu, &fu, &ft, land, kActSkill, entry->m_nList, entry->m_nSkill);
    strike.hit = std::min(calc.m_nHit / 100.0, 1.0);
    strike.crit = std::min(calc.m_nCrit / 100.0, 1.0);
    strike.damage = calc.m_nAmount;
  } else {
    cEnemy u;
    // The attack is worked out on copies, so the terrain applied below leaves actor and target
    // untouched.
    if (auto* e = dynamic_cast<cEnemy*>(&actor)) {
      u = *e;
    } else {
      static_cast<cChara&>(u) = actor;
    }
    cFriend t;
    static_cast<cChara&>(t) = target;
    if (terrain) {
      ApplyTerrainToChara(u, *terrain);
      ApplyTerrainToChara(t, *terrain);
    }
    // type 1 allows only physical, type 2 only magical, any other both; neither available means
    // skipped.
    const int phys = type != 2 && CanUsePhysicalAttack(u);
    const int mag = type != 1 && CanUseMagicalAttack(u);
    if (!phys && !mag) {
      *skip = 1;
      return 0;
    }
    strike = ManualStrike(u, t, land, phys, mag);
  }
  fu.m_Time.attacker = 1;
  fu.m_Time.actionValue = g_System.m_anInitActValue[0];
  ft.m_Time.actionValue = g_System.m_anInitActValue[1];
  int end = 0;
  // The actor's action count over the timeline is the length of its time list after the build.
  BuildActTimeList(fu.Time(), ft.Time(), 0, &end, land, 0);
  const double actions = static_cast<double>(fu.m_Time.list.size());
  // damage x hit x (crit + 1) x actions minus the target's current HP, passed to TruncToInt. For
  // 50 x 0.8 x 1.25 x 2 = 100 against 120 HP, the value is -20.
  return TruncToInt(strike.damage * strike.hit * (strike.crit + 1) * actions - Cur(target, STAT_HP));
}
