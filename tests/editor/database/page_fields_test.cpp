// Every numeric control of the class, ally, enemy and system pages takes a
// value of its own, typed as the author types it, and each value must land
// in the field the control is bound to: a control bound to another field
// (or two controls sharing one) shows as a wrong value.
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "database_fixture.h"
#include "editor/database/dlg_dbclass.h"
#include "editor/database/dlg_dbenemy.h"
#include "editor/database/dlg_dbfriend.h"
#include "system_page_fixture.h"

namespace {

// One numeric control: what is typed into it and the field that must then
// hold the value.
template <class T>
struct Field {
  int id;
  std::string typed;
  // Reads the bound field as a double, so int and double fields share one comparison.
  std::function<double(const T&)> read;
  // The typed value as a number; doubles such as 3.125 are exact in binary, so typed text and want
  // agree.
  double want;
};

template <class T>
using Fields = std::vector<Field<T>>;

// The nine stat edits of a column, one id a row.
template <class T>
Fields<T> StatColumn(const int (&ids)[kStatCount], int (T::*stats)[kStatCount], int first) {
  // Stat i gets first + i; e.g. first 1001 types 1001 to 1009 across the column.
  Fields<T> fields;
  for (int i = 0; i < kStatCount; ++i)
    fields.push_back({ids[i], std::to_string(first + i), [stats, i](const T& r) { return (r.*stats)[i]; },
                      static_cast<double>(first + i)});
  return fields;
}

// Concatenates the groups in order, keeping duplicates.
template <class T>
Fields<T> Join(std::vector<Fields<T>> parts) {
  Fields<T> all;
  for (auto& part : parts) all.insert(all.end(), part.begin(), part.end());
  return all;
}

// The stat rows of the class, ally and enemy pages: initial and final.
const int kInitStatIds[kStatCount] = {1036, 1037, 1038, 1039, 1040, 1041, 1042, 1043, 21071};
// Same stat order as kInitStatIds, so stat i of both columns pairs up.
const int kLastStatIds[kStatCount] = {1045, 1046, 1047, 1048, 1049, 1050, 1051, 1052, 1078};

class PageFieldsTest : public SystemPageTest {
 public:
  // Types every value, leaving each edit so that it settles; the colour
  // trackbars are dragged to theirs.
  template <class T>
  void TypeAll(const Fields<T>& fields) {
    // A disabled edit cannot take its value, so the first one fails the test and stops the loop.
    for (const Field<T>& f : fields) {
      ASSERT_TRUE(Enabled(f.id)) << f.id;
      if (IsTrackbar(f.id)) {
        Slide(f.id, std::stoi(f.typed));
      } else {
        Enter(f.id, f.typed);
      }
    }
  }
  // The ids the class page binds to hue, saturation and brightness; they take positions instead of
  // typed text.
  static bool IsTrackbar(int id) { return id >= 1552 && id <= 1554; }
  // TBM_SETPOS does not notify, so WM_HSCROLL with TB_THUMBPOSITION is sent to the page as a drag
  // would send it, and the queue is pumped.
  void Slide(int id, int position) {
    HWND slider = harness::Control(Target(), id);
    SendMessageA(slider, TBM_SETPOS, TRUE, position);
    SendMessageA(Target(), WM_HSCROLL, MAKEWPARAM(TB_THUMBPOSITION, position),
                 reinterpret_cast<LPARAM>(slider));
    Pump();
  }
  template <class T>
  void ExpectAll(const Fields<T>& fields, const T& record) {
    // EXPECT_DOUBLE_EQ allows a few units in the last place, so values typed from %g text still
    // match.
    for (const Field<T>& f : fields) EXPECT_DOUBLE_EQ(f.read(record), f.want) << "control " << f.id;
  }
};

TEST_F(PageFieldsTest, ClassPage) {
  // The page is checked against record 1 without selecting it, so the sheet opens on that record.
  g_ClassTable.resize(2);
  g_ClassTable[1].m_strName = "剣士";
  using C = cClass;
  // Trackbar fields take positions, and -42 checks that a negative position reaches m_nSaturation.
  const Fields<C> fields = Join<C>({
      {
          {1071, "37", [](const C& c) { return c.m_nGraphic; }, 37},
          {1552, "41", [](const C& c) { return c.m_nHue; }, 41},
          {1553, "-42", [](const C& c) { return c.m_nSaturation; }, -42},
          {1554, "43", [](const C& c) { return c.m_nBrightness; }, 43},
          {1072, "244", [](const C& c) { return c.m_nScale; }, 244},
          {1033, "7", [](const C& c) { return c.m_nMove; }, 7},
          {1034, "155", [](const C& c) { return c.m_nExpRate; }, 155},
          {1053, "66", [](const C& c) { return c.m_nMaxLevel; }, 66},
      },
      StatColumn<C>(kInitStatIds, &C::m_aInitStat, 1001),
      StatColumn<C>(kLastStatIds, &C::m_aLastStat, 2001),
  });
  Open();
  TypeAll(fields);
  Apply();
  // Every value, typed and slid, must be in g_ClassTable[1] after one Apply.
  ExpectAll(fields, g_ClassTable[1]);
}

// The character fields the ally and enemy pages share.
template <class T>
Fields<T> CharaFields(int growthId, int level, int first) {
  // growthId differs between the ally page (1119) and the enemy page (1120), where 1119 holds the
  // fixed experience; the final column starts 100 above the initial one.
  return Join<T>({
      {
          {1116, std::to_string(level), [](const T& c) { return c.m_nLevel; }, static_cast<double>(level)},
          {growthId, "-7", [](const T& c) { return c.m_nGrowthTiming; }, -7},
      },
      StatColumn<T>(kInitStatIds, &T::m_aInitStat, first),
      StatColumn<T>(kLastStatIds, &T::m_aLastStat, first + 100),
  });
}

TEST_F(PageFieldsTest, AllyPage) {
  g_ClassTable.resize(2);
  g_FriendTable.resize(2);
  // Random growth is set off before opening; TypeAll then asserts that the growth-timing edit is
  // enabled.
  g_FriendTable[1].m_bRandomGrowth = 0;
  const Fields<cFriend> fields = CharaFields<cFriend>(1119, 23, 301);
  Open();
  ShowTab(1);
  TypeAll(fields);
  Apply();
  // The level, growth timing and both stat columns all land in g_FriendTable[1].
  ExpectAll(fields, g_FriendTable[1]);
}

TEST_F(PageFieldsTest, EnemyPage) {
  g_ClassTable.resize(2);
  g_EnemyTable.resize(2);
  g_EnemyTable[1].m_bRandomGrowth = 0;
  using E = cEnemy;
  // The shared fields plus the enemy's own: fixed experience at 1119 and reward at 1121.
  const Fields<E> fields = Join<E>({
      CharaFields<E>(1120, 24, 501),
      {
          {1119, "777", [](const E& e) { return e.m_nFixedExp; }, 777},
          {1121, "88888", [](const E& e) { return e.m_nReward; }, 88888},
      },
  });
  Open();
  ShowTab(2);
  Tick(1073, true);  // the fixed experience opens its edit
  TypeAll(fields);
  Apply();
  // A single Apply must store the shared and enemy-only fields together.
  ExpectAll(fields, g_EnemyTable[1]);
}

using S = cSystem;

// Nine edits of one stat group (edit firstId + i for stat i).
template <class V>
Fields<S> StatGroup(int firstId, V (S::*list)[kStatCount], double first, double step) {
  // Stat i gets first + step * i; e.g. from 1.1 in steps of 1.1, i = 2 gives about 3.3, typed as
  // "3.3".
  Fields<S> fields;
  for (int i = 0; i < kStatCount; ++i) {
    const double value = first + step * i;
    char text[32];
    // %g keeps the text short: 101 prints as "101" and 3.3000000000000003 as "3.3".
    std::snprintf(text, sizeof text, "%g", value);
    fields.push_back(
        {firstId + i, text, [list, i](const S& s) { return static_cast<double>((s.*list)[i]); }, value});
  }
  return fields;
}

TEST_F(PageFieldsTest, SystemPage1) {
  const Fields<S> fields = Join<S>({
      {
          {1152, "111", [](const S& s) { return s.m_nRandGrowMin; }, 111},
          {1153, "222", [](const S& s) { return s.m_nRandGrowMax; }, 222},
          {1156, "3.125", [](const S& s) { return s.m_dRandGrowScout; }, 3.125},
          {1158, "44", [](const S& s) { return s.m_nRandSenseMin; }, 44},
          {1160, "555", [](const S& s) { return s.m_nRandSenseMax; }, 555},
          {1162, "6.5", [](const S& s) { return s.m_dRandSenseScout; }, 6.5},
          {1168, "77", [](const S& s) { return s.m_nGrowDistUnit; }, 77},
          {1174, "88", [](const S& s) { return s.m_nSenseDistUnit; }, 88},
          {1170, "99", [](const S& s) { return s.m_nRandChangeValue; }, 99},
          {1172, "12", [](const S& s) { return s.m_nRandChangeCount; }, 12},
          {1164, "-3", [](const S& s) { return s.m_nGrowTimeMin; }, -3},
          {1166, "4", [](const S& s) { return s.m_nGrowTimeMax; }, 4},
      },
      StatGroup(1334, &S::m_adStatRate, 1.1, 1.1),
  });
  // Tab 15 is the first system page; both ticks come before typing, since TypeAll fails on a
  // disabled edit.
  OpenTab(15);
  Tick(1038, true);
  Tick(1039, true);
  TypeAll(fields);
  Apply();
  ExpectAll(fields, g_System);
}

TEST_F(PageFieldsTest, SystemPage2) {
  // Ids 1164 to 1174 appear here bound to other fields than on the first system page, e.g. 1170 is
  // the hire base cost here.
  const Fields<S> fields = Join<S>({
      StatGroup(1352, &S::m_anEnemyStatRate, 101, 1),
      {
          {1170, "1234", [](const S& s) { return s.m_nHireCostBase; }, 1234},
          {1172, "56", [](const S& s) { return s.m_nHireCostPerLv; }, 56},
          {1174, "2345", [](const S& s) { return s.m_nReviveCostBase; }, 2345},
          {1176, "67", [](const S& s) { return s.m_nReviveCostPerLv; }, 67},
          {1179, "3456", [](const S& s) { return s.m_nReleasePriceBase; }, 3456},
          {1181, "78", [](const S& s) { return s.m_nReleasePricePerLv; }, 78},
          {1183, "89", [](const S& s) { return s.m_nSkillSellRate; }, 89},
          {1164, "321", [](const S& s) { return s.m_nExpBase; }, 321},
          {21185, "4.5", [](const S& s) { return s.m_dExpLevelRate; }, 4.5},
          {21187, "-5.5", [](const S& s) { return s.m_dExpDifficultyRate; }, -5.5},
          {1187, "6.5", [](const S& s) { return s.m_dExpFinishRate; }, 6.5},
          {1166, "12", [](const S& s) { return s.m_nExpMin; }, 12},
          {1168, "9876", [](const S& s) { return s.m_nExpMax; }, 9876},
      },
  });
  OpenTab(16);
  // Ticked before typing, as on the first system page.
  Tick(1037, true);
  TypeAll(fields);
  Apply();
  // The stat group and all thirteen other fields must be in g_System after one Apply.
  ExpectAll(fields, g_System);
}

TEST_F(PageFieldsTest, SystemPage3) {
  const Fields<S> time = {
      {1161, "77", [](const S& s) { return s.m_nBattleTime; }, 77},
      {1271, "1111", [](const S& s) { return s.m_anInitActValue[0]; }, 1111},
      {1273, "2222", [](const S& s) { return s.m_anInitActValue[1]; }, 2222},
      {1156, "333", [](const S& s) { return s.m_anAgiRate[0]; }, 333},
      {1158, "444", [](const S& s) { return s.m_anAgiRate[1]; }, 444},
      {1177, "55555", [](const S& s) { return s.m_nAgiBase; }, 55555},
  };
  const Fields<S> simple = {
      {1275, "11", [](const S& s) { return s.m_anBaseActCount[0]; }, 11},
      {1277, "1212", [](const S& s) { return s.m_anAgiPerAct[0]; }, 1212},
      {1297, "13", [](const S& s) { return s.m_anActCountMax[0]; }, 13},
      {1299, "14", [](const S& s) { return s.m_anBaseActCount[1]; }, 14},
      {1301, "1515", [](const S& s) { return s.m_anAgiPerAct[1]; }, 1515},
      {1303, "16", [](const S& s) { return s.m_anActCountMax[1]; }, 16},
  };
  const Fields<S> battle = Join<S>({
      {
          {1179, "1.5", [](const S& s) { return s.m_dHitRate; }, 1.5},
          {1185, "2.5", [](const S& s) { return s.m_dCritRate; }, 2.5},
          {1181, "3.5", [](const S& s) { return s.m_dAtkRate; }, 3.5},
          {1183, "4.5", [](const S& s) { return s.m_dDefRate; }, 4.5},
          {1173, "61", [](const S& s) { return s.m_nDamageRateMin; }, 61},
          {1175, "162", [](const S& s) { return s.m_nDamageRateMax; }, 162},
          {1165, "63", [](const S& s) { return s.m_nBattleHealRate; }, 63},
          {1168, "9", [](const S& s) { return s.m_nDifficultyInit; }, 9},
      },
      StatGroup(1278, &S::m_anDifficultyStat, 201, 1),
  });
  // Row 0 of combo 1383 shows the time and battle edits and row 1 shows the simple ones, so the
  // row is switched between groups.
  OpenTab(17);
  Choose(1383, 0);
  TypeAll(time);
  TypeAll(battle);
  Choose(1383, 1);
  TypeAll(simple);
  Apply();
  // Checked after one Apply, so values typed before the row switch must still be kept.
  ExpectAll(Join<S>({time, simple, battle}), g_System);
}

}  // namespace

namespace {

// A name edit holds as many two-byte characters as its line allows, each
// counting as one; what is typed beyond that is refused.
TEST_F(PageFieldsTest, NameEditsCountTwoByteCharactersAsOne) {
  // Each case reads index 1 of its table afterwards, so these tables get two records.
  g_ClassTable.resize(2);
  g_FriendTable.resize(2);
  g_EnemyTable.resize(2);
  g_Database.m_vCompatiType.resize(2);
  // n copies of one two-byte character.
  auto kanji = [](int n) {
    std::string text;
    for (int i = 0; i < n; ++i) text += "剣";
    return text;
  };
  // chars is what the edit keeps and typed is what is entered: typing 13 into a 12-character name
  // stores 12, while the comment takes exactly its 38.
  const struct {
    int tab, id, chars, typed;
    std::function<std::string()> stored;
  } cases[] = {
      {0, 1044, 12, 13, [] { return g_ClassTable[1].m_strName; }},
      {1, 1044, 12, 13, [] { return g_FriendTable[1].m_strName; }},
      {2, 1044, 12, 13, [] { return g_EnemyTable[1].m_strName; }},
      {2, 12057, 38, 38, [] { return g_EnemyTable[1].m_strComment; }},  // one full line
      {4, 1044, 6, 7, [] { return g_Database.m_vCompatiType[1].m_strName; }},
      {7, 1044, 12, 13, [] { return g_Database.m_vCharaAnim[1].m_strName; }},
      {8, 1044, 12, 13, [] { return g_Database.m_vEffectAnim[1].m_strName; }},
      {10, 1044, 12, 13, [] { return g_Database.m_vBack[1].m_strName; }},
  };
  // Opened once; each case switches tab, types, then applies before reading.
  Open();
  for (const auto& c : cases) {
    ShowTab(c.tab);
    // Characters past the limit are refused, so exactly chars of them reach the record.
    Enter(c.id, kanji(c.typed));
    Apply();
    EXPECT_EQ(c.stored(), kanji(c.chars)) << c.tab << "/" << c.id;
  }
}

}  // namespace
