// The enemy-copy action's dialog: the new action's values, group numbers
// held in 1..100, and Cancel.
#include "editor/events/dlg_eact_copyenemy.h"

#include <gtest/gtest.h>

#include "tests/editor/events/kind_dialog_steps.h"

namespace {

using namespace kindtest;

class DlgEactCopyEnemyTest : public ::testing::Test {
 protected:
  void SetUp() override { harness::Reset(); }
  void TearDown() override { harness::Reset(); }
};

TEST_F(DlgEactCopyEnemyTest, NewActionCopiesGroupOneAndFailsOnPresentSources) {
  // A new action holds group 1, then 1 and 0 in its two flags.
  EXPECT_EQ(Ints(NewActionOnOk(7)), (std::vector<int>{1, 1, 0}));
}

TEST_F(DlgEactCopyEnemyTest, OkStoresClampedValuesCancelKeepsTheAction) {
  struct Case {
    const char* typed;
    int end;
    INT_PTR result;
    std::vector<int> want;
  };
  // The typed group in 1539 is held in 1..100: 101 stores 100 and 0 stores 1. Toggling 1541 and
  // 1542 flips the two flags from 1, 0 to 0, 1. Cancel keeps {50, 1, 0}.
  const Case cases[] = {
      {"9", 1006, 1, {9, 0, 1}},
      {"101", 1006, 1, {100, 0, 1}},
      {"0", 1006, 1, {1, 0, 1}},
      {"9", 1007, 0, {50, 1, 0}},
  };
  for (const Case& c : cases) {
    cEventAct act = Act(7, {50, 1, 0});
    INT_PTR result = EditAndEnd(
        act,
        [&](HWND d) {
          Type(d, 1539, c.typed);
          Toggle(d, 1541);
          Toggle(d, 1542);
        },
        c.end);
    EXPECT_EQ(result, c.result) << c.typed;
    EXPECT_EQ(Ints(act), c.want) << c.typed << " " << c.end;
  }
}

}  // namespace
