// Prices of the skill screen that depend on a skill's uses: the unit price
// of restoring one use, the quantity the currency pays for, and the value of
// selling a skill with uses left. A divisor of 0 or below gives 0.
#pragma once

#include "datamodel/skill.h"

// 1 for a skill with limited uses (not "unlimited").
int HasLimitedUses(const cSkill& skill);
// Price of one restored use: price / use limit.
int RestoreUnitPrice(const cSkill& skill);
// The restore quantity the currency pays for, at most maxQuantity.
int AffordableRestoreQuantity(int maxQuantity, int currency, int unitPrice);
// Sale value: the sell price, or for a skill with limited uses the sell
// price / use limit x the remaining uses.
int SkillSaleValue(const cSkill& skill, int sellPrice, int remainingUses);
