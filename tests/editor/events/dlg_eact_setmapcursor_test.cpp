// The map-cursor action's dialog: the new action's values, the target's
// enabling rules, the open stage's position groups as rows, and what OK
// and Cancel leave in the action.
#include "editor/events/dlg_eact_setmapcursor.h"

#include <gtest/gtest.h>

#include "datamodel/stage.h"
#include "tests/editor/events/kind_dialog_steps.h"

namespace {

using namespace kindtest;

// Control ids of the target combo, the group combo and the X and Y edits, as the dialog uses them.
constexpr int kTarget = 1187, kGroup = 1317, kX = 1318, kY = 1320;

class DlgEactSetMapCursorTest : public ::testing::Test {
 protected:
  void SetUp() override {
    harness::Reset();
    // Group 0 is left unnamed; the group combo lists from group 1, so these three groups give two
    // rows.
    SetGroups({"", "北", "南"});
  }
  void TearDown() override { harness::Reset(); }

  // Resizes the stage's group table to the name count, so a shorter list drops the groups past it.
  static void SetGroups(const std::vector<const char*>& names) {
    g_Stage.m_vGroupPos.resize(names.size());
    for (size_t i = 0; i < names.size(); ++i) g_Stage.m_vGroupPos[i].m_strName = names[i];
  }
};

TEST_F(DlgEactSetMapCursorTest, NewActionTargetsThisEventWithGroupAndCellOff) {
  // Starts as {-1} so a step that never runs fails the comparison instead of matching.
  std::vector<int> on = {-1};
  cEventAct act;
  act.m_nKind = 4;
  RunKind(act, 1, {[&](HWND d) {
            on = EnabledOf(d, {kTarget, kGroup, kX, kY});
            Press(d, 1006);
          }});
  // OK on a new action stores target 0, group 1 and cell 0, 0.
  EXPECT_EQ(Ints(act), (std::vector<int>{0, 1, 0, 0}));
  EXPECT_EQ(on, (std::vector<int>{kTarget}));
}

TEST_F(DlgEactSetMapCursorTest, TargetEnablesOnlyItsOwnControls) {
  struct Case {
    int target;
    std::vector<int> enabled;
  };
  const Case cases[] = {
      {0, {kTarget}},
      {1, {kTarget}},
      {2, {kTarget, kGroup}},
      {3, {kTarget, kX, kY}},
  };
  for (const Case& c : cases) {
    // From each other target, so every rule turns both ways.
    for (int from = 0; from < 4; ++from) {
      cEventAct act = Act(4, {from, 1, 0, 0});
      std::vector<int> on;
      // Ends with Cancel (1007), so only the enabled states read inside the step matter.
      EditAndEnd(
          act,
          [&](HWND d) {
            Choose(d, kTarget, c.target);
            on = EnabledOf(d, {kTarget, kGroup, kX, kY});
          },
          1007);
      EXPECT_EQ(on, c.enabled) << c.target << " from " << from;
    }
  }
}

// Choosing group row 1 stores group 2, since the rows begin at group 1; X typed 99 and Y typed 70
// are both held to 64.
TEST_F(DlgEactSetMapCursorTest, OkStoresClampedValuesCancelKeepsTheAction) {
  struct Case {
    const char* name;
    int end;
    INT_PTR result;
    std::vector<int> want;
  };
  const Case cases[] = {
      {"ok", 1006, 1, {3, 2, 64, 64}},
      {"cancel", 1007, 0, {2, 1, 5, 6}},
  };
  for (const Case& c : cases) {
    cEventAct act = Act(4, {2, 1, 5, 6});
    INT_PTR result = EditAndEnd(
        act,
        [](HWND d) {
          Choose(d, kTarget, 3);
          Choose(d, kGroup, 1);
          Type(d, kX, "99");
          Type(d, kY, "70");
        },
        c.end);
    EXPECT_EQ(result, c.result) << c.name;
    EXPECT_EQ(act.m_nKind, 4) << c.name;
    EXPECT_EQ(Ints(act), c.want) << c.name;
  }
}

// Each row is a two-digit group number and the name; a stored group beyond the table adds "？" rows
// up to it, so group 3 with two groups gives rows 02 and 03 as "？".
TEST_F(DlgEactSetMapCursorTest, GroupRowsComeFromTheOpenStage) {
  struct Case {
    const char* name;
    std::vector<const char*> groups;
    int isNew;
    int storedGroup;
    std::vector<std::string> rows;
  };
  const Case cases[] = {
      {"groups from 1", {"", "北", "南"}, 1, 0, {"01 北", "02 南"}},
      {"only group 0", {""}, 1, 0, {}},
      {"a group past a shrunk table", {"", "北"}, 0, 3, {"01 北", "02 ？", "03 ？"}},
  };
  for (const Case& c : cases) {
    SetGroups(c.groups);
    // An existing action stores target 2, the target under which the group combo is enabled.
    cEventAct act = c.isNew ? cEventAct() : Act(4, {2, c.storedGroup, 0, 0});
    // Set after the choice so the default-constructed action also runs as kind 4.
    act.m_nKind = 4;
    std::vector<std::string> rows;
    RunKind(act, c.isNew, {[&](HWND d) {
              rows = ComboRows(d, kGroup);
              Press(d, 1006);
            }});
    EXPECT_EQ(rows, c.rows) << c.name;
    // OK keeps the reference that has no group behind it.
    if (!c.isNew) {
      EXPECT_EQ(act.m_vInt[1], c.storedGroup) << c.name;
    }
  }
}

}  // namespace
