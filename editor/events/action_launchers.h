// The launchers of the action kinds' dialogs: each builds its kind's dialog
// on the chooser, runs it modally and deletes it again.
#pragma once

#include <new>

#include "editor/events/dlg_eventact.h"
#include "reportlog/report_log.h"

// Runs a kind's dialog on the chooser; 1 after OK, 0 after Cancel.
using ActionLauncher = INT_PTR (*)(DLG_EVENTACT* chooser, int resourceId);

// Builds D(resourceId, chooser), keeps it in the chooser while it runs
// modally (the other windows left as they are), deletes it; its result.
template <class D>
INT_PTR RunActionDialog(DLG_EVENTACT* chooser, int resourceId) {
  D* dialog = new (std::nothrow) D(resourceId, chooser);
  if (!dialog) {
    OutOfMemoryExit();
    return 0;
  }
  chooser->m_lpKindDlg = dialog;
  INT_PTR result = dialog->DoModal(0);
  delete dialog;
  chooser->m_lpKindDlg = nullptr;
  return result;
}

// The launcher of a kind; null when the kind has no dialog (yet).
ActionLauncher ActionLauncherOf(int kind);
// Replaces the launcher of a kind 1-23 (tests; the process reset puts the
// built ones back).
void SetActionLauncher(int kind, ActionLauncher launcher);
