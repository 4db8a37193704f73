// The random-skill action (kind 21): skills of one list between two ranks,
// into the stock or as more shop stock, a number of times.
#pragma once

#include <string>

#include "editor/events/dlg_eact_shared.h"

class DLG_EACT_GETRANDOMSKILL : public DLG_EACT_SHARED<DLG_EACT_GETRANDOMSKILL> {
 public:
  // A new action: list 0, ranks 0 to 0, into the stock, once.
  DLG_EACT_GETRANDOMSKILL(int resourceId, DLG_EVENTACT* chooser);

  VECTOR_CLASS<std::string> m_vSkillListNames;
};
