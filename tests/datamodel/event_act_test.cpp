// Event actions: parameter sizing, the kind renumberings and parameter
// migrations of older files, the per-kind fix-ups and unknown kinds.
#include "datamodel/event_act.h"

#include <gtest/gtest.h>

#include "datamodel/label_tables.h"
#include "tests/datamodel/stage_fixture.h"

namespace {

class EventActTest : public StageTest {};

cEventAct Loaded(DWORD version, int kind, const std::vector<int>& ints,
                 const std::vector<std::string>& texts = {}) {
  cEventAct a;
  EXPECT_TRUE(LoadBody(a, ActBytes(version, kind, ints, texts), version));
  return a;
}

TEST_F(EventActTest, ListsFollowTheKind) {
  cEventAct a;
  EXPECT_EQ(a.m_nKind, 0);
  EXPECT_TRUE(a.m_vInt.empty() && a.m_vStr.empty());
  a.m_nKind = 1;
  a.NormaliseParams();
  EXPECT_EQ(a.m_vInt, ActInts(26, 0));
  EXPECT_EQ(a.m_vStr, VECTOR_CLASS<std::string>(1));
  a.m_nKind = 24;
  a.NormaliseParams();
  EXPECT_TRUE(a.m_vInt.empty() && a.m_vStr.empty());
}

TEST_F(EventActTest, KindRenumberingOfOlderFiles) {
  struct Case {
    DWORD version;
    int kind, final;
  };
  const Case cases[] = {
      {24, 4, 4},    {24, 5, 6},    {24, 6, 10},  {24, 7, 11},  {60, 8, 10},  {90, 8, 9},
      {100, 20, 20}, {100, 21, 22}, {66, 20, 23}, {70, 15, 16}, {94, 7, 7},   {229, 26, 26},
      {230, 26, 26}, {24, 26, 0},   {102, 26, 0}, {230, 27, 0}, {230, -1, 0}, {50, -5, 0},
  };
  for (const Case& c : cases) {
    cEventAct a = Loaded(c.version, c.kind, {});
    EXPECT_EQ(a.m_nKind, c.final) << "version " << c.version << " kind " << c.kind;
    EXPECT_EQ(a.m_vInt.size(), static_cast<size_t>(g_aEventActInfo[a.m_nKind].nInt)) << c.kind;
    EXPECT_EQ(a.m_vStr.size(), static_cast<size_t>(g_aEventActInfo[a.m_nKind].nText)) << c.kind;
  }
}

TEST_F(EventActTest, UnknownKindBecomesKindZeroWithoutParameters) {
  cEventAct a = Loaded(230, 40, {1, 2, 3}, {"x"});
  EXPECT_EQ(a.m_nKind, 0);
  EXPECT_TRUE(a.m_vInt.empty() && a.m_vStr.empty());
  EXPECT_EQ(SaveBody(a), ActBytes(230, 0, {}));
}

TEST_F(EventActTest, ParameterMigrationsOfOlderFiles) {
  struct Case {
    DWORD version;
    int kind;
    std::vector<int> zeroed;  // ints that become 0
    int at255;                // int that becomes 255, -1 none
  };
  const Case cases[] = {
      {58, 1, {9, 20, 21}, 23}, {59, 1, {9}, 23}, {61, 1, {}, 23},    {62, 1, {}, -1},
      {58, 2, {9, 10, 16}, 11}, {60, 2, {}, 11},  {125, 12, {1}, -1}, {126, 12, {}, -1},
  };
  for (const Case& c : cases) {
    int n = g_aEventActInfo[c.kind].nInt;
    std::vector<int> ints(n, 1);
    cEventAct a = Loaded(c.version, c.kind, ints);
    std::vector<int> want(n, 1);
    for (int i : c.zeroed) want[i] = 0;
    if (c.at255 >= 0) want[c.at255] = 255;
    EXPECT_EQ(std::vector<int>(a.m_vInt.begin(), a.m_vInt.end()), want) << c.version << " kind " << c.kind;
  }
  // The old status action: 15 zeros, then sized for kind 16.
  cEventAct status = Loaded(70, 15, {5, 5});
  EXPECT_EQ(status.m_nKind, 16);
  EXPECT_EQ(status.m_vInt, ActInts(16, 0));
  // A version-54 action carries an old shop list (one int per entry at
  // that version) after its texts; it is read and dropped.
  cEventAct old;
  Bytes body;
  body.I32(3).I32(1).I32(60).I32(0).I32(2).I32(5).I32(6);
  EXPECT_TRUE(LoadBody(old, body.str(), 54));
  EXPECT_EQ(old.m_vInt, ActInts{60});
}

TEST_F(EventActTest, FixUpsKeepReferencesInRange) {
  // The world: 20 x 15 stage of 2 groups, 3 terrains, 3 allies, 2 skill
  // lists of 3 skills, 4 pictures, sounds and music entries.
  struct Case {
    int kind;
    std::vector<int> set;   // pairs: index, value
    std::vector<int> want;  // pairs: index, value
  };
  const Case cases[] = {
      {2, {0, 9}, {0, 3}},
      {4, {1, 0, 2, 40, 3, -2}, {1, 1, 2, 19, 3, 0}},
      {5, {1, 20, 2, 15}, {1, 19, 2, 14}},
      {8, {0, 5, 3, -4, 4, 99}, {0, 2, 3, 0, 4, 14}},
      {9, {0, 0}, {0, 1}},
      {12, {2, 5, 3, -1, 4, 0}, {2, 2, 3, 0, 4, 1}},
      {14, {0, 0}, {0, 1}},
      {15, {1, 9}, {1, 3}},
      {15, {1, 0}, {1, 0}},  // no music stays no music
      {15, {1, -4}, {1, 0}},
      {18, {0, 2, 1, 0}, {0, 0, 1, 1}},
      {19, {0, 1, 1, 3}, {0, 1, 1, 1}},
      {20, {0, -1, 1, 2}, {0, 0, 1, 1}},
      {21, {0, 5}, {0, 0}},
      {22, {0, 0}, {0, 1}},
      {23, {0, 9}, {0, 2}},
      {16, {0, 77}, {0, 77}},
  };
  for (const Case& c : cases) {
    cEventAct a;
    a.m_nKind = c.kind;
    a.NormaliseParams();
    for (size_t i = 0; i < c.set.size(); i += 2) a.m_vInt[c.set[i]] = c.set[i + 1];
    cEventAct saved;
    ASSERT_TRUE(LoadBody(saved, SaveBody(a)));
    for (size_t i = 0; i < c.want.size(); i += 2) {
      EXPECT_EQ(a.m_vInt[c.want[i]], c.want[i + 1]) << "kind " << c.kind << " int " << c.want[i];
      EXPECT_EQ(saved.m_vInt[c.want[i]], c.want[i + 1]) << "kind " << c.kind << " int " << c.want[i];
    }
  }
}

}  // namespace
