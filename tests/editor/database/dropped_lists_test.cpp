// Return and Escape in the drop-down lists of the database sheet's pages,
// through the editor's loop, close the list only: the sheet stays open
// with the list's new choice.
#include "tests/platform/ui/dropped_lists.h"

#include <string>

#include "tests/editor/database/database_fixture.h"

namespace {

TEST_F(DatabaseSheetTest, ReturnAndEscapeInADroppedListLeaveTheSheetOpen) {
  Open();
  int lists = 0;
  for (int tab = 0; tab < PROP_DATABASE::kTabCount; ++tab) {
    ShowTab(tab);
    EXPECT_EQ(dropped_lists::Check(Target(), [this] { Pump(); }, &lists), "") << "tab " << tab;
    ASSERT_TRUE(IsWindowVisible(sheet_->m_hSheet)) << "tab " << tab;
  }
  EXPECT_GT(lists, 10);
}

}  // namespace
