// The party's skill stock and shop goods.
#include <algorithm>

#include "datamodel/clamp_limits.h"
#include "game/rules/party.h"
#include "game/rules/skill_list_use.h"
#include "game/rules/skill_slots.h"

namespace {

// Returns null for a list index outside the table, so callers can turn a bad type into a 0 result
// instead of indexing past the end.
HeldSkillList* ListOf(HeldSkillTable& table, int type) {
  if (type < 0 || static_cast<size_t>(type) >= table.size()) return nullptr;
  return &table[type];
}

// Goods sort by the skill's shop sort value when one is set, otherwise by its index. A skill that
// cannot be looked up gets key 0.
double SortKey(const cHasSkill& e) {
  const cSkill* s = LookupSkill(e.m_nType, e.m_nSkill);
  if (!s) return 0.0;
  return s->m_bShopSort ? s->m_dShopSort : static_cast<double>(s->m_nIndex);
}

// A remembered (list, entry) pair that still names a usable stock skill.
int CheckStockCursor(const HeldSkillTable& stock, int* pair, int flag, int cSkill::*permission, int* list,
                     int* entry) {
  *list = pair[0];
  *entry = pair[1];
  // The cursor survives only when all of these hold: its list allows the use flag, both indices
  // fit the stock table, and the named skill has the permission field set. Otherwise it falls
  // through to the reset below.
  if (SkillListHasFlag(*list, flag) && static_cast<size_t>(*list) < stock.size() && *entry >= 0 &&
      static_cast<size_t>(*entry) < stock[*list].size()) {
    const cSkill* s = LookupSkill(*list, stock[*list][*entry].m_nSkill);
    if (s && s->*permission) return 1;
  }
  *list = 0;
  *entry = 0;
  // Falls back to entry 0 of list 0 if that list has the flag, otherwise of the next list that
  // does. Returns 0 when no list has the flag.
  return EnsureSkillListWith(list, flag);
}

}  // namespace

int cParty::GetStockCount(int type, int skill) const {
  if (type < 0 || static_cast<size_t>(type) >= m_vStock.size()) return 0;
  return GetHeldSkillCount(m_vStock[type], skill);
}

int cParty::AddStockCount(int type, int skill, int n) {
  HeldSkillList* list = ListOf(m_vStock, type);
  return list ? AddHeldSkillCount(*list, type, skill, n) : 0;
}

void cParty::AddToStock(const cHasSkill& held, int n) {
  int type = held.m_nType;
  // The goods table grows to the list it is asked for.
  if (type < 0 || type >= std::max(Limits().SkillListCount(), kResetGoodsLists)) return;
  if (static_cast<size_t>(type) >= m_vGoods.size()) m_vGoods.resize(type + 1);
  HeldSkillList& goods = m_vGoods[type];
  int i = FindHeldSkill(goods, held.m_nSkill);
  if (i >= 0) {
    // An unlimited entry stays unlimited whatever n is. Otherwise an n equal to kUnlimitedCount
    // marks the count unlimited instead of adding to it.
    if (goods[i].m_nCount == kUnlimitedCount) return;
    if (n == kUnlimitedCount) {
      goods[i].m_nCount = kUnlimitedCount;
      return;
    }
    AddHeldSkillCount(goods, type, held.m_nSkill, n);
    return;
  }
  // A new entry is appended and counted through AddHeldSkillCount. For an unlimited add, the entry
  // is then looked up again and its count set to kUnlimitedCount.
  goods.emplace_back();
  AddHeldSkillCount(goods, type, held.m_nSkill, n);
  if (n != kUnlimitedCount) return;
  i = FindHeldSkill(goods, held.m_nSkill);
  if (i >= 0) goods[i].m_nCount = kUnlimitedCount;
}

void cParty::SortStock() {
  // stable_sort keeps the current order of entries whose keys tie, such as two skills that cannot
  // be looked up and both sort as 0.
  for (HeldSkillList& goods : m_vGoods)
    std::stable_sort(goods.begin(), goods.end(),
                     [](const cHasSkill& a, const cHasSkill& b) { return SortKey(a) < SortKey(b); });
}

void cParty::ShapeStock() {
  VECTOR_CLASS<cSkillList>& lists = Limits().SkillLists();
  // Stock rows are resized to match the database exactly, shrinking as well as growing. The goods
  // table only grows, so goods lists beyond the database's count are kept.
  m_vStock.resize(lists.size());
  for (size_t i = 0; i < lists.size(); ++i) m_vStock[i].resize(lists[i].m_vSkill.size());
  if (m_vGoods.size() < lists.size()) m_vGoods.resize(lists.size());
}

int cParty::TakeFromStockIntoSlot(cChara& chara, int list, int slot, int skill) {
  if (list < 0 || static_cast<size_t>(list) >= chara.m_aEquipSkill.size()) return 0;
  VECTOR_CLASS<cAcqSkill>& slots = chara.m_aEquipSkill[list];
  if (slot < 0 || static_cast<size_t>(slot) >= slots.size()) return 0;
  int old = slots[slot].m_nSkill;
  // The old skill goes back to the stock first; if that fails, the slot is left untouched and 0 is
  // returned. The new skill's stock is then lowered by one without checking the result.
  if (old != 0 && !AddStockCount(list, old, 1)) return 0;
  AddStockCount(list, skill, -1);
  // The slot is emptied and its uses reset before SetSlotSkill fills it. refuseDup is 1 unless the
  // list allows several skills of a kind.
  slots[slot].m_nSkill = 0;
  slots[slot].m_nUses = 0;
  int refuseDup = Limits().SkillLists().At(list).m_bSeveralOfKind ? 0 : 1;
  SetSlotSkill(chara, list, slot, skill, refuseDup);
  // Bonuses are recomputed because the equipped skill changed.
  chara.RecalcEquipBonus();
  return 1;
}

void cParty::StockAllSkills() {
  VECTOR_CLASS<cSkillList>& lists = Limits().SkillLists();
  for (size_t i = 0; i < lists.size(); ++i) {
    if (!lists[i].m_bTestObtainAll) continue;
    // Starts at 1, so entry 0 of each list is never added, and skills flagged unused are skipped.
    for (size_t k = 1; k < lists[i].m_vSkill.size(); ++k)
      if (!lists[i].m_vSkill[k].m_bUnused) AddStockCount(static_cast<int>(i), static_cast<int>(k), 1);
  }
}

int cParty::GetMapStockCursor(int* list, int* entry) {
  return CheckStockCursor(m_vStock, m_anMapStockCursor, USE_MAP_STOCK, &cSkill::m_bMapStock, list, entry);
}

int cParty::GetBattleStockCursor(int* list, int* entry) {
  return CheckStockCursor(m_vStock, m_anBattleStockCursor, USE_BATTLE_STOCK, &cSkill::m_bBattleStock, list,
                          entry);
}

void cParty::FixStockCursors() {
  // Only bounds against the stock table are checked, not use flags. For example, with three lists
  // whose list 2 has four entries, the pair (2, 5) becomes (0, 0).
  for (int* pair : {m_anMapStockCursor, m_anBattleStockCursor}) {
    bool fits = pair[0] >= 0 && static_cast<size_t>(pair[0]) < m_vStock.size() && pair[1] >= 0 &&
                static_cast<size_t>(pair[1]) < m_vStock[pair[0]].size();
    if (!fits) pair[0] = pair[1] = 0;
  }
}
