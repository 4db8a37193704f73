// The enemy-group action's dialog: the new action's values, the OFF/ON
// rows, group numbers held in 1..100, and Cancel.
#include "editor/events/dlg_eact_creaseenemygroup.h"

#include <gtest/gtest.h>

#include "tests/editor/events/kind_dialog_steps.h"

namespace {

using namespace kindtest;

// Each test resets the harness both before and after it runs, so a dialog or global left over by
// one test cannot reach the next.
class DlgEactCreaseEnemyGroupTest : public ::testing::Test {
 protected:
  void SetUp() override { harness::Reset(); }
  void TearDown() override { harness::Reset(); }
};

// A new action of kind 6 is opened with isNew 1 and closed with OK at once, so it keeps the values
// the dialog gives a new action: group 1, ON, and 0. The combo lists OFF before ON, so row 0 means
// OFF.
TEST_F(DlgEactCreaseEnemyGroupTest, NewActionTurnsGroupOneOn) {
  std::vector<std::string> rows;
  cEventAct act;
  act.m_nKind = 6;
  RunKind(act, 1, {[&](HWND d) {
            rows = ComboRows(d, 1322);
            Press(d, 1006);
          }});
  EXPECT_EQ(Ints(act), (std::vector<int>{1, 1, 0}));
  EXPECT_EQ(rows, (std::vector<std::string>{"OFF", "ON"}));
}

TEST_F(DlgEactCreaseEnemyGroupTest, OkStoresClampedValuesCancelKeepsTheAction) {
  struct Case {
    const char* typed;
    int end;
    INT_PTR result;
    std::vector<int> want;
  };
  // The typed group number lands in the first int and is held in 1..100, so "250" becomes 100 and
  // "0" becomes 1. Row 0 of 1322 stores 0, and the toggle flips the third int from 0 to 1. Cancel
  // (1007) returns 0 and leaves {7, 1, 0} as it was.
  const Case cases[] = {
      {"42", 1006, 1, {42, 0, 1}},
      {"250", 1006, 1, {100, 0, 1}},
      {"0", 1006, 1, {1, 0, 1}},
      {"42", 1007, 0, {7, 1, 0}},
  };
  for (const Case& c : cases) {
    // Each case starts from a new {7, 1, 0} action, so one case's toggle never carries into the
    // next.
    cEventAct act = Act(6, {7, 1, 0});
    INT_PTR result = EditAndEnd(
        act,
        [&](HWND d) {
          Type(d, 1323, c.typed);
          Choose(d, 1322, 0);
          Toggle(d, 1541);
        },
        c.end);
    EXPECT_EQ(result, c.result) << c.typed;
    EXPECT_EQ(Ints(act), c.want) << c.typed << " " << c.end;
  }
}

}  // namespace
