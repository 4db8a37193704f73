/*
 * Implements held-skill entries and the count rules shared by the party's stock and the shop's
 * goods. Entries serialize three fields and are looked up by skill id in the skill lists in force.
 * Adding clamps a count into 0..the skill's stock maximum, an entry at kUnlimitedCount never
 * changes, and an entry whose count drops to 0 has its skill id cleared so a later add can reuse
 * it. ConsumeOne is the one-use removal built on AddHeldSkillCount.
 */
#include "game/rules/has_skill.h"

#include <utility>

#include "datamodel/clamp_limits.h"
#include "game/rules/value_helpers.h"

int cHasSkill::Serialize(int mode, cSerial* other, HANDLE file, DWORD version) {
  FieldWalk<cHasSkill> w(this, mode, other, file, version);
  w.Int("m_nType", &cHasSkill::m_nType);
  w.Int("m_nSkill", &cHasSkill::m_nSkill);
  w.Int("m_nCount", &cHasSkill::m_nCount);
  return w.Result();
}

// An unlimited entry (kUnlimitedCount) counts as set.
int cHasSkill::IsSet() const { return m_nSkill != 0 && m_nCount > 0 ? 1 : 0; }

int cHasSkill::HasSkill() const {
  if (!IsSet()) return 0;
  const cSkill* skill = LookupSkill(m_nType, m_nSkill);
  // Skills whose m_nIndex is 0 are treated as absent.
  return skill && skill->m_nIndex != 0 ? 1 : 0;
}

int cHasSkill::ConsumeOne(HeldSkillTable& stock) const {
  if (!IsSet()) return 0;
  const cSkill* skill = LookupSkill(m_nType, m_nSkill);
  // Only skills marked to vanish lose a count, and m_nType must index a list of the given stock.
  if (!skill || !skill->m_bVanish) return 0;
  if (m_nType < 0 || static_cast<size_t>(m_nType) >= stock.size()) return 0;
  return AddHeldSkillCount(stock[m_nType], m_nType, m_nSkill, -1);
}

const cSkill* LookupSkill(int list, int skill) {
  VECTOR_CLASS<cSkillList>& lists = Limits().SkillLists();
  if (list < 0 || static_cast<size_t>(list) >= lists.size()) return nullptr;
  const VECTOR_CLASS<cSkill>& skills = lists[list].m_vSkill;
  if (skill < 0 || static_cast<size_t>(skill) >= skills.size()) return nullptr;
  return &skills[skill];
}

int FindHeldSkill(const HeldSkillList& list, int skill) {
  for (size_t i = 0; i < list.size(); ++i)
    if (list[i].m_nSkill == skill) return static_cast<int>(i);
  return -1;
}

int GetHeldSkillCount(const HeldSkillList& list, int skill) {
  int i = FindHeldSkill(list, skill);
  return i < 0 ? 0 : list[i].m_nCount;
}

namespace {

// A missing skill has a maximum of 0, so clamping drives its count to 0.
int MaxHeld(int type, int skill) {
  const cSkill* s = LookupSkill(type, skill);
  return s ? s->m_nStockMax : 0;
}

// The unlimited count stays as it is.
int AddToEntry(cHasSkill& entry, int n) {
  // An unlimited entry reports no change. Otherwise the result is 1 only when clamping left a
  // different count; for example, 3 + 4 with a maximum of 5 gives 5 and 1, while 5 + 1 gives 5 and
  // 0.
  if (entry.m_nCount == kUnlimitedCount) return 0;
  int before = entry.m_nCount;
  AddClamp(&entry.m_nCount, n, 0, MaxHeld(entry.m_nType, entry.m_nSkill));
  return entry.m_nCount != before ? 1 : 0;
}

// An entry matching both type and skill takes the add. Otherwise the first free entry (skill 0 and
// count 0) is reused and the result is 1 even if clamping kept its count at 0. A list with neither
// gives 0.
int AddPositive(HeldSkillList& list, int type, int skill, int n) {
  for (cHasSkill& e : list)
    if (e.m_nType == type && e.m_nSkill == skill) return AddToEntry(e, n);
  for (cHasSkill& e : list) {
    if (e.m_nSkill != 0 || e.m_nCount != 0) continue;
    e = cHasSkill(type, skill, 0);
    AddToEntry(e, n);
    return 1;
  }
  return 0;
}

// Removal matches by skill id alone, whatever the type.
int Remove(HeldSkillList& list, int skill, int n) {
  int i = FindHeldSkill(list, skill);
  if (i < 0) return 0;
  cHasSkill& e = list[i];
  // Removing from an unlimited entry reports 1 without changing it.
  if (e.m_nCount == kUnlimitedCount) return 1;
  AddToEntry(e, n);
  // Clearing the id frees the entry, and with count 0 AddPositive can reuse it.
  if (e.m_nCount <= 0) e.m_nSkill = 0;
  return 1;
}

}  // namespace

int AddHeldSkillCount(HeldSkillList& list, int type, int skill, int n) {
  if (skill == 0) return 0;
  if (n > 0) return AddPositive(list, type, skill, n);
  if (n < 0) return Remove(list, skill, n);
  // Adding 0 succeeds without touching the list; skill 0 was already refused above.
  return 1;
}

// Only these three fields are exchanged.
void SwapHeldSkill(cHasSkill& a, cHasSkill& b) {
  std::swap(a.m_nType, b.m_nType);
  std::swap(a.m_nSkill, b.m_nSkill);
  std::swap(a.m_nCount, b.m_nCount);
}
