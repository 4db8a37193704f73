/*
 * Checks the price arithmetic of limited-use skills: the price of one use, how many uses an amount
 * of currency pays for, and a sale value scaled by the uses left.
 */
#include "game/rules/skill_prices.h"

#include <gtest/gtest.h>

namespace {

// Cost type 1 with a use limit, the kind of skill these prices apply to.
cSkill Limited(int price, int useLimit, int unlimited = 0) {
  cSkill s;
  s.m_nPrice = price;
  s.m_nCostType = 1;
  s.m_nUseLimit = useLimit;
  s.m_bUnlimited = unlimited;
  return s;
}

TEST(SkillPricesTest, RestoreUnitPriceDividesByTheUseLimit) {
  struct Case {
    int price, useLimit, expected;
  } cases[] = {{100, 5, 20}, {3, 5, 0}, {7, 0, 0}, {7, -2, 0}};
  // 100 over 5 uses is 20; 3 over 5 rounds down to 0; a use limit of zero or below gives 0 rather
  // than dividing.
  for (const Case& c : cases)
    EXPECT_EQ(RestoreUnitPrice(Limited(c.price, c.useLimit)), c.expected) << c.price << "/" << c.useLimit;
}

TEST(SkillPricesTest, RestoreQuantityIsWhatTheCurrencyPays) {
  struct Case {
    int max, currency, unit, expected;
  } cases[] = {{4, 1000, 20, 4}, {4, 50, 20, 2}, {4, 0, 20, 0}, {4, 0, 0, 4}, {4, -5, 20, 0}};
  // 50 at 20 a use buys 2; 1000 would buy more but is capped at the maximum of 4; a unit price of
  // 0 always gives the maximum, and no currency or negative currency gives 0.
  for (const Case& c : cases)
    EXPECT_EQ(AffordableRestoreQuantity(c.max, c.currency, c.unit), c.expected)
        << c.currency << "/" << c.unit;
}

TEST(SkillPricesTest, SaleValueCountsRemainingUses) {
  cSkill sp;
  sp.m_nCostType = 0;
  struct Case {
    cSkill skill;
    int sell, uses, expected;
  } cases[] = {
      {Limited(0, 5), 100, 3, 60},
      {Limited(0, 0), 100, 3, 0},  // use limit 0
      {Limited(0, 5, 1), 100, 3, 100},
      {sp, 100, 0, 100},
  };
  // 3 uses left of 5 give 60 of 100; the unlimited flag and cost type 0 give the whole sell price
  // whatever the uses.
  for (const Case& c : cases) EXPECT_EQ(SkillSaleValue(c.skill, c.sell, c.uses), c.expected);
}

}  // namespace
