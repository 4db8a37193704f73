// The start-position action's dialog: the new action's group, the open
// stage's groups as rows, OK and Cancel.
#include "editor/events/dlg_eact_changestartpos.h"

#include <gtest/gtest.h>

#include "datamodel/stage.h"
#include "tests/editor/events/kind_dialog_steps.h"

namespace {

using namespace kindtest;

class DlgEactChangeStartPosTest : public ::testing::Test {
 protected:
  // Entry 0 is left unnamed. Rows list entries 1 to 3 numbered from 01, so row n stands for group
  // n + 1.
  void SetUp() override {
    harness::Reset();
    g_Stage.m_vGroupPos.resize(4);
    g_Stage.m_vGroupPos[1].m_strName = "東";
    g_Stage.m_vGroupPos[2].m_strName = "西";
    g_Stage.m_vGroupPos[3].m_strName = "砦";
  }
  void TearDown() override { harness::Reset(); }
};

TEST_F(DlgEactChangeStartPosTest, NewActionNamesGroupOne) {
  std::vector<std::string> rows;
  cEventAct act;
  act.m_nKind = 9;
  RunKind(act, 1, {[&](HWND d) {
            rows = ComboRows(d, 1317);
            Press(d, 1006);
          }});
  // A new action with OK stores group 1, which is row 0.
  EXPECT_EQ(Ints(act), (std::vector<int>{1}));
  EXPECT_EQ(rows, (std::vector<std::string>{"01 東", "02 西", "03 砦"}));
}

TEST_F(DlgEactChangeStartPosTest, ChosenGroupReachesTheActionOnlyThroughOk) {
  // Row 2 stores group 3 with OK, and the result is 1. Cancel returns 0 and keeps group 2.
  for (int end : {1006, 1007}) {
    cEventAct act = Act(9, {2});
    INT_PTR result = EditAndEnd(
        act, [](HWND d) { Choose(d, 1317, 2); }, end);
    EXPECT_EQ(result, end == 1006 ? 1 : 0);
    EXPECT_EQ(Ints(act), (std::vector<int>{end == 1006 ? 3 : 2})) << end;
  }
}

}  // namespace
