// The ally-shop action (kind 22): adds allies to the shop or takes them
// away.
#pragma once

#include "editor/events/dlg_eact_ally.h"

class DLG_EACT_CHANGEFRIENDSHOP : public DLG_EACT_ALLY<DLG_EACT_CHANGEFRIENDSHOP> {
 public:
  // A new action opens on ally 1; its number stays 0.
  DLG_EACT_CHANGEFRIENDSHOP(int resourceId, DLG_EVENTACT* chooser);
};
