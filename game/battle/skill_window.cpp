/*
 * Draws the windows of a fighter's battle skill selection. DrawSkillWindow frames the window,
 * prints the SP in the header and draws each equipped skill of a list, greyed through
 * SkillRowGreyed. DrawStockWindow lists the party stock of a list, greyed through CanUseStockItem.
 * The remaining functions give the key help, the description window and the preview list. All
 * windows are 208 wide with 16-pixel rows under a ruled header row.
 */
#include "game/battle/skill_window.h"

#include "datamodel/clamp_limits.h"
#include "datamodel/skill_list.h"
#include "datamodel/system.h"
#include "datamodel/value_functions.h"
#include "game/battle/battle_chara.h"
#include "game/battle/battle_fight.h"
#include "game/battle/chara_windows.h"
#include "game/battle/skill_value.h"
#include "game/engine/dd_blit.h"
#include "game/engine/game_fonts.h"
#include "game/rules/chara_play_rules.h"
#include "game/rules/party.h"
#include "game/rules/skill_list_use.h"

namespace {

constexpr int kWidth = 208;
constexpr DWORD kRule = 0xFFFAFAFA;
constexpr DWORD kText = 0xFFFFFFFF;
enum { kTextStock = 5, kTextSwitchList = 8 };

void DrawWindowTop(SurfaceDesc* screen, int x, int y, int rows) {
  // One header row plus the listed rows: 10 rows give a height of 176. The rule at y + 15
  // separates the header.
  g_Fonts[2].DrawWindow(screen, x, y, kWidth, (rows + 1) * 16);
  DDFillRect(screen, x, y + 15, kWidth, 1, kRule);
}

}  // namespace

int SkillRowGreyed(const cBattleChara& f, int list, int slot, int quick) {
  // A list or slot out of range counts as greyed.
  if (list < 0 || list >= static_cast<int>(f.m_aEquipSkill.size())) return 1;
  const auto& slots = f.m_aEquipSkill[static_cast<size_t>(list)];
  if (slot < 0 || slot >= static_cast<int>(slots.size())) return 1;
  const cAcqSkill& entry = slots[static_cast<size_t>(slot)];
  // Cur(1) is the current SP.
  if (!IsSlotUsable(entry, f.Cur(1))) return 1;
  // An empty slot that passes the SP check is not greyed.
  const cSkill* skill = entry.m_nSkill ? FindSkill(list, entry.m_nSkill) : nullptr;
  return skill && IsGreyedIn(*skill, quick ? kMenuBattleQuick : kMenuBattleSkill) ? 1 : 0;
}

void DrawSkillWindow(SurfaceDesc* screen, const cBattleChara& f, int x, int y, int list, int first, int rows,
                     int quick) {
  if (!screen) return;
  DrawWindowTop(screen, x, y, rows);
  // Class 0 gets the empty frame without SP or rows.
  if (f.m_nClass == 0) return;
  g_Fonts[2].Printf(screen, x, y, "SP %d / %d", f.Cur(1), f.Max(1));
  if (list < 0 || list >= static_cast<int>(f.m_aEquipSkill.size())) return;
  const auto& slots = f.m_aEquipSkill[static_cast<size_t>(list)];
  // The loop stops at `rows` or at the list's end. A slot with no skill is skipped but keeps its
  // row, which stays blank.
  for (int i = 0; i < rows && first + i < static_cast<int>(slots.size()); ++i) {
    const cAcqSkill& slot = slots[static_cast<size_t>(first + i)];
    const cSkill* skill = slot.m_nSkill ? FindSkill(list, slot.m_nSkill) : nullptr;
    if (!skill) continue;
    SkillValueLine line;
    line.list = list;
    line.uses = slot.m_nUses;
    line.greyed = SkillRowGreyed(f, list, first + i, quick);
    DrawSkillValue(screen, *skill, slot.m_nSkill, x + 16, y + 16 + 16 * i, line);
  }
}

std::string StockRowText(const cHasSkill& entry) {
  const cSkill* skill = entry.HasSkill() ? FindSkill(entry.m_nType, entry.m_nSkill) : nullptr;
  if (!skill) return "";
  return skill->m_strName + HeldCountText(entry.m_nCount, 1);
}

void DrawStockWindow(SurfaceDesc* screen, const cBattleChara& f, int x, int y, int list, int first,
                     int rows) {
  // Both the stock list and, separately, the skill list are range-checked; a list with stock but
  // no skill-list entry shows an empty name before ">".
  if (!screen || list < 0 || list >= static_cast<int>(g_Party.m_vStock.size())) return;
  DrawWindowTop(screen, x, y, rows);
  VECTOR_CLASS<cSkillList>& lists = Limits().SkillLists();
  const cSkillList* sl = list < static_cast<int>(lists.size()) ? &lists[static_cast<size_t>(list)] : nullptr;
  g_Fonts[2].Printf(screen, x, y, "%s>%s", sl ? sl->m_strName.c_str() : "",
                    g_System.m_vText.At(kTextStock).c_str());
  const HeldSkillList& entries = g_Party.m_vStock[static_cast<size_t>(list)];
  for (int i = 0; i < rows && first + i < static_cast<int>(entries.size()); ++i) {
    const cHasSkill& e = entries[static_cast<size_t>(first + i)];
    // The colour is chosen per row and reset after the loop.
    g_Fonts[2].SetDrawColor(CanUseStockItem(f, e) ? kText : kGreyedText);
    g_Fonts[2].DrawText(screen, x + 16, y + 16 + 16 * i, StockRowText(e).c_str());
  }
  g_Fonts[2].SetDrawColor(kText);
}

std::string SkillMenuKeyHelp(int flag) {
  // With only one list carrying the flag, there is nothing to switch to and the help is empty.
  return CountSkillTypesWith(flag) > 1 ? g_System.m_vText.At(kTextSwitchList) : std::string();
}

void DrawSkillDescription(SurfaceDesc* screen, int list, int skill, int x, int y) {
  const cSkill* s = skill ? FindSkill(list, skill) : nullptr;
  if (!screen || !s) return;
  g_Fonts[2].DrawWindow(screen, x, y, 608, 16);
  g_Fonts[2].Printf(screen, x, y, "%s", s->m_strComment.c_str());
}

int PreviewList(int current, int flag) {
  // No preview without the two-list system switch, when NextSkillListWith fails, or when it comes
  // back to the current list.
  if (!g_System.m_bTwoSkillLists) return -1;
  int next = current;
  if (!NextSkillListWith(&next, flag) || next == current) return -1;
  return next;
}
