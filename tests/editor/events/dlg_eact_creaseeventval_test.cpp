// The event-variable action's dialog: a new action keeps its zeros, the
// operator rows, operands held in -999999..999999, and Cancel.
#include "editor/events/dlg_eact_creaseeventval.h"

#include <gtest/gtest.h>

#include "tests/editor/events/kind_dialog_steps.h"

namespace {

using namespace kindtest;

class DlgEactCreaseEventValTest : public ::testing::Test {
 protected:
  void SetUp() override { harness::Reset(); }
  void TearDown() override { harness::Reset(); }
};

// A new kind-10 action closed with OK keeps its two zeros. The operator combo offers seven rows in
// a fixed order, and the row index is what gets stored.
TEST_F(DlgEactCreaseEventValTest, NewActionSetsToZero) {
  std::vector<std::string> rows;
  cEventAct act;
  act.m_nKind = 10;
  RunKind(act, 1, {[&](HWND d) {
            rows = ComboRows(d, 1308);
            Press(d, 1006);
          }});
  EXPECT_EQ(Ints(act), (std::vector<int>{0, 0}));
  EXPECT_EQ(rows, (std::vector<std::string>{"＝", "＋", "－", "×", "÷", "÷ X の余り", "X ％"}));
}

TEST_F(DlgEactCreaseEventValTest, OkStoresClampedOperandCancelKeepsTheAction) {
  struct Case {
    const char* typed;
    int end;
    INT_PTR result;
    std::vector<int> want;
  };
  // Choosing row 5 stores 5 as the first int, and the typed operand is held in -999999..999999, so
  // "1234567" becomes 999999. Cancel returns 0 and keeps the starting {1, 8}.
  const Case cases[] = {
      {"-25", 1006, 1, {5, -25}},
      {"1234567", 1006, 1, {5, 999999}},
      {"-1234567", 1006, 1, {5, -999999}},
      {"-25", 1007, 0, {1, 8}},
  };
  for (const Case& c : cases) {
    cEventAct act = Act(10, {1, 8});
    INT_PTR result = EditAndEnd(
        act,
        [&](HWND d) {
          Choose(d, 1308, 5);
          Type(d, 1307, c.typed);
        },
        c.end);
    EXPECT_EQ(result, c.result) << c.typed;
    EXPECT_EQ(Ints(act), c.want) << c.typed << " " << c.end;
  }
}

}  // namespace
