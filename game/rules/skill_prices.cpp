/*
 * Integer price rules for limited-use skills: one use costs the whole price split over the use
 * limit, truncated, and a zero or negative divisor gives 0 instead of dividing.
 */
#include "game/rules/skill_prices.h"

#include <algorithm>

namespace {
int DivideOrZero(int a, int b) { return b > 0 ? a / b : 0; }
}  // namespace

int HasLimitedUses(const cSkill& skill) { return skill.m_nCostType == 1 && !skill.m_bUnlimited ? 1 : 0; }

int RestoreUnitPrice(const cSkill& skill) { return DivideOrZero(skill.m_nPrice, skill.m_nUseLimit); }

int AffordableRestoreQuantity(int maxQuantity, int currency, int unitPrice) {
  if (unitPrice <= 0) return maxQuantity;
  long long cost = static_cast<long long>(maxQuantity) * unitPrice;
  // Example: max 5, currency 120, unit 30: the cost of 150 exceeds 120, so 120 / 30 = 4.
  if (currency >= cost) return maxQuantity;
  return std::min(maxQuantity, DivideOrZero(currency, unitPrice));
}

int SkillSaleValue(const cSkill& skill, int sellPrice, int remainingUses) {
  if (!HasLimitedUses(skill)) return sellPrice;
  return DivideOrZero(sellPrice, skill.m_nUseLimit) * remainingUses;
}
