// Return and Escape in the drop-down lists of the stage editor's dialogs
// close the list only: each dialog stays open with the list's new choice.
#include "tests/platform/ui/dropped_lists.h"

#include <string>

#include "editor/app/dlg_main.h"
#include "tests/editor/app/stage_dialog_fixture.h"

namespace {

using DroppedListsTest = StageDialogTest;

TEST_F(DroppedListsTest, ReturnAndEscapeInADroppedListLeaveTheDialogOpen) {
  const struct {
    const char* name;
    int command;
  } cases[] = {{"test-play settings", IDM_TESTPLAY_SETTINGS}, {"stage settings", IDM_STAGE_SETTINGS}};
  for (const auto& c : cases) {
    std::string wrong = "the dialog did not open";
    int lists = 0;
    RunCommand(c.command, [&] {
      HWND dialog = GetActiveWindow();
      wrong = dropped_lists::Check(dialog, &harness::Pump, &lists);
      if (IsWindow(dialog) && IsWindowVisible(dialog)) Press(dialog, GetDlgItem(dialog, 1007) ? 1007 : IDCANCEL);
    });
    EXPECT_EQ(wrong, "") << c.name;
    EXPECT_GT(lists, 0) << c.name;
  }
}

}  // namespace
