// The shop's state machine: buying skills from the goods into the party's
// stock and selling from the stock, in each skill list's currency. Works on
// a copy of the goods that replaces the party's when the player leaves.
#pragma once

#include "game/rules/has_skill.h"

class HeldSkillScreen {
 public:
  // The working copy := goods, an empty list getting one placeholder entry
  // (skill 0, count 9999) at its front; state 0.
  void BuildHeldSkillList(const HeldSkillTable& goods);
  // One frame of the shop; 1 when the player leaves.
  int Run();
  // The party's goods := the working copy.
  void WriteBack();

  int m_nState = 0;
  int m_nListTop = 0;
  int m_nListRows = 0;
  int m_nSkillList = 0;
  HeldSkillTable m_vGoods;  // the working copy
  int m_nSelected = 0;
  int m_nQuantity = 0;
};
