/*
 * Edits a character's equipped-skill table, indexed by skill list and then slot, with
 * bounds-checked lookups that turn bad indices into refusals. Before any change that places a
 * skill, the character is asked whether the skill fits the target slot, and each successful change
 * ends by recalculating the equipment bonus. The stock command and the death and release sweeps
 * all forget skills through UnequipSkill, and the stock command moves old skills aside through
 * MoveToReserve. The cursor getters read remembered list/slot pairs from the character and fall
 * back to the first list that the menu can use.
 */
#include "game/rules/skill_slots.h"

#include <utility>

#include "datamodel/clamp_limits.h"
#include "game/rules/has_skill.h"
#include "game/rules/party.h"
#include "game/rules/skill_list_use.h"

namespace {

// Null for a list or slot outside the table, so callers treat a bad index as a refusal.
cAcqSkill* SlotAt(VECTOR_CLASS<VECTOR_CLASS<cAcqSkill>>& table, int list, int slot) {
  if (list < 0 || static_cast<size_t>(list) >= table.size()) return nullptr;
  VECTOR_CLASS<cAcqSkill>& slots = table[list];
  if (slot < 0 || static_cast<size_t>(slot) >= slots.size()) return nullptr;
  return &slots[slot];
}

const cSkillList* ListAt(int list) {
  VECTOR_CLASS<cSkillList>& lists = Limits().SkillLists();
  if (list < 0 || static_cast<size_t>(list) >= lists.size()) return nullptr;
  return &lists[list];
}

// Contents change places; each entry keeps its slot definition.
void SwapContents(cAcqSkill& a, cAcqSkill& b) {
  std::swap(a.m_nList, b.m_nList);
  std::swap(a.m_nSkill, b.m_nSkill);
  std::swap(a.m_nUses, b.m_nUses);
  std::swap(a.m_bBattleSkill, b.m_bBattleSkill);
}

// Goes over every list whose given flag is set and forgets each filled slot into the global
// party's stock. A skill that is kept or refused stays where it is and does not set the result.
int ReturnAll(cChara& chara, int cSkillList::*flag) {
  int any = 0;
  for (size_t i = 0; i < chara.m_aEquipSkill.size(); ++i) {
    const cSkillList* src = ListAt(static_cast<int>(i));
    if (!src || !(src->*flag)) continue;
    for (size_t k = 0; k < chara.m_aEquipSkill[i].size(); ++k) {
      if (chara.m_aEquipSkill[i][k].m_nSkill == 0) continue;
      if (UnequipSkill(chara, static_cast<int>(i), static_cast<int>(k), 1, &g_Party) == UNEQUIP_DONE) any = 1;
    }
  }
  return any;
}

// pair indexes the list in the character's cursor array, with the slot right after it, so 0, 2 and
// 4 select the map, battle and quick cursors. The cursor is kept only when its list has the use
// flag and the slot's skill allows the command.
int CheckSkillCursor(cChara& chara, int pair, int flag, int cSkill::*permission, int* list, int* slot) {
  *list = chara.m_aSkillCursor[pair];
  *slot = chara.m_aSkillCursor[pair + 1];
  if (SkillListHasFlag(*list, flag)) {
    const cAcqSkill* entry = SlotAt(chara.m_aEquipSkill, *list, *slot);
    const cSkill* s = entry ? LookupSkill(*list, entry->m_nSkill) : nullptr;
    if (s && s->*permission) return 1;
  }
  *list = 0;
  *slot = 0;
  return EnsureSkillListWith(list, flag);
}

}  // namespace

// Fails before any change on a bad slot, an unknown skill, skill 0 or a misfit. Only a cost-type-1
// skill has its uses refilled; any other skill leaves the entry's count as it was.
int SetSlotSkill(cChara& chara, int list, int slot, int skill, int refuseDup) {
  cAcqSkill* entry = SlotAt(chara.m_aEquipSkill, list, slot);
  const cSkill* s = LookupSkill(list, skill);
  if (!entry || !s || skill == 0) return 0;
  if (!chara.CanPutSkill(list, entry->m_Slot, skill, 1, refuseDup)) return 0;
  entry->m_nList = list;
  entry->m_nSkill = skill;
  if (s->m_nCostType == 1) entry->m_nUses = s->m_nUseLimit;
  chara.RecalcEquipBonus();
  return 1;
}

int SwapSkillSlots(cChara& chara, int list, int a, int b) {
  cAcqSkill* sa = SlotAt(chara.m_aEquipSkill, list, a);
  cAcqSkill* sb = SlotAt(chara.m_aEquipSkill, list, b);
  if (!sa || !sb) return 0;
  // Both directions are checked before anything moves, so a refusal leaves both slots as they
  // were.
  if (!chara.CanPutSkill(list, sb->m_Slot, sa->m_nSkill, 1, 0)) return 0;
  if (!chara.CanPutSkill(list, sa->m_Slot, sb->m_nSkill, 1, 0)) return 0;
  SwapContents(*sa, *sb);
  chara.RecalcEquipBonus();
  return 1;
}

int MoveToReserve(cChara& chara, int list, int slot) {
  cAcqSkill* entry = SlotAt(chara.m_aEquipSkill, list, slot);
  const cSkillList* src = ListAt(list);
  if (!entry || entry->m_nSkill == 0 || !src || !src->m_bReserve || chara.m_bEnemy) return 0;
  if (static_cast<size_t>(list) >= chara.m_aReserveSkill.size()) return 0;
  // A list's reserve sits at the same index. Swapping with an empty reserve entry leaves the slot
  // empty.
  for (cAcqSkill& spare : chara.m_aReserveSkill[list]) {
    if (spare.m_nSkill != 0) continue;
    SwapContents(*entry, spare);
    chara.RecalcEquipBonus();
    return 1;
  }
  return 0;
}

int UnequipSkill(cChara& chara, int list, int slot, int toStock, cParty* party) {
  cAcqSkill* entry = SlotAt(chara.m_aEquipSkill, list, slot);
  if (!entry || entry->m_nSkill == 0) return UNEQUIP_DONE;
  const cSkill* s = LookupSkill(list, entry->m_nSkill);
  // The no-forget check comes before the stock, and the stock takes the skill before the slot is
  // cleared, so any refusal leaves the slot intact.
  if (s && s->m_bNoForget) return UNEQUIP_KEPT;
  if (toStock && (!party || !party->AddStockCount(list, entry->m_nSkill, 1))) return UNEQUIP_STOCK_REFUSED;
  entry->m_nSkill = 0;
  entry->m_nUses = 0;
  chara.RecalcEquipBonus();
  return UNEQUIP_DONE;
}

int CanForget(const cChara& chara, int list, int slot, int check) {
  const cAcqSkill* entry = SlotAt(const_cast<cChara&>(chara).m_aEquipSkill, list, slot);
  // Forgetting is allowed when check is 0, when the slot is empty, or when the skill is unknown or
  // has no limited uses.
  if (!check || !entry || entry->m_nSkill == 0) return 1;
  const cSkill* s = LookupSkill(list, entry->m_nSkill);
  if (!s || s->m_nCostType != 1) return 1;
  return entry->m_nUses >= s->m_nUseLimit ? 1 : 0;
}

int EquipSkillFromStock(cChara& chara, int list, int slot, int skill, cParty& party) {
  cAcqSkill* entry = SlotAt(chara.m_aEquipSkill, list, slot);
  const cSkillList* src = ListAt(list);
  if (!entry || !src || !LookupSkill(list, skill)) return 4;
  // The fit test runs before the old skill is touched. A list that allows several of a kind does
  // not refuse duplicates.
  if (!chara.CanPutSkill(list, entry->m_Slot, skill, 1, src->m_bSeveralOfKind ? 0 : 1)) return 4;
  if (entry->m_nSkill != 0) {
    // With a reserve, the old skill moves there and empties the slot, so the UnequipSkill call
    // below finds nothing and returns done.
    if (src->m_bReserve && !MoveToReserve(chara, list, slot)) return 1;
    int r = UnequipSkill(chara, list, slot, src->m_bForgetToStock, &party);
    if (r == UNEQUIP_KEPT) return 2;
    if (r == UNEQUIP_STOCK_REFUSED) return 3;
  }
  party.TakeFromStockIntoSlot(chara, list, slot, skill);
  return 0;
}

int ReturnSkillsToStockOnDeath(cChara& chara) { return ReturnAll(chara, &cSkillList::m_bForgetOnDeath); }

int ReturnSkillsToStockOnRelease(cChara& chara) { return ReturnAll(chara, &cSkillList::m_bForgetOnRelease); }

void LearnAllSkills(cChara& chara) {
  // Slots are set up first. Entry 0 of each list is skipped, and skills marked unused are not
  // learned.
  chara.SetupSkillSlots(1);
  VECTOR_CLASS<cSkillList>& lists = Limits().SkillLists();
  for (size_t i = 0; i < lists.size(); ++i) {
    if (!lists[i].m_bTestLearnAll) continue;
    int refuseDup = lists[i].m_bSeveralOfKind ? 0 : 1;
    for (size_t k = 1; k < lists[i].m_vSkill.size(); ++k)
      if (!lists[i].m_vSkill[k].m_bUnused)
        chara.LearnSkill(static_cast<int>(i), static_cast<int>(k), refuseDup);
  }
  chara.RecalcEquipBonus();
}

int GetMapSkillCursor(cChara& chara, int* list, int* slot) {
  return CheckSkillCursor(chara, 0, USE_MAP_SKILL, &cSkill::m_bMapSkill, list, slot);
}

int GetBattleSkillCursor(cChara& chara, int* list, int* slot) {
  return CheckSkillCursor(chara, 2, USE_BATTLE_SKILL, &cSkill::m_bBattleSkill, list, slot);
}

int GetQuickSkillCursor(cChara& chara, int* list, int* slot) {
  return CheckSkillCursor(chara, 4, USE_BATTLE_QUICK, &cSkill::m_bBattleQuick, list, slot);
}
