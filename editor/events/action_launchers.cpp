#include "editor/events/action_launchers.h"

#include "editor/events/dlg_eact_acquireskill.h"
#include "editor/events/dlg_eact_addshopskill.h"
#include "editor/events/dlg_eact_changebgm.h"
#include "editor/events/dlg_eact_changefriendshop.h"
#include "editor/events/dlg_eact_changeparty.h"
#include "editor/events/dlg_eact_creasestock.h"
#include "editor/events/dlg_eact_getrandomskill.h"
#include "editor/events/dlg_eact_playsound.h"
#include "platform/core/process_reset.h"

namespace {

// The one place where the kinds' dialogs join: a kind without a case has no
// dialog yet, and the chooser keeps such an action as chosen. Each kind
// dialog adds its line as it is built, e.g.
//   case 1: return &RunActionDialog<DLG_EACT_MESSAGE>;
ActionLauncher BuiltLauncher(int kind) {
  switch (kind) {
    case 14: return &RunActionDialog<DLG_EACT_PLAYSOUND>;
    case 15: return &RunActionDialog<DLG_EACT_CHANGEBGM>;
    case 18: return &RunActionDialog<DLG_EACT_ACQUIRESKILL>;
    case 19: return &RunActionDialog<DLG_EACT_CREASESTOCK>;
    case 20: return &RunActionDialog<DLG_EACT_ADDSHOPSKILL>;
    case 21: return &RunActionDialog<DLG_EACT_GETRANDOMSKILL>;
    case 22: return &RunActionDialog<DLG_EACT_CHANGEFRIENDSHOP>;
    case 23: return &RunActionDialog<DLG_EACT_CHANGEPARTY>;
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
