/*
 * Bounded lookups into g_SkillListTable for the database pages' row texts. SkillListAt and SkillAt
 * check each index against its vector and give null outside it. The name functions turn that null
 * into kMissingName. MakeSkillListNames and MakeSkillNames build the row lists.
 */
#include "editor/database/skill_names.h"

#include "datamodel/skill_list.h"
#include "datamodel/tables.h"

namespace {

// Null for a missing list, or for a skill index below 0 or at or past the end of m_vSkill.
const cSkill* SkillAt(int list, int skill) {
  const cSkillList* skills = SkillListAt(list);
  if (!skills || skill < 0 || skill >= static_cast<int>(skills->m_vSkill.size())) return nullptr;
  return &skills->m_vSkill[static_cast<size_t>(skill)];
}

}  // namespace

const cSkillList* SkillListAt(int index) {
  if (index < 0 || index >= static_cast<int>(g_SkillListTable.size())) return nullptr;
  return &g_SkillListTable[static_cast<size_t>(index)];
}

const char* SkillListName(int index) {
  const cSkillList* list = SkillListAt(index);
  return list ? list->m_strName.c_str() : kMissingName;
}

const char* CategName(const cSkillList* list, int categ) {
  if (!list || categ < 0 || categ >= static_cast<int>(list->m_vCateg.size())) return kMissingName;
  return list->m_vCateg[static_cast<size_t>(categ)].m_strName.c_str();
}

const char* CategNameAt(int list, int categ) { return CategName(SkillListAt(list), categ); }

const char* SkillNameAt(int list, int skill) {
  const cSkill* found = SkillAt(list, skill);
  return found ? found->m_strName.c_str() : kMissingName;
}

const char* SkillCategNameAt(int list, int skill) {
  const cSkill* found = SkillAt(list, skill);
  // The category index is the skill's own m_nCateg, bounded again by CategNameAt. A stored
  // category past the list's categories shows as kMissingName.
  return found ? CategNameAt(list, found->m_nCateg) : kMissingName;
}

int CategCountAt(int list) {
  const cSkillList* skills = SkillListAt(list);
  return skills ? static_cast<int>(skills->m_vCateg.size()) : 0;
}

void MakeSkillListNames(VECTOR_CLASS<std::string>& rows) {
  MakeNameList(rows, g_SkillListTable, nullptr, 0, 1, 2, 1);
}

void MakeSkillNames(VECTOR_CLASS<std::string>& rows, int list) {
  // Cleared first, so a missing list leaves no rows at all.
  rows.clear();
  const cSkillList* skills = SkillListAt(list);
  if (!skills) return;
  std::string number;
  // Starts at 1, so skill 0 gets no row and row i - 1 holds skill i. For example, skill 7 gives
  // "007 ", its category name, "-" and its name.
  for (size_t i = 1; i < skills->m_vSkill.size(); ++i) {
    const int skill = static_cast<int>(i);
    rows.push_back(NumberToZeroPadded(number, skill, 3) + " " + SkillCategNameAt(list, skill) + "-" +
                   skills->m_vSkill[i].m_strName);
  }
}
