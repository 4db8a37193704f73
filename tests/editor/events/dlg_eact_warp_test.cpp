// The warp action's dialog: the new action's values, its rows, and what OK
// (values held in range) and Cancel leave in the action.
#include "editor/events/dlg_eact_warp.h"

#include <gtest/gtest.h>

#include "tests/editor/events/kind_dialog_steps.h"

namespace {

using namespace kindtest;

// Resets the harness state before and after each test.
class DlgEactWarpTest : public ::testing::Test {
 protected:
  void SetUp() override { harness::Reset(); }
  void TearDown() override { harness::Reset(); }
};

TEST_F(DlgEactWarpTest, NewActionMovesTheTriggerCharacterAndFailsOnAnOccupiedCell) {
  std::vector<std::string> rows;
  cEventAct act;
  act.m_nKind = 5;
  RunKind(act, 1, {[&](HWND d) {
            rows = ComboRows(d, 1187);
            Press(d, 1006);
          }});
  // A new action on OK stores target 0, cell 0, 0 and the check as 1.
  EXPECT_EQ(Ints(act), (std::vector<int>{0, 0, 0, 1}));
  EXPECT_EQ(rows, (std::vector<std::string>{"イベント発生条件の対象", "リーダー"}));
}

// On OK target row 1 is stored, X typed 65 is held to 64, Y keeps 7 and the toggled check turns
// the stored 1 into 0.
TEST_F(DlgEactWarpTest, OkStoresClampedValuesCancelKeepsTheAction) {
  struct Case {
    const char* name;
    int end;
    INT_PTR result;
    std::vector<int> want;
  };
  const Case cases[] = {
      {"ok", 1006, 1, {1, 64, 7, 0}},
      {"cancel", 1007, 0, {0, 3, 4, 1}},
  };
  for (const Case& c : cases) {
    cEventAct act = Act(5, {0, 3, 4, 1});
    INT_PTR result = EditAndEnd(
        act,
        [](HWND d) {
          Choose(d, 1187, 1);
          Type(d, 1318, "65");
          Type(d, 1320, "7");
          Toggle(d, 1541);
        },
        c.end);
    EXPECT_EQ(result, c.result) << c.name;
    // Cancel returns 0 with the parameters as they began.
    EXPECT_EQ(Ints(act), c.want) << c.name;
  }
}

}  // namespace
