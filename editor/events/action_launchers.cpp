#include "editor/events/action_launchers.h"

#include "editor/events/dlg_eact_creasegval.h"
#include "editor/events/dlg_eact_creasesalt.h"
#include "editor/events/dlg_eact_message.h"
#include "editor/events/dlg_eact_picture.h"
#include "editor/events/dlg_eact_status.h"
#include "platform/core/process_reset.h"

namespace {

// The one place where the kinds' dialogs join: a kind without a case has no
// dialog yet, and the chooser keeps such an action as chosen. Each kind
// dialog adds its line as it is built, e.g.
//   case 1: return &RunActionDialog<DLG_EACT_MESSAGE>;
ActionLauncher BuiltLauncher(int kind) {
  switch (kind) {
    case 1:
      return &RunActionDialog<DLG_EACT_MESSAGE>;
    case 2:
      return &RunActionDialog<DLG_EACT_PICTURE>;
    case 11:
      return &RunActionDialog<DLG_EACT_CREASEGVAL>;
    case 16:
      return &RunActionDialog<DLG_EACT_STATUS>;
    case 17:
      return &RunActionDialog<DLG_EACT_CREASESALT>;
    default:
      return nullptr;
  }
}

// Launchers put in place of the built ones (tests).
ActionLauncher g_aReplaced[kEventActKinds] = {};

const ProcessResetPart kResetLaunchers(RESET_PROGRAMS, [] {
  for (ActionLauncher& launcher : g_aReplaced) launcher = nullptr;
});

int HasDialog(int kind) { return kind > 0 && kind < kEventActKinds && DLG_EVENTACT::DialogOfKind(kind); }

}  // namespace

ActionLauncher ActionLauncherOf(int kind) {
  if (!HasDialog(kind)) return nullptr;
  return g_aReplaced[kind] ? g_aReplaced[kind] : BuiltLauncher(kind);
}

void SetActionLauncher(int kind, ActionLauncher launcher) {
  if (HasDialog(kind)) g_aReplaced[kind] = launcher;
}
