// The arithmetic of a fight between two fighters: hit, critical, damage and
// recovery with the system's coefficients, the compatibility adjustment and
// the element rate. Nothing here changes a fighter.
//
// Other names in use: CalcGrowthValue is RecoveryFormula, ScaleByStatusRate
// is ApplyElementRate.
#pragma once

#include "datamodel/skill.h"

// The two fighters of a fight; the acting side is always one of them.
enum class FighterSide { kA = 0, kB = 1 };

// Who receives an action's effect (GetSkillUseMode).
enum class EffectTarget { kFighterA = 0, kFighterB = 1, kTime = 2, kLand = 3 };

// Action types of one action.
enum ActionType { kActAttack = 0, kActSkill, kActQuick, kActStock };

// Affected values of a compatibility influence.
enum InflKind { kInflHit = 0, kInflCrit, kInflDamage };

// A fighter's guard ("damage reduction" skill) state.
struct GuardState {
  int active = 0;
  int amount = 0;
  int rate = 100;
};

// Hit rate from base, the actor's skill a and the target's reaction b
// (base alone for a fixed skill).
int HitFormula(int base, int a, int b, const cSkill& skill);
// Critical rate: as the hit rate with the critical coefficient; 0 for a
// base of 0.
int CritFormula(int base, int a, int b, const cSkill& skill);
// Damage from attacking value a against defending value b, truncated once,
// then the skill's damage rate and its sub-effect HP value (may be negative).
int CalcDamage(int a, int b, const cSkill& skill);
// Recovery amount from magic a: extra plus the rated amount, or extra alone
// when the rated amount is negative.
int RecoveryFormula(int a, int power, int rate, int extra);
// value x resist / 100 x the terrain's rate for the element / 100 (each
// step truncated), computed in 64 bits and kept inside the 32-bit range
// (no damage limit: the callers apply theirs); element 0 leaves value as
// it is.
int ApplyElementRate(int value, int element, int resist, int land);
// x scaled by a random percentage between the system's damage correction
// minimum and maximum.
int RandomDamageRate(int x);
// Applies the influences of attacker type a against target type b in
// order to hit, critical and amount (nothing for type 0 or unknown types).
void CompatibilityAdjust(int* hit, int* crit, int* amount, int a, int b);
// Which fighter receives the effect of an action of actionType by actor
// (skill: the skill used; ignored for a plain attack).
EffectTarget GetSkillUseMode(FighterSide actor, int actionType, const cSkill* skill);
// Damage after guard, element rate and the damage limit (0..limit).
int FinalDamage(int amount, int element, int resist, int land, const GuardState& guard);
// Recovery (<= 0) after element rate and the battle's recovery rate
// (-limit..0).
int FinalRecovery(int amount, int element, int resist, int land);
