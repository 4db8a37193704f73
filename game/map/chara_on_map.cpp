/*
 * Draws a character's sprite from a sheet laid out in column pairs per graphic, then the optional
 * marks. The skill symbol is drawn at the bottom-right quarter, the leader mark at the top-right
 * and the HP bar on the top row. Each mark's display switch is checked before it is drawn.
 */
#include "game/map/chara_on_map.h"

#include "datamodel/chara.h"
#include "datamodel/chara_class.h"
#include "datamodel/system.h"
#include "datamodel/clamp_limits.h"
#include "datamodel/tables.h"
#include "game/engine/dd_blit.h"
#include "game/engine/image_table.h"
#include "game/rules/chara_play_rules.h"
#include "game/rules/party.h"

namespace {

constexpr int kCell = 32;
constexpr int kSymbolCell = 16;
constexpr int kCharasPerColumn = 20;

// The category symbol of the selected battle skill, or -1.
int BattleSkillSymbol(const cChara& c) {
  int list = -1, slot = -1;
  GetBattleSkillPos(c, &list, &slot);
  const cAcqSkill* entry = GetEquippedBattleSkill(c);
  // -1 means no symbol: no equipped skill, skill 0, a list or category outside the tables.
  if (!entry || list < 0) return -1;
  const cSkill* skill = FindSkill(entry->m_nList, entry->m_nSkill);
  auto& lists = Limits().SkillLists();
  if (!skill || entry->m_nSkill == 0 || entry->m_nList < 0 || entry->m_nList >= static_cast<int>(lists.size()))
    return -1;
  const auto& categs = lists[static_cast<size_t>(entry->m_nList)].m_vCateg;
  if (skill->m_nCateg < 0 || skill->m_nCateg >= static_cast<int>(categs.size())) return -1;
  return categs[static_cast<size_t>(skill->m_nCateg)].m_nSymbol;
}

void DrawSymbol(SurfaceDesc* screen, int symbol, int x, int y) {
  SurfaceDesc* icons = &g_Surfaces[IMG_SYMBOL];
  // The row width comes from the sheet: a 256-pixel sheet holds 16 per row, and symbol 18 reads
  // from (32, 16).
  const int perRow = icons->nWidth / kSymbolCell;
  if (symbol < 0 || perRow <= 0) return;
  DDBlt(screen, x, y, kSymbolCell, kSymbolCell, icons, (symbol % perRow) * kSymbolCell,
        (symbol / perRow) * kSymbolCell, 1);
}

void DrawHpBar(SurfaceDesc* screen, const cChara& c, int x, int y) {
  const int cur = c.m_aParam[STAT_HP].m_nCurrent, max = c.m_aParam[STAT_HP].m_nValue;
  if (max <= 0) return;
  SurfaceDesc* acc = &g_Surfaces[IMG_ACCESSORY];
  // The full-width background is drawn first; the low or high piece covers its left part. A
  // current of 40 of 100 is low (400 <= 400), 41 is high.
  DDBlt(screen, x + 1, y, kHpBarWidth, 1, acc, kHpBarX, kHpBarBackY, 1);
  // Ratio up to 0.4 is low, compared exactly.
  const int pieceY = static_cast<long long>(cur) * 10 <= static_cast<long long>(max) * 4 ? kHpBarLowY : kHpBarHighY;
  const int length = HpBarLength(cur, max);
  // A zero or negative length draws no piece.
  if (length > 0) DDBlt(screen, x + 1, y, length, 1, acc, kHpBarX, pieceY, 1);
}

}  // namespace

int HpBarLength(int current, int maximum) {
  if (maximum <= 0) return 0;
  // The 64-bit product avoids overflow: 50 of 120 gives 1500 / 120 = 12 pixels.
  return static_cast<int>(static_cast<long long>(kHpBarWidth) * current / maximum);
}

void DrawCharaOnMap(SurfaceDesc* screen, const cChara& c, int x, int y, SurfaceDesc* sheet, int inMapScene) {
  if (c.m_nClass <= 0 || c.m_nClass >= static_cast<int>(g_ClassTable.size()) || c.m_aPlay[kPlayDead]) return;
  const int g = g_ClassTable[static_cast<size_t>(c.m_nClass)].m_nGraphic;
  // Graphic g sits in column pair g / 20, with the ally frame then the enemy frame, and row g %
  // 20. For g = 23, an enemy reads from (96, 96).
  DDBlt(screen, x, y, kCell, kCell, sheet, (2 * (g / kCharasPerColumn) + (c.m_bEnemy ? 1 : 0)) * kCell,
        (g % kCharasPerColumn) * kCell, 1);
  // The symbol appears only in battle mode 1 with the party's skill-icon switch on.
  if (g_System.m_nBattleMode == 1 && g_Party.m_bSkillIcon) DrawSymbol(screen, BattleSkillSymbol(c), x + 16, y + 16);
  if (c.m_bLeader)
    DDBlt(screen, x + 16, y, 16, 16, &g_Surfaces[IMG_ACCESSORY], kLeaderMarkX, kLeaderMarkY, 1);
  if (inMapScene && g_Party.m_bHpBar) DrawHpBar(screen, c, x, y);
}
