// The stage editor's map view: the wheel's scroll step.
#include <gtest/gtest.h>

#include "editor/app/dlg_main.h"

namespace {

TEST(DlgMainMapTest, WheelStepFollowsTheSignedDistance) {
  const struct {
    int distance;
    int step;
  } cases[] = {
      {120, -1}, {360, -3}, {119, 0}, {1200, -10},  // forward: left or up
      {-120, 1}, {-360, 3}, {-119, 0}, {-1200, 10},  // backward: right or down
  };
  for (const auto& c : cases) {
    const WPARAM wParam = MAKEWPARAM(MK_CONTROL, static_cast<WORD>(static_cast<short>(c.distance)));
    EXPECT_EQ(DLG_MAIN::WheelStep(wParam), c.step) << c.distance;
  }
}

}  // namespace
