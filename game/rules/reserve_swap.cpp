/*
 * Swaps skills between a character's equipped slots and reserve entries. EntryAt turns each (list,
 * index) pair into a pointer, or null when out of range. SwapEntries checks with CanPutSkill, in
 * both directions, that each skill fits the other entry's slot definition before exchanging list,
 * skill, uses and battle flag; each entry keeps its own m_Slot. The equip bonus is recalculated
 * after every exchange that goes through.
 */
#include "game/rules/reserve_swap.h"

#include <utility>

namespace {

cAcqSkill* EntryAt(VECTOR_CLASS<VECTOR_CLASS<cAcqSkill>>& table, int list, int index) {
  if (list < 0 || static_cast<size_t>(list) >= table.size()) return nullptr;
  VECTOR_CLASS<cAcqSkill>& entries = table[list];
  if (index < 0 || static_cast<size_t>(index) >= entries.size()) return nullptr;
  return &entries[index];
}

int SwapEntries(cChara& chara, int list, cAcqSkill* a, cAcqSkill* b) {
  if (!a || !b) return 0;
  if (!chara.CanPutSkill(list, b->m_Slot, a->m_nSkill, 1, 0)) return 0;
  if (!chara.CanPutSkill(list, a->m_Slot, b->m_nSkill, 1, 0)) return 0;
  std::swap(a->m_nList, b->m_nList);
  std::swap(a->m_nSkill, b->m_nSkill);
  std::swap(a->m_nUses, b->m_nUses);
  std::swap(a->m_bBattleSkill, b->m_bBattleSkill);
  chara.RecalcEquipBonus();
  return 1;
}

}  // namespace

int SwapSlotWithReserve(cChara& chara, int list, int slot, int reserve) {
  return SwapEntries(chara, list, EntryAt(chara.m_aEquipSkill, list, slot),
                     EntryAt(chara.m_aReserveSkill, list, reserve));
}

int SwapReserveEntries(cChara& chara, int list, int a, int b) {
  return SwapEntries(chara, list, EntryAt(chara.m_aReserveSkill, list, a),
                     EntryAt(chara.m_aReserveSkill, list, b));
}
