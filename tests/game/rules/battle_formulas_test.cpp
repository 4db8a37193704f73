// The battle calculation's formulas with the system's coefficients.
#include "game/rules/battle_formulas.h"

#include <gtest/gtest.h>

#include <climits>

#include "datamodel/database.h"
#include "datamodel/land.h"
#include "datamodel/system.h"
#include "game/rules/value_helpers.h"
#include "platform/core/crt.h"

namespace {

// Each test starts with these coefficients: hit rate 4, critical rate 2, attack and defence rates
// 1, a random correction from 90 to 110, healing at 50 %, a damage limit of 9999, and terrain 1
// with element rates 100, 100, 150 and 50.
class BattleFormulasTest : public ::testing::Test {
 protected:
  void SetUp() override {
    g_System.m_dHitRate = 4.0;
    g_System.m_dCritRate = 2.0;
    g_System.m_dAtkRate = 1.0;
    g_System.m_dDefRate = 1.0;
    g_System.m_nDamageRateMin = 90;
    g_System.m_nDamageRateMax = 110;
    g_System.m_nBattleHealRate = 50;
    g_System.m_nMaxDamage = 9999;
    // Terrain 0 keeps an empty rate table, which the element test uses as the
    // terrain-without-rates case.
    g_LandTable.resize(2);
    g_LandTable[1].m_vElemRate = {100, 100, 150, 50};
  }
  // The scripted random numbers and the compatibility table are cleared along with the globals so
  // no later test sees them.
  void TearDown() override {
    g_System = cSystem();
    g_LandTable.clear();
    g_Database.m_vCompatiType.clear();
    crt_test::ClearRandScript();
  }
  // Builds a skill from a power, a percent rate, an HP sub-effect and the flag that makes the
  // result ignore both fighters' stats.
  static cSkill Skill(int power, int rate, int subHp = 0, int fixed = 0) {
    cSkill s;
    s.m_nEffectValue = power;
    s.m_nDamageRate = rate;
    s.m_aSubA[0] = subHp;
    s.m_bNoStatEffect = fixed;
    return s;
  }
};

TEST_F(BattleFormulasTest, HitAndCritical) {
  const struct {
    // Hit adds 4 x (a - b) to the base and critical adds 2 x (a - b): 90 + 4 x (10 - 15) = 70 and
    // 90 + 2 x (-5) = 80. Neither result is clamped, as 5 + 4 x (-10) = -35 shows.
    int base, a, b, fixed, hit, crit;
  } cases[] = {
      {90, 10, 15, 0, 70, 80},                            // trunc(-20 + 90), trunc(-10 + 90)
      {90, 15, 10, 0, 110, 100}, {0, 30, 10, 0, 80, 0},   // a critical base of 0 stays 0
      {0, 30, 10, 1, 0, 0},      {90, 99, 0, 1, 90, 90},  // fixed: the base alone
      {5, 0, 10, 0, -35, -15},
  };
  for (const auto& c : cases) {
    cSkill s = Skill(0, 100, 0, c.fixed);
    EXPECT_EQ(HitFormula(c.base, c.a, c.b, s), c.hit) << c.base << " " << c.a << " " << c.b;
    EXPECT_EQ(CritFormula(c.base, c.a, c.b, s), c.crit) << c.base << " " << c.a << " " << c.b;
  }
  // The fractional rate shows the result is truncated toward zero rather than floored.
  g_System.m_dHitRate = 0.75;
  EXPECT_EQ(HitFormula(10, 0, 3, Skill(0, 100)), 7);  // trunc(7.75)
  EXPECT_EQ(HitFormula(0, 0, 3, Skill(0, 100)), -2);  // toward zero
}

TEST_F(BattleFormulasTest, DamageIsTruncatedOnce) {
  g_System.m_dAtkRate = 1.5;
  g_System.m_dDefRate = 0.5;
  const struct {
    // The rows work as 40 x 1.5 + 10 - 30 x 0.5 = 55. Rate 150 scales the whole sum, 56 x 1.5 =
    // 84. In fixed rows the power is taken at the rate and the HP sub-effect is subtracted: 50 x
    // 100 % - 10 = 40.
    int a, b, power, rate, subHp, fixed, damage;
  } cases[] = {
      {40, 30, 10, 100, 0, 0, 55},  // 60 + 10 - 15
      {41, 31, 10, 100, 0, 0, 56},  // 61.5 + 10 - 15.5 = 56 (two truncations would give 55)
      {41, 31, 10, 150, 0, 0, 84},     {0, 100, 10, 100, 0, 0, 0},  // negative becomes 0
      {0, 100, 10, 100, 5, 0, -5},                                  // the sub-effect still counts
      {999, 999, 50, 100, 10, 1, 40},                               // fixed: power, rate, minus sub-effect HP
      {999, 999, 50, 100, -10, 1, 60}, {999, 999, 50, 50, 0, 1, 25},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(CalcDamage(c.a, c.b, Skill(c.power, c.rate, c.subHp, c.fixed)), c.damage)
        << c.a << " " << c.b << " " << c.power;
  }
  // A defence rate of 1.7 shows the sum is truncated once, rather than each term.
  g_System.m_dDefRate = 1.7;
  EXPECT_EQ(CalcDamage(41, 1, Skill(10, 100)), 69);  // 61.5 + 10 - 1.7 = 69.8; truncating each term gives 70
}

TEST_F(BattleFormulasTest, Recovery) {
  const struct {
    // The rows fit (a + power) x rate % with a negative part raised to 0, plus extra: (20 + 30) x
    // 50 % + 5 = 30. In the fourth row, -40 becomes 0 before the 4 is added.
    int a, power, rate, extra, result;
  } cases[] = {
      {20, 30, 100, 0, 50}, {20, 30, 50, 5, 30}, {20, 30, 0, 7, 7}, {-50, 10, 100, 4, 4}, {0, -1, 100, 9, 9},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(RecoveryFormula(c.a, c.power, c.rate, c.extra), c.result) << c.a << " " << c.power;
  }
}

TEST_F(BattleFormulasTest, ElementRateTruncatesEachStep) {
  const struct {
    // The character's resistance is applied first, then the terrain's rate for that element, with
    // a truncation after each step; terrain 0 and element 9 find no rate and leave the value as it
    // is.
    int value, element, resist, land, result;
  } cases[] = {
      {77, 0, 500, 1, 77},  // element 0: unchanged
      {-77, 0, 500, 1, -77},
      {33, 2, 150, 1, 73},  // 33 x 150 / 100 = 49, x 150 / 100 = 73
      {33, 3, 150, 1, 24},  // 49 x 50 / 100
      {-33, 2, 150, 1, -73},
      {100, 2, 0, 1, 0},
      {100, 2, 100, 0, 100},      // a terrain without rates
      {100, 9, 100, 1, 100},      // an element past the terrain's table
      {9000, 2, 999, 1, 134865},  // no damage limit here: 89910 x 150 / 100
      {-9000, 2, 999, 1, -134865},
      {INT_MAX, 2, 999, 1, INT_MAX},  // no 32-bit overflow: held at the range's ends
      {-INT_MAX, 2, 999, 1, INT_MIN},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ApplyElementRate(c.value, c.element, c.resist, c.land), c.result)
        << c.value << " e" << c.element << " r" << c.resist;
  }
}

TEST_F(BattleFormulasTest, FinalDamageAndRecovery) {
  // The guard subtracts 30 and keeps 50 % before the element rate: (100 - 30) x 50 % = 35, then 35
  // x 150 % = 52.5 becomes 52. Applying the element first would give 60. An amount of 20 falls
  // below 0 and gives 0, and 50000 is held at the limit of 9999.
  GuardState none;
  GuardState guard{1, 30, 50};
  const struct {
    int amount, element;
    const GuardState* guard;
    int result;
  } damage[] = {
      {100, 0, &none, 100}, {100, 0, &guard, 35},  // (100 - 30) x 50 %
      {20, 0, &guard, 0},   {100, 2, &guard, 52},  // 35 x 150 %
      {-5, 0, &none, 0},    {50000, 0, &none, 9999},
  };
  for (const auto& c : damage) {
    EXPECT_EQ(FinalDamage(c.amount, c.element, 100, 1, *c.guard), c.result) << c.amount;
  }
  const struct {
    // Recovery amounts are negative. Healing at 50 % turns -100 into -50 and -101 (half is -50.5)
    // into -51, and a positive amount gives 0. In the element rows, -8000 x 150 % = -12000 is
    // halved to -6000, while -15000 becomes -22500 and then -11250, which is held at -9999.
    int amount, element, result;
  } recovery[] = {{-100, 0, -50},
                  {-101, 0, -51},
                  {40, 0, 0},
                  {-100, 2, -75},
                  {-90000, 0, -9999},
                  // the element rate first, unbounded, then the correction, then the limit
                  {-8000, 2, -6000},
                  {-15000, 2, -9999}};
  for (const auto& c : recovery) EXPECT_EQ(FinalRecovery(c.amount, c.element, 100, 1), c.result) << c.amount;
}

TEST_F(BattleFormulasTest, RandomDamageRateDrawsBetweenTheCorrections) {
  const struct {
    // Draws 0 and 20 give the ends, 90 and 110, and draw 21 gives 90 again, so the 21 possible
    // values wrap around. Draw 10 is 100 %, which leaves 55 unchanged.
    int draw, x, result;
  } cases[] = {{0, 100, 90}, {20, 100, 110}, {21, 100, 90}, {10, 55, 55}, {5, 7, 7}};  // 7 x 95 % = 6.65
  for (const auto& c : cases) {
    crt_test::ScriptRand({c.draw});
    EXPECT_EQ(RandomDamageRate(c.x), c.result) << c.draw;
  }
  // With the minimum above the maximum, the scripted draw of 13 has no effect.
  g_System.m_nDamageRateMin = 120;
  g_System.m_nDamageRateMax = 100;  // an empty range: the minimum alone
  crt_test::ScriptRand({13});
  EXPECT_EQ(RandomDamageRate(100), 120);
}

TEST_F(BattleFormulasTest, CompatibilityInfluencesApplyInOrder) {
  g_Database.m_vCompatiType.resize(3);
  // Appends one influence to compatibility type `type`; it applies only against an opponent whose
  // type equals `target`.
  auto add = [](int type, int target, int kind, int op, int value) {
    cInfl i;
    i.m_nTarget = target;
    i.m_nKind = kind;
    i.m_nOp = op;
    i.m_nValue = value;
    g_Database.m_vCompatiType[type].m_vInfl.push_back(i);
  };
  add(1, 2, kInflHit, kOpAdd, 10);
  // Entry order matters here: damage x 150 % and then + 5 gives 155, where the reverse order would
  // give 157.
  add(1, 2, kInflDamage, kOpPercent, 150);
  add(1, 2, kInflDamage, kOpAdd, 5);
  add(1, 1, kInflHit, kOpSet, 0);  // another target type
  // 10 x 1000000 comes out held at 999999.
  add(1, 2, kInflCrit, kOpMul, 1000000);
  const struct {
    // Only row 1 meets the type 1 entries that target type 2. Type 2 has no entries against type
    // 1, type 0 has none, and opponents of type 0 or 3 match no entry, so those rows keep 80, 10
    // and 100.
    int a, b, hit, crit, amount;
  } cases[] = {
      {1, 2, 90, 999999, 155}, {2, 1, 80, 10, 100}, {0, 2, 80, 10, 100},
      {1, 0, 80, 10, 100},     {1, 3, 80, 10, 100},
  };
  for (const auto& c : cases) {
    int hit = 80, crit = 10, amount = 100;
    CompatibilityAdjust(&hit, &crit, &amount, c.a, c.b);
    EXPECT_EQ(hit, c.hit) << c.a << " vs " << c.b;
    EXPECT_EQ(crit, c.crit);
    EXPECT_EQ(amount, c.amount);
  }
}

TEST_F(BattleFormulasTest, WhoReceivesTheEffect) {
  cSkill s;
  // Plain attacks go to the other fighter. Skill, quick and stock actions go to the actor with
  // subject 0, to the other fighter with subject 1, to the time with 2 and to the terrain with 3.
  // Action type 7 gives the time even with subject 1.
  const struct {
    FighterSide actor;
    int type, subject;
    EffectTarget target;
  } cases[] = {
      {FighterSide::kA, kActAttack, 0, EffectTarget::kFighterB},
      {FighterSide::kB, kActAttack, 0, EffectTarget::kFighterA},
      {FighterSide::kA, kActSkill, 0, EffectTarget::kFighterA},
      {FighterSide::kB, kActQuick, 0, EffectTarget::kFighterB},
      {FighterSide::kB, kActStock, 1, EffectTarget::kFighterA},
      {FighterSide::kA, kActSkill, 2, EffectTarget::kTime},
      {FighterSide::kA, kActSkill, 3, EffectTarget::kLand},
      {FighterSide::kA, 7, 1, EffectTarget::kTime},
  };
  for (const auto& c : cases) {
    s.m_nSubject = c.subject;
    EXPECT_EQ(GetSkillUseMode(c.actor, c.type, &s), c.target) << c.type << " " << c.subject;
  }
}

}  // namespace
