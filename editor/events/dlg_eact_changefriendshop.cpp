/*
 * Builds the ally-shop dialog; -1 keeps the new action's resized number.
 */
#include "editor/events/dlg_eact_changefriendshop.h"

DLG_EACT_CHANGEFRIENDSHOP::DLG_EACT_CHANGEFRIENDSHOP(int resourceId, DLG_EVENTACT* chooser)
    : DLG_EACT_ALLY(resourceId, chooser, -1) {}
