/*
 * Draws one skill line. SkillLineText gives the name tagged with its category symbol.
 * DrawSkillValue draws that text in the line's colour, then the optional uses or SP column and
 * price column, and restores the normal colour. SkillPriceColumnEnd tells layout code where that
 * price column ends.
 */
#include "game/battle/skill_value.h"

#include <string>

#include "datamodel/clamp_limits.h"
#include "datamodel/skill.h"
#include "datamodel/skill_list.h"
#include "game/battle/skill_window.h"
#include "game/engine/game_fonts.h"
#include "game/engine/text_cells.h"
#include "game/rules/chara_play_rules.h"

namespace {

constexpr DWORD kText = 0xFFFFFFFF;
constexpr int kWeaponKind = 7, kArmourKind = 8;
constexpr int kPriceX = 208, kPriceDigits = 6;

// The resource column is shown only for skills usable on the map or in battle.
bool UsableInAMenu(const cSkill& s) { return s.m_bMapSkill || s.m_bBattleSkill || s.m_bBattleQuick; }

void DrawResource(DDFont& font, SurfaceDesc* screen, const cSkill& skill, int x, int y, int uses) {
  // Cost type 0 shows the SP cost; other types show uses / limit, with each part placed 3 pixels
  // lower than the one before.
  if (skill.m_nCostType == 0) {
    font.Printf(screen, x + 148, y, "%3d", skill.m_nSpCost);
    return;
  }
  if (skill.m_bUnlimited) {
    font.DrawText(screen, x + 150, y, "-");
    font.DrawText(screen, x + 162, y + 3, "/");
    font.DrawText(screen, x + 174, y + 6, "-");
    return;
  }
  font.Printf(screen, x + 150, y, "%2d", uses);
  font.DrawText(screen, x + 162, y + 3, "/");
  font.Printf(screen, x + 174, y + 6, "%2d", skill.m_nUseLimit);
}

}  // namespace

std::string SkillLineText(const cSkill& skill, int list) {
  auto& lists = Limits().SkillLists();
  // An out-of-range list or category gives the plain name; a skill "Fire" whose category symbol is
  // 5 gives "#P5.Fire".
  if (list < 0 || list >= static_cast<int>(lists.size())) return skill.m_strName;
  const auto& categs = lists[static_cast<size_t>(list)].m_vCateg;
  if (skill.m_nCateg < 0 || skill.m_nCateg >= static_cast<int>(categs.size())) return skill.m_strName;
  return "#P" + std::to_string(categs[static_cast<size_t>(skill.m_nCateg)].m_nSymbol) + "." + skill.m_strName;
}

void DrawSkillValue(SurfaceDesc* screen, const cSkill& skill, int id, int x, int y, const SkillValueLine& line) {
  if (id == 0) return;
  DDFont& font = g_Fonts[2];
  font.SetDrawColor(line.greyed ? kGreyedText : kText);
  font.DrawText(screen, x + 16, y, SkillLineText(skill, line.list).c_str());
  // Weapons (kind 7) and armour (kind 8) never show the resource column.
  if (line.resource && skill.m_nKind != kWeaponKind && skill.m_nKind != kArmourKind && UsableInAMenu(skill))
    DrawResource(font, screen, skill, x, y, line.uses);
  if (line.price != kPriceNone) {
    const int price = line.price == kPriceSell ? GetSellPrice(skill) : skill.m_nPrice;
    font.Printf(screen, x + kPriceX, y, "%6d%s", price, line.unit.c_str());
  }
  // Restored so that later text from the shared font is not drawn grey.
  font.SetDrawColor(kText);
}

int SkillPriceColumnEnd(const std::string& unit) {
  // Example: with 8-pixel cells and a two-cell unit, the column ends at 208 + 8 * 8 = 272.
  return kPriceX + g_Fonts[2].CellWidth() * (kPriceDigits + CountTextCells(unit.c_str()));
}
