// The party action (kind 23): adds allies to the party or takes them away.
#pragma once

#include "editor/events/dlg_eact_ally.h"

class DLG_EACT_CHANGEPARTY : public DLG_EACT_ALLY<DLG_EACT_CHANGEPARTY> {
 public:
  // A new action opens on ally 1 with the number 1.
  DLG_EACT_CHANGEPARTY(int resourceId, DLG_EVENTACT* chooser);
};
