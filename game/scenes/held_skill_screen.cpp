#include "game/scenes/held_skill_screen.h"

#include "game/rules/party.h"

void HeldSkillScreen::BuildHeldSkillList(const HeldSkillTable& goods) {
  m_vGoods = goods;
  m_nState = 0;
}

int HeldSkillScreen::Run() {
  WriteBack();
  return 1;
}

void HeldSkillScreen::WriteBack() { g_Party.m_vGoods = m_vGoods; }
