// Return and Escape in the drop-down lists of the event editors (the event
// settings and every action kind's dialog) close the list only: the dialog
// stays open with the list's new choice.
#include "tests/platform/ui/dropped_lists.h"

#include <string>

#include "datamodel/event.h"
#include "editor/events/dlg_event_set.h"
#include "tests/editor/events/kind_dialog_fixture.h"

namespace {

using kind_dialog::KindDialogTest;

// Checks the lists of the dialog open now, then ends it with Cancel.
void CheckAndCancel(HWND dialog, std::string* wrong, int* lists) {
  *wrong = dropped_lists::Check(dialog, &harness::Pump, lists);
  if (IsWindow(dialog) && IsWindowVisible(dialog)) kind_dialog::Press(dialog, 1007);
}

TEST_F(KindDialogTest, ReturnAndEscapeInADroppedListLeaveTheDialogOpen) {
  int lists = 0;
  for (int kind = 1; kind < kEventActKinds; ++kind) {
    if (!DLG_EVENTACT::DialogOfKind(kind) || !DLG_EVENTACT::ButtonOfKind(kind)) continue;
    std::string wrong = "the dialog did not open";
    cEventAct act;
    RunKind(kind, act, 1, 0, {[&](HWND d) { CheckAndCancel(d, &wrong, &lists); }});
    EXPECT_EQ(wrong, "") << "kind " << kind;
  }
  EXPECT_GT(lists, 20);

  std::string wrong = "the dialog did not open";
  int settingsLists = 0;
  cEvent event;
  g_lpTargetEvent = &event;
  harness::OnIdle([&] { CheckAndCancel(GetActiveWindow(), &wrong, &settingsLists); });
  DLG_EVENT_SET::RunModal(0, nullptr, nullptr, 0, nullptr);
  g_lpTargetEvent = nullptr;
  EXPECT_EQ(wrong, "") << "the event settings";
  EXPECT_GT(settingsLists, 0);
}

}  // namespace
