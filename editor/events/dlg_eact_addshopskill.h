// The shop-goods action (kind 20): adds one skill to the shop, with an
// unlimited stock or a stock of 1 .. 99; the stock edit is usable only
// while the stock is limited.
#pragma once

#include "editor/events/dlg_eact_skill.h"

class DLG_EACT_ADDSHOPSKILL : public DLG_EACT_SKILL<DLG_EACT_ADDSHOPSKILL> {
 public:
  // A new action has an unlimited stock and the count 1.
  DLG_EACT_ADDSHOPSKILL(int resourceId, DLG_EVENTACT* chooser);
  // The skill combo follows the list; the stock edit follows the box.
  void Refresh() override;
};
