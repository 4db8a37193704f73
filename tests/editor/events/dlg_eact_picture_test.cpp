// The picture action's dialog: its new values, Cancel, the enable rules and
// the clamp of typed numbers.
#include "editor/events/dlg_eact_picture.h"

#include "tests/editor/events/kind_dialog_fixture.h"

namespace {

using namespace kind_dialog;

// Control IDs for erase, the ID check, the position list, the time mode and the picture list.
constexpr int kErase = 1577, kHasId = 1583, kPos = 1574, kTimeMode = 1575, kPicList = 1576;

const std::vector<int> kWatched = {1576, 1583, 1326, 1574, 1579, 1581, 1330, 1332, 1590,
                                   1591, 1585, 1584, 1072, 1170, 1575, 1322, 1589, 1577};

// The 18 ints a new picture action gets. Picture() applies pairs of index and value on top of
// these, the same way Message() does.
const std::vector<int> kNewInts = {1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 255, 1, 1, 100, 0, 30, 0};

cEventAct Picture(std::vector<int> changes) {
  std::vector<int> ints = kNewInts;
  for (size_t i = 0; i + 1 < changes.size(); i += 2) ints[changes[i]] = changes[i + 1];
  return Act(2, ints);
}

class DlgEactPictureTest : public KindDialogTest {};

TEST_F(DlgEactPictureTest, NewActionGetsItsDefaultsAndCancelChangesNothing) {
  // A new action closed with OK gets kNewInts. The picture list shows each table entry from entry
  // 1 onward as a three-digit number and a name.
  cEventAct fresh = Act(0, {});
  std::vector<std::string> rows;
  EXPECT_EQ(RunKind(2, fresh, 1, 0, {[&](HWND d) {
                      for (int r = 0; r < ComboCount(d, kPicList); ++r)
                        rows.push_back(ComboRow(d, kPicList, r));
                      Press(d, 1006);
                    }}),
            1);
  EXPECT_EQ(Ints(fresh), kNewInts);
  EXPECT_EQ(rows, (std::vector<std::string>{"001 絵1", "002 絵2", "003 絵3"}));

  // This action starts with erase on (index 3). The Cancel after the edits must leave every int as
  // it was.
  cEventAct stored = Picture({0, 3, 3, 1, 4, 5});
  const cEventAct before = stored;
  EXPECT_EQ(RunKind(2, stored, 0, 0, {[](HWND d) {
                      Toggle(d, kErase);
                      Choose(d, kPicList, 0);
                      Choose(d, kPos, 1);
                      Type(d, 1170, "12");
                      Press(d, 1007);
                    }}),
            0);
  EXPECT_EQ(Ints(stored), Ints(before));
}

TEST_F(DlgEactPictureTest, EnableRulesFollowTheValues) {
  const std::set<int> newOn = {1576, 1583, 1574, 1330, 1332, 1590, 1591, 1585, 1072, 1170, 1575, 1577};
  // plus returns newOn with the given controls added.
  auto plus = [&](std::set<int> more) {
    std::set<int> on = newOn;
    on.insert(more.begin(), more.end());
    return on;
  };
  struct Case {
    const char* name;
    cEventAct act;
    Step change;
    std::set<int> on;
  };
  // Erase leaves only 1583 and 1577 enabled, and with an ID also 1326. Position 9, or a stored
  // position of 10, adds the offsets 1579 and 1581. Time mode 1 adds 1584 and 1589, and a stored
  // time mode of 2 adds 1322.
  const Case cases[] = {
      {"new values", Picture({}), [](HWND) {}, newOn},
      {"erase", Picture({3, 1}), [](HWND) {}, {1583, 1577}},
      {"erase with an ID",
       Picture({}),
       [](HWND d) {
         Toggle(d, kErase);
         Toggle(d, kHasId);
       },
       {1583, 1326, 1577}},
      {"erase turned off again", Picture({3, 1}), [](HWND d) { Toggle(d, kErase); }, newOn},
      {"screen position", Picture({}), [](HWND d) { Choose(d, kPos, 9); }, plus({1579, 1581})},
      {"stage position", Picture({4, 10}), [](HWND) {}, plus({1579, 1581})},
      {"to the stage's end", Picture({}), [](HWND d) { Choose(d, kTimeMode, 1); }, plus({1584, 1589})},
      {"timed", Picture({15, 2}), [](HWND) {}, plus({1322})},
  };
  for (const Case& c : cases) {
    cEventAct act = c.act;
    std::set<int> on;
    RunKind(2, act, 0, 0, {[&](HWND d) {
              c.change(d);
              on = EnabledOf(d, kWatched);
              Press(d, 1007);
            }});
    EXPECT_EQ(on, c.on) << c.name;
  }
}

TEST_F(DlgEactPictureTest, TypedNumbersAreClampedOnOk) {
  struct Case {
    int id;
    const char* typed;
    int param;
    int want;
  };
  // Each entry is a control, the typed text, the int it is stored in and the clamped result. For
  // example, "1001" in 1072 becomes 1000, and "10000" in 1322 becomes 9999.
  const Case cases[] = {{1326, "1000", 2, 999},   {1579, "-21", 5, -20},    {1581, "16", 6, 15},
                        {1330, "-641", 7, -640},  {1332, "481", 8, 480},    {1170, "256", 11, 255},
                        {1072, "1001", 14, 1000}, {1322, "10000", 16, 9999}};
  // Position 9 and time mode 2 turn on the offset and time fields that the cases type into.
  cEventAct act = Picture({1, 1, 4, 9, 15, 2});
  RunKind(2, act, 0, 0, {[&](HWND d) {
            for (const Case& c : cases) Type(d, c.id, c.typed);
            Press(d, 1006);
          }});
  for (const Case& c : cases) EXPECT_EQ(act.m_vInt[c.param], c.want) << c.id;
}

// A picture past the shrunk table and a position past its list show as
// their lists' first rows, and OK stores those.
TEST_F(DlgEactPictureTest, ValuesWithoutARowComeBackAsTheFirstRows) {
  // Picture 9 lies past a three-entry list, position 20 lies past its list, and index 15 holds -1.
  // OK stores picture 1 and zeros in the other two.
  cEventAct act = Picture({0, 9, 4, 20, 15, -1});
  // The value starts at -2, which no combo returns, so a step that never reads the combo cannot
  // pass.
  int shown = -2;
  EXPECT_EQ(RunKind(2, act, 0, 0, {[&](HWND d) {
                      shown = static_cast<int>(SendDlgItemMessageA(d, kPicList, CB_GETCURSEL, 0, 0));
                      Press(d, 1006);
                    }}),
            1);
  EXPECT_EQ(shown, 0);
  EXPECT_EQ(act.m_vInt[0], 1);
  EXPECT_EQ(act.m_vInt[4], 0);
  EXPECT_EQ(act.m_vInt[15], 0);
}

}  // namespace
