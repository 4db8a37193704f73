// Every control of system pages 2 and 4 to 9 lands in its own field of the
// settings file and comes back on the page when the sheet is opened on the
// saved file. Each text and number control is given a value of its own;
// the check boxes of a page are ticked in rounds by the bits of their
// position, so a check box bound to another one's field shows a wrong bit in
// some round.
#include <cstdio>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "system_page_fixture.h"

namespace {

using S = cSystem;

// How a control is filled and read back: texts and numbers are typed, combos are chosen by row,
// and check boxes are set anew in each round instead of from a stored value.
enum class Kind { kText, kNumber, kCheck, kCombo };

// One control, what is put into it and where it must land.
struct Bound {
  int id;
  Kind kind;
  std::string typed;  // text or number typed; for a combo box the row chosen
  // Reads the bound field of a loaded cSystem as a string, so every kind is compared with its
  // expected value by plain string equality.
  std::function<std::string(const S&)> field;
  std::string want;  // the field's value afterwards (texts and numbers: typed)
};
using Bounds = std::vector<Bound>;

// Both sides of a number comparison go through this %g formatting, so the typed text "11" and a
// stored 11 both read "11"; %g keeps six significant digits, enough for every number typed here.
std::string Num(double v) {
  char text[32];
  std::snprintf(text, sizeof text, "%g", v);
  return text;
}

Bound TextOf(int id, std::string typed, std::function<std::string(const S&)> field) {
  return {id, Kind::kText, typed, std::move(field), typed};
}
Bound NumberOf(int id, std::string typed, std::function<double(const S&)> field) {
  // The getter's value is widened to double and formatted, and want is the typed text parsed and
  // formatted the same way, so "-123" is expected back as "-123".
  return {id, Kind::kNumber, typed, [field](const S& s) { return Num(field(s)); }, Num(std::stod(typed))};
}
Bound CheckOf(int id, std::function<int(const S&)> field) {
  // typed and want stay empty: a check box's expected value comes from Bit in each round, not from
  // the Bound.
  return {id, Kind::kCheck, "", [field](const S& s) { return std::to_string(field(s)); }, ""};
}
Bound ComboOf(int id, int row, std::function<int(const S&)> field, int stored) {
  // The stored value may differ from the row: on page 2 row 3 of control 1418 is expected as 4 in
  // the file, while the page 4 music combos expect the row itself.
  return {id, Kind::kCombo, std::to_string(row), [field](const S& s) { return std::to_string(field(s)); },
          std::to_string(stored)};
}
// System text n in the edit.
Bound SysText(int id, int n, std::string typed) {
  // Pairs a control id with index n of m_vText in the loaded settings; the pairs are listed by
  // hand per page, such as 1508 with 13 on page 5.
  return TextOf(id, std::move(typed), [n](const S& s) { return s.m_vText[static_cast<size_t>(n)]; });
}
// A menu command: the check box to its shown flag, the edit to its name.
void Cmd(Bounds& b, int check, int edit, VECTOR_CLASS<cCmd> S::*list, int i, std::string typed) {
  // Both lambdas capture the member pointer and the index, so one helper serves every command
  // vector of cSystem; each call adds one check box and then one edit.
  const auto at = static_cast<size_t>(i);
  b.push_back(CheckOf(check, [list, at](const S& s) { return (s.*list)[at].m_bEnabled; }));
  b.push_back(TextOf(edit, std::move(typed), [list, at](const S& s) { return (s.*list)[at].m_strText; }));
}
// A distinct short text per call, "A1", "A2", ...
std::string Next(int& n) { return "A" + std::to_string(++n); }

class SystemPageBindingsTest : public SystemPageTest {
 public:
  // Check box k's state in a round: bit `round` of k + 1.
  static bool Bit(int k, int round) { return ((k + 1) >> round) & 1; }
  // Number of bits needed to write checks: 3 check boxes give 2 rounds (3 is binary 11), 6 give 3,
  // and page 5's 26 give 5. Because Bit uses k + 1, no box is unticked in every round, and each
  // box gets its own pattern of bits across the rounds.
  static int Rounds(int checks) {
    int rounds = 1;
    while (checks >> rounds) ++rounds;
    return rounds;
  }
  int ChecksOf(const Bounds& bounds) {
    int n = 0;
    for (const Bound& b : bounds) n += b.kind == Kind::kCheck;
    return n;
  }
  // CheckDlgButton sets a state without a BN_CLICKED notification, so no page handler runs when
  // the rounds flip the boxes. k counts check boxes only, in bounds order, as ExpectFields and
  // ExpectControls do, which keeps box k the same control in all three.
  void SetChecks(const Bounds& bounds, int round) {
    int k = 0;
    for (const Bound& b : bounds)
      if (b.kind == Kind::kCheck)
        CheckDlgButton(Target(), b.id, Bit(k++, round) ? BST_CHECKED : BST_UNCHECKED);
  }
  // Applies and reads the saved settings file.
  cSystem ApplyAndRead() {
    Apply();
    cSystem read;
    // On a failed load the failure is reported, yet the default-built cSystem is still returned
    // and the fields of that round are compared against it.
    EXPECT_TRUE(read.LoadFile(kSystemFilePath));
    return read;
  }
  // Every field of the read file, the check boxes as in the round.
  void ExpectFields(const Bounds& bounds, const S& read, int round) {
    int k = 0;
    for (const Bound& b : bounds) {
      // Check boxes take their expected value from the round; every other kind compares with its
      // fixed want.
      const std::string want = b.kind == Kind::kCheck ? std::to_string(Bit(k++, round)) : b.want;
      EXPECT_EQ(b.field(read), want) << "control " << b.id << ", round " << round;
    }
  }
  // Every control of the page as the file holds it.
  void ExpectControls(const Bounds& bounds, int round) {
    int k = 0;
    for (const Bound& b : bounds) {
      switch (b.kind) {
        case Kind::kCheck:
          EXPECT_EQ(Ticked(b.id), Bit(k++, round)) << "control " << b.id;
          break;
        case Kind::kCombo:
          // A combo is expected back on the row that was chosen, not on the value stored for it.
          EXPECT_EQ(ComboRow(b.id), std::stoi(b.typed)) << "control " << b.id;
          break;
        case Kind::kNumber:
          // The edit's text is parsed and formatted again, so a page that shows "11.0" or "011"
          // still matches the expected "11".
          EXPECT_EQ(Num(std::stod(Text(b.id))), b.want) << "control " << b.id;
          break;
        case Kind::kText:
          EXPECT_EQ(Text(b.id), b.want) << "control " << b.id;
          break;
      }
    }
  }
  // The page on tab: every check box ticked (then the ticks of enable), every
  // value entered; Apply in as many rounds as the check boxes need; then the
  // sheet opened again on the file's settings.
  void Run(int tab, const Bounds& bounds, const std::vector<std::pair<int, bool>>& enable = {}) {
    // Every check box is ticked by a click before any value is entered, then the enable pairs are
    // applied, so an edit that a check box enables can be typed into; the ASSERT below stops the
    // test if one is still disabled.
    OpenTab(tab);
    for (const Bound& b : bounds)
      if (b.kind == Kind::kCheck) Tick(b.id, true);
    for (auto [id, on] : enable) Tick(id, on);
    for (const Bound& b : bounds) {
      // Choose runs before the kind test below, which then skips combos and check boxes alike.
      if (b.kind == Kind::kCombo) Choose(b.id, std::stoi(b.typed));
      if (b.kind != Kind::kText && b.kind != Kind::kNumber) continue;
      ASSERT_TRUE(Enabled(b.id)) << b.id;
      // A control the template hides takes no focus: its text is set.
      if (IsWindowVisible(harness::Control(Target(), b.id))) {
        Enter(b.id, b.typed);
      } else {
        SetDlgItemTextA(Target(), b.id, b.typed.c_str());
      }
    }
    // The typed values stay in the edits for every round; only the check boxes change between
    // Applies.
    const int rounds = Rounds(ChecksOf(bounds));
    cSystem read;
    for (int round = 0; round < rounds; ++round) {
      SetChecks(bounds, round);
      // read keeps the last round's file, which is the one the sheet is opened on again.
      read = ApplyAndRead();
      ExpectFields(bounds, read, round);
    }
    Close();
    // The sheet is closed before g_System is replaced, and then opened on the settings just read
    // from the file.
    g_System = read;
    OpenTab(tab);
    // Check boxes are expected as in the last round, the one whose file was loaded.
    ExpectControls(bounds, rounds - 1);
  }
};

TEST_F(SystemPageBindingsTest, Page2) {
  // The variable table grows from the fixture's four entries to eight before the sheet opens; the
  // first four combos expect the file to hold the chosen row plus one.
  g_Database.m_vPtVal.resize(8);
  const Bounds bounds = {
      ComboOf(
          1418, 3, [](const S& s) { return s.m_nMoneyVal; }, 4),
      ComboOf(
          1419, 5, [](const S& s) { return s.m_nHireCostVal; }, 6),
      ComboOf(
          1420, 1, [](const S& s) { return s.m_nReviveCostVal; }, 2),
      ComboOf(
          1421, 6, [](const S& s) { return s.m_nReleasePriceVal; }, 7),
      CheckOf(1037, [](const S& s) { return s.m_bReviveAfterClear; }),
      CheckOf(1038, [](const S& s) { return s.m_bActAgainOnKill; }),
      CheckOf(1039, [](const S& s) { return s.m_bAutoTurnEnd; }),
  };
  Run(16, bounds);
}

TEST_F(SystemPageBindingsTest, Page4) {
  g_Database.m_vBgm.resize(8);
  g_Database.m_vBack.resize(6);
  Bounds bounds = {
      NumberOf(1518, "11", [](const S& s) { return s.m_cTransR; }),
      NumberOf(1519, "22", [](const S& s) { return s.m_cTransG; }),
      NumberOf(1520, "33", [](const S& s) { return s.m_cTransB; }),
      ComboOf(
          1595, 3, [](const S& s) { return s.m_nPrepBack; }, 4),
      ComboOf(
          1596, 60, [](const S& s) { return s.m_nFont; }, 60),
      CheckOf(1627, [](const S& s) { return s.m_bEvenSpacing; }),
  };
  // Eighteen sound edits, each given its own path "wave\s<i>.wav" and read back from
  // m_vSoundFile[i]; the ids are listed since they step by two only up to 1568.
  const int sounds[18] = {1538, 1540, 1542, 1544, 1546, 1548, 1550, 1552, 1554,
                          1556, 1558, 1560, 1562, 1564, 1566, 1568, 1572, 1573};
  for (size_t i = 0; i < 18; ++i)
    bounds.push_back(TextOf(sounds[i], "wave\\s" + std::to_string(i) + ".wav",
                            [i](const S& s) { return s.m_vSoundFile[i]; }));
  const int music[5] = {1529, 1530, 1531, 1532, 1569};
  const int loops[5] = {1533, 1534, 1535, 1536, 1570};
  for (size_t i = 0; i < 5; ++i) {
    // The five music combos choose rows 2 to 6 and expect the same number in m_vSceneBgm; each is
    // followed by its loop check box.
    const int row = static_cast<int>(i) + 2;
    bounds.push_back(ComboOf(
        music[i], row, [i](const S& s) { return s.m_vSceneBgm[i]; }, row));
    bounds.push_back(CheckOf(loops[i], [i](const S& s) { return static_cast<int>(s.m_vSceneBgmLoop[i]); }));
  }
  Run(18, bounds);
}

TEST_F(SystemPageBindingsTest, Page5) {
  int n = 0;
  Bounds bounds;
  // A zero in the third column means that row has no maximum edit, so the last three rows add only
  // a check box and a name.
  const int status[12][3] = {{1426, 1427, 1428}, {1430, 1431, 1432}, {1434, 1435, 1436}, {1438, 1439, 1440},
                             {1442, 1443, 1444}, {1446, 1447, 1448}, {1450, 1451, 1452}, {1454, 1455, 1456},
                             {1458, 1459, 1460}, {1462, 1463, 0},    {1464, 1465, 0},    {1466, 1467, 0}};
  for (size_t i = 0; i < 12; ++i) {
    bounds.push_back(CheckOf(status[i][0], [i](const S& s) { return s.m_vParamInfo[i].m_bShow; }));
    bounds.push_back(TextOf(status[i][1], Next(n), [i](const S& s) { return s.m_vParamInfo[i].m_strName; }));
    if (status[i][2])
      bounds.push_back(NumberOf(status[i][2], std::to_string(1000 + 7 * i),
                                [i](const S& s) { return s.m_vParamInfo[i].m_nMax; }));
  }
  const Bounds rest = {
      SysText(1490, 0, Next(n)),
      CheckOf(1470, [](const S& s) { return s.m_bShowForecast; }),
      CheckOf(1497, [](const S& s) { return s.m_vForecastRow[0]; }),
      SysText(1471, 1, Next(n)),
      CheckOf(1499, [](const S& s) { return s.m_vForecastRow[1]; }),
      SysText(1498, 2, Next(n)),
      CheckOf(1500, [](const S& s) { return s.m_vForecastRow[2]; }),
      SysText(1472, 3, Next(n)),
      CheckOf(1501, [](const S& s) { return s.m_vForecastRow[3]; }),
      SysText(1495, 4, Next(n)),
      CheckOf(1496, [](const S& s) { return s.m_bTwoSkillLists; }),
      SysText(1491, 5, Next(n)),
      SysText(1508, 13, "個"),
      SysText(1492, 6, Next(n)),
      CheckOf(1482, [](const S& s) { return s.m_bTitleImage; }),
      SysText(1493, 7, Next(n)),
  };
  bounds.insert(bounds.end(), rest.begin(), rest.end());
  Cmd(bounds, 1473, 1474, &S::m_vTitleCmd, 0, Next(n));
  Cmd(bounds, 1476, 1477, &S::m_vTitleCmd, 1, Next(n));
  Cmd(bounds, 1478, 1479, &S::m_vTitleCmd, 2, Next(n));
  Cmd(bounds, 1480, 1481, &S::m_vTitleCmd, 3, Next(n));
  Cmd(bounds, 1484, 1485, &S::m_vOptionCmd, 0, Next(n));
  Cmd(bounds, 1486, 1487, &S::m_vOptionCmd, 1, Next(n));
  Cmd(bounds, 1488, 1489, &S::m_vOptionCmd, 2, Next(n));
  // 1482 is ticked with the other check boxes and then unticked before any value is entered.
  Run(19, bounds, {{1482, false}});
}

TEST_F(SystemPageBindingsTest, Page6) {
  int n = 0;
  Bounds bounds;
  const int prep[13][2] = {{1430, 1476}, {1431, 1477}, {1432, 1478}, {1433, 1479}, {1434, 1480},
                           {1435, 1481}, {1436, 1482}, {1437, 1483}, {1438, 1484}, {1439, 1485},
                           {1440, 1486}, {1441, 1487}, {1458, 1519}};
  // Next(n) keeps counting over every helper call of the test, so no two edits of the page get the
  // same text.
  for (int i = 0; i < 13; ++i) Cmd(bounds, prep[i][0], prep[i][1], &S::m_vPrepCmd, i, Next(n));
  for (int i = 0; i < 3; ++i) Cmd(bounds, 1442 + i, 1488 + i, &S::m_vScoutCmd, i, Next(n));
  for (int i = 0; i < 3; ++i) Cmd(bounds, 1445 + i, 1491 + i, &S::m_vReviveCmd, i, Next(n));
  for (int i = 0; i < 2; ++i) Cmd(bounds, 1448 + i, 1494 + i, &S::m_vReleaseCmd, i, Next(n));
  for (int i = 0; i < 5; ++i) Cmd(bounds, 1453 + i, 1513 + i, &S::m_vConfigCmd, i, Next(n));
  const int shop[3] = {1496, 1504, 1505};
  for (int i = 0; i < 3; ++i) Cmd(bounds, 1450 + i, shop[i], &S::m_vShopCmd, i, Next(n));
  const Bounds rest = {
      NumberOf(1623, "321", [](const S& s) { return s.m_sInitWindowColor; }),
      NumberOf(1627, "-123", [](const S& s) { return s.m_sInitWindowBright; }),
      NumberOf(1625, "45", [](const S& s) { return s.m_sInitWindowAlpha; }),
      SysText(1497, 17, Next(n)),
      SysText(1498, 18, Next(n)),
      SysText(1499, 19, Next(n)),
      SysText(1500, 20, Next(n)),
      SysText(1512, 23, "在"),
      SysText(1507, 21, Next(n)),
      SysText(1506, 22, Next(n)),
      SysText(1501, 8, Next(n)),
      SysText(1502, 9, Next(n)),
      SysText(1503, 10, Next(n)),
      SysText(1509, 11, Next(n)),
      SysText(1518, 12, Next(n)),
      SysText(1508, 14, Next(n)),
      SysText(1510, 15, Next(n)),
      SysText(1511, 16, Next(n)),
  };
  bounds.insert(bounds.end(), rest.begin(), rest.end());
  Run(20, bounds);
}

TEST_F(SystemPageBindingsTest, Page7) {
  int n = 0;
  Bounds bounds;
  for (int i = 0; i < 6; ++i) Cmd(bounds, 1453 + i, 1508 + i, &S::m_vTrainingCmd, i, Next(n));
  for (int i = 0; i < 4; ++i) Cmd(bounds, 1459 + i, 1514 + i, &S::m_vEntryCmd, i, Next(n));
  for (int i = 0; i < 3; ++i) Cmd(bounds, 1463 + i, 1518 + i, &S::m_vEntrySideCmd, i, Next(n));
  for (int i = 0; i < 7; ++i) Cmd(bounds, 1466 + i, 1528 + i, &S::m_vStageReadyCmd, i, Next(n));
  // Pairs of control id and index into m_vText; the indexes do not follow id order, as 1539 takes
  // 25 between 1521 and 1522.
  const int texts[12][2] = {{1521, 24}, {1539, 25}, {1522, 26}, {1523, 27}, {1524, 28}, {1525, 29},
                            {1526, 30}, {1527, 31}, {1535, 37}, {1536, 38}, {1537, 39}, {1538, 40}};
  for (const auto& t : texts) bounds.push_back(SysText(t[0], t[1], Next(n)));
  Run(21, bounds);
}

TEST_F(SystemPageBindingsTest, Page8) {
  int n = 0;
  Bounds bounds;
  const int map[4][2] = {{1477, 1478}, {1481, 1482}, {1483, 1484}, {1485, 1486}};
  for (int i = 0; i < 4; ++i) Cmd(bounds, map[i][0], map[i][1], &S::m_vMapCmd, i, Next(n));
  const int test[5][2] = {{1512, 1513}, {1514, 1515}, {1516, 1517}, {1518, 1519}, {1525, 1526}};
  for (int i = 0; i < 5; ++i) Cmd(bounds, test[i][0], test[i][1], &S::m_vTestCmd, i, Next(n));
  const int texts[16][2] = {{1497, 41}, {1498, 42}, {1539, 32}, {1540, 33}, {1541, 34}, {1542, 35},
                            {1543, 36}, {1507, 50}, {1508, 51}, {1520, 43}, {1521, 44}, {1522, 45},
                            {1523, 46}, {1524, 47}, {1527, 48}, {1528, 49}};
  for (const auto& t : texts) bounds.push_back(SysText(t[0], t[1], Next(n)));
  Run(22, bounds);
}

TEST_F(SystemPageBindingsTest, Page9) {
  int n = 0;
  Bounds bounds;
  const int unit[6][2] = {{1479, 1480}, {1487, 1488}, {1489, 1490}, {1491, 1492}, {1493, 1494}, {1495, 1496}};
  for (int i = 0; i < 6; ++i) Cmd(bounds, unit[i][0], unit[i][1], &S::m_vUnitCmd, i, Next(n));
  // Battle commands use ids two apart, check box 1499 + 2i and edit 1500 + 2i, so i = 3 gives 1505
  // and 1506.
  for (int i = 0; i < 4; ++i) Cmd(bounds, 1499 + 2 * i, 1500 + 2 * i, &S::m_vBattleCmd, i, Next(n));
  bounds.push_back(SysText(1509, 52, Next(n)));
  bounds.push_back(SysText(1510, 53, Next(n)));
  bounds.push_back(SysText(1511, 54, Next(n)));
  for (size_t k = 0; k < 6; ++k) {
    // Each ini entry spans three ids from 1629: the key edit at id and its default number at id +
    // 1; k = 2 gives 1635 and 1636 with default 32.
    const int id = 1629 + 3 * static_cast<int>(k);
    bounds.push_back(TextOf(id, "Key" + std::to_string(k), [k](const S& s) { return s.m_vIni[k].m_strKey; }));
    bounds.push_back(
        NumberOf(id + 1, std::to_string(10 + 11 * k), [k](const S& s) { return s.m_vIni[k].m_nDefault; }));
  }
  Run(23, bounds);
}

}  // namespace
