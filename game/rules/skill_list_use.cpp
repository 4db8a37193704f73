/*
 * Answers which skill lists allow a use, given as an index into each list's scene flags, and picks
 * or steps a list cursor among them. SkillListHasFlag is the test every other function relies on.
 * The cursor functions write the chosen list through a pointer and return 1, or 0 when no list
 * fits.
 */
#include "game/rules/skill_list_use.h"

#include <algorithm>

#include "datamodel/clamp_limits.h"

namespace {

int ListCount() { return Limits().SkillListCount(); }

bool AnySkillIn(const VECTOR_CLASS<cAcqSkill>& slots) {
  return std::any_of(slots.begin(), slots.end(), [](const cAcqSkill& s) { return s.m_nSkill != 0; });
}

bool AnyHeldIn(const HeldSkillList& list) {
  return std::any_of(list.begin(), list.end(), [](const cHasSkill& e) { return e.m_nCount > 0; });
}

}  // namespace

int SkillListHasFlag(int list, int flag) {
  if (list < 0 || list >= ListCount()) return 0;
  const VECTOR_CLASS<int>& flags = Limits().SkillLists()[list].m_vScene;
  if (flag < 0 || static_cast<size_t>(flag) >= flags.size()) return 0;
  return flags[flag] ? 1 : 0;
}

int CountSkillTypesWith(int flag) {
  int n = 0;
  for (int i = 0; i < ListCount(); ++i) n += SkillListHasFlag(i, flag);
  return n;
}

int NextSkillListWith(int* list, int flag) {
  int count = ListCount();
  if (count <= 0) return 0;
  int start = *list;
  int i = start;
  for (int step = 0; step < count + 1; ++step) {
    // Steps forward with wraparound. For example, with 4 lists and a start of 3, it tries 0, 1, 2
    // and then 3 itself, so the start list is chosen only after a full lap. A start out of range,
    // such as -1 or 4, also begins at 0.
    i = (i + 1 >= count || i + 1 < 0) ? 0 : i + 1;
    if (SkillListHasFlag(i, flag)) {
      *list = i;
      return 1;
    }
    if (i == start) break;
  }
  return 0;
}

int StepSkillList(int* list, int* selection, int* position, int flag) {
  int before = *list;
  int r = NextSkillListWith(list, flag);
  // Selection and position are reset only when the list actually changed, so a single usable list
  // keeps its cursor.
  if (*list != before) {
    *position = 0;
    *selection = -1;
  }
  return r;
}

int SelectSkillListWith(int* out, int start, int flag) {
  *out = start;
  if (SkillListHasFlag(start, flag)) return 1;
  return NextSkillListWith(out, flag);
}

int EnsureSkillListWith(int* list, int flag) {
  if (SkillListHasFlag(*list, flag)) return 1;
  return NextSkillListWith(list, flag);
}

int FirstSkillListWithSkill(int* out, int flag, const cChara& chara) {
  for (int i = 0; i < ListCount() && static_cast<size_t>(i) < chara.m_aEquipSkill.size(); ++i) {
    if (SkillListHasFlag(i, flag) && AnySkillIn(chara.m_aEquipSkill[i])) {
      *out = i;
      return 1;
    }
  }
  return EnsureSkillListWith(out, flag);
}

int SelectSkillListWithStock(int* out, int flag, const HeldSkillTable& table) {
  for (int i = 0; i < ListCount() && static_cast<size_t>(i) < table.size(); ++i) {
    if (SkillListHasFlag(i, flag) && AnyHeldIn(table[i])) {
      *out = i;
      return 1;
    }
  }
  return EnsureSkillListWith(out, flag);
}

int FirstSkillListForChara(int* out, int flag, const cChara& chara) {
  // In battle mode 1, the list comes from the first slot marked as a battle skill, whatever that
  // skill is. If that list lacks the flag, the search moves on from it.
  if (Limits().BattleMode() != 1) return FirstSkillListWithSkill(out, flag, chara);
  for (size_t i = 0; i < chara.m_aEquipSkill.size(); ++i) {
    for (const cAcqSkill& slot : chara.m_aEquipSkill[i]) {
      if (!slot.m_bBattleSkill) continue;
      *out = static_cast<int>(i);
      if (SkillListHasFlag(*out, flag)) return 1;
      return EnsureSkillListWith(out, flag);
    }
  }
  return EnsureSkillListWith(out, flag);
}
