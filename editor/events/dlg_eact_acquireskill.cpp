/*
 * Builds the skill-acquisition dialog entirely through its DLG_EACT_SKILL base.
 */
#include "editor/events/dlg_eact_acquireskill.h"

DLG_EACT_ACQUIRESKILL::DLG_EACT_ACQUIRESKILL(int resourceId, DLG_EVENTACT* chooser)
    : DLG_EACT_SKILL(resourceId, chooser) {}
