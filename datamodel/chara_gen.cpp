// Character generation: growth plan, random bonus growth, random sense rise
// and random skill learning.
#include "datamodel/chara_gen.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstdlib>

#include "datamodel/chara.h"
#include "datamodel/clamp_limits.h"
#include "datamodel/program_profile.h"
#include "datamodel/tables.h"
#include "platform/core/crt.h"

// Builds a character from a template: it copies the stats and level cap, lays out a growth plan
// per stat, and then adds random bonus growth, sense rises and skill learning unless only the plan
// or an average character is wanted; current stats are recomputed at the end. Generate keeps a
// fixed order. The timing is set before the plans are built. Growth rates and a zeroed spread come
// before bonus growth fills the spread. Template senses are copied before the sense rise, and
// senses are final before skill learning reads them.
int TruncToInt(double value) {
  if (std::isnan(value) || value >= 2147483648.0 || value <= -2147483649.0) return INT_MIN;
  return static_cast<int>(value);
}

// Percent 12.5 gives x = 125, a hit whenever the draw plus one is at most 125.
int ChanceRollTenths(double percent) {
  if (percent <= 0) return 0;
  int x = TruncToInt(percent * 10);
  return x >= RandMod(1000) + 1 ? 1 : 0;
}

void BuildGrowthPlan(int cap, int timing, int base, int top, VECTOR_CLASS<int>& plan) {
  double b = 0.0;
  double a = 0.0;
  if (cap > 2) {
    // Evaluated in this order on purpose: the rounding is part of the plan.
    b = (1.0 / (5 * cap - 10)) * timing;
    double p = (2 + 8.0 / (cap - 2)) * (-0.05);
    a = timing * p + ((-(4.0 / (cap - 2))) - 10 * p);
  }
  int d = static_cast<int>((static_cast<uint32_t>(top) - static_cast<uint32_t>(base)) * 100u);
  int step = cap > 1 ? TruncToInt(d / static_cast<double>(cap - 1) + 0.5) : 0;
  for (int level = 2; level <= cap && level <= static_cast<int>(plan.size()); ++level) {
    plan[level - 1] = TruncToInt(((level * b) + a) * step);
  }
}

namespace {

// r(n) of the generation: defined (0, one draw) for n <= 0.
int R(int64_t n) { return RandMod(n > INT_MAX ? INT_MAX : static_cast<int>(n)); }

int RandRange(int lo, int hi) {
  return static_cast<int>(static_cast<uint32_t>(R(static_cast<int64_t>(hi) - lo + 1)) +
                          static_cast<uint32_t>(lo));
}

bool TestPlay() { return GameRules() && PlayState().bTestPlay; }

int SenseOf(const cChara& c, int list, int categ) {
  if (list < 0 || static_cast<size_t>(list) >= c.m_aSense.size()) return 0;
  const auto& senses = c.m_aSense[list];
  if (categ < 0 || static_cast<size_t>(categ) >= senses.size()) return 0;
  return senses[categ];
}

}  // namespace

// planOnly rebuilds only the plans and keeps a random-growth character's current timing unless
// average is set. average uses the midpoint timing and fixed rates, and skips every random step,
// including the copy of the template's senses.
void cChara::Generate(int random, int scoutPower, int average, int planOnly, const cChara& tmpl) {
  const GenerationSettings& g = Limits().Outer().gen;
  if (!g.m_bScoutPower) scoutPower = 0;
  m_nLevel = 1;
  std::copy(std::begin(tmpl.m_aBaseStat), std::end(tmpl.m_aBaseStat), m_aBaseStat);
  std::copy(std::begin(tmpl.m_aTopStat), std::end(tmpl.m_aTopStat), m_aTopStat);
  std::copy(std::begin(tmpl.m_aGrows), std::end(tmpl.m_aGrows), m_aGrows);
  m_nMaxLevel = std::max(tmpl.m_nMaxLevel, 1);
  int cap = m_nMaxLevel;
  int size = std::min(cap, 65535);
  for (auto& plan : m_aGrowthPlan) plan.assign(size, 0);

  if (!m_bRandomGrowth) {
    m_nGrowthTiming = tmpl.m_nGrowthTiming;
  } else if (average) {
    m_nGrowthTiming = (g.m_nGrowTimeMin + g.m_nGrowTimeMax) / 2;
  } else if (!planOnly) {
    m_nGrowthTiming = RandRange(g.m_nGrowTimeMin, g.m_nGrowTimeMax);
  }
  for (int i = 0; i < kStatCount; ++i) {
    BuildGrowthPlan(cap, m_nGrowthTiming, m_aBaseStat[i], m_aTopStat[i], m_aGrowthPlan[i]);
  }

  if (!planOnly) {
    InitGrowthRates(average, 0);
    // Zeroed here because RandomBonusGrowth only adds to the spread and CopyBaseStats reads its
    // entry 0.
    for (auto& spread : m_aGrowthSpread) spread.assign(size, 0);
    if (!average) {
      bool noRandomGrowth = TestPlay() && TestPlaySettings().m_bNoRandomGrowth;
      if (random && !noRandomGrowth &&
          std::any_of(std::begin(m_aGrows), std::end(m_aGrows), [](int v) { return v != 0; })) {
        RandomBonusGrowth(scoutPower);
      }
      m_aSense = tmpl.m_aSense;
      bool noRandomSense = TestPlay() && TestPlaySettings().m_bNoRandomSense;
      if (m_bRandomSense && !m_bEnemy && !noRandomSense) RandomSenseRise(scoutPower);
      RandomSkillLearning();
    }
  }
  CopyBaseStats();
  RecalcEquipBonus();
}

// Works in hundredths per stat: a count is drawn, shared in units over usable stats (those that
// grow and have a positive rate), optionally moved between pairs of stats, and then scattered one
// hundredth at a time over level entries of m_aGrowthSpread.
void cChara::RandomBonusGrowth(int scoutPower) {
  const GenerationSettings& g = Limits().Outer().gen;
  auto usable = [&](int k) { return m_aGrows[k] != 0 && g.m_adStatRate[k] > 0.0; };
  int bonus[kStatCount] = {};
  int n = RandRange(g.m_nRandGrowMin, g.m_nRandGrowMax);
  n = TruncToInt(n + scoutPower * g.m_dRandGrowScout);
  if (g.m_bRandGrowScoutCap && n > g.m_nRandGrowMax) n = g.m_nRandGrowMax;

  // Without a usable stat or with a unit below 1 the sharing could never
  // end; it is skipped then.
  bool anyUsable = false;
  for (int k = 0; k < kStatCount; ++k) anyUsable = anyUsable || usable(k);
  int unit = g.m_nGrowDistUnit;
  if (anyUsable && unit > 0) {
    // n 7 with unit 3 gives passes of 3, 3 and 1; at rate 1.0 these add 300, 300 and 100 to the
    // stats drawn. An unusable pick costs a draw but uses up none of n.
    while (n > 0) {
      int k = R(kStatCount);
      if (!usable(k)) continue;
      if (n < unit) {
        unit = n;
        n = 0;
      } else {
        n -= unit;
      }
      bonus[k] = static_cast<int>(
          static_cast<uint32_t>(bonus[k]) +
          static_cast<uint32_t>(TruncToInt(static_cast<int>(unit * 100u) * g.m_adStatRate[k])));
    }
  }
  if (g.m_bRandChange && anyUsable) {
    double v = static_cast<int>(static_cast<uint32_t>(g.m_nRandChangeValue) * 100u);
    // c advances only when a usable pair is drawn. a and b may be the same stat, and each side is
    // scaled by its own rate, so a move need not sum to zero.
    for (int c = 0; c < g.m_nRandChangeCount;) {
      int a;
      do a = R(kStatCount);
      while (!usable(a));
      int b = R(kStatCount);
      if (!usable(b)) continue;
      bonus[a] = TruncToInt(v * g.m_adStatRate[a] + bonus[a]);
      bonus[b] = TruncToInt(bonus[b] - v * g.m_adStatRate[b]);
      ++c;
    }
  }
  if (m_nMaxLevel <= 1) return;
  for (int i = 0; i < kStatCount; ++i) {
    // Taken in 64 bits so that INT_MIN does not overflow; a bonus of -250 puts -1 on 250 drawn
    // entries.
    int64_t count = std::llabs(static_cast<int64_t>(bonus[i]));
    int delta = bonus[i] < 0 ? -1 : 1;
    for (int64_t j = 0; j < count; ++j) {
      // Adding one to the draw keeps clear of entry 0, which CopyBaseStats adds to the base.
      // GrowOneLevel reads entry L when growing from level L.
      int& entry = m_aGrowthSpread[i].At(R(m_nMaxLevel - 1) + 1);
      entry += delta;
    }
  }
}

void cChara::RandomSenseRise(int scoutPower) {
  const GenerationSettings& g = Limits().Outer().gen;
  VECTOR_CLASS<cSkillList>& lists = Limits().SkillLists();
  auto rate = [&](int list, int categ) {
    if (list < 0 || static_cast<size_t>(list) >= lists.size()) return 0.0;
    const auto& categs = lists[list].m_vCateg;
    if (categ < 0 || static_cast<size_t>(categ) >= categs.size()) return 0.0;
    return categs[categ].m_dRate;
  };
  bool anyUsable = false;
  for (const cSkillList& list : lists) {
    for (const cCateg& categ : list.m_vCateg) anyUsable = anyUsable || categ.m_dRate > 0.0;
  }
  // Without any positive rate the sharing loop could never end, so nothing changes then, not even
  // the 99 cap.
  if (!anyUsable) return;

  double x = RandRange(g.m_nRandSenseMin, g.m_nRandSenseMax) + scoutPower * g.m_dRandSenseScout;
  if (g.m_bRandSenseScoutCap && x > g.m_nRandSenseMax) x = g.m_nRandSenseMax;
  VECTOR_CLASS<VECTOR_CLASS<double>> rise;
  rise.resize(lists.size());
  for (size_t i = 0; i < lists.size(); ++i) rise[i].assign(lists[i].m_vCateg.size(), 0.0);
  double unit = g.m_nSenseDistUnit;
  if (unit > 0.0) {
    while (x > 0.0) {
      int i = R(static_cast<int64_t>(lists.size()));
      // A list without categories draws over 0; the bounds-checked rate then gives 0 and the pass
      // is retried.
      int c = R(static_cast<int64_t>(lists[i].m_vCateg.size()));
      double w = rate(i, c);
      if (!(w > 0.0)) continue;
      // x 5 with unit 2 and rate 1.5 gives rises of 3, 3 and 1.5.
      if (x < unit) {
        unit = x;
        x = 0.0;
      } else {
        x -= unit;
      }
      rise[i][c] += w * unit;
    }
  }
  for (size_t i = 0; i < m_aSense.size(); ++i) {
    for (size_t c = 0; c < m_aSense[i].size(); ++c) {
      int& sense = m_aSense[i][c];
      if (i < rise.size() && c < rise[i].size()) {
        sense =
            static_cast<int>(static_cast<uint32_t>(sense) + static_cast<uint32_t>(TruncToInt(rise[i][c])));
      }
      if (sense > 99) sense = 99;
    }
  }
}

void cChara::RandomSkillLearning() {
  const cTestPlay& test = TestPlaySettings();
  bool testPlay = TestPlay();
  // Enemies, characters without random skills, and test play set to learn nothing queue no skills,
  // but they still get slots and the level-1 learning.
  bool learnLoop = m_bRandomSkill && !m_bEnemy && !(testPlay && test.m_nSkillLearn == TEST_LEARN_NONE);
  VECTOR_CLASS<cSkillList>& lists = Limits().SkillLists();
  for (size_t i = 0; learnLoop && i < lists.size(); ++i) {
    for (size_t s = 1; s < lists[i].m_vSkill.size(); ++s) {
      const cSkill& skill = lists[i].m_vSkill[s];
      int v = SenseOf(*this, static_cast<int>(i), skill.m_nCateg);
      if (v <= 0) continue;
      double p = v * skill.m_dLearnSense + skill.m_nLearnRate;
      bool take = testPlay && test.m_nSkillLearn == TEST_LEARN_ALL ? p > 0 : ChanceRollTenths(p) != 0;
      if (!take) continue;
      double correction = skill.m_dLearnLvSense * v;
      int level;
      switch (testPlay ? test.m_nSkillLevel : TEST_LEVEL_AS_IS) {
        case TEST_LEVEL_MIDDLE:
          // The integer division happens before the 0.5 is added: min 3, max 6 and correction 1.2
          // give 4 + 0.5 - 1.2 = 3.3, so level 3.
          level = TruncToInt((skill.m_nLearnLvMin + skill.m_nLearnLvMax) / 2 + 0.5 - correction);
          break;
        case TEST_LEVEL_MIN:
          level = skill.m_nLearnLvMin - TruncToInt(correction);
          break;
        case TEST_LEVEL_MAX:
          level = skill.m_nLearnLvMax - TruncToInt(correction);
          break;
        default:
          level = RandRange(0, skill.m_nLearnLvMax - skill.m_nLearnLvMin) - TruncToInt(correction) +
                  skill.m_nLearnLvMin;
          break;
      }
      cLearnSkill learn;
      learn.m_nList = static_cast<int>(i);
      learn.m_nSkill = static_cast<int>(s);
      // Kept at least 2, so the level-1 pass below never takes these entries; GainLevels learns
      // them when the character reaches their level.
      learn.m_nLevel = std::max(level, 2);
      m_aLearnSkill.push_back(learn);
    }
  }
  // Slots are cleared first, so any skills held before are dropped before the attack skill and the
  // due entries are placed.
  SetupSkillSlots(1);
  if (Limits().BattleMode() == 1) {
    const cClass& cls = Limits().Classes().At(m_nClass);
    if (!cls.m_bNoAttack) LearnSkill(cls.m_nAttackList, cls.m_nAttackSkill, 0);
  }
  LearnSkillsByLevel(1);
}
