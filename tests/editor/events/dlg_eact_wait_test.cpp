// The wait action's dialog: a new action waits one second; an existing one
// opens with its time, keeps it after Cancel and stores typed times held
// in 0..999 on OK.
#include "editor/events/dlg_eact_wait.h"

#include <gtest/gtest.h>

#include "tests/editor/events/kind_dialog_steps.h"

namespace {

using namespace kindtest;

class DlgEactWaitTest : public ::testing::Test {
 protected:
  void SetUp() override { harness::Reset(); }
  void TearDown() override { harness::Reset(); }
};

TEST_F(DlgEactWaitTest, NewActionWaitsOneSecond) {
  EXPECT_EQ(Ints(NewActionOnOk(3)), (std::vector<int>{10}));
}

TEST_F(DlgEactWaitTest, TypedTimeReachesTheActionOnlyThroughOk) {
  struct Case {
    const char* typed;  // nullptr: nothing typed
    int end;
    INT_PTR result;
    int want;
  };
  const Case cases[] = {
      {nullptr, 1006, 1, 30},
      {"25", 1006, 1, 25},
      {"5000", 1006, 1, 999},
      {"25", 1007, 0, 30},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed ? c.typed : "-");
    cEventAct act = Act(3, {30});
    INT_PTR result = EditAndEnd(
        act,
        [&](HWND d) {
          if (c.typed) Type(d, 1315, c.typed);
        },
        c.end);
    EXPECT_EQ(result, c.result);
    EXPECT_EQ(act.m_nKind, 3);
    EXPECT_EQ(Ints(act), (std::vector<int>{c.want}));
  }
}

}  // namespace
