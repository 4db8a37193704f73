// What the enemy AI reads of a battle before choosing a target: whether a
// unit has a physical or magical attack it can use, and the value of a
// simulated battle against a candidate.
#pragma once

class cChara;

// 1 when the character has a usable attack of skill kind `kind` (0
// physical, 1 magical): its class attack (in battle mode 1 also payable
// now) or a skill entry of its battle AI.
int CanUseAttackOfKind(const cChara& chara, int kind);
inline int CanUsePhysicalAttack(const cChara& chara) { return CanUseAttackOfKind(chara, 0); }
inline int CanUseMagicalAttack(const cChara& chara) { return CanUseAttackOfKind(chara, 1); }

// Expected damage over the fight less the target's HP, for the actor on
// the enemy side against the target on the terrain of chip `land`; AI type
// 1 physical, 2 magical, 3 both. 0 with *skip set when the candidate
// cannot be scored.
int SimulatedBattleValue(cChara& actor, cChara& target, int land, int type, int* skip);
