#include "game/battle/skill_window.h"

#include "game/battle/battle_chara.h"
#include "game/engine/dd_blit.h"
#include "game/engine/game_fonts.h"
#include "game/rules/chara_play_rules.h"

namespace {

constexpr int kWidth = 208;
constexpr DWORD kRule = 0xFFFAFAFA;
constexpr DWORD kText = 0xFFFFFFFF;

void DrawRow(SurfaceDesc* screen, const cSkill& skill, const cAcqSkill& slot, int x, int y, int greyed) {
  DDFont& font = g_Fonts[2];
  font.SetDrawColor(greyed ? kGreyedText : kText);
  if (skill.m_nCostType == 0) {
    font.Printf(screen, x, y, "%-16s%3d", skill.m_strName.c_str(), skill.m_nSpCost);
  } else {
    font.Printf(screen, x, y, "%-16s%3d", skill.m_strName.c_str(), slot.m_nUses);
  }
  font.SetDrawColor(kText);
}

}  // namespace

int SkillRowGreyed(const cBattleChara& f, int list, int slot) {
  if (list < 0 || list >= static_cast<int>(f.m_aEquipSkill.size())) return 1;
  const auto& slots = f.m_aEquipSkill[static_cast<size_t>(list)];
  if (slot < 0 || slot >= static_cast<int>(slots.size())) return 1;
  return IsSlotUsable(slots[static_cast<size_t>(slot)], f.Cur(1)) ? 0 : 1;
}

void DrawSkillWindow(SurfaceDesc* screen, const cBattleChara& f, int x, int y, int list, int first, int rows,
                     int quick) {
  (void)quick;
  if (!screen) return;
  g_Fonts[2].DrawWindow(screen, x, y, kWidth, (rows + 1) * 16);
  DDFillRect(screen, x, y + 15, kWidth, 1, kRule);
  if (f.m_nClass == 0) return;
  g_Fonts[2].Printf(screen, x, y, "SP %d / %d", f.Cur(1), f.Max(1));
  if (list < 0 || list >= static_cast<int>(f.m_aEquipSkill.size())) return;
  const auto& slots = f.m_aEquipSkill[static_cast<size_t>(list)];
  for (int i = 0; i < rows && first + i < static_cast<int>(slots.size()); ++i) {
    const cAcqSkill& slot = slots[static_cast<size_t>(first + i)];
    const cSkill* skill = slot.m_nSkill ? FindSkill(list, slot.m_nSkill) : nullptr;
    if (skill) DrawRow(screen, *skill, slot, x + 16, y + 16 + 16 * i, SkillRowGreyed(f, list, first + i));
  }
}
