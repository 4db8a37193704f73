// The skill-acquisition action (kind 18): the character that met the
// event's condition learns one skill of one skill list.
#pragma once

#include "editor/events/dlg_eact_skill.h"

class DLG_EACT_ACQUIRESKILL : public DLG_EACT_SKILL<DLG_EACT_ACQUIRESKILL> {
 public:
  DLG_EACT_ACQUIRESKILL(int resourceId, DLG_EVENTACT* chooser);
};
