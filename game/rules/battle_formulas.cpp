/*
 * Pure battle arithmetic read from the system's coefficients and the terrain and compatibility
 * tables. Mixed products are computed in double and truncated with TruncToInt. Percent scaling
 * uses MulPercentRound. Out-of-range table indexes fall back to neutral values instead of being
 * read. FinalDamage and FinalRecovery chain the guard, the element rate and the damage limit in
 * that order.
 */
#include "game/rules/battle_formulas.h"

#include <algorithm>
#include <climits>
#include <cstdint>

#include "datamodel/chara.h"
#include "datamodel/chara_gen.h"
#include "datamodel/database.h"
#include "datamodel/land.h"
#include "datamodel/system.h"
#include "game/rules/value_helpers.h"
#include "platform/core/crt.h"

namespace {

// The unsigned cast makes every negative index fail the test.
bool InRange(int index, size_t size) { return static_cast<uint32_t>(index) < size; }

// Subtracting in unsigned arithmetic wraps instead of overflowing.
int Diff(int a, int b) { return static_cast<int>(static_cast<uint32_t>(a) - static_cast<uint32_t>(b)); }

// The terrain's rate for the element; 100 where the table has none.
int64_t LandElementRate(int land, int element) {
  if (!InRange(land, g_LandTable.size())) return 100;
  const auto& rates = g_LandTable[land].m_vElemRate;
  return InRange(element, rates.size()) ? rates[element] : 100;
}

// Any kind other than hit or critical selects the amount; callers check the kind is 0..2 first.
int& InflField(int kind, int* hit, int* crit, int* amount) {
  if (kind == kInflHit) return *hit;
  if (kind == kInflCrit) return *crit;
  return *amount;
}

}  // namespace

int HitFormula(int base, int a, int b, const cSkill& skill) {
  if (skill.m_bNoStatEffect) return base;
  // Example: a 50, b 30, hit rate 0.5 and base 70 give 20*0.5+70 = 80.
  return TruncToInt(Diff(a, b) * g_System.m_dHitRate + base);
}

int CritFormula(int base, int a, int b, const cSkill& skill) {
  // A base of 0 keeps the critical rate at 0, whatever the stats.
  if (skill.m_bNoStatEffect || base == 0) return base;
  return TruncToInt(Diff(a, b) * g_System.m_dCritRate + base);
}

int CalcDamage(int a, int b, const cSkill& skill) {
  int v = skill.m_nEffectValue;
  if (!skill.m_bNoStatEffect) {
    // The whole expression is truncated once, not term by term.
    v = TruncToInt(a * g_System.m_dAtkRate + skill.m_nEffectValue - b * g_System.m_dDefRate);
  }
  // A negative result is floored at 0 before the sub-effect HP value is subtracted; that
  // subtraction may make the result negative.
  int r = std::max(MulPercentRound(v, skill.m_nDamageRate), 0);
  return Diff(r, skill.m_aSubA[STAT_HP]);
}

int RecoveryFormula(int a, int power, int rate, int extra) {
  int r = MulPercentRound(TruncToInt(a * g_System.m_dAtkRate + power), rate);
  // A negative rated amount contributes nothing, leaving only extra.
  if (r < 0) return extra;
  return static_cast<int>(static_cast<uint32_t>(extra) + static_cast<uint32_t>(r));
}

int ApplyElementRate(int value, int element, int resist, int land) {
  if (element == 0) return value;
  // In 64 bits: value x resist x rate can pass 32 bits long before the limit.
  int64_t v = static_cast<int64_t>(value) * resist / 100;
  // Example: value 100, resist 150 and terrain rate 50 give 100*150/100 = 150, then 150*50/100 =
  // 75.
  v = v * LandElementRate(land, element) / 100;
  // Only kept inside 32 bits: the callers bound the amount by their own limit.
  return static_cast<int>(std::clamp<int64_t>(v, INT_MIN, INT_MAX));
}

int RandomDamageRate(int x) {
  int lo = g_System.m_nDamageRateMin;
  // The +1 makes the span count both ends: a minimum of 90 and a maximum of 110 give 21.
  int span = Diff(g_System.m_nDamageRateMax, lo) + 1;
  return MulPercentRound(x, lo + RandMod(span));
}

void CompatibilityAdjust(int* hit, int* crit, int* amount, int a, int b) {
  const auto& types = g_Database.m_vCompatiType;
  if (a == 0 || b == 0 || !InRange(a, types.size()) || !InRange(b, types.size())) return;
  // The entry values are kept so each influence is scaled from the originals, even after an
  // earlier influence changed the same field.
  int before[3] = {*hit, *crit, *amount};
  for (const cInfl& infl : types[a].m_vInfl) {
    if (infl.m_nTarget != b || !InRange(infl.m_nKind, 3)) continue;
    ApplyValueOpScaled(&InflField(infl.m_nKind, hit, crit, amount), infl.m_nValue, infl.m_nOp, 0,
                       before[infl.m_nKind], -999999, 999999);
  }
}

EffectTarget GetSkillUseMode(FighterSide actor, int actionType, const cSkill* skill) {
  EffectTarget own = actor == FighterSide::kA ? EffectTarget::kFighterA : EffectTarget::kFighterB;
  EffectTarget other = actor == FighterSide::kA ? EffectTarget::kFighterB : EffectTarget::kFighterA;
  if (actionType == kActAttack) return other;
  // An unknown action type, like a time or terrain skill, reaches no fighter.
  if (actionType < kActSkill || actionType > kActStock || !skill) return EffectTarget::kTime;
  // Subject 0 is the actor, 1 the opponent and 3 the terrain; any other subject reaches time.
  switch (skill->m_nSubject) {
    case 0:
      return own;
    case 1:
      return other;
    case 3:
      return EffectTarget::kLand;
    default:
      return EffectTarget::kTime;
  }
}

int FinalDamage(int amount, int element, int resist, int land, const GuardState& guard) {
  if (guard.active) {
    // The guard amount is subtracted and floored at 0 before the guard rate applies.
    AddClamp(&amount, -guard.amount, 0, INT_MAX);
    amount = MulPercentRound(amount, guard.rate);
  }
  amount = ApplyElementRate(amount, element, resist, land);
  // A negative limit is treated as 0.
  return std::clamp(amount, 0, std::max(g_System.m_nMaxDamage, 0));
}

int FinalRecovery(int amount, int element, int resist, int land) {
  // Recovery is negative, so any positive amount becomes 0; the limit is mirrored below zero.
  amount = std::min(amount, 0);
  amount = ApplyElementRate(amount, element, resist, land);
  amount = MulPercentRound(amount, g_System.m_nBattleHealRate);
  return std::clamp(amount, -std::max(g_System.m_nMaxDamage, 0), 0);
}
