/*
 * The ally dialog with its third base argument set to 1; all behaviour is inherited.
 */
#include "editor/events/dlg_eact_changeparty.h"

DLG_EACT_CHANGEPARTY::DLG_EACT_CHANGEPARTY(int resourceId, DLG_EVENTACT* chooser)
    : DLG_EACT_ALLY(resourceId, chooser, 1) {}
