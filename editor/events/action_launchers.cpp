/*
 * Maps each event-action kind to the function that runs its dialog. BuiltLauncher's switch gives a
 * RunActionDialog instantiation for kinds 1 to 23. g_aReplaced holds overrides set by
 * SetActionLauncher, and the RESET_PROGRAMS reset part clears them so the built launchers return.
 * ActionLauncherOf prefers an override over the built launcher. It and SetActionLauncher ignore
 * any kind that HasDialog rejects.
 */
#include "editor/events/action_launchers.h"

#include "editor/events/dlg_eact_acquireskill.h"
#include "editor/events/dlg_eact_addshopskill.h"
#include "editor/events/dlg_eact_changebgm.h"
#include "editor/events/dlg_eact_changeeventpic.h"
#include "editor/events/dlg_eact_changefriendshop.h"
#include "editor/events/dlg_eact_changemapchip.h"
#include "editor/events/dlg_eact_changeparty.h"
#include "editor/events/dlg_eact_changestartpos.h"
#include "editor/events/dlg_eact_copyenemy.h"
#include "editor/events/dlg_eact_creaseenemygroup.h"
#include "editor/events/dlg_eact_creaseeventval.h"
#include "editor/events/dlg_eact_creasegval.h"
#include "editor/events/dlg_eact_creasesalt.h"
#include "editor/events/dlg_eact_creasestock.h"
#include "editor/events/dlg_eact_getrandomskill.h"
#include "editor/events/dlg_eact_message.h"
#include "editor/events/dlg_eact_picture.h"
#include "editor/events/dlg_eact_playsound.h"
#include "editor/events/dlg_eact_putfriend.h"
#include "editor/events/dlg_eact_setmapcursor.h"
#include "editor/events/dlg_eact_status.h"
#include "editor/events/dlg_eact_wait.h"
#include "editor/events/dlg_eact_warp.h"
#include "platform/core/process_reset.h"

namespace {

// The one place where the kinds' dialogs join: a kind without a case has no
// dialog, and the chooser keeps such an action as chosen.
ActionLauncher BuiltLauncher(int kind) {
  // Each case number is the action kind the dialog edits. The number must match the kind's entry
  // elsewhere, or the wrong dialog opens.
  switch (kind) {
    case 1: return &RunActionDialog<DLG_EACT_MESSAGE>;
    case 2: return &RunActionDialog<DLG_EACT_PICTURE>;
    case 3: return &RunActionDialog<DLG_EACT_WAIT>;
    case 4: return &RunActionDialog<DLG_EACT_SETMAPCURSOR>;
    case 5: return &RunActionDialog<DLG_EACT_WARP>;
    case 6: return &RunActionDialog<DLG_EACT_CREASEENEMYGROUP>;
    case 7: return &RunActionDialog<DLG_EACT_COPYENEMY>;
    case 8: return &RunActionDialog<DLG_EACT_PUTFRIEND>;
    case 9: return &RunActionDialog<DLG_EACT_CHANGESTARTPOS>;
    case 10: return &RunActionDialog<DLG_EACT_CREASEEVENTVAL>;
    case 11: return &RunActionDialog<DLG_EACT_CREASEGVAL>;
    case 12: return &RunActionDialog<DLG_EACT_CHANGEMAPCHIP>;
    case 13: return &RunActionDialog<DLG_EACT_CHANGEEVENTPIC>;
    case 14: return &RunActionDialog<DLG_EACT_PLAYSOUND>;
    case 15: return &RunActionDialog<DLG_EACT_CHANGEBGM>;
    case 16: return &RunActionDialog<DLG_EACT_STATUS>;
    case 17: return &RunActionDialog<DLG_EACT_CREASESALT>;
    case 18: return &RunActionDialog<DLG_EACT_ACQUIRESKILL>;
    case 19: return &RunActionDialog<DLG_EACT_CREASESTOCK>;
    case 20: return &RunActionDialog<DLG_EACT_ADDSHOPSKILL>;
    case 21: return &RunActionDialog<DLG_EACT_GETRANDOMSKILL>;
    case 22: return &RunActionDialog<DLG_EACT_CHANGEFRIENDSHOP>;
    case 23: return &RunActionDialog<DLG_EACT_CHANGEPARTY>;
    // Kind 0 and kinds above 23 have no built launcher.
    default:
      return nullptr;
  }
}

// Launchers put in place of the built ones (tests).
ActionLauncher g_aReplaced[kEventActKinds] = {};

// Registered with the RESET_PROGRAMS group; its lambda nulls every override.
const ProcessResetPart kResetLaunchers(RESET_PROGRAMS, [] {
  for (ActionLauncher& launcher : g_aReplaced) launcher = nullptr;
});

// Checking 1 .. kEventActKinds - 1 first also keeps every g_aReplaced index inside the array.
// DialogOfKind must then confirm the kind.
int HasDialog(int kind) { return kind > 0 && kind < kEventActKinds && DLG_EVENTACT::DialogOfKind(kind); }

}  // namespace

ActionLauncher ActionLauncherOf(int kind) {
  if (!HasDialog(kind)) return nullptr;
  // A null entry means no override. So SetActionLauncher(kind, nullptr) brings back the built
  // launcher.
  return g_aReplaced[kind] ? g_aReplaced[kind] : BuiltLauncher(kind);
}

void SetActionLauncher(int kind, ActionLauncher launcher) {
  // A rejected kind is ignored silently rather than written past the array.
  if (HasDialog(kind)) g_aReplaced[kind] = launcher;
}
