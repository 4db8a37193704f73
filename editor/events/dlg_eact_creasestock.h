// The stock action (kind 19): changes the stock count of one skill by
// -99 .. 99.
#pragma once

#include "editor/events/dlg_eact_skill.h"

class DLG_EACT_CREASESTOCK : public DLG_EACT_SKILL<DLG_EACT_CREASESTOCK> {
 public:
  // A new action adds 1.
  DLG_EACT_CREASESTOCK(int resourceId, DLG_EVENTACT* chooser);
};
