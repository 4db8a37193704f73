/*
 * Checks the two reference-stat columns that CharaReferenceStats fills for a record, and the row
 * text that CharaNameRowText gives, against a three-entry class table set in SetUp. The own column
 * (classOnly 0) keeps the record's own stats and takes the rest from its class. The class column
 * takes every stat from the class. The level stops at the class's top level, enemy percent
 * corrections and the stat limit apply, and an unusable class writes nothing.
 */
#include "editor/database/chara_fields.h"

#include <array>

#include "database_fixture.h"
#include "datamodel/clamp_limits.h"

namespace {

using Stats = std::array<int, kStatCount>;

// Class 1 grows from 10 x (stat + 1) at level 1 to 100 x (stat + 1) at its
// top level 10; class 2 stays at 10.
class CharaFieldsTest : public ::testing::Test {
 public:
  void SetUp() override {
    g_ClassTable.resize(3);
    g_ClassTable[1].m_nMaxLevel = 10;
    for (int i = 0; i < kStatCount; ++i) {
      g_ClassTable[1].m_aInitStat[i] = 10 * (i + 1);
      g_ClassTable[1].m_aLastStat[i] = 100 * (i + 1);
      g_ClassTable[2].m_aInitStat[i] = 10;
    }
    UpdateOuterLimits();
  }
  // Starting every entry at -1 exposes any stat the call leaves unwritten.
  static Stats Column(const cChara& record, int classOnly, const int* percent) {
    Stats out;
    out.fill(-1);
    CharaReferenceStats(record, classOnly, percent, out.data());
    return out;
  }
};

Stats Times(int factor) {
  Stats s;
  for (int i = 0; i < kStatCount; ++i) s[i] = factor * (i + 1);
  return s;
}

TEST_F(CharaFieldsTest, OwnColumnKeepsOwnValuesAndClassColumnTakesEveryStatFromTheClass) {
  cEnemy enemy;
  enemy.m_aInitStat[2] = 500;  // own attack, not growing
  enemy.m_aInitStat[3] = 40;   // own defence, growing to 400
  enemy.m_aLastStat[3] = 400;
  struct Case {
    int level;
    int classOnly;
    Stats expected;
  };
  Stats ownAtOne = Times(10), ownAtTop = Times(100);
  ownAtOne[2] = ownAtTop[2] = 500;
  ownAtOne[3] = 40;
  ownAtTop[3] = 400;
  const Case cases[] = {
      {1, 0, ownAtOne},
      {10, 0, ownAtTop},
      {1, 1, Times(10)},
      {10, 1, Times(100)},
      // The level stops at the class's top level.
      {99, 1, Times(100)},
  };
  for (const Case& c : cases) {
    enemy.m_nLevel = c.level;
    EXPECT_EQ(Column(enemy, c.classOnly, nullptr), c.expected) << c.level << " " << c.classOnly;
  }
}

TEST_F(CharaFieldsTest, EnemyCorrectionsScaleClassStatsInTheOwnColumnAndAllInTheOther) {
  cEnemy enemy;
  enemy.m_nClass = 2;
  enemy.m_aInitStat[0] = 20;
  enemy.m_aInitStat[4] = 30;
  // The last stat stops at its limit once corrected.
  const int limit = Limits().StatLimit(8);
  g_ClassTable[2].m_aInitStat[8] = limit - 1;
  // Class 2's 10 at 150% gives 15, at 200% gives 20 and at 0% gives 0. The own 20 and 30 stay
  // uncorrected in the own column, but the class column scales its class values, and stat 8's
  // limit - 1 at 150% stops at the limit.
  const int percent[kStatCount] = {150, 150, 150, 150, 200, 100, 0, 150, 150};
  const Stats own = {20, 15, 15, 15, 30, 10, 0, 15, limit};
  const Stats plain = {15, 15, 15, 15, 20, 10, 0, 15, limit};
  EXPECT_EQ(Column(enemy, 0, percent), own);
  EXPECT_EQ(Column(enemy, 1, percent), plain);
  const Stats uncorrected = {20, 10, 10, 10, 30, 10, 10, 10, limit - 1};
  EXPECT_EQ(Column(enemy, 0, nullptr), uncorrected);
}

TEST_F(CharaFieldsTest, NoClassLeavesTheColumnUntouched) {
  // Class 0, -1 and indexes at or past the three-entry table return 0 and leave every stat at -1.
  for (int cls : {0, -1, 3, 1000}) {
    cFriend ally;
    ally.m_nClass = cls;
    Stats out, untouched;
    out.fill(-1);
    untouched.fill(-1);
    EXPECT_EQ(CharaReferenceStats(ally, 0, nullptr, out.data()), 0) << cls;
    EXPECT_EQ(out, untouched) << cls;
  }
}

TEST_F(CharaFieldsTest, AnAllyWithoutOwnValuesShowsTwoEqualColumnsWhateverItsRandomFlags) {
  cFriend ally;  // random growth and skill learning on
  ally.m_nLevel = 5;
  // Both columns match, and a repeated call gives the same values, so the random flags do not
  // change the result.
  EXPECT_EQ(Column(ally, 0, nullptr), Column(ally, 1, nullptr));
  EXPECT_EQ(Column(ally, 0, nullptr), Column(ally, 0, nullptr));
}

TEST_F(CharaFieldsTest, RowTextIsTheName) {
  cEnemy enemy;
  std::string text = "old";
  // An empty name replaces the old text rather than leaving it.
  CharaNameRowText(&text, 3, &enemy);
  EXPECT_EQ(text, "");
  enemy.m_strName = "スライム";
  CharaNameRowText(&text, 3, &enemy);
  EXPECT_EQ(text, "スライム");
}

}  // namespace
